#include "folders/ScannedDirectory.h"

#include "files/PathFunctions.h"
#include "files/PathSeparator.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

ScannedDirectory::ScannedDirectory(const CString& directory)
    : m_Directory(directory), m_Prefix(BuildFilename(directory, CString()))
{
    m_Descriptor = ::open(directory.q().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_Descriptor < 0)
        return;
    if (::fstat(m_Descriptor, &m_Status) != 0) {
        ::close(m_Descriptor);
        m_Descriptor = -1;
        return;
    }
    m_Entries = FsListFolderEntries(directory);
}

ScannedDirectory::~ScannedDirectory()
{
    if (m_Descriptor >= 0)
        ::close(m_Descriptor);
}

ScannedDirectory::EntryKind ScannedDirectory::KindOf(const FsFolderEntry& entry) const
{
    if (entry.type == DT_DIR)
        return Folder;
    if (entry.type == DT_REG)
        return File;
    // A link, or an entry of a file system that gives no type.
    const QByteArray local = QFile::encodeName(entry.name);
    struct stat status
    {
    };
    if (::fstatat(m_Descriptor, local.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return File;
    if (S_ISDIR(status.st_mode))
        return Folder;
    if (!S_ISLNK(status.st_mode))
        return File;
    if (::fstatat(m_Descriptor, local.constData(), &status, 0) == 0 && S_ISDIR(status.st_mode))
        return Skipped;
    return File;
}

CString ScannedDirectory::PathOf(const QString& name) const
{
    const bool plain = name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
    if (plain && EndsWithPathSeparator(m_Prefix))
        return CString(m_Prefix.q() + name);
    return BuildFilename(m_Directory, CString(name));
}
