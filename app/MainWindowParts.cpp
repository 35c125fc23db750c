#include "app/MainWindowParts.h"

#include "app/CMainFrame.h"

QWidget* GetMainWindow()
{
    return GetMainFrame();
}

QMdiArea* GetMainMdiArea()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->MdiArea() : nullptr;
}

CommandHost* GetMainCommandHost()
{
    return GetMainFrame();
}

MainWindowSettings* GetMainWindowSettings()
{
    return GetMainFrame();
}
