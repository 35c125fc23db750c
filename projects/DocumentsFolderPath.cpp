#include "projects/DocumentsFolderPath.h"

#include "files/CDirectory.h"
#include "files/PathFunctions.h"
#include "files/PathSeparator.h"
#include "options/COptions.h"

#include <QDir>

namespace {

// As BuildFilename takes a name for absolute: a root, a network path, a drive with its root.
bool IsAbsolutePath(const CString& path)
{
    if (path.IsEmpty())
        return false;
    if (IsPathSeparator(path.GetAt(0)))
        return true;
    return StartsWithDriveLetter(path) && path.GetLength() >= 3 && IsPathSeparator(path.GetAt(2));
}

} // namespace

CString ResolveBelowDocumentsFolder(const CString& path)
{
    CString resolved = BuildFilename(CString(theOptions.Dokumentenverzeichnis), path);
    if (IsAbsolutePath(resolved))
        return resolved;
    resolved = BuildFilename(CString(GetDocumentsFolder()), resolved);
    if (IsAbsolutePath(resolved))
        return resolved;
    // Without a documents folder of the user's: the home folder.
    return BuildFilename(CString(QDir::homePath()), resolved);
}
