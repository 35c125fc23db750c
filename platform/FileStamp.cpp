/*
 * Takes stamps through stat, which follows links, so a link's stamp is that of its target;
 * ChangedSince compares a fresh stamp with the one kept from reading.
 */
#include "platform/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

FileStamp FileStamp::Of(const QString& path)
{
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return FileStamp();
    return FromStatus(status);
}

FileStamp FileStamp::FromStatus(const struct stat& status)
{
    FileStamp stamp;
    stamp.known = true;
    stamp.device = std::uint64_t(status.st_dev);
    stamp.inode = std::uint64_t(status.st_ino);
    stamp.size = std::int64_t(status.st_size);
    stamp.changedSeconds = std::int64_t(status.st_mtim.tv_sec);
    stamp.changedNanoseconds = std::int64_t(status.st_mtim.tv_nsec);
    return stamp;
}

bool ChangedSince(const QString& path, const FileStamp& readStamp)
{
    // Without a stamp from reading there is nothing to compare, so the file counts as unchanged.
    if (!readStamp.known)
        return false;
    const FileStamp now = FileStamp::Of(path);
    return now.known && now != readStamp;
}
