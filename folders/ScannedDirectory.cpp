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
    ReadEntryTypes();
}

ScannedDirectory::~ScannedDirectory()
{
    if (m_Descriptor >= 0)
        ::close(m_Descriptor);
}

void ScannedDirectory::ReadEntryTypes()
{
    const int descriptor = ::dup(m_Descriptor);
    DIR* listing = descriptor >= 0 ? ::fdopendir(descriptor) : nullptr;
    if (!listing) {
        if (descriptor >= 0)
            ::close(descriptor);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_type == DT_DIR || entry->d_type == DT_REG)
            m_Types.insert(QFile::decodeName(entry->d_name), entry->d_type);
    }
    ::closedir(listing);
}

ScannedDirectory::EntryKind ScannedDirectory::KindOf(const QString& name) const
{
    // A link, an entry of a file system that gives no type, or one that came after the reading.
    const auto known = m_Types.constFind(name);
    if (known != m_Types.cend())
        return known.value() == DT_DIR ? Folder : File;
    const QByteArray local = QFile::encodeName(name);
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
