/*
 * Builds, splits and rewrites path texts, and makes the file-system checks and changes that go
 * with them. BuildFilename picks a separator, lets an absolute name pass as it is and sends the
 * rest through NormalForm. SplitPath cuts a path into four pieces without losing a character, and
 * the functions that swap one piece join them again. FileExists, PathExists, WriteDir and
 * MoveFileOrFolder work on the disk. The self-test folder base is shared by all threads and
 * guarded by its mutex.
 */
#include "files/PathFunctions.h"

#include "files/CFileSystem.h"
#include "files/PathSeparator.h"
#include "platform/FileSystemLayer.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <mutex>

namespace {

// The separator of the result: the one join rule on the folder; without a folder the name is the
// whole path and keeps its own form.
QChar JoinSeparator(const CString& folder, const CString& name)
{
    return JoinSeparatorFor(folder.IsEmpty() ? name : folder);
}

bool IsAbsoluteName(const CString& folder, const CString& name, QChar separator)
{
    // A drive letter alone is not enough: "C:\x" is absolute, "C:x" is not.
    if (StartsWithDriveLetter(name) && name.GetLength() >= 3 && IsPathSeparator(name.GetAt(2)))
        return true;
    if (name.q().startsWith("\\\\") || name.q().startsWith("//"))
        return true;
    // A leading "/" is the root of the file system, except below a drive, where it is the drive's root.
    return separator == '/' && name.q().startsWith('/') && !StartsWithDriveLetter(folder);
}

// Sets the root aside as prefix, splits the rest at runs of separators and uses kept as a stack
// that ".." takes parts from. With "/" as separator, "/a//./b/../c/" becomes "/a/c/".
CString NormalForm(const CString& joined, QChar separator)
{
    if (joined.IsEmpty())
        return joined;
    QString text = joined.q();
    QString prefix;
    bool rooted = false;
    if (text.size() >= 2 && IsPathSeparator(text[0]) && IsPathSeparator(text[1])) {
        prefix = QString(2, separator);
        text = text.mid(2);
    } else if (StartsWithDriveLetter(joined)) {
        prefix = text.left(2);
        text = text.mid(2);
        if (!text.isEmpty() && IsPathSeparator(text[0])) {
            prefix += separator;
            rooted = true;
        }
    } else if (IsPathSeparator(text[0])) {
        prefix = separator;
        rooted = true;
    }
    const bool trailing = !text.isEmpty() && IsPathSeparator(text.back());
    // The parts between runs of separators, in one pass: a path can be very long (deep folders).
    QStringList parts;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = from;
        while (to < text.size() && !IsPathSeparator(text[to]))
            ++to;
        if (to > from)
            parts.append(text.mid(from, to - from));
        from = to + 1;
    }
    QStringList kept;
    kept.reserve(parts.size());
    for (const QString& part : parts) {
        if (part == ".")
            continue;
        if (part == "..") {
            // A ".." that finds no part to remove is dropped below a root but stays in a relative
            // path: "/../b" gives "/b", while "a/../../b" gives "../b".
            if (!kept.isEmpty() && kept.last() != "..") {
                kept.removeLast();
                continue;
            }
            if (kept.isEmpty() && rooted)
                continue;
        }
        kept.append(part);
    }
    QString result = prefix + kept.join(separator);
    // A bare root already ends with its separator in prefix, so "C:\" must not get a second one.
    if (trailing && !kept.isEmpty() && kept.last() != "..")
        result += separator;
    // Parts can cancel out completely, as in "a/..", which means the current folder; an empty text
    // would not name it.
    if (result.isEmpty())
        return ".";
    return result;
}

// Must be held for as long as the reference from SelfTestBase is in use.
std::mutex selfTestBaseMutex;
CString& SelfTestBase()
{
    static CString base;
    return base;
}

} // namespace

CString BuildFilename(CString folder, CString name)
{
    const QChar separator = JoinSeparator(folder, name);
    // An absolute name replaces the folder entirely and is not normalised.
    if (IsAbsoluteName(folder, name, separator))
        return name;
    CString joined;
    if (folder.IsEmpty()) {
        joined = name;
    } else {
        // A name that is not absolute may still begin with a separator, which would double the one
        // added below: with a backslash as separator, "C:\data" and "\x" give "C:\data\x".
        if (!name.IsEmpty() && IsPathSeparator(name.GetAt(0)))
            name = name.Mid(1);
        joined = EndsWithPathSeparator(folder) ? folder + name : folder + separator + name;
    }
    return NormalForm(joined, separator);
}

void SplitPath(CString path, CString& drive, CString& folder, CString& name, CString& ext)
{
    drive.Empty();
    if (StartsWithDriveLetter(path) || (path.GetLength() >= 2 && path.GetAt(1) == ':')) {
        drive = path.Left(2);
        path = path.Mid(2);
    }
    const int separator = LastPathSeparator(path);
    // Without a separator the index is -1, so the folder becomes empty and the whole text is the
    // name. Otherwise the folder keeps its closing separator.
    folder = path.Left(separator + 1);
    const CString last = path.Mid(separator + 1);
    // Looking only behind the last separator keeps dots of folder names out. The last dot decides:
    // "a.tar.gz" gives "a.tar" and ".gz", and ".profile" gives an empty name with ".profile" as
    // extension.
    const int dot = last.ReverseFind('.');
    if (dot < 0) {
        name = last;
        ext.Empty();
        return;
    }
    name = last.Left(dot);
    ext = last.Mid(dot);
}

CString ChangeExtension(CString path, CString ext)
{
    if (path.IsEmpty())
        return path;
    // Every dot goes, so "txt" and ".txt" have the same effect. An empty extension takes the old
    // one away.
    ext.Remove('.');
    CString drive, folder, name, oldExt;
    SplitPath(path, drive, folder, name, oldExt);
    CString result = drive + folder + name;
    if (!ext.IsEmpty())
        result += "." + ext;
    return result;
}

CString ReplaceExtension(CString path, CString ext)
{
    CString drive, folder, name, oldExt;
    SplitPath(path, drive, folder, name, oldExt);
    // Unlike ChangeExtension, this writes the dot in every case and takes ext as it is, so ext is
    // passed without a dot.
    return drive + folder + name + "." + ext;
}

CString GetTitleOfPath(CString path)
{
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return name;
}

CString ReplaceTitle(CString path, CString title)
{
    if (path.IsEmpty() || title.IsEmpty())
        return CString();
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return drive + folder + title + ext;
}

CString ReplaceFolder(CString path, CString folder)
{
    if (path.IsEmpty() || folder.IsEmpty())
        return CString();
    CString drive, oldFolder, name, ext;
    SplitPath(path, drive, oldFolder, name, ext);
    // The old drive goes along with the old folder; a new drive has to be part of the folder
    // argument.
    return JoinPath(folder, name + ext);
}

CString MakeSafeName(CString text)
{
    text.Trim();
    static const std::pair<const char*, const char*> spelled[] = {
        {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"},
        {"â", "a"},  {"à", "a"},  {"ê", "e"},  {"é", "e"},  {"è", "e"},  {"î", "i"},  {"ô", "o"},
        {"û", "u"},  {"ù", "u"},  {"ç", "c"},  {"Â", "A"},  {"À", "A"},  {"Ê", "E"},  {"É", "E"},
        {"È", "E"},  {"Î", "I"},  {"Ô", "O"},  {"Û", "U"},  {"Ù", "U"},  {"Ç", "C"}};
    // Runs before the underscore step, because a spelling can be longer than its letter while that
    // step swaps one character for one.
    for (const auto& [from, to] : spelled)
        text.Replace(CString(from), CString(to));
    static const QString replaced = QString::fromUtf8(" \"^°.²³*!'$%&/[]()=+#:,;@\\");
    // Different texts can end as the same name: "a b" and "a/b" both give "a_b". The dot is
    // replaced too, so the extension has to be added afterwards.
    QString result = text.q();
    for (QChar& ch : result) {
        // A NUL would end the name where the system reads it.
        if (replaced.contains(ch) || ch.unicode() == 0)
            ch = '_';
    }
    return result;
}

bool FileExists(CString path)
{
    if (path.IsEmpty() || EndsWithPathSeparator(path))
        return false;
    if (path.Find('*') < 0 && path.Find('?') < 0)
        return FsExists(path);
    const int separator = LastPathSeparator(path);
    // Wildcards work in the last part only; the folder is taken literally.
    const CString folder = separator < 0 ? CString(".") : path.Left(separator + 1);
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(path.Mid(separator + 1).q(),
                                                        QRegularExpression::UnanchoredWildcardConversion),
        QRegularExpression::CaseInsensitiveOption);
    // The match has to cover the whole name, so "*.txt" finds "a.txt" but not "a.txt.bak". Upper
    // and lower case count as equal.
    const QRegularExpression anchored(QRegularExpression::anchoredPattern(pattern.pattern()),
                                      QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : FsListFolder(folder)) {
        if (anchored.match(name).hasMatch())
            return true;
    }
    return false;
}

bool PathExists(CString path)
{
    return !path.IsEmpty() && FsExists(path);
}

bool WriteDir(CString path, int isPath)
{
    if (path.IsEmpty())
        return false;
    const QChar separator = JoinSeparatorFor(path);
    path = WithSeparators(path, separator);
    if (isPath == 0) {
        // With isPath 0 a path without any dot counts as a folder and is kept whole. Otherwise the
        // text behind the last separator is cut off as a file name: "a/b/c.txt" leaves "a/b/".
        if (!path.q().endsWith(separator) && path.Find('.') < 0)
            path += separator;
        path = path.Left(path.ReverseFind(separator) + 1);
        // A bare file name lies in the current folder.
        if (path.IsEmpty())
            return true;
    }
    // Goes from the front, since a folder needs its parent first: "a/b/c/" tries "a", "a/b" and
    // "a/b/c". A leading separator gives an empty prefix, which is skipped.
    for (int index = 0; index < path.GetLength(); ++index) {
        if (path.GetAt(index) != separator)
            continue;
        const CString prefix = path.Left(index);
        if (!prefix.IsEmpty() && !FsExists(prefix))
            FsCreateDirectory(prefix);
    }
    // Reaches the last folder of a path without a closing separator, which the loop leaves out.
    if (!FsExists(path))
        FsCreateDirectory(path);
    // The chain is only made when its last folder is there now.
    return FsPathType(path) == 2;
}

bool MoveFileOrFolder(CString from, CString to)
{
    if (!FileExists(from))
        return false;
    CFileSystem fileSystem;
    if (fileSystem.Move(from, to))
        return true;
    // Copying is the second way when the move fails. The source is deleted only after a successful
    // copy, so a failed one leaves it in place.
    if (!fileSystem.Copy(from, to))
        return false;
    // The result is not looked at: true means that the target was made, even if the source could
    // not be removed.
    fileSystem.Delete(from);
    return true;
}

CString GetProgramPath()
{
    return QCoreApplication::applicationFilePath();
}

void SetSelfTestFolderBase(const CString& base)
{
    std::lock_guard<std::mutex> lock(selfTestBaseMutex);
    SelfTestBase() = base;
}

CString GetSelfTestFolderBase()
{
    std::lock_guard<std::mutex> lock(selfTestBaseMutex);
    // An empty base counts as not set, so setting an empty text brings back the folder below the
    // temporary one.
    if (SelfTestBase().IsEmpty())
        return CString(FsPrivateTempFolder()) + "selftests";
    return SelfTestBase();
}
