/*
 * Runs the seven host installers in a fixed order, so that a single call hooks up every folder;
 * nothing is returned or reported to the caller.
 */
#include "app/ApplicationHosts.h"

#include "app/CaptureHostInstall.h"
#include "app/DocumentsHostInstall.h"
#include "app/FolderHostInstall.h"
#include "app/FormLayoutsHostInstall.h"
#include "app/PanesHostInstall.h"
#include "app/PreviewHostInstall.h"
#include "app/TreeHostInstall.h"

void InstallApplicationHosts()
{
    InstallTreeHost();
    InstallPreviewHost();
    InstallDocumentsHost();
    InstallCaptureHost();
    InstallFolderHost();
    InstallPanesHost();
    InstallFormLayoutsHost();
}
