/*
 * Reads, writes and positions files through one Qt device, m_device, which is null while the file
 * is closed. A write-only open that truncates uses an AtomicSaveFile, whose result takes effect by
 * the commit in Close; the other opens work directly on a QFile. m_replacesOnClose records which
 * kind is open, and Close, Abort and the destructor depend on it. Paths first pass through the
 * file system layer, and failures become CFileException, from the system's error number where
 * there is one.
 */
#include "platform/CFile.h"

#include "platform/AtomicSaveFile.h"
#include "platform/CFileException.h"
#include "platform/FileSystemLayer.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <exception>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

QString NativePath(const CString& path)
{
    return FsNativePath(path);
}

// An existing file whose name differs only in case is found as Windows finds it.
QString ExistingPath(const CString& path)
{
    const QString existing = FsFindExisting(path);
    return existing.isEmpty() ? FsNativePath(path) : existing;
}

// A new file gets the exact name, in its folder as it exists on disk.
QString CreatePath(const CString& path)
{
    const QString target = FsPathForCreate(path);
    return target.isEmpty() ? FsNativePath(path) : target;
}

// A positive system error number wins over Qt's error, as it is more exact. Callers therefore set
// errno to 0 before the operation, or a number left by an earlier call would decide the cause.
// Without one, a Qt WriteError, for example, becomes hardIO.
CFileException::Cause CauseOfFileError(QFileDevice::FileError error, int osError)
{
    if (osError > 0)
        return CFileException::CauseFromErrno(osError);
    switch (error) {
    case QFileDevice::NoError:
        return CFileException::none;
    case QFileDevice::ReadError:
    case QFileDevice::WriteError:
        return CFileException::hardIO;
    case QFileDevice::OpenError:
        return CFileException::fileNotFound;
    case QFileDevice::PermissionsError:
        return CFileException::accessDenied;
    case QFileDevice::PositionError:
        return CFileException::badSeek;
    case QFileDevice::ResizeError:
        return CFileException::diskFull;
    default:
        return CFileException::genericException;
    }
}

} // namespace

CFile::CFile() = default;

CFile::CFile(const CString& fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    if (!IsOpen())
        return;
    // An exception raised since the file was opened means the content may be incomplete, so the
    // replacement is dropped. Comparing counts instead of testing for any exception lets a file
    // that was opened and finished during unwinding be saved: 1 at opening and 1 now closes, 1 and
    // then 2 aborts.
    if (m_replacesOnClose && std::uncaught_exceptions() > m_exceptionsAtOpen) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (const CFileException&) {
        // A destructor cannot report; the old file stays when the replacement failed.
    }
}

// Answers FALSE on failure and fills error when it is given; the constructor turns that into an
// exception. An object that is still open is aborted first, so an uncommitted replacement is lost
// unless Close was called before.
BOOL CFile::Open(const CString& fileName, UINT openFlags, CFileException* error)
{
    if (IsOpen())
        Abort();
    m_strFileName = fileName;
    // The low two bits hold the access; a value other than modeRead and modeWrite opens for both.
    const UINT access = openFlags & 0x3;
    const bool create = (openFlags & modeCreate) != 0;
    const bool truncate = create && (openFlags & modeNoTruncate) == 0;

    QIODevice::OpenMode mode;
    if (access == modeRead)
        mode = QIODevice::ReadOnly;
    else if (access == modeWrite)
        mode = QIODevice::WriteOnly;
    else
        mode = QIODevice::ReadWrite;

    errno = 0;
    // Only this combination replaces the whole file without reading it, so only it can go through
    // the save file. Truncating with read and write access changes the file in place further down.
    if (access == modeWrite && truncate) {
        auto saveFile = std::make_unique<AtomicSaveFile>(CreatePath(fileName));
        if (saveFile->open(QIODevice::WriteOnly)) {
            m_device = std::move(saveFile);
            m_replacesOnClose = true;
            // The destructor compares against this count.
            m_exceptionsAtOpen = std::uncaught_exceptions();
            return TRUE;
        }
        if (error)
            *error = CFileException(CauseOfFileError(saveFile->error(), saveFile->systemError()),
                                    saveFile->systemError(), fileName);
        return FALSE;
    }

    const QString path = create ? CreatePath(fileName) : ExistingPath(fileName);
    // Checked before opening, because Qt would create a missing file when it opens one for
    // writing.
    if (!create && !QFileInfo::exists(path)) {
        if (error)
            *error = CFileException(CFileException::fileNotFound, ENOENT, fileName);
        return FALSE;
    }
    // A path that does not exist yet is no folder, so creating a file passes this test.
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = CFileException(CFileException::accessDenied, EISDIR, fileName);
        return FALSE;
    }
    // Qt truncates a file opened for writing only; kept contents need read and write access.
    if (access == modeWrite && !truncate)
        mode = QIODevice::ReadWrite;
    if (truncate)
        mode |= QIODevice::Truncate;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(mode)) {
        if (error)
            *error = CFileException(CauseOfFileError(file->error(), errno), errno, fileName);
        return FALSE;
    }
    m_device = std::move(file);
    m_replacesOnClose = false;
    return TRUE;
}

// Answers the number of bytes read, which may be less than count; only a negative result from the
// device is an error.
UINT CFile::Read(void* buffer, UINT count)
{
    if (!IsOpen())
        throw CFileException(CFileException::invalidFile, -1, m_strFileName);
    if (count == 0)
        return 0;
    errno = 0;
    const qint64 read = m_device->read(static_cast<char*>(buffer), count);
    if (read < 0)
        ThrowFileError(errno);
    return static_cast<UINT>(read);
}

void CFile::Write(const void* buffer, UINT count)
{
    if (!IsOpen())
        throw CFileException(CFileException::invalidFile, -1, m_strFileName);
    if (count == 0)
        return;
    errno = 0;
    const qint64 written = m_device->write(static_cast<const char*>(buffer), count);
    // A partial write counts as a failure too, so a caller never has to continue one.
    if (written != static_cast<qint64>(count))
        ThrowFileError(errno);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (!IsOpen())
        throw CFileException(CFileException::invalidFile, -1, m_strFileName);
    // Any origin other than current and end counts from the start of the file. In a file of 100
    // bytes, offset -10 from end gives 90; from the start it gives -10 and raises badSeek.
    qint64 base = 0;
    if (from == current)
        base = m_device->pos();
    else if (from == end)
        base = m_device->size();
    const qint64 target = base + offset;
    if (target < 0 || !m_device->seek(target))
        throw CFileException(CFileException::badSeek, -1, m_strFileName);
    return static_cast<ULONGLONG>(target);
}

ULONGLONG CFile::GetLength() const
{
    if (!IsOpen())
        throw CFileException(CFileException::invalidFile, -1, m_strFileName);
    return static_cast<ULONGLONG>(m_device->size());
}

void CFile::SetLength(ULONGLONG length)
{
    if (!IsOpen())
        throw CFileException(CFileException::invalidFile, -1, m_strFileName);
    errno = 0;
    if (!m_device->resize(static_cast<qint64>(length)))
        ThrowFileError(errno);
}

ULONGLONG CFile::GetPosition() const
{
    if (!IsOpen())
        throw CFileException(CFileException::invalidFile, -1, m_strFileName);
    return static_cast<ULONGLONG>(m_device->pos());
}

// Does nothing on a closed file, where reading and writing raise. For a save file this does not
// commit; that is left to Close.
void CFile::Flush()
{
    if (!IsOpen())
        return;
    errno = 0;
    if (!m_device->flush())
        ThrowFileError(errno);
}

void CFile::Close()
{
    if (!IsOpen())
        return;
    // Taken out of the member first, so the object counts as closed even when the commit raises,
    // and the destructor does not try again.
    std::unique_ptr<QFileDevice> device = std::move(m_device);
    if (!m_replacesOnClose) {
        device->close();
        if (device->error() != QFileDevice::NoError && device->error() != QFileDevice::UnspecifiedError)
            ThrowFileError(0);
        return;
    }
    // The cast holds because Open sets m_replacesOnClose together with an AtomicSaveFile and
    // clears it for a QFile.
    auto* saveFile = static_cast<AtomicSaveFile*>(device.get());
    if (!saveFile->commit())
        throw CFileException(CauseOfFileError(saveFile->error(), saveFile->systemError()),
                             saveFile->systemError(), m_strFileName);
}

// Drops an uncommitted replacement. A file opened in place is merely closed, and what was already
// written to it is not undone.
void CFile::Abort()
{
    if (!IsOpen())
        return;
    std::unique_ptr<QFileDevice> device = std::move(m_device);
    if (m_replacesOnClose)
        static_cast<AtomicSaveFile*>(device.get())->cancelWriting();
    else
        device->close();
}

bool CFile::IsOpen() const
{
    return m_device != nullptr;
}

CString CFile::GetFileName() const
{
    const QString path = NativePath(m_strFileName);
    // Without a slash lastIndexOf answers -1, so mid(0) gives the whole name; for "a/b.txt" it
    // answers 1 and mid(2) gives "b.txt".
    return path.mid(path.lastIndexOf('/') + 1);
}

void CFile::Remove(const CString& fileName)
{
    const QString path = ExistingPath(fileName);
    // exists follows a link to its target, so a link whose target is missing needs the second test
    // to be removable.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        throw CFileException(CFileException::fileNotFound, ENOENT, fileName);
    errno = 0;
    // When the system left no error number, the failure is reported as EACCES.
    if (!QFile::remove(path))
        throw CFileException(CFileException::CauseFromErrno(errno ? errno : EACCES), errno ? errno : EACCES,
                             fileName);
}

void CFile::Rename(const CString& oldName, const CString& newName)
{
    const QString from = ExistingPath(oldName);
    const QString to = CreatePath(newName);
    if (!QFileInfo::exists(from))
        throw CFileException(CFileException::fileNotFound, ENOENT, oldName);
    // An existing target is never overwritten; this error names the new file, the others the old
    // one.
    if (QFileInfo::exists(to))
        throw CFileException(CFileException::accessDenied, EEXIST, newName);
    if (!QFile::rename(from, to))
        throw CFileException(CFileException::accessDenied, EACCES, oldName);
}

void CFile::ThrowFileError(int osError) const
{
    // Close has already taken the device out of the member, so the null case must be handled here.
    const QFileDevice::FileError error = m_device ? m_device->error() : QFileDevice::UnspecifiedError;
    throw CFileException(CauseOfFileError(error, osError), osError > 0 ? osError : -1, m_strFileName);
}
