// Copying a document or its whole group into a directory under readable names.

#include "documents/CDokumentendatei.h"
#include "documents/CopyToDirectory.h"

#include "files/CDirectory.h"
#include "files/CFileSystem.h"
#include "files/CFilename.h"
#include "files/PathFunctions.h"
#include "text/HtmlText.h"
#include "text/NumberText.h"
#include "text/SmallText.h"

namespace {

// An existing folder counts as success; creation is tried only when it is missing, so both copy
// functions can call this again for the same directory.
bool EnsureDirectory(const CString& directory)
{
    const CDirectory folder(directory);
    return folder.Exists() || folder.Create();
}

// An existing target is never replaced (the file system picks a free name instead).
bool CopyUnder(const CString& source, const CString& directory, const CString& name)
{
    const CString target = BuildFilename(directory, name + CFilename(source).GetExtension());
    CFileSystem files;
    return files.Copy(source, target);
}

} // namespace

// Title and keywords joined by a space, which is left out when there are no keywords: "Rechnung"
// with "Strom" is joined to "Rechnung Strom" before BezeichnerStr. The document must not be null;
// the callers below test it first.
CString DocumentCopyName(CDokumentendatei* document)
{
    return BezeichnerStr(document->GetBezeichnungText() + PrefixIfNotEmpty(document->GetKeywort(), " "));
}

bool CopyDocumentToDirectory(CDokumentendatei* document, const CString& directory, bool wholeGroup)
{
    if (!document || !EnsureDirectory(directory))
        return false;
    if (wholeGroup) {
        // A document whose parent is itself a document is a page of that parent's group, so
        // copying starts at the parent. Under any other parent it heads its own group.
        auto* parent = dynamic_cast<CDokumentendatei*>(document->GetParent());
        return CopyDocumentGroupToDirectory(parent ? parent : document, directory);
    }
    return CopyUnder(document->GetFullPath(), directory, DocumentCopyName(document));
}

bool CopyDocumentGroupToDirectory(CDokumentendatei* document, const CString& directory)
{
    if (!document || !EnsureDirectory(directory))
        return false;
    const CString name = DocumentCopyName(document);
    CObArray* pages = document->GetFollowOnPages();
    if (pages->GetSize() == 0)
        return CopyUnder(document->GetFullPath(), directory, name);
    bool all = CopyUnder(document->GetFullPath(), directory, name + "_01");
    for (int index = 0; index < pages->GetSize(); ++index) {
        auto* page = dynamic_cast<CDokumentendatei*>(pages->GetAt(index));
        if (!page) {
            all = false;
            continue;
        }
        // The head document took "_01", so the page at index 0 gets number 2. The copy stands left
        // of && so that it still runs after an earlier failure.
        all = CopyUnder(page->GetFullPath(), directory, name + "_" + IntStr(index + 2, 2)) && all;
    }
    return all;
}
