#pragma once
// The separator a path already uses: joins keep it, so "C:\a" + "b" is "C:\a\b" and "/home/a" + "b"
// is "/home/a/b". A path without any separator is joined with "/".

#include "platform/CString.h"

inline QChar PathSeparatorOf(const CString& path)
{
    const qsizetype backslash = path.q().lastIndexOf('\\');
    const qsizetype slash = path.q().lastIndexOf('/');
    if (backslash < 0 && slash < 0)
        return '/';
    return backslash > slash ? QChar('\\') : QChar('/');
}

inline bool IsPathSeparator(QChar ch)
{
    return ch == '\\' || ch == '/';
}

inline bool EndsWithPathSeparator(const CString& path)
{
    return !path.IsEmpty() && IsPathSeparator(path.q().back());
}

// Index of the last "\" or "/", -1 when there is none.
inline int LastPathSeparator(const CString& path)
{
    return static_cast<int>(std::max(path.q().lastIndexOf('\\'), path.q().lastIndexOf('/')));
}
