#pragma once
// The frame that the five web forms share: the title painted above a grid of labels and fields laid
// out in code at the first initial update, the data exchange guarded against re-entry, the size
// handling with one flag per form class (scroll bars where the window is smaller than the layout), and
// the help page set whenever the form shows.

#include "tree/CTreeFormView.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/LayoutFormScrolling.h"

#include <atomic>

class CGridLayout;
class CLayoutItem;

class CWebFormView : public CTreeFormView
{
public:
    struct Kind
    {
        UINT templateId;
        UINT titleId;
        const char* helpPage;
    };

    CWebFormView(const Kind& kind, QWidget* parent);
    ~CWebFormView() override;

    void OnInitialUpdate() override;
    void OnSize(UINT type, int cx, int cy) override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    // The rows of the grid, each a label of 140 pixels and its field, 20 pixels high.
    virtual void AddRows(CGridLayout& grid) = 0;
    virtual void ExchangeControls(CDataExchange* dx) = 0;
    virtual std::atomic<bool>& SizingFlag() = 0;
    static void AddRow(CGridLayout& grid, int labelId, CLayoutItem* field);

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Kind m_Kind;
    CVerticalLayout m_Layout;
    LayoutFormScrolling m_Scrolling{this, m_Layout};
    int m_InExchange = 0;
    bool m_Initialised = false;
};
