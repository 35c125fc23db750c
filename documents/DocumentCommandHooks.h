#pragma once
// What the document commands ask of the main window, which registers the hooks at start-up: starting a
// scan (for "Seite erneut scannen") and the caption text (for the mail command). An unset hook does
// nothing: no scan starts, no caption is shown.

#include "platform/CString.h"

#include <functional>

struct DocumentCommandHooks
{
    // Starts a scan; false when none started.
    std::function<bool()> startScan;
    std::function<void(const CString& text)> showCaptionText;
};

DocumentCommandHooks& GetDocumentCommandHooks();
