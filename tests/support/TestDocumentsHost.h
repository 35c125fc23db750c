#pragma once
// The document files' host of a test: each operation calls the test's function, and does nothing (no
// scan starts) while that is empty.

#include "documents/DocumentsHost.h"
#include "tests/support/ScopedHost.h"

#include <functional>

class TestDocumentsHost final : public ScopedHost<DocumentsHost, SetDocumentsHost>
{
public:
    std::function<bool()> startScan;
    std::function<void(const CString& text)> showCaptionText;
    std::function<void(const CString& text)> showStatusText;

    bool StartScan() override { return startScan && startScan(); }
    void ShowCaptionText(const CString& text) override
    {
        if (showCaptionText)
            showCaptionText(text);
    }
    void ShowStatusText(const CString& text) override
    {
        if (showStatusText)
            showStatusText(text);
    }
};
