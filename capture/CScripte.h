#pragma once
// The AI prompt-template pane: the prompt texts of the template folder. Until its list is built it is an
// empty captioned pane; a refresh only counts.

#include "platform/CString.h"
#include "ui/CDockablePane.h"

class CScripte : public CDockablePane
{
public:
    static constexpr int PaneId = 1591;
    static constexpr UINT CaptionId = 11102;

    explicit CScripte(QWidget* parent = nullptr);

    // Refills the list from the template folder.
    virtual void RefreshList() { ++m_nRefreshCount; }
    int GetRefreshCount() const { return m_nRefreshCount; }

private:
    int m_nRefreshCount = 0;
};

// The pane of the main window, published when it is created; null before and after.
CScripte* GetPromptTemplatePane();
void SetPromptTemplatePane(CScripte* pane);
