#pragma once
// The one rule for joining paths. Both "\" and "/" separate the parts of a path that is read; a join
// uses the separator the base already has and keeps the base as it is written: "\" after a base written
// wholly in the Windows form (a drive letter, or "\" as its only separator), "/" otherwise, "/" when it
// has none. "C:\a" + "b" is "C:\a\b", "/home/a" + "b" is "/home/a/b", "Daten" + "x" is "Daten/x" and
// "/home/u\sub" + "x" is "/home/u\sub/x". JoinPath joins; CombinePath (CFileSystem.h) joins through it
// and resolves "." and "..".

#include "platform/CString.h"

#include <algorithm>

inline bool IsPathSeparator(QChar ch)
{
    return ch == '\\' || ch == '/';
}

inline bool StartsWithDriveLetter(const CString& path)
{
    return path.GetLength() >= 2 && path.GetAt(0).isLetter() && path.GetAt(1) == ':';
}

// A drive letter or "\" as the only separator, and no "/" anywhere.
inline bool IsWindowsFormPath(const CString& path)
{
    return !path.q().contains('/') && (StartsWithDriveLetter(path) || path.q().contains('\\'));
}

// The separator every join onto the base writes, and that a path built from it uses throughout.
inline QChar JoinSeparatorFor(const CString& base)
{
    return IsWindowsFormPath(base) ? QChar('\\') : QChar('/');
}

// The path with every separator written as the given one.
inline CString WithSeparators(const CString& path, QChar separator)
{
    QString text = path.q();
    text.replace(separator == '/' ? QChar('\\') : QChar('/'), separator);
    return text;
}

inline bool EndsWithPathSeparator(const CString& path)
{
    return !path.IsEmpty() && IsPathSeparator(path.q().back());
}

// The folder with a separator at its end; an empty folder stays empty.
inline CString WithTrailingSeparator(const CString& folder)
{
    if (folder.IsEmpty() || EndsWithPathSeparator(folder))
        return folder;
    return folder + JoinSeparatorFor(folder);
}

// The name, written with the folder's join separator, joined onto the folder as it is written, one
// separator between them. An empty folder answers the name as it stands.
inline CString JoinPath(const CString& folder, const CString& name)
{
    if (folder.IsEmpty())
        return name;
    const QChar separator = JoinSeparatorFor(folder);
    return (EndsWithPathSeparator(folder) ? folder : folder + separator) + WithSeparators(name, separator);
}

// Index of the last "\" or "/", -1 when there is none.
inline int LastPathSeparator(const CString& path)
{
    return static_cast<int>(std::max(path.q().lastIndexOf('\\'), path.q().lastIndexOf('/')));
}
