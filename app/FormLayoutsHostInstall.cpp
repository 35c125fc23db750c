#include "app/ReportPrintHookInstall.h"

#include "app/CMainFrame.h"
#include "formlayouts/CBericht_Vorschau.h"

void InstallReportPrintHooks()
{
    CBericht_Vorschau::SetPrintCommandSender([](UINT commandId) {
        if (CMainFrame* frame = GetMainFrame())
            frame->OnCommand(commandId, 0);
    });
}
