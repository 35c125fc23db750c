/*
 * Reads a file to its end through plain system calls into a buffer the caller can reuse.
 */
#include "platform/ReadWholeFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool ReadWholeFile(const QString& nativePath, QByteArray& bytes)
{
    const int handle = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    // Starting from the old capacity spares reallocation; the floor of 16 KB also keeps the
    // doubling below from starting at zero.
    bytes.resize(std::max<qsizetype>(bytes.capacity(), 16 * 1024));
    qsizetype used = 0;
    bool ok = true;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t count = ::read(handle, bytes.data() + used, static_cast<size_t>(bytes.size() - used));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (count == 0)
            break;
        used += count;
    }
    ::close(handle);
    // Cuts off the unread rest, or everything after a failed read.
    bytes.resize(ok ? used : 0);
    return ok;
}
