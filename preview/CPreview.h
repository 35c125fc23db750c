#pragma once
// The information pane "Preview": the marked entry's file name, folders, path and text as a page in
// its browser, with buttons that copy the path and the text.

#include "platform/CString.h"
#include "preview/CAlternateBrowser.h"
#include "ui/CDockablePane.h"

class CPreview : public CDockablePane
{
public:
    static constexpr int PaneId = 1546;
    static constexpr UINT CaptionId = 11016;
    static constexpr int BrowserId = 1000;

    explicit CPreview(QWidget* parent = nullptr);

    // An optional breadcrumb line, "Dateiname: " with the path, then the text; an empty text clears.
    virtual void ShowText(const CString& text);
    // The last text given.
    CString GetText() const { return m_strText; }
    CAlternateBrowser* GetBrowser() { return &m_Browser; }
    bool HasPendingText() const { return m_bPending != 0; }

private:
    CAlternateBrowser m_Browser;
    CString m_strText;
    CString m_strPending;
    int m_bPending = 0;
};

CPreview* GetInformationPane();
void SetInformationPane(CPreview* pane);
