#pragma once
// The template pane: document templates to copy into the project. Buttons "Aktualisieren",
// "Übernehmen" and "Bearbeiten" above the list of templates; the list is empty until it is filled.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDockablePane.h"

class CVorlagenListctrl;
class QPushButton;

class CVorlagen : public CDockablePane
{
public:
    static constexpr int PaneId = 1566;
    static constexpr UINT CaptionId = 11095;
    enum : int
    {
        IDC_AKTUALISIEREN = 1000,
        IDC_UBERNEHMEN = 1001,
        IDC_BEARBEITEN = 1002
    };

    explicit CVorlagen(QWidget* parent = nullptr);

    virtual void FillTemplateList();
    virtual void UpdateTexts();
    void ReloadTexts() override { UpdateTexts(); }
    CVorlagenListctrl* GetList() const { return m_List; }

private:
    class Content;

    QPushButton* m_Aktualisieren = nullptr;
    QPushButton* m_Ubernehmen = nullptr;
    QPushButton* m_Bearbeiten = nullptr;
    CVorlagenListctrl* m_List = nullptr;
    CVerticalLayout m_Layout;
};

// The pane of the main window, published when it is created; null before and after.
CVorlagen* GetTemplatePane();
void SetTemplatePane(CVorlagen* pane);
// Fills the list of the published template pane; nothing without one.
void FillTemplateList();
