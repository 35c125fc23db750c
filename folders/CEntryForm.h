#pragma once
// The frame the entry forms share: the title drawn from the string table, the help page set when the
// form is shown, the vertical layout laid out on each size message with scroll bars where the window is
// smaller than the layout, and the initial update that builds the form once while it initialises and
// then fills it from its entry.

#include "tree/CTreeFormView.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/LayoutFormScrolling.h"

#include <atomic>

class CEntryForm : public CTreeFormView
{
public:
    // `sizing` is the size-handler flag of the form class, one for all its windows (see FormSizing.h).
    CEntryForm(UINT templateId, UINT titleId, const char* helpTopic, std::atomic<bool>& sizing,
               QWidget* parent = nullptr);
    ~CEntryForm() override;

    void StoreToEntry() override { ApplyToEntry(); }
    // Once per form: BuildForm, the entry's values into the form, FinishForm, then the first
    // recalculation; the form counts as initialising until FinishForm has run.
    void OnInitialUpdate() override;
    void OnSize(UINT type, int cx, int cy) override;

    // Writes each value that differs from the entry's into the entry and marks the form changed.
    virtual void ApplyToEntry() = 0;

protected:
    // The controls' layout and what the form sets up before it holds the entry's values.
    virtual void BuildForm() = 0;
    // What the form sets up once its controls hold the entry's values.
    virtual void FinishForm() {}

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    std::atomic<bool>& SizingFlag() const { return m_Sizing; }
    // Lays the layout out in the client size with the scroll positions at 0 and sets the scroll ranges.
    void LayOutScrolled(int cx, int cy) { m_Scrolling.LayOut(cx, cy); }

    CVerticalLayout m_Layout;
    LayoutFormScrolling m_Scrolling{this, m_Layout};
    bool m_Initialised = false;

private:
    UINT m_TitleId;
    const char* m_HelpTopic;
    std::atomic<bool>& m_Sizing;
};
