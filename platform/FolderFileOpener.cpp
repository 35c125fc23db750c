/*
 * Splits an absolute path at its last slash, holds an O_PATH handle of the folder part and opens
 * the name part with openat. m_folderHandle and m_folder change together; -1 with an empty path
 * means that no folder is held.
 */
#include "platform/FolderFileOpener.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

FolderFileOpener::~FolderFileOpener()
{
    CloseFolder();
}

void FolderFileOpener::CloseFolder()
{
    if (m_folderHandle >= 0)
        ::close(m_folderHandle);
    m_folderHandle = -1;
    m_folder.clear();
}

int FolderFileOpener::OpenForReading(const QString& nativePath)
{
    const QByteArray path = QFile::encodeName(nativePath);
    const qsizetype slash = path.lastIndexOf('/');
    // A relative path (the working folder may change), a folder's own path or the root's files: opened
    // as they stand.
    if (!path.startsWith('/') || slash <= 0 || slash + 1 == path.size())
        return ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const QByteArray folder = path.left(slash);
    if (m_folderHandle < 0 || folder != m_folder) {
        CloseFolder();
        // O_PATH needs no read permission on the folder itself, so one that may be searched but
        // not listed works too.
        const int handle = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (handle < 0)
            return ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        m_folderHandle = handle;
        m_folder = folder;
    }
    return ::openat(m_folderHandle, path.constData() + slash + 1, O_RDONLY | O_CLOEXEC);
}
