/*
 * Splits and joins paths and creates, reads, writes, deletes, moves and copies files and folders.
 * The recursive helpers DeleteTree and CopyTree throw CFExeption; the public Delete and Copy catch
 * it, store message and code through Fail and return false. Settings and progress live in members:
 * m_bOverwrite and m_bAskReadOnly steer the work, m_bSkipped and m_skippedName record files left
 * in place, and m_nDescent limits a copy into its own subtree. One object's operations therefore
 * share state and should not run at the same time.
 */
#include "files/CFileSystem.h"

#include "files/PathFunctions.h"

#include "files/CRegistryKey.h"
#include "files/CStdioFileEx.h"
#include "files/PathSeparator.h"
#include "platform/CFileException.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "text/ResourceText.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

CString WithoutTrailingSeparator(CString path)
{
    // Strips repeated separators too, but leaves one character, so the root "/" stays a path.
    while (path.GetLength() > 1 && EndsWithPathSeparator(path))
        path = path.Left(path.GetLength() - 1);
    return path;
}

int CountSeparators(const CString& path)
{
    return static_cast<int>(path.q().count('\\') + path.q().count('/'));
}

} // namespace

// Built from a system error code, which supplies the text as well; the constructor below takes a
// ready message and sets the code to 0.
CFExeption::CFExeption(DWORD error) : m_strMessage(FsErrorMessage(error)), m_nError(static_cast<int>(error))
{
}

CFExeption::CFExeption(const CString& message) : m_strMessage(message), m_nError(0) {}

// Only records the failure. The caller still has to return false itself.
void CFileSystem::Fail(const CFExeption& failure)
{
    m_strMessage = failure.m_strMessage;
    m_nError = failure.m_nError;
}

int CFileSystem::GetPathType(CString path)
{
    return FsPathType(path);
}

void CFileSystem::SplitPath(CString path, CString& drive, CString& folder, CString& name, CString& ext)
{
    ::SplitPath(path, drive, folder, name, ext);
    // A name that consists of a dot and an extension only, such as ".profile", counts as the name
    // with no extension. GetTitle, GetExtension and ReplaceExtension rely on this.
    if (name.IsEmpty() && !ext.IsEmpty()) {
        name = ext;
        ext.Empty();
    }
}

CString CFileSystem::GetExtension(CString path)
{
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return ext;
}

CString CFileSystem::GetTitle(CString path)
{
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return name;
}

CString CFileSystem::GetFileName(CString path)
{
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    // The extension carries its own dot, so none is added here.
    return name + ext;
}

CString CFileSystem::GetFolder(CString path)
{
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return drive + folder;
}

CString CFileSystem::ReplaceExtension(CString path, CString ext)
{
    CString drive, folder, name, oldExt;
    SplitPath(path, drive, folder, name, oldExt);
    // Dots are removed first, so "txt" and ".txt" mean the same; an empty extension removes the
    // old one together with its dot.
    ext.Remove('.');
    if (ext.IsEmpty())
        return drive + folder + name;
    return drive + folder + name + "." + ext;
}

bool CFileSystem::HasExtension(CString path, CString ext)
{
    // Both sides are upper-cased and freed of dots, so ".Txt" matches "txt". An empty extension
    // matches a path that has none.
    CString own = GetExtension(path);
    own.MakeUpper();
    own.Remove('.');
    ext.MakeUpper();
    ext.Remove('.');
    return own == ext;
}

COleDateTime CFileSystem::GetFileTime(CString path)
{
    COleDateTime result;
    // A file that cannot be opened yields a date with null status, which callers must test before
    // using the value.
    if (!CanOpenFile(path)) {
        result = 0.0;
        result.SetStatus(COleDateTime::null);
        return result;
    }
    QDateTime modified = FsLastModified(path);
    const QTime time = modified.time();
    // Cuts the time to whole seconds, so fractions do not make two otherwise equal file times
    // differ.
    modified.setTime(QTime(time.hour(), time.minute(), time.second()));
    return COleDateTime(modified);
}

CString CFileSystem::GetTempFileName(CString ext)
{
    if (!ext.q().startsWith('.'))
        ext = "." + ext;
    const CString folder = FsPrivateTempFolder();
    CString name;
    // Draws random names until one is unused. Only the name is returned; no file is created here.
    do {
        name = folder + QString::number(FsRandomNumber()) + ext;
    } while (FsExists(name));
    return name;
}

bool CFileSystem::CreateFolder(CString path, bool isFolder)
{
    if (path.IsEmpty()) {
        Fail(CFExeption(LoadResString(31607)));
        return false;
    }
    // The path names a file, so only its folder part is to be created. A path without any dot is
    // taken for a folder and gets a separator, which keeps its last part from being split off as a
    // file name.
    if (!isFolder) {
        if (path.Find('.') < 0)
            path = WithTrailingSeparator(path);
        CString drive, folder, name, ext;
        SplitPath(path, drive, folder, name, ext);
        path = drive + folder;
        // A bare file name lies in the current folder, which exists.
        if (path.IsEmpty())
            return true;
    }
    // Climbs to the deepest folder that exists. For "/a/b/c" with only "/a" present it stops at
    // "/a".
    CString current = path;
    while (!current.IsEmpty() && !FsExists(current)) {
        const int separator = LastPathSeparator(current);
        current = separator < 0 ? CString() : current.Left(separator);
    }
    DWORD lastError = 0;
    // Goes down again one level at a time. From "/a" the search starts behind the next separator
    // and finds the one at index 4, so "/a/b" is created, then the whole path.
    while (current != path) {
        int next = -1;
        for (int index = current.GetLength() + 1; index < path.GetLength(); ++index) {
            if (IsPathSeparator(path.GetAt(index))) {
                next = index;
                break;
            }
        }
        current = next < 0 ? path : path.Left(next);
        const DWORD error = FsCreateDirectory(current);
        // A folder that exists already is no failure. With a trailing separator in the path the
        // last folder is tried twice, and the second try meets the one just made.
        if (error != 0 && error != ERROR_ALREADY_EXISTS)
            lastError = error;
    }
    // The outcome is judged by what exists at the end, not by errors on the way.
    if (FsPathType(path) == 2)
        return true;
    Fail(CFExeption(ReplacePlaceholder1(LoadResString(31602), WithoutTrailingSeparator(path), false)));
    // Set after Fail, which has just written the code 0 that belongs to a plain message.
    m_nError = static_cast<int>(lastError);
    return false;
}

bool CFileSystem::ReadTextFile(CString path, CString& text, UINT codePage)
{
    if (!CanOpenFile(path)) {
        Fail(CFExeption(ReplacePlaceholder1(LoadResString(31605), path, false)));
        return false;
    }
    CStdioFileEx file;
    // Code page 0 stands for the default ANSI code page.
    file.SetCodePage(codePage == 0 ? GetDefaultAnsiCodePage() : static_cast<int>(codePage));
    if (!file.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText)) {
        Fail(CFExeption(ReplacePlaceholder1(LoadResString(31605), path, false)));
        return false;
    }
    // Collected in a local text, so the caller's text stays unchanged when reading fails halfway.
    CString read;
    CString line;
    bool first = true;
    try {
        while (file.ReadString(line)) {
            // The break goes before each line but the first, so line ends become CR LF and none is
            // added after the last line.
            if (!first)
                read += "\r\n";
            read += line;
            first = false;
        }
    } catch (const CFileException&) {
        Fail(CFExeption(ReplacePlaceholder1(LoadResString(31605), path, false)));
        return false;
    }
    text = read;
    return true;
}

bool CFileSystem::WriteTextFile(CString path, CString& text)
{
    CStdioFileEx file;
    // 65001 is UTF-8, written here without a byte order mark.
    file.SetCodePage(65001);
    file.SetWriteByteOrderMark(false);
    try {
        if (!file.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite | CStdioFileEx::typeText))
            return false;
        file.WriteString(text);
        // Closed inside the try block, because buffered data may be written only now and the
        // failure must still be reported.
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

// Clears the way for deleting or replacing a file. True means go ahead, false means leave this
// file alone, and an exception means the user cancelled the whole operation.
bool CFileSystem::PrepareDelete(CString path)
{
    if (!FsExists(path))
        return false;
    if (!FsIsReadOnly(path))
        return true;
    // With asking switched off, the read-only mark is removed without a question.
    if (!m_bAskReadOnly)
        return FsMakeWritable(path) == 0;
    const CString name = path.Mid(LastPathSeparator(path) + 1);
    // ShowMessageBox asks on the user-interface thread also when a worker deletes.
    const int answer = ShowMessageBox(name + " is read olny. Do you want delete it?", "Warning",
                                      MB_ICONQUESTION | MB_YESNOCANCEL);
    if (answer == IDYES)
        return FsMakeWritable(path) == 0;
    if (answer == IDNO)
        return false;
    // Cancel leaves by exception, which ends every level of DeleteTree at once; Delete and
    // CopyReplace catch it.
    m_bSkipped = true;
    throw CFExeption(LoadResString(31601));
}

void CFileSystem::DeleteTree(CString path)
{
    // A link is removed itself; what it points to is never reached.
    if (FsIsSymLink(path)) {
        const DWORD error = FsDeleteFile(path);
        if (error != 0)
            throw CFExeption(error);
        return;
    }
    // Type 1 is a file and type 2 a folder, here and in the copy methods.
    if (GetPathType(path) == 1) {
        if (!PrepareDelete(path)) {
            // A file left alone does not stop the run: the recursion goes on with the others, and
            // Delete reports the name afterwards.
            m_bSkipped = true;
            m_skippedName = path;
            return;
        }
        const DWORD error = FsDeleteFile(path);
        if (error != 0)
            throw CFExeption(error);
        return;
    }
    const CString folder = WithoutTrailingSeparator(path);
    // The contents go first, since a folder can be removed only when it is empty.
    for (const QString& name : FsListFolder(folder))
        DeleteTree(JoinPath(folder, name));
    const DWORD error = FsRemoveDirectory(path);
    // After a skip the folders above the remaining file cannot be removed, so that expected error
    // is passed over.
    if (error != 0 && !m_bSkipped)
        throw CFExeption(error);
}

bool CFileSystem::Delete(CString path)
{
    // Emptied so that a file skipped by an earlier call is not reported again.
    m_skippedName.Empty();
    try {
        DeleteTree(path);
    } catch (const CFExeption& failure) {
        Fail(failure);
        return false;
    }
    // A skipped file makes the result false even though the other entries have been deleted. The
    // message names the last one skipped.
    if (!m_skippedName.IsEmpty()) {
        Fail(CFExeption(ReplacePlaceholder1(LoadResString(31600), m_skippedName, false)));
        return false;
    }
    return true;
}

bool CFileSystem::Move(CString source, CString target)
{
    const DWORD error = FsMoveFile(source, target);
    if (error == 0)
        return true;
    Fail(CFExeption(error));
    return false;
}

bool CFileSystem::CopyReplace(CString source, CString target)
{
    // Without an ordinary file at the target there is nothing to replace, so a normal copy under
    // the current overwrite setting does.
    if (FsPathType(target) != 1 || FsIsSymLink(target))
        return Copy(source, target);
    // Tested before PrepareDelete, so copying a file onto itself neither asks a question nor
    // removes its read-only mark.
    if (FsIsSameEntry(source, target)) {
        Fail(CFExeption(LoadResString(31606)));
        return false;
    }
    // The old target is replaced only by a complete copy; a read-only one is asked about first.
    try {
        if (!PrepareDelete(target)) {
            m_bSkipped = true;
            Fail(CFExeption(ReplacePlaceholder1(LoadResString(31600), target, false)));
            return false;
        }
    } catch (const CFExeption& failure) {
        Fail(failure);
        return false;
    }
    // Overwriting is switched on for this one copy, as CopyOneFile would otherwise choose a "Copy
    // of" name. Copy turns CFExeption into a result, so the old setting is restored after such a
    // failure too.
    const bool overwrite = m_bOverwrite;
    m_bOverwrite = true;
    const bool copied = Copy(source, target);
    m_bOverwrite = overwrite;
    return copied;
}

// True when the source folder already lies directly in the target: "/a/b" and "/a/" match,
// ignoring case. Copy then has nothing to do and reports success.
bool CFileSystem::IsParentFolder(CString source, CString target)
{
    if (GetPathType(source) != 2)
        return false;
    source = WithoutTrailingSeparator(source);
    const int separator = LastPathSeparator(source);
    if (separator < 0)
        return false;
    return source.Left(separator).q().compare(WithoutTrailingSeparator(target).q(), Qt::CaseInsensitive) == 0;
}

// Applies when the target path contains the source path, as in a copy into its own subtree. For
// "/a" into "/a/b/c" the budget is 3 - 1 = 2; it keeps the copy from following its own output
// without end.
void CFileSystem::SetDescentBudget(CString source, CString target)
{
    if (target.Find(source) < 0)
        return;
    const int depth = CountSeparators(target) - CountSeparators(source);
    if (depth >= 0)
        m_nDescent = depth;
}

CString CFileSystem::GetLastFolderName(CString path)
{
    path = WithoutTrailingSeparator(path);
    const int separator = LastPathSeparator(path);
    // A bare drive such as "x:" has no folder name. CopyTree then copies its contents straight
    // into the target.
    if (separator < 0)
        return path.GetLength() == 2 && path.GetAt(1) == ':' ? CString() : path;
    return path.Mid(separator + 1);
}

CString CFileSystem::AppendBackslash(CString path)
{
    return WithTrailingSeparator(path);
}

bool CFileSystem::Copy(CString source, CString target)
{
    bool copied = true;
    if (!IsParentFolder(source, target)) {
        try {
            CopyTree(source, target);
        } catch (const CFExeption& failure) {
            Fail(failure);
            copied = false;
        }
    }
    // Reset after success and failure alike; -1 means no limit, so a budget does not carry over to
    // the next copy.
    m_nDescent = -1;
    return copied;
}

void CFileSystem::CopyTree(CString source, CString target)
{
    SetDescentBudget(source, target);
    // A link counts as a file even if it points to a folder, so the copy does not descend through
    // it.
    const int sourceKind = FsIsSymLink(source) ? 1 : GetPathType(source);
    const int targetKind = GetPathType(target);
    if (sourceKind == 0)
        throw CFExeption(source + " not found");
    if (sourceKind == -1)
        throw CFExeption(ReplacePlaceholder1(LoadResString(31604), source, false));
    // A folder can be copied only into an existing folder. It arrives there under its own name:
    // "/a/docs" into "/b" becomes "/b/docs".
    if (sourceKind == 2) {
        if (targetKind == 1)
            throw CFExeption(CString("Wrong operation"));
        if (targetKind != 2)
            throw CFExeption(ReplacePlaceholder1(LoadResString(31603), target, false));
        const CString name = GetLastFolderName(source);
        target = AppendBackslash(target);
        if (!name.IsEmpty()) {
            target = WithTrailingSeparator(JoinPath(target, name));
            const DWORD error = FsCreateDirectory(target);
            // An existing folder of that name is accepted, and the contents are merged into it.
            if (error != 0 && error != ERROR_ALREADY_EXISTS)
                throw CFExeption(error);
        }
        CopyFolderContents(WithoutTrailingSeparator(source), target);
        return;
    }
    // Copied into a folder, a file keeps its name; otherwise the target is the new file's full
    // name and its folder must exist.
    if (targetKind == 2) {
        CopyOneFile(source, JoinPath(target, GetFileName(source)));
        return;
    }
    if (targetKind == 1 || GetPathType(GetFolder(target)) == 2) {
        CopyOneFile(source, target);
        return;
    }
    throw CFExeption(ReplacePlaceholder1(LoadResString(31603), target, false));
}

void CFileSystem::CopyOneFile(CString source, CString target)
{
    if (FsIsSameEntry(source, target) && m_bOverwrite)
        throw CFExeption(LoadResString(31606));
    // Searches for a free name instead of overwriting: a.txt, then "Copy of a.txt", "Copy (1) of
    // a.txt", "Copy (2) of a.txt".
    if (!m_bOverwrite) {
        while (FsExists(target))
            target = MakeCopyName(target);
    }
    const DWORD error = FsCopyFile(source, target, !m_bOverwrite);
    if (error != 0)
        throw CFExeption(error);
}

void CFileSystem::CopyFolderContents(CString folder, CString target)
{
    DWORD listError = 0;
    const QStringList names = FsListFolder(folder, &listError);
    // An empty list may also mean an empty folder, so only the error code tells that reading
    // failed.
    if (listError != 0)
        throw CFExeption(folder + " not found");
    for (const QString& name : names) {
        const CString entry = JoinPath(folder, name);
        if (FsIsSymLink(entry) || GetPathType(entry) != 2) {
            CopyOneFile(entry, JoinPath(target, name));
            continue;
        }
        // With the budget used up, subfolders are left out while files are still copied. The
        // unlimited value -1 passes this test and is not counted down.
        if (m_nDescent == 0)
            continue;
        const CString subTarget = WithTrailingSeparator(JoinPath(target, name));
        if (GetPathType(subTarget) == 0) {
            const DWORD error = FsCreateDirectory(subTarget);
            if (error != 0)
                throw CFExeption(error);
        }
        if (m_nDescent > 0)
            --m_nDescent;
        CopyFolderContents(entry, subTarget);
    }
}

CString CFileSystem::MakeCopyName(CString path)
{
    CString drive, folder, name, ext;
    ::SplitPath(path, drive, folder, name, ext);
    // Only a name that begins with one of the program's own copy prefixes counts up.
    static const QRegularExpression numbered(QStringLiteral("^Copy \\((\\d+)\\) of (.*)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    CString newName;
    const QRegularExpressionMatch match = numbered.match(name.q());
    if (match.hasMatch()) {
        // The captured number goes up by one and the rest of the name is kept, so prefixes do not
        // pile up.
        newName.Format("%s%d%s%s%s", "Copy (", match.captured(1).toInt() + 1, ") of ",
                       CString(match.captured(2)), ext);
    } else if (name.q().startsWith("Copy of ")) {
        // 8 is the length of "Copy of ", which is replaced by the first numbered prefix.
        newName = "Copy (1) of " + name.Mid(8) + ext;
    } else {
        newName = "Copy of " + name + ext;
    }
    return drive + folder + newName;
}

// Joins the two parts as text, without asking the file system, and resolves "." and ".." where a
// part is available to take back.
CString CombinePath(CString base, CString relative)
{
    const int colon = relative.Find(':');
    const int hash = relative.Find('#');
    // A relative part that is absolute already replaces the base: one with a drive or scheme, or a
    // network path. A colon behind "#" belongs to the fragment and does not count, so "a#b:c" is
    // still joined.
    if ((colon >= 0 && (hash < 0 || colon < hash)) || relative.q().startsWith("\\\\") || base.IsEmpty() ||
        (relative.GetLength() >= 2 && relative.GetAt(1) == ':'))
        return relative;
    // The one join rule (PathSeparator.h) picks the separator from the base: the base stays as it is
    // written, the joined part uses the separator throughout; a leading "/" makes a path absolute.
    const QChar separator = JoinSeparatorFor(base);
    if (relative.q().startsWith('/') && separator == '/')
        return relative;
    const CString single(separator);
    const CString pair = single + single;
    CString path = JoinPath(base, relative);
    const auto collapsePairs = [&](CString& text) {
        // The leading pair of a network path is set aside first, because collapsing it would turn
        // the server name into a folder.
        const bool network = text.q().startsWith(pair.q());
        CString rest = network ? text.Mid(2) : text;
        rest.Replace(pair, single);
        text = network ? pair + rest : rest;
    };
    collapsePairs(path);
    path.Replace(single + "." + single, single);
    for (;;) {
        const int up = path.Find(single + "..");
        if (up < 2)
            break;
        int before = -1;
        // Either separator ends the part that ".." takes back, as both separate the parts of a base.
        for (int index = up - 1; index >= 1; --index) {
            if (IsPathSeparator(path.GetAt(index))) {
                before = index;
                break;
            }
        }
        if (before < 1)
            break;
        // Removes the part together with its "..": in "x:\A\B\..\C" up is 6 and before is 4, so 5
        // characters go and "x:\A\C" remains.
        path.Delete(before, up + 3 - before);
    }
    collapsePairs(path);
    return path;
}

bool CanOpenFile(CString path)
{
    return FsCanOpenForReading(path);
}

// Asks the current user's registry branch; whether the folder exists is not checked.
CString GetPersonalFolder()
{
    CString value;
    CRegistryKey key("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                     HKEY_CURRENT_USER);
    key.QueryString(L"Personal", value);
    return value;
}

CString GetAppDataFolder()
{
    CString value;
    CRegistryKey key("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                     HKEY_CURRENT_USER);
    key.QueryString(L"AppData", value);
    return value;
}

// A fixed answer that does not depend on the system's settings.
CString GetWindowsFolder()
{
    return "/usr";
}
