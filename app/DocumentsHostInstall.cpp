/*
 * Passes the document files' requests on to the main frame, which is looked up anew at each call,
 * so the host can be installed before the frame exists.
 */
#include "app/DocumentsHostInstall.h"

#include "app/CMainFrame.h"
#include "documents/DocumentsHost.h"

namespace {

class ApplicationDocumentsHost final : public DocumentsHost
{
public:
    bool StartScan() override
    {
        CMainFrame* frame = GetMainFrame();
        // Only the answer 1 counts as started; without a frame the answer is false.
        return frame && frame->StartScan() == 1;
    }

    void ShowCaptionText(const CString& text) override
    {
        if (CMainFrame* frame = GetMainFrame())
            frame->ShowCaptionText(text);
    }

    void ShowStatusText(const CString& text) override
    {
        if (CMainFrame* frame = GetMainFrame())
            frame->ShowStatusText(text);
    }
};

} // namespace

void InstallDocumentsHost()
{
    // Static, because the registered pointer must outlive this call.
    static ApplicationDocumentsHost host;
    SetDocumentsHost(&host);
}
