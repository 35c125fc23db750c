/*
 * Writes to a temporary file in the target's folder and swaps it in with a rename. The order is
 * open, write, then commit or cancelWriting; the destructor cancels whatever was not committed.
 * m_Open tells whether a temporary is pending, and m_Unnamed whether it still needs a name before
 * the rename.
 */
#include "platform/AtomicSaveFile.h"

#include "platform/ProgramTemporaryName.h"

#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int maxLinks = 32;
constexpr int maxNameTries = 16;

std::atomic<bool> g_unnamedFilesAllowed{true};

QString ResolvedTarget(const QString& path)
{
    // The rename would replace a link itself, so the link is followed to its file first. The limit
    // ends a circle of links.
    QFileInfo info(path);
    for (int links = 0; info.isSymLink() && links < maxLinks; ++links)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

} // namespace

AtomicSaveFile::AtomicSaveFile(const QString& targetPath) : m_Target(targetPath) {}

bool AtomicSaveFile::SetUnnamedFilesAllowed(bool allowed)
{
    return g_unnamedFilesAllowed.exchange(allowed);
}

AtomicSaveFile::~AtomicSaveFile()
{
    cancelWriting();
}

// Always answers false, so a failing step can record its error and return in one statement.
bool AtomicSaveFile::Fail(int error)
{
    m_SystemError = error;
    setErrorString(QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

bool AtomicSaveFile::open(OpenMode mode)
{
    // WriteOnly with Text passes; ReadWrite, Append and a second open are refused.
    if (isOpen() || (mode & ~(QIODevice::Text | QIODevice::Unbuffered)) != QIODevice::WriteOnly)
        return Fail(EINVAL);
    m_SystemError = 0;
    m_Target = ResolvedTarget(m_Target);
    const QByteArray target = QFile::encodeName(m_Target);
    mode_t permissions = 0666;
    struct stat existing = {};
    if (::stat(target.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return Fail(EISDIR);
        // A file its owner keeps from being written is not replaced behind his back.
        if (::access(target.constData(), W_OK) != 0)
            return Fail(errno);
        permissions = existing.st_mode & 07777;
    }
    // Where the file system has unnamed files, the bytes get a name only in commit(): a program killed
    // while it writes leaves nothing behind.
    const QString folder = QFileInfo(m_Target).absolutePath();
    int descriptor = -1;
    // Opened in the target's own folder, because a link or a rename cannot cross file systems. If
    // this fails, the named way below is tried.
    if (g_unnamedFilesAllowed)
        descriptor = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                            permissions & 0666);
    m_Unnamed = descriptor >= 0;
    for (int tries = 0; descriptor < 0 && tries < maxNameTries; ++tries) {
        m_Temporary = ProgramTemporaryFor(m_Target);
        descriptor = ::open(QFile::encodeName(m_Temporary).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions & 0666);
        // Only a name that is taken is worth another try; other errors would come again.
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor < 0) {
        // Saved at once, before later calls can change errno.
        const int error = errno;
        m_Temporary.clear();
        return Fail(error);
    }
    // Creation passes only read and write bits, less the umask. A target with 0755 starts from
    // 0644 and gets its full bits back here.
    if (permissions != 0666)
        ::fchmod(descriptor, permissions);
    setFileName(m_Unnamed ? m_Target : m_Temporary);
    // On success QFile owns the descriptor and closes it; on failure it is still ours to close.
    if (!QFile::open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        RemoveTemporary();
        return Fail(EIO);
    }
    m_Open = true;
    return true;
}

void AtomicSaveFile::RemoveTemporary()
{
    if (!m_Temporary.isEmpty())
        ::unlink(QFile::encodeName(m_Temporary).constData());
    m_Temporary.clear();
    m_Unnamed = false;
    m_Open = false;
}

// The unnamed file gets the program's temporary name beside the target.
bool AtomicSaveFile::NameUnnamed()
{
    // The /proc entry is a link to the open file; with AT_SYMLINK_FOLLOW the file itself gets the
    // name. An existing name is refused, not replaced.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(handle());
    for (int tries = 0; tries < maxNameTries; ++tries) {
        m_Temporary = ProgramTemporaryFor(m_Target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(m_Temporary).constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    m_Temporary.clear();
    return false;
}

bool AtomicSaveFile::commit()
{
    if (!isOpen() || !m_Open)
        return Fail(EBADF);
    // Cleared so that an old value is not reported; a failure that sets none becomes EIO.
    errno = 0;
    bool written = flush() && error() == QFileDevice::NoError;
    int failure = errno != 0 ? errno : EIO;
    // EINVAL means that the file cannot be synchronised at all, which does not count as a failed
    // write.
    if (written && ::fsync(handle()) != 0 && errno != EINVAL) {
        written = false;
        failure = errno;
    }
    // Named only after the sync and before the close: closing an unnamed file discards its bytes.
    if (written && m_Unnamed && !NameUnnamed()) {
        written = false;
        failure = errno;
    }
    // Closed before the rename, so an error that shows up only now still leaves the target alone.
    QFile::close();
    written = written && error() == QFileDevice::NoError;
    if (written &&
        ::rename(QFile::encodeName(m_Temporary).constData(), QFile::encodeName(m_Target).constData()) == 0) {
        // The temporary now is the target; with the state reset, the destructor's cancel finds
        // nothing to remove.
        m_Temporary.clear();
        m_Unnamed = false;
        m_Open = false;
        return true;
    }
    if (written)
        failure = errno;
    RemoveTemporary();
    return Fail(failure);
}

void AtomicSaveFile::cancelWriting()
{
    // Makes a cancel after a commit, a failure or another cancel do nothing.
    if (!m_Open)
        return;
    QFile::close();
    RemoveTemporary();
}
