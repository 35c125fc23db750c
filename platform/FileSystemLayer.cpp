/*
 * Offers file operations with Windows paths and error codes on top of POSIX calls. A path first
 * gets "/" for its backslashes, then FsFindExisting looks for the entry as written and, failing
 * that, ignoring case; the operation works on the system path this gives. A path about to be made
 * goes through FsPathForCreate, which matches the folder but keeps the new name's spelling. DWORD
 * results are Windows codes, mostly made from errno by FsErrorFromErrno, so errno has to be read
 * before another call changes it. Copies are written under a temporary name and renamed into
 * place.
 */
#include "platform/FileSystemLayer.h"

#include "platform/FsFolderListing.h"
#include "platform/ProgramTemporaryName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

// The bytes live as long as the returned array: use constData() within the same expression or keep
// the array in a variable.
QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Looks at the entry itself: a link is seen as a link, and one whose target is gone still counts
// as there. On failure errno holds the reason.
bool LStat(const QString& path, struct stat& info)
{
    return ::lstat(Encoded(path).constData(), &info) == 0;
}

// Follows links, so it fails for a link whose target is gone.
bool Stat(const QString& path, struct stat& info)
{
    return ::stat(Encoded(path).constData(), &info) == 0;
}

// Splits a system path into its folder and its last part; a trailing "/" is not a part of its own.
void SplitLast(QString path, QString& folder, QString& name, bool& trailing)
{
    trailing = false;
    while (path.size() > 1 && path.endsWith('/')) {
        path.chop(1);
        trailing = true;
    }
    const qsizetype slash = path.lastIndexOf('/');
    // No "/" at all: the empty folder stands for the current one, as JoinNative and MatchInFolder
    // also take it.
    if (slash < 0) {
        folder.clear();
        name = path;
        return;
    }
    // "/b" has to give the folder "/", since an empty one would mean the current folder. "a/b/"
    // gives "a", "b" and trailing set.
    folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
    name = path.mid(slash + 1);
}

QString JoinNative(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Counts the lstat probes and folder searches of the lookup. Being atomic, it can be raised from
// several threads without a lock.
std::atomic<quint64>& LookupCount()
{
    static std::atomic<quint64> count{0};
    return count;
}

char AsciiLower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
}

// The folder's entry whose name differs from the name only in case, joined to the folder; empty when
// the folder holds none.
QString MatchInFolder(const QString& existingFolder, const QString& name)
{
    ++LookupCount();
    DIR* dir = ::opendir(existingFolder.isEmpty() ? "." : Encoded(existingFolder).constData());
    if (dir == nullptr)
        return {};
    // A name of ASCII letters is compared with the ASCII entries as bytes: for two ASCII texts the
    // comparison without case folds A-Z only. Other entries (a non-ASCII letter may fold to an ASCII
    // one) are decoded and compared as texts.
    QByteArray asciiLower;
    const bool asciiName =
        std::all_of(name.begin(), name.end(), [](QChar ch) { return ch.unicode() < 0x80; });
    if (asciiName) {
        asciiLower.reserve(name.size());
        for (const QChar ch : name)
            asciiLower += char(AsciiLower(char(ch.unicode())));
    }
    // The first match ends the search. readdir promises no order, so between "README" and "Readme"
    // the file system decides which one is found.
    QString found;
    while (dirent* entry = ::readdir(dir)) {
        if (asciiName) {
            const char* bytes = entry->d_name;
            qsizetype index = 0;
            bool ascii = true;
            bool same = true;
            for (; bytes[index] != '\0'; ++index) {
                const unsigned char byte = static_cast<unsigned char>(bytes[index]);
                if (byte >= 0x80) {
                    ascii = false;
                    break;
                }
                // A mismatch does not end the loop, because a later byte of 0x80 or more still
                // sends the entry to the text comparison. The length is tested first, as the entry
                // may be longer than the name.
                if (same && (index >= asciiLower.size() || AsciiLower(char(byte)) != asciiLower[index]))
                    same = false;
            }
            if (ascii) {
                // The length has to match too: the entry "read" leaves same set against the name
                // "readme", but stops at index 4 of 6.
                if (same && index == asciiLower.size()) {
                    found = QString::fromLatin1(bytes, index);
                    break;
                }
                continue;
            }
        }
        const QString candidate = QFile::decodeName(entry->d_name);
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
            found = candidate;
            break;
        }
    }
    ::closedir(dir);
    if (found.isEmpty())
        return {};
    return JoinNative(existingFolder, found);
}

// For "/data/Foo/bar.txt" with "/data/foo/Bar.txt" on disk, the way up fails on the whole path and
// on "/data/Foo" and finds "/data". The way down then matches "Foo" to "foo" and "bar.txt" to
// "Bar.txt". A path that exists as written costs one lstat and comes back unchanged.
QString FindIgnoringCase(const QString& native)
{
    // Up to the deepest folder that exists as written, then down again matching each part in its folder.
    // A loop over one encoding of the path, so that a path of any depth keeps the stack flat and costs
    // one look at the disk per part.
    QByteArray bytes = Encoded(native);
    // A "/" is one byte of its own in the encoding: the n-th "/" of the text is the n-th of the bytes.
    std::vector<qsizetype> textSlashes;
    std::vector<qsizetype> byteSlashes;
    for (qsizetype index = 0; index < native.size(); ++index) {
        if (native[index] == '/')
            textSlashes.push_back(index);
    }
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        if (bytes[index] == '/')
            byteSlashes.push_back(index);
    }
    // The prefixes below are cut by pairing the slashes of text and bytes; with unequal counts
    // that pairing means nothing, so the lookup gives up.
    if (textSlashes.size() != byteSlashes.size())
        return {};
    struct Part
    {
        QString name;
        bool trailing = false;
    };
    // Filled from the deepest part upwards, so the way down reads it from the back.
    std::vector<Part> parts;
    QString existing;
    // The part of the text looked at: [0, end), ending at the whole text or at a "/".
    qsizetype end = native.size();
    while (true) {
        ++LookupCount();
        struct stat info;
        bool found = false;
        if (end == native.size()) {
            // lstat rather than stat, so that a link whose target is gone is still found.
            found = ::lstat(bytes.constData(), &info) == 0;
        } else {
            // Here end is always the place of a "/" in the text, so the search hits it exactly and
            // its index picks the same "/" in the bytes. In UTF-8 the "/" of "ä/b" is at 1 in the
            // text and at 2 in the bytes.
            const auto slash = std::lower_bound(textSlashes.begin(), textSlashes.end(), end);
            const qsizetype byteEnd = byteSlashes[size_t(slash - textSlashes.begin())];
            bytes[byteEnd] = '\0';
            found = ::lstat(bytes.constData(), &info) == 0;
            bytes[byteEnd] = '/';
        }
        if (found) {
            existing = native.left(end);
            break;
        }
        // The folder and the last part of [0, end); a trailing "/" is not a part of its own.
        Part part;
        qsizetype last = end;
        while (last > 1 && native[last - 1] == '/') {
            --last;
            part.trailing = true;
        }
        const qsizetype slash = native.lastIndexOf('/', last - 1);
        part.name = native.mid(slash + 1, last - slash - 1);
        // These parts are not searched for by name: a path that needs one of them matched counts
        // as not found.
        if (part.name.isEmpty() || part.name == "." || part.name == "..")
            return {};
        parts.push_back(std::move(part));
        // A relative path with no existing prefix: existing stays empty and the way down starts in
        // the current folder.
        if (slash < 0)
            break;
        // The root needs no probe, and the loop could not go on with an empty prefix.
        if (slash == 0) {
            existing = QStringLiteral("/");
            break;
        }
        end = slash;
    }
    // Each step searches in the folder the step before found, spelled as on disk. One part without
    // a match makes the whole path not found.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        existing = MatchInFolder(existing, part->name);
        if (existing.isEmpty())
            return {};
        // Keeps the form of the path: "a//b" has the part "a" with a trailing "/", and JoinNative
        // then adds no second one.
        if (part->trailing)
            existing += '/';
    }
    return existing;
}

// With "/data/foo" on disk, "/data/Foo/New.txt" becomes "/data/foo/New.txt". If the folder is not
// found the path stays as written, and the call that uses it reports the error.
QString CreatePathFor(const QString& native)
{
    QString folder;
    QString name;
    bool trailing = false;
    SplitLast(native, folder, name, trailing);
    if (folder.isEmpty() || folder == "/")
        return native;
    const QString existingFolder = FindIgnoringCase(folder);
    return JoinNative(existingFolder.isEmpty() ? folder : existingFolder, name) + (trailing ? "/" : "");
}

QString StripTrailing(QString path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QString TemporaryNameIn(const QString& folder, const QString& hint)
{
    return ProgramTemporaryFor(JoinNative(folder, hint));
}

// The copy's times are the source's. A temporary that still has a name of the program's own keeps the
// time of its making until it has its place: with the source's old time the removal of stale
// temporaries could take it in between.
void KeepSourceTimes(const struct stat& sourceInfo, const QString& target)
{
    // Links and folders keep the times they got when they were made.
    if (!S_ISREG(sourceInfo.st_mode))
        return;
    // utimensat takes the access time first, then the modification time.
    const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    ::utimensat(AT_FDCWD, Encoded(target).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// copy_file_range(2) refuses some pairs of files (other file systems, special files); the copy then goes
// on from where it stands through a buffer.
constexpr DWORD kCopyRefused = ~DWORD(0);

// Null offsets make the kernel move both file positions. That is what lets CopyThroughBuffer go on
// at the right place after a refusal halfway.
DWORD CopyInKernel(int in, int out)
{
    bool copiedAny = false;
    for (;;) {
        // Asks for up to 1 GiB at a time; a shorter copy just leads to another round until 0 comes
        // back.
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (copied > 0) {
            copiedAny = true;
            continue;
        }
        // Files of /proc and /sys tell a length of 0 and give nothing here: only a read finds their end.
        if (copied == 0)
            return copiedAny ? 0 : kCopyRefused;
        if (errno == EINTR)
            continue;
        // These say that this way of copying does not fit the files, not that the copy failed.
        // Other errors, such as a full disk, end the copy.
        if (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == EPERM)
            return kCopyRefused;
        return FsErrorFromErrno(errno);
    }
}

DWORD CopyThroughBuffer(int in, int out)
{
    DWORD result = 0;
    std::unique_ptr<char[]> buffer(new char[1 << 16]);
    for (;;) {
        const ssize_t got = ::read(in, buffer.get(), 1 << 16);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result = FsErrorFromErrno(errno);
            break;
        }
        if (got == 0)
            break;
        ssize_t done = 0;
        // write may take fewer bytes than offered, so the rest of the buffer is offered again from
        // done.
        while (done < got) {
            const ssize_t wrote = ::write(out, buffer.get() + done, static_cast<size_t>(got - done));
            if (wrote < 0) {
                if (errno == EINTR)
                    continue;
                result = FsErrorFromErrno(errno);
                break;
            }
            done += wrote;
        }
        // The break on a write error leaves only the inner loop; without this test the next read
        // would go on and leave a gap in the copy.
        if (result != 0)
            break;
    }
    return result;
}

// Writes the content first and sets mode and times last. On an error the unfinished temporary
// stays behind for the caller to remove.
DWORD CopyRegularFile(const QString& source, const struct stat& sourceInfo, const QString& temporary,
                      bool keepTimes)
{
    const int in = ::open(Encoded(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FsErrorFromErrno(errno);
    // O_EXCL refuses a name that is already taken instead of writing into that file. Mode 0600
    // keeps the unfinished copy from other users until the source's mode is set.
    const int out = ::open(Encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        // close may change errno, so the reason is kept first.
        const int error = errno;
        ::close(in);
        return FsErrorFromErrno(error);
    }
    DWORD result = CopyInKernel(in, out);
    if (result == kCopyRefused)
        result = CopyThroughBuffer(in, out);
    // The data has to reach the disk before the caller renames the copy into place; otherwise a
    // crash could leave the final name on an incomplete file.
    if (result == 0 && ::fsync(out) != 0)
        result = FsErrorFromErrno(errno);
    if (result == 0) {
        ::fchmod(out, sourceInfo.st_mode & 07777);
        if (keepTimes) {
            // Set after the last write, since a write would move the modification time again.
            const struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
            ::futimens(out, times);
        }
    }
    // Some file systems report a failed write only at close. An earlier error is kept, as it is
    // nearer to the cause.
    if (::close(out) != 0 && result == 0)
        result = FsErrorFromErrno(errno);
    ::close(in);
    return result;
}

DWORD CopyEntryTo(const QString& source, const QString& temporary, bool keepTimes = true);

DWORD CopyFolderTo(const QString& source, const QString& temporary)
{
    struct stat info;
    if (!LStat(source, info))
        return FsErrorFromErrno(errno);
    // Starts with 0700 so that entries can be made inside even when the source folder is
    // read-only; the source's mode follows after the last entry.
    if (::mkdir(Encoded(temporary).constData(), 0700) != 0)
        return FsErrorFromErrno(errno);
    DWORD error = 0;
    const QStringList names = FsListFolder(source, &error);
    if (error != 0)
        return error;
    for (const QString& name : names) {
        // Files inside get the source's times at once through the default of keepTimes; the
        // caller's false holds only for an entry that is itself the temporary.
        const DWORD result = CopyEntryTo(JoinNative(source, name), JoinNative(temporary, name));
        // The part copied so far stays behind. FsCopyFile and FsMoveFile remove the whole
        // temporary when they get an error.
        if (result != 0)
            return result;
    }
    ::chmod(Encoded(temporary).constData(), info.st_mode & 07777);
    return 0;
}

// Copies a file, link or whole folder (links copied as links) to a path that does not exist yet; a
// file gets the source's times unless keepTimes is false.
DWORD CopyEntryTo(const QString& source, const QString& temporary, bool keepTimes)
{
    struct stat info;
    if (!LStat(source, info))
        return FsErrorFromErrno(errno);
    if (S_ISLNK(info.st_mode)) {
        QByteArray link(static_cast<int>(info.st_size) + 1, '\0');
        const ssize_t length = ::readlink(Encoded(source).constData(), link.data(), link.size());
        if (length < 0)
            return FsErrorFromErrno(errno);
        // readlink writes no terminator and tells the length instead; after the cut, constData()
        // ends where the link's text ends.
        link.truncate(static_cast<int>(length));
        if (::symlink(link.constData(), Encoded(temporary).constData()) != 0)
            return FsErrorFromErrno(errno);
        return 0;
    }
    // CopyFolderTo calls back here for each entry, which is how a whole tree is copied.
    if (S_ISDIR(info.st_mode))
        return CopyFolderTo(source, temporary);
    return CopyRegularFile(source, info, temporary, keepTimes);
}

// Works without reporting errors. A link to a folder is unlinked and not entered, because LStat
// sees the link and not its target.
void RemoveEntry(const QString& path)
{
    struct stat info;
    if (!LStat(path, info))
        return;
    if (S_ISDIR(info.st_mode)) {
        // rmdir takes only an empty folder, so the entries go first.
        for (const QString& name : FsListFolder(path))
            RemoveEntry(JoinNative(path, name));
        ::rmdir(Encoded(path).constData());
        return;
    }
    ::unlink(Encoded(path).constData());
}

// Returns 0, or -1 with the reason in errno, as rename does; EEXIST means that the target is
// taken.
int RenameNoReplace(const QString& source, const QString& target)
{
    const int result = ::renameat2(AT_FDCWD, Encoded(source).constData(), AT_FDCWD,
                                   Encoded(target).constData(), RENAME_NOREPLACE);
    if (result == 0 || errno != EINVAL)
        return result;
    // A file system without the flag: test first, then rename.
    struct stat info;
    if (LStat(target, info)) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(Encoded(source).constData(), Encoded(target).constData());
}

// An inode number is unique only within its device, so both are compared. Two hard links to one
// file count as the same entry, a link and its target do not.
bool SameEntry(const QString& a, const QString& b)
{
    struct stat first;
    struct stat second;
    return LStat(a, first) && LStat(b, second) && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

QString FsNativePath(const CString& path)
{
    QString native = path.q();
    native.replace('\\', '/');
    return native;
}

quint64 FsLookupCount()
{
    return LookupCount();
}

QString FsFindExisting(const CString& path)
{
    const QString native = FsNativePath(path);
    if (native.isEmpty())
        return {};
    return FindIgnoringCase(native);
}

// Follows links. A missing path, a folder, a special file or a link without its target gives -1,
// while an empty file gives 0.
qint64 FsRegularFileSize(const CString& path)
{
    const QString native = FsNativePath(path);
    if (native.isEmpty())
        return -1;
    struct stat info;
    const QByteArray bytes = Encoded(native);
    // One look when the file is there as written; the lookup ignoring case only when it is not.
    ++LookupCount();
    // An entry with the exact spelling settles the answer, even when it is no regular file; other
    // spellings are then not tried.
    if (::lstat(bytes.constData(), &info) == 0)
        return ::stat(bytes.constData(), &info) == 0 && S_ISREG(info.st_mode) ? qint64(info.st_size) : -1;
    const QString existing = FsFindExisting(path);
    if (existing.isEmpty() || !Stat(existing, info) || !S_ISREG(info.st_mode))
        return -1;
    return qint64(info.st_size);
}

QString FsPathForCreate(const CString& path)
{
    return CreatePathFor(FsNativePath(path));
}

// Returns 0 for nothing there, 1 for a file or anything else that is no folder, 2 for a folder and
// -1 when it cannot be told, for example because a folder on the way may not be searched.
int FsPathType(const CString& path)
{
    const QString existing = FsFindExisting(path);
    if (existing.isEmpty()) {
        struct stat info;
        // Besides testing the path as written, this sets errno for that path; the lookup may have
        // left the errno of another call.
        if (LStat(FsNativePath(path), info))
            return 1;
        return (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || FsNativePath(path).isEmpty())
                   ? 0
                   : -1;
    }
    struct stat info;
    if (!Stat(existing, info))
        return 1; // a link whose target is gone counts as a file of its own
    // Stat followed a link, so a link to a folder gives 2.
    return S_ISDIR(info.st_mode) ? 2 : 1;
}

bool FsIsSymLink(const CString& path)
{
    // With a trailing "/" lstat would follow a link to a folder and report the folder, so the
    // slash has to go first.
    const QString existing = StripTrailing(FsFindExisting(path));
    struct stat info;
    return !existing.isEmpty() && LStat(existing, info) && S_ISLNK(info.st_mode);
}

bool FsExists(const CString& path)
{
    return !FsFindExisting(path).isEmpty();
}

// Two spellings of one entry are the same, such as "README" and "readme" when only one exists. A
// path that is not found is the same as nothing, not even as itself.
bool FsIsSameEntry(const CString& a, const CString& b)
{
    const QString first = StripTrailing(FsFindExisting(a));
    const QString second = StripTrailing(FsFindExisting(b));
    return !first.isEmpty() && !second.isEmpty() && SameEntry(first, second);
}

// Tells the read-only attribute from the owner's write bit alone. A missing path, a folder and a
// link count as not read-only.
bool FsIsReadOnly(const CString& path)
{
    const QString existing = FsFindExisting(path);
    struct stat info;
    if (existing.isEmpty() || !LStat(StripTrailing(existing), info))
        return false;
    if (S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode))
        return false;
    return (info.st_mode & S_IWUSR) == 0;
}

DWORD FsMakeWritable(const CString& path)
{
    const QString existing = FsFindExisting(path);
    struct stat info;
    if (existing.isEmpty() || !LStat(existing, info))
        return ERROR_FILE_NOT_FOUND;
    // chmod would follow the link and change its target, so a link is left alone and reported as
    // done.
    if (S_ISLNK(info.st_mode))
        return 0;
    // The mask drops the file type bits from the mode; 0444 becomes 0644.
    if (::chmod(Encoded(existing).constData(), (info.st_mode & 07777) | S_IWUSR) != 0)
        return FsErrorFromErrno(errno);
    return 0;
}

bool FsCanOpenForReading(const CString& path)
{
    const QString existing = FsFindExisting(path);
    struct stat info;
    // Folders are ruled out here because opening one with O_RDONLY would succeed.
    if (existing.isEmpty() || !Stat(existing, info) || S_ISDIR(info.st_mode))
        return false;
    const int handle = ::open(Encoded(existing).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    ::close(handle);
    return true;
}

bool FsCanOpenForWriting(const CString& path)
{
    const QString existing = FsFindExisting(path);
    struct stat info;
    if (existing.isEmpty() || !Stat(existing, info) || S_ISDIR(info.st_mode))
        return false;
    // The owner's write bit is the read-only attribute, also for a process that could write anyway.
    if ((info.st_mode & S_IWUSR) == 0)
        return false;
    // Without O_CREAT and O_TRUNC the trial neither makes a file nor changes its content.
    const int handle = ::open(Encoded(existing).constData(), O_WRONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    ::close(handle);
    return true;
}

// Gives an invalid QDateTime when the path is not found.
QDateTime FsLastModified(const CString& path)
{
    const QString existing = FsFindExisting(path);
    if (existing.isEmpty())
        return {};
    return QFileInfo(existing).lastModified();
}

// Makes one level only: the folder above has to exist already.
DWORD FsCreateDirectory(const CString& path)
{
    const QString native = StripTrailing(FsPathForCreate(path));
    if (native.isEmpty())
        return ERROR_PATH_NOT_FOUND;
    // Finds a name that differs only in case: "Logs" is refused beside "logs", where mkdir alone
    // would make a second folder.
    if (!FsFindExisting(path).isEmpty())
        return ERROR_ALREADY_EXISTS;
    if (::mkdir(Encoded(native).constData(), 0777) != 0)
        return errno == EEXIST ? ERROR_ALREADY_EXISTS : FsErrorFromErrno(errno);
    return 0;
}

DWORD FsRemoveDirectory(const CString& path)
{
    const QString existing = StripTrailing(FsFindExisting(path));
    if (existing.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    struct stat info;
    // A link to a folder is no folder here and is refused, since LStat does not follow it.
    if (LStat(existing, info) && !S_ISDIR(info.st_mode))
        return ERROR_DIRECTORY;
    if (::rmdir(Encoded(existing).constData()) != 0)
        return FsErrorFromErrno(errno);
    return 0;
}

// A link is deleted itself and its target stays. Folders are refused and have to go through
// FsRemoveDirectory.
DWORD FsDeleteFile(const CString& path)
{
    const QString existing = StripTrailing(FsFindExisting(path));
    if (existing.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    struct stat info;
    if (LStat(existing, info) && S_ISDIR(info.st_mode))
        return ERROR_ACCESS_DENIED;
    if (::unlink(Encoded(existing).constData()) != 0)
        return FsErrorFromErrno(errno);
    return 0;
}

// Copies to a temporary beside the target and renames it, so the target name holds the old file or
// the whole new one, never a part. A link is copied as a link.
DWORD FsCopyFile(const CString& source, const CString& target, bool failIfExists)
{
    const QString from = StripTrailing(FsFindExisting(source));
    if (from.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    struct stat info;
    if (!LStat(from, info))
        return FsErrorFromErrno(errno);
    if (S_ISDIR(info.st_mode))
        return ERROR_ACCESS_DENIED;
    const QString existingTarget = StripTrailing(FsFindExisting(target));
    if (!existingTarget.isEmpty()) {
        if (failIfExists)
            return ERROR_FILE_EXISTS;
        // The rename would replace a read-only target without asking for its write bit, so the
        // attribute is tested here. Copying an entry onto itself is refused as well.
        if (SameEntry(from, existingTarget) || FsIsReadOnly(target))
            return ERROR_ACCESS_DENIED;
        struct stat targetInfo;
        if (LStat(existingTarget, targetInfo) && S_ISDIR(targetInfo.st_mode))
            return ERROR_ACCESS_DENIED;
    }
    // An existing target keeps its spelling on disk: a copy to "readme.txt" replaces "README.txt"
    // and makes no second file.
    const QString to = existingTarget.isEmpty() ? StripTrailing(FsPathForCreate(target)) : existingTarget;
    QString folder;
    QString name;
    bool trailing = false;
    SplitLast(to, folder, name, trailing);
    const QString temporary = TemporaryNameIn(folder, name);
    DWORD result = CopyEntryTo(from, temporary, false);
    if (result == 0) {
        // The earlier test may be out of date after a long copy, so with failIfExists the rename
        // itself also refuses a target that has appeared since.
        const int renamed = failIfExists ? RenameNoReplace(temporary, to)
                                         : ::rename(Encoded(temporary).constData(), Encoded(to).constData());
        if (renamed != 0)
            result = errno == EEXIST ? ERROR_FILE_EXISTS : FsErrorFromErrno(errno);
    }
    if (result != 0) {
        RemoveEntry(temporary);
        return result;
    }
    // Only now does the copy have its final name and may carry the source's possibly old times.
    KeepSourceTimes(info, to);
    return 0;
}

DWORD FsMoveFile(const CString& source, const CString& target)
{
    const QString from = StripTrailing(FsFindExisting(source));
    if (from.isEmpty())
        return ERROR_FILE_NOT_FOUND;
    const QString existingTarget = StripTrailing(FsFindExisting(target));
    // The same entry is let through, so that a move can change only the case: "a.txt" to "A.txt"
    // finds "a.txt" as its own target and goes on to the rename.
    if (!existingTarget.isEmpty() && !SameEntry(from, existingTarget))
        return ERROR_ALREADY_EXISTS;
    // Takes the last part as the caller spelled it, not as found on disk; otherwise a change of
    // case would have no effect.
    const QString to = StripTrailing(FsPathForCreate(target));
    if (RenameNoReplace(from, to) == 0)
        return 0;
    if (errno == EEXIST)
        return ERROR_ALREADY_EXISTS;
    // Only a move between file systems goes on to copying; for other errors the source is left as
    // it was.
    if (errno != EXDEV)
        return FsErrorFromErrno(errno);
    // Another file system: copy beside the target, rename into place, then remove the source.
    QString folder;
    QString name;
    bool trailing = false;
    SplitLast(to, folder, name, trailing);
    const QString temporary = TemporaryNameIn(folder, name);
    struct stat info;
    if (!LStat(from, info))
        return FsErrorFromErrno(errno);
    DWORD result = CopyEntryTo(from, temporary, false);
    if (result == 0 && RenameNoReplace(temporary, to) != 0)
        result = errno == EEXIST ? ERROR_ALREADY_EXISTS : FsErrorFromErrno(errno);
    if (result != 0) {
        RemoveEntry(temporary);
        return result;
    }
    KeepSourceTimes(info, to);
    // The source goes last, once the copy has its place; a failure before this point leaves it
    // whole.
    RemoveEntry(from);
    return 0;
}

// An empty list can mean an empty folder or a failure, and only error tells them apart. It may be
// null, and is set to 0 at the start.
QList<FsFolderEntry> FsListFolderEntries(const CString& folder, DWORD* error)
{
    if (error)
        *error = 0;
    const QString existing = FsFindExisting(folder);
    if (existing.isEmpty()) {
        if (error)
            *error = ERROR_PATH_NOT_FOUND;
        return {};
    }
    FsFolderListing listing;
    if (!listing.Read(existing, error))
        return {};
    return FsSortedEntries(listing);
}

QList<FsFolderEntry> FsSortedEntries(const FsFolderListing& listing)
{
    // Sorts positions instead of entries: order starts as 0, 1, 2 and so on, SortByName rearranges
    // it, and names and types are then fetched in that order from the unchanged listing.
    std::vector<size_t> order(listing.Size());
    for (size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    listing.SortByName(order);
    QList<FsFolderEntry> entries;
    entries.reserve(qsizetype(order.size()));
    for (size_t index : order)
        entries.append(FsFolderEntry{listing.Name(index), listing.Type(index)});
    return entries;
}

// Gives the names alone, with the same order and error rules as FsListFolderEntries. The folder
// copy and RemoveEntry walk their trees with it.
QStringList FsListFolder(const CString& folder, DWORD* error)
{
    const QList<FsFolderEntry> entries = FsListFolderEntries(folder, error);
    QStringList names;
    names.reserve(entries.size());
    for (const FsFolderEntry& entry : entries)
        names.append(entry.name);
    return names;
}

// Several errno values share one code, so the way back is not possible. A caller that needs a
// finer answer tests errno first, as FsCopyFile does to turn EEXIST into ERROR_FILE_EXISTS.
DWORD FsErrorFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case EINVAL:
    case ELOOP:
        return ERROR_INVALID_NAME;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Codes without a case of their own get the text for a general failure, so the result is never
// empty.
CString FsErrorMessage(DWORD code)
{
    const char* text = nullptr;
    switch (code) {
    case ERROR_SUCCESS:
        text = "Der Vorgang wurde erfolgreich beendet.";
        break;
    case ERROR_FILE_NOT_FOUND:
        text = "Das System kann die angegebene Datei nicht finden.";
        break;
    case ERROR_PATH_NOT_FOUND:
        text = "Das System kann den angegebenen Pfad nicht finden.";
        break;
    case ERROR_TOO_MANY_OPEN_FILES:
        text = "Das System kann die Datei nicht öffnen.";
        break;
    case ERROR_ACCESS_DENIED:
        text = "Zugriff verweigert";
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
        text = "Nicht genügend Speicher verfügbar, um diesen Befehl zu verarbeiten.";
        break;
    case ERROR_NOT_SAME_DEVICE:
        text = "Das System kann die Datei nicht auf ein anderes Laufwerk verschieben.";
        break;
    case ERROR_WRITE_PROTECT:
        text = "Der Datenträger ist schreibgeschützt.";
        break;
    case ERROR_SHARING_VIOLATION:
        text = "Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet "
               "wird.";
        break;
    case ERROR_FILE_EXISTS:
        text = "Die Datei ist bereits vorhanden.";
        break;
    case ERROR_INVALID_PARAMETER:
        text = "Falscher Parameter.";
        break;
    case ERROR_DISK_FULL:
        text = "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.";
        break;
    case ERROR_INVALID_NAME:
        text = "Die Syntax für den Dateinamen, Verzeichnisnamen oder die Datenträgerbezeichnung ist falsch.";
        break;
    case ERROR_DIR_NOT_EMPTY:
        text = "Das Verzeichnis ist nicht leer.";
        break;
    case ERROR_ALREADY_EXISTS:
        text = "Eine Datei kann nicht erstellt werden, wenn sie bereits vorhanden ist.";
        break;
    case ERROR_FILENAME_EXCED_RANGE:
        text = "Der Dateiname oder die Erweiterung ist zu lang.";
        break;
    case ERROR_DIRECTORY:
        text = "Der Verzeichnisname ist ungültig.";
        break;
    case ERROR_CANCELLED:
        text = "Der Vorgang wurde vom Benutzer abgebrochen.";
        break;
    default:
        text = "Ein an das System angeschlossenes Gerät funktioniert nicht.";
        break;
    }
    // Each text ends with a line break, as the system messages of Windows do; a caller that puts
    // it inside a line has to trim it.
    return CString(text) + "\r\n";
}

QString FsPrivateTempFolder()
{
    static std::mutex mutex;
    // Kept for the whole run: QTemporaryDir removes its folder with the content when it is
    // destroyed, which happens at normal exit or when a new one takes its place.
    static std::unique_ptr<QTemporaryDir> folder;
    std::lock_guard<std::mutex> lock(mutex);
    // Made at the first call, and again when the folder has vanished during the run, so the path
    // can differ between calls. The lock keeps two threads from making one each.
    if (!folder || !folder->isValid() || !QFileInfo(folder->path()).isDir()) {
        // QTemporaryDir makes the folder with mode 0700 under a random name.
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/velk-" + QString::number(::getuid()) +
                                                 "-XXXXXX");
    }
    // The closing "/" lets a caller append a file name directly.
    return folder->path() + '/';
}

// Clears the top bit, so the result lies in 0..2147483647 and also fits a signed 32-bit integer.
quint32 FsRandomNumber()
{
    return QRandomGenerator::system()->generate() & 0x7FFFFFFF;
}
