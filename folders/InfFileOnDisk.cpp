#include "folders/InfFileOnDisk.h"

#include "folders/FolderReadAhead.h"
#include "platform/FileSystemLayer.h"

#include <QFile>

#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

InfFileOnDisk::~InfFileOnDisk()
{
    Close();
}

bool InfFileOnDisk::Open(const CString& path)
{
    Close();
    if (m_Ahead && m_Ahead->read && m_Ahead->path == path) {
        m_Status = m_Ahead->status;
        m_Path = path;
        m_FromAhead = true;
        return true;
    }
    // A path with a wildcard is looked up by the general functions, as FileExists does.
    if (path.IsEmpty() || path.Find('*') >= 0 || path.Find('?') >= 0)
        return false;
    const int handle = ::open(QFile::encodeName(FsNativePath(path)).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    if (::fstat(handle, &m_Status) != 0 || !S_ISREG(m_Status.st_mode)) {
        ::close(handle);
        return false;
    }
    m_Handle = handle;
    m_Path = path;
    return true;
}

COleDateTime InfFileOnDisk::ModificationTime() const
{
    const std::time_t seconds = m_Status.st_mtim.tv_sec;
    std::tm local{};
    if (!IsOpen() || !::localtime_r(&seconds, &local)) {
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

bool InfFileOnDisk::ReadAll(QByteArray& bytes)
{
    if (m_Handle < 0) {
        Close();
        return false;
    }
    // Room for the whole file and one byte more, so that the end shows in the second read; a file that
    // grew since its status was taken is read to its new end.
    qsizetype held = 0;
    qsizetype room = m_Status.st_size >= 0 && m_Status.st_size < (qsizetype(1) << 30)
                         ? qsizetype(m_Status.st_size) + 1
                         : qsizetype(1) << 20;
    bytes.resize(room);
    for (;;) {
        const ssize_t read = ::read(m_Handle, bytes.data() + held, size_t(bytes.size() - held));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            Close();
            return false;
        }
        if (read == 0)
            break;
        held += qsizetype(read);
        if (held == bytes.size())
            bytes.resize(held + std::max<qsizetype>(4096, held / 2));
    }
    bytes.resize(held);
    return true;
}

void InfFileOnDisk::Close()
{
    if (m_Handle >= 0)
        ::close(m_Handle);
    m_Handle = -1;
    m_FromAhead = false;
    m_Path = CString();
}
