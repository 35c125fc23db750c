#pragma once
// What tells one state of a file from another without reading it: its device and inode, its size and
// its last change to the nanosecond. Every save replaces a file by a new one, so another program's save
// always shows as a new stamp, also within the same second.

#include <QString>

#include <cstdint>

struct stat;

struct FileStamp
{
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    // The stamp of the file at the system path; not known when there is no file there.
    static FileStamp Of(const QString& path);
    static FileStamp FromStatus(const struct stat& status);

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A file that was read with the stamp and is no longer the same on disk. A file that is gone since
// counts as unchanged: writing it overwrites nobody's work.
bool ChangedSince(const QString& path, const FileStamp& readStamp);
