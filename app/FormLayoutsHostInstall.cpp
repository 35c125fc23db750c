/*
 * Hands a form layout's command to the main frame, looked up at each call; without a frame the
 * command is dropped.
 */
#include "app/FormLayoutsHostInstall.h"

#include "app/CMainFrame.h"
#include "formlayouts/FormLayoutsHost.h"

namespace {

class ApplicationFormLayoutsHost final : public FormLayoutsHost
{
public:
    void SendCommand(UINT commandId) override
    {
        if (CMainFrame* frame = GetMainFrame())
            frame->OnCommand(commandId, 0);
    }
};

} // namespace

void InstallFormLayoutsHost()
{
    // Static, so the pointer stays valid after the return.
    static ApplicationFormLayoutsHost host;
    SetFormLayoutsHost(&host);
}
