/*
 * Works on folder names as text: it takes them apart from the innermost name outwards and puts
 * them together again. GetName and GetParent are the two basic steps; Normalize and SplitFolders
 * repeat them until nothing is left, and RelativePath compares two such splits. Only Exists,
 * HasEntries and Create go to the file system.
 */
#include "files/CDirectory.h"

#include "files/CFileSystem.h"
#include "files/PathFunctions.h"
#include "files/PathSeparator.h"
#include "platform/FileSystemLayer.h"

#include <QStandardPaths>

bool CDirectory::Exists() const
{
    return FsExists(WithoutBackslash());
}

CDirectory CDirectory::WithoutBackslash() const
{
    // The length test keeps a lone "/" intact, since removing its separator would leave an empty
    // name.
    if (GetLength() > 1 && EndsWithPathSeparator(*this))
        return CDirectory(Left(GetLength() - 1));
    return *this;
}

CString CDirectory::GetName() const
{
    if (EndsWithPathSeparator(*this)) {
        CString drive, folder, name, ext;
        CFileSystem().SplitPath(Left(GetLength() - 1), drive, folder, name, ext);
        return name;
    }
    return Mid(LastPathSeparator(*this) + 1);
}

CDirectory CDirectory::GetParent() const
{
    int separator = -1;
    // Starts at the second last character, so a trailing separator is not taken for the one before
    // the name: "x:\Test\" gives "x:".
    for (int index = GetLength() - 2; index >= 0; --index) {
        if (IsPathSeparator(GetAt(index))) {
            separator = index;
            break;
        }
    }
    if (separator < 0)
        return CDirectory();
    // The parent of a folder right below the file system's root is the root.
    CDirectory parent = separator == 0 && GetAt(0) == '/' ? CDirectory("/") : CDirectory(Left(separator));
    if (parent.GetName() == ".")
        parent = parent.GetParent();
    // A parent ending in ".." costs two steps, one for the ".." and one for the folder it cancels:
    // "x:\Test\.." becomes "x:\Test", then "x:". The nested calls resolve further dots themselves.
    if (parent.GetName() == "..")
        parent = parent.GetParent().GetParent();
    return parent;
}

CDirectory CDirectory::Normalize() const
{
    const QChar separator = JoinSeparatorFor(*this);
    CString result;
    CDirectory folder = *this;
    // Builds the result from right to left. A ".." moves up once here and once more at the loop's
    // end, so the folder before it is left out: "x:\A\B\.." gives "x:\A".
    while (!folder.IsEmpty()) {
        const CString name = folder.GetName();
        if (name == "..")
            folder = folder.GetParent();
        else if (name != ".")
            result = name + separator + result;
        folder = folder.GetParent();
    }
    if (EndsWithPathSeparator(result))
        result = result.Left(result.GetLength() - 1);
    return CDirectory(result);
}

void CDirectory::SplitFolders(CStringArray& names, int upper) const
{
    names.RemoveAll();
    CDirectory folder = *this;
    for (CString name = folder.GetName(); !name.IsEmpty(); name = folder.GetName()) {
        if (upper == 1)
            name.MakeUpper();
        // The walk runs from the inside out, so inserting at the front puts the outermost name
        // first.
        names.InsertAt(0, name);
        folder = folder.GetParent();
    }
}

CString CDirectory::RelativePath(CDirectory other) const
{
    CStringArray own;
    CStringArray others;
    // Upper case is used for comparing only, which makes the match ignore case.
    SplitFolders(own, 1);
    other.SplitFolders(others, 1);
    int common = 0;
    while (common < own.GetSize() && common < others.GetSize() && own.GetAt(common) == others.GetAt(common))
        ++common;
    if (common == 0)
        return other;
    const QChar separator = JoinSeparatorFor(*this);
    CString result;
    // One ".." for each own folder below the common part: from "x:\Test\A\D" to "x:\Test\B\C" two
    // names match, giving "..\..\" and then "B\C".
    for (int index = common; index < own.GetSize(); ++index)
        result += CString("..") + separator;
    // Split a second time without upper-casing, so the result keeps the other folder's spelling.
    CStringArray spelled;
    other.SplitFolders(spelled, 0);
    for (int index = common; index < spelled.GetSize(); ++index)
        result += spelled.GetAt(index) + separator;
    if (EndsWithPathSeparator(result))
        result = result.Left(result.GetLength() - 1);
    return result;
}

CDirectory CDirectory::GetSubDirectory(CString name) const
{
    return CDirectory(BuildFilename(*this, name));
}

void CDirectory::Combine(CString base, CString relative)
{
    *this = CDirectory(CombinePath(base, relative));
}

bool CDirectory::HasEntries() const
{
    return !FsListFolder(WithoutBackslash()).isEmpty();
}

bool CDirectory::Create() const
{
    return CFileSystem().CreateFolder(*this, true);
}

CDirectory GetDocumentsFolder()
{
    return CDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
