#include "preview/OpenWithDesktop.h"

#include <QFileInfo>
#include <QProcess>

bool OpenWithDesktop(const CString& path)
{
    // Absolute, so that a name beginning with "-" is never taken for an option.
    return QProcess::startDetached("xdg-open", {QFileInfo(path.q()).absoluteFilePath()});
}
