#pragma once
// What the document files ask of the main window, installed once by the application: starting a scan
// (for "Seite erneut scannen"), the caption text (for the mail command) and the status line (for the
// AI analysis). Without a host (a debug build stops at the call) no scan starts and no text is shown.

#include "platform/CString.h"

class DocumentsHost
{
public:
    virtual ~DocumentsHost() = default;
    // Starts a scan; false when none started.
    virtual bool StartScan() = 0;
    virtual void ShowCaptionText(const CString& text) = 0;
    virtual void ShowStatusText(const CString& text) = 0;
};

// Answers the host set before.
DocumentsHost* SetDocumentsHost(DocumentsHost* host);
// The installed host for a call upward; null without one.
DocumentsHost* GetDocumentsHost();
