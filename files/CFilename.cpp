/*
 * Works on a path held as plain text: splits it, judges it, rebuilds it and starts file work on
 * it. Most operations use a CFileSystem made for that one call, so its error text and code are
 * gone afterwards and a caller sees a bool at most. The setters replace the object's own text.
 * Removal either happens at once or is passed to the handler that GetRemoveLaterHandler returns.
 */
#include "files/CFilename.h"

#include "files/CDirectory.h"
#include "files/CFileSystem.h"
#include "files/PathFunctions.h"
#include "files/RemoveLaterHook.h"
#include "platform/FileSystemLayer.h"
#include "platform/TickCount.h"

bool CFilename::Exists() const
{
    return FileExists(*this);
}

CString CFilename::GetExtension() const
{
    CFileSystem fileSystem;
    CString ext = fileSystem.GetExtension(*this);
    ext.MakeLower();
    return ext;
}

CString CFilename::GetTitle() const
{
    return CFileSystem().GetTitle(*this);
}

CString CFilename::GetFileName() const
{
    return CFileSystem().GetFileName(*this);
}

CString CFilename::GetFolder() const
{
    return CFileSystem().GetFolder(*this);
}

CDirectory CFilename::GetDirectory() const
{
    return CDirectory(GetFolder());
}

bool CFilename::HasExtension(CString ext) const
{
    return CFileSystem().HasExtension(*this, ext);
}

bool CFilename::IsUrl() const
{
    CString lower = *this;
    lower.MakeLower();
    return lower.q().startsWith("http:") || lower.q().startsWith("https:") || lower.q().startsWith("www.");
}

bool CFilename::IsValidPath() const
{
    const QString& path = q();
    if (path.isEmpty())
        return false;
    for (const QChar ch : path) {
        if (QStringLiteral("<>\"|?*").contains(ch) || ch.unicode() < 0x20)
            return false;
    }
    // A colon may stand only at index 1 after a letter, and only once: "C:\a" passes, "ab:c" and
    // "C:\a:b" fail.
    const qsizetype colon = path.indexOf(':');
    if (colon >= 0 && (colon != 1 || !path[0].isLetter() || path.indexOf(':', 2) >= 0))
        return false;
    // A network path ending in a separator fails once a backslash follows the server's own:
    // "\\server\share\" is refused, "\\server\" is not.
    if (path.startsWith("\\\\") && (path.endsWith('\\') || path.endsWith('/'))) {
        const qsizetype first = path.indexOf('\\', 2);
        if (first >= 0 && path.indexOf('\\', first + 1) >= 0)
            return false;
    }
    const qsizetype separator = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
    const QString last = path.mid(separator + 1);
    // Looks at the last part only; a path ending in a separator leaves it empty and passes, while
    // "." and ".." fail.
    if (!last.isEmpty() && (last.endsWith('.') || last.endsWith(' ')))
        return false;
    return true;
}

bool CFilename::CanOpenForWriting() const
{
    return FsCanOpenForWriting(*this);
}

bool CFilename::IsNewerThan(CFilename other) const
{
    // A missing source is never newer, and a missing target makes an existing source newer, so a
    // mode 1 copy also creates absent targets.
    if (!FileExists(*this))
        return false;
    if (!FileExists(other))
        return true;
    const COleDateTime own = GetFileTime();
    const COleDateTime others = other.GetFileTime();
    if (own.GetStatus() != COleDateTime::valid || others.GetStatus() != COleDateTime::valid)
        return false;
    return own > others;
}

COleDateTime CFilename::GetFileTime() const
{
    return CFileSystem().GetFileTime(*this);
}

void CFilename::SetExtension(CString ext)
{
    *this = CFileSystem().ReplaceExtension(*this, ext);
}

void CFilename::SetTitle(CString title)
{
    // GetExtension returns lower case, so a new title also lowers the extension: "A.TXT" with
    // title "b" becomes "b.txt".
    Combine(GetFolder(), title + GetExtension());
}

void CFilename::Combine(CString base, CString relative)
{
    *this = CombinePath(base, relative);
}

void CFilename::SetTempName(CString ext)
{
    *this = CFileSystem().GetTempFileName(ext);
}

void CFilename::CopyTo(CFilename target, int mode) const
{
    if (mode == 1 && !IsNewerThan(target))
        return;
    CFileSystem().CopyReplace(*this, target);
}

void CFilename::CopyFrom(CFilename source, int mode) const
{
    if (mode == 1 && !source.IsNewerThan(*this))
        return;
    CFileSystem().CopyReplace(source, *this);
}

void CFilename::MoveTo(CFilename target)
{
    CFileSystem().Move(*this, target);
    *this = target;
}

void CFilename::Remove(unsigned delayMs) const
{
    if (delayMs != 0) {
        RemoveLater(delayMs);
        return;
    }
    // The test also fails for read-only and missing files, so these go to the handler too, with no
    // delay.
    if (CanOpenForWriting()) {
        CFileSystem().Delete(*this);
        return;
    }
    RemoveLater(0);
}

void CFilename::RemoveLater(unsigned delayMs) const
{
    const RemoveLaterHandler handler = GetRemoveLaterHandler();
    if (handler == nullptr)
        return;
    // The handler gets an absolute tick count as the due time, or 0 when no delay was asked for.
    handler(*this, delayMs != 0 ? GetTickCount64() + delayMs : 0);
}

bool CFilename::ReadTextFile(CString& text, int codePage) const
{
    return CFileSystem().ReadTextFile(*this, text, static_cast<UINT>(codePage));
}

bool CFilename::WriteTextFile(CString text) const
{
    return CFileSystem().WriteTextFile(*this, text);
}

CFilename MakeTempFilename(CString ext)
{
    return CFilename(CFileSystem().GetTempFileName(ext));
}
