#pragma once
// The file system as the program's file code expects it: paths may separate their parts with "\" or
// "/", an existing file is also found when its name differs only in case, a move never replaces an
// existing file, and walks through folder trees never follow symbolic links. Failures are answered as
// the program's system error codes (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ...), 0 on success.

#include "platform/CString.h"
#include "platform/WinError.h"
#include "platform/WinTypes.h"

#include <QDateTime>
#include <QStringList>

// The path with every "\" turned into "/", as the system takes it.
QString FsNativePath(const CString& path);
// The system path of an existing entry: the exact name when it exists, otherwise an entry of the same
// name but for case in the same folder (folders above looked up the same way). Empty when none.
QString FsFindExisting(const CString& path);
// How many times the lookups of existing entries asked the system for an entry or listed a folder
// since the program started: tests compare the work of two runs by it.
quint64 FsLookupCount();
// The size of the regular file (symbolic links followed) found as FsFindExisting finds it; -1 when
// there is none. A file there as written costs one look at the disk and no folder listing.
qint64 FsRegularFileSize(const CString& path);
// The system path for creating an entry: the folder looked up as an existing one, the name exact.
QString FsPathForCreate(const CString& path);

// 0 not found, -1 not readable, 1 file (or symbolic link that points to no folder), 2 folder.
int FsPathType(const CString& path);
bool FsIsSymLink(const CString& path);
bool FsExists(const CString& path);
// Two paths that name the same existing entry.
bool FsIsSameEntry(const CString& a, const CString& b);
// An existing file whose owner has no write permission.
bool FsIsReadOnly(const CString& path);
// Gives the owner write permission.
DWORD FsMakeWritable(const CString& path);
// A file (not a folder) that can be opened for reading or for writing at this moment.
bool FsCanOpenForReading(const CString& path);
bool FsCanOpenForWriting(const CString& path);
// Last change of an existing entry, local time; invalid when none.
QDateTime FsLastModified(const CString& path);

DWORD FsCreateDirectory(const CString& path);
DWORD FsRemoveDirectory(const CString& path);
// Removes a file or a symbolic link (never what the link points to).
DWORD FsDeleteFile(const CString& path);
// Copies a file through a temporary name in the target folder that is renamed to the target only when
// the whole copy succeeded, so a failed copy never harms an existing target. A symbolic link is copied
// as a link. With failIfExists an existing target gives ERROR_FILE_EXISTS. A file is never copied onto
// itself (ERROR_ACCESS_DENIED).
DWORD FsCopyFile(const CString& source, const CString& target, bool failIfExists);
// Moves or renames; an existing target is never replaced (ERROR_ALREADY_EXISTS). Across file systems
// the entry is copied to a temporary name, renamed, and the source deleted.
DWORD FsMoveFile(const CString& source, const CString& target);
// The names in a folder without "." and "..", sorted; symbolic links are listed, not followed.
QStringList FsListFolder(const CString& folder, DWORD* error = nullptr);
// One entry of a folder listing with the type the listing gives (DT_DIR, DT_REG, DT_LNK, ...;
// DT_UNKNOWN where the file system gives none).
struct FsFolderEntry
{
    QString name;
    unsigned char type = 0;
};
// As FsListFolder, in the same order, each name with its type from the same reading of the folder.
QList<FsFolderEntry> FsListFolderEntries(const CString& folder, DWORD* error = nullptr);
class FsFolderListing;
// The entries of one reading, as FsListFolderEntries gives them.
QList<FsFolderEntry> FsSortedEntries(const FsFolderListing& listing);

// The program's system error code for an errno value.
DWORD FsErrorFromErrno(int errnoValue);
// The system's text for an error code, line end included.
CString FsErrorMessage(DWORD code);

// A folder of this process that only its user can read (0700), below the shared temporary folder;
// made at the first call and removed when the program ends. It ends with "/".
QString FsPrivateTempFolder();
// A random decimal number from the system's random source.
quint32 FsRandomNumber();
