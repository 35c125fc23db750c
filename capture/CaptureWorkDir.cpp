/*
 * Makes and removes work folders directly on the file system and keeps no list of them, so the
 * caller must hold on to the returned path and pass it back for removal.
 */
#include "capture/CaptureWorkDir.h"

#include "platform/FileSystemLayer.h"
#include "platform/TickCount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

CString CreateCaptureWorkDir(const CString& prefix)
{
    const QString temporary = FsPrivateTempFolder();
    if (temporary.isEmpty())
        return CString();
    auto ticks = static_cast<unsigned long>(GetTickCount64() & 0xFFFFFFFFULL);
    for (int attempt = 0; attempt < 100; ++attempt, ++ticks) {
        const QString folder = temporary + prefix.q() + QString::number(static_cast<qulonglong>(::getpid())) +
                               '_' + QString::number(ticks);
        // mkdir tests and claims the name in one step; a separate existence check would leave a
        // gap. If tick 5000 is taken, 5001 is tried next.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) == 0)
            return CString(folder);
        if (errno != EEXIST)
            return CString();
    }
    return CString();
}

void RemoveCaptureWorkDir(const CString& folder)
{
    if (folder.IsEmpty())
        return;
    const QFileInfo info(folder.q());
    // QDir would work on the link's destination, so only the link itself is deleted.
    if (info.isSymLink()) {
        QFile::remove(folder.q());
        return;
    }
    // removeRecursively removes links inside the folder without following them.
    QDir(folder.q()).removeRecursively();
}
