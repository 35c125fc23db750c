#pragma once
// The scan-inbox pane: the directory tree of the scan inbox. Until its tree is built it is an empty
// captioned pane.

#include "platform/CString.h"
#include "ui/CDockablePane.h"

class CVerzeichnisbaum : public CDockablePane
{
public:
    static constexpr int PaneId = 1545;
    static constexpr UINT CaptionId = 11015;

    explicit CVerzeichnisbaum(QWidget* parent = nullptr);

    // Takes the " (Preview)" marker off the entry that carried it.
    virtual void ClearPreviewMark() { ++m_nClearPreviewMarkCount; }
    virtual void AddScannedFile(const CString& /*path*/) {}
    virtual void UpdateTexts() { ReloadTexts(); }
    int GetClearPreviewMarkCount() const { return m_nClearPreviewMarkCount; }

private:
    int m_nClearPreviewMarkCount = 0;
};

// The pane of the main window, published when it is created; null before and after.
CVerzeichnisbaum* GetScanInboxPane();
void SetScanInboxPane(CVerzeichnisbaum* pane);
