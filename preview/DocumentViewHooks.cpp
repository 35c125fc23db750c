#include "preview/DocumentViewHooks.h"

#include <QProcess>

DocumentViewHooks& GetDocumentViewHooks()
{
    static DocumentViewHooks hooks;
    return hooks;
}

bool OpenWithDesktop(const CString& path)
{
    return QProcess::startDetached("xdg-open", {path.q()});
}
