#include "preview/DocumentViewHooks.h"

#include <QFileInfo>
#include <QProcess>

DocumentViewHooks& GetDocumentViewHooks()
{
    static DocumentViewHooks hooks;
    return hooks;
}

bool OpenWithDesktop(const CString& path)
{
    // Absolute, so that a name beginning with "-" is never taken for an option.
    return QProcess::startDetached("xdg-open", {QFileInfo(path.q()).absoluteFilePath()});
}
