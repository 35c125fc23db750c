// The project the program opens at start: the one named on the command line, else the most recent one.

#include "app/CMainOp.h"

#include "app/CRecentFileList.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/CommandHost.h"
#include "app/MainWindowParts.h"
#include "app/ProjectFileCommands.h"
#include "files/CommandLine.h"

void CMainOp::OpenStartProject()
{
    CString path;
    if (GetFilenameParameter(path)) {
        GetProjectTemplate().OpenDocumentFile(path);
        return;
    }
    // Without any recent project the command is disabled and opens nothing.
    if (GetProjectTemplate().GetRecentFiles().GetCount() == 0)
        return;
    if (CommandHost* host = GetMainCommandHost())
        host->RunCommand(FirstRecentFileCommand);
    else
        OnOpenRecentFile(FirstRecentFileCommand);
}
