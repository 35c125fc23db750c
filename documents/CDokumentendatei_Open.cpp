// Opening a document file with the program the desktop registers for its type.

#include "documents/CDokumentendatei.h"

#include "files/MessagePump.h"
#include "files/ProgramFolder.h"
#include "preview/CFoto_1.h"
#include "preview/OpenWithDesktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
// Time the document view gets to let go of the file before its program opens it.
constexpr int kReleaseWaitMs = 800;
} // namespace

void CDokumentendatei::OpenExternally()
{
    const CString path = GetFullPath();
    if (CFoto_1* view = GetDocumentViewPane())
        view->ShowInBrowser(GetProgramFolder() + "empty.htm");
    WaitPumpingMessages(kReleaseWaitMs);
    // Platforms without desktop services (the offscreen one among them) still have xdg-open.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path.q())))
        OpenWithDesktop(path);
}
