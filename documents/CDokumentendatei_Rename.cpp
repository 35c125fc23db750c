// Renaming a document file with its side files and follow-on pages.

#include "documents/DocumentRename.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
#include "files/PathFunctions.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "text/HtmlText.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeModify.h"
#include "tree/TreeHintNumbers.h"

#include <utility>
#include <vector>

namespace {

using MovedFiles = std::vector<std::pair<CString, CString>>;

CString FileNameOf(const CString& path)
{
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return name + ext;
}

// The preview lies in the file's own folder: "scan.tif" gives "Preview_scan.pdf".
CString PreviewPath(const CString& path)
{
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return drive + folder + "Preview_" + name + ".pdf";
}

// Moves the file when it exists; the move never replaces another file.
bool MoveSideFile(const CString& from, const CString& to, MovedFiles* moved)
{
    // A missing side file or an unchanged path counts as success, but is not recorded, so MoveBack
    // has nothing to do for it.
    if (!FileExists(from) || from == to)
        return true;
    if (FsMoveFile(from, to) != 0)
        return false;
    // Callers that move a single file pass null, as they have no earlier move to take back.
    if (moved)
        moved->emplace_back(from, to);
    return true;
}

// Undoes the recorded moves, last one first. The results are not checked.
void MoveBack(const MovedFiles& moved)
{
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        FsMoveFile(it->second, it->first);
}

void SendTitleHint(CDokumentendatei* document)
{
    CTreeDocument* treeDocument = FindTreeDocument(document);
    if (!treeDocument)
        return;
    CTreeDocument* root = FindRootDocument(treeDocument);
    if (!root)
        return;
    // The hint is built inside the lambda, so it exists during the update whenever the main thread
    // runs it. The two captured pointers are plain ones and must still be valid then.
    RunInMainThread([root, document] {
        CTreeModify hint(document);
        root->UpdateAllViews(nullptr, HINT_MODIFY, &hint);
    });
}

// Renames one document and then its pages by recursion. Side files move first and the document's
// file last, so a failure can be undone from the list of moves. The entry's caption and file name
// change only after the moves have succeeded.
bool RenameOne(CDokumentendatei* document, const CString& newName, CString& newPath)
{
    const CString oldPath = document->GetFullPath();
    // The caller gets the old path back on every failure below.
    newPath = oldPath;
    const CString title = BezeichnerStr(newName);
    if (title.IsEmpty())
        return false;
    newPath = ReplaceTitle(oldPath, title);
    // An unchanged path skips the file moves, but caption, file name and pages are still brought
    // up to date.
    if (newPath != oldPath) {
        // Checked before the first move, so a taken name needs no undoing.
        if (FileExists(newPath)) {
            AfxMessageBox(ReplacePlaceholder1(LoadResString(12006), newPath, true), MB_OK);
            newPath = oldPath;
            return false;
        }
        MovedFiles moved;
        // The chain stops at the first failed move; the list then holds exactly the moves that
        // were made.
        const bool sideFilesMoved =
            MoveSideFile(PreviewPath(oldPath), PreviewPath(newPath), &moved) &&
            MoveSideFile(ChangeExtension(oldPath, "txt"), ChangeExtension(newPath, "txt"), &moved) &&
            MoveSideFile(ChangeExtension(oldPath, "ki"), ChangeExtension(newPath, "ki"), &moved);
        if (!sideFilesMoved || FsMoveFile(oldPath, newPath) != 0) {
            MoveBack(moved);
            AfxMessageBox("Fehler beim Umbenennen.", MB_OK);
            newPath = oldPath;
            return false;
        }
        // A document without a preview has no record to carry over.
        if (FileExists(PreviewPath(newPath)))
            CFoto_1::CarryPreviewRecord(PreviewPath(oldPath), PreviewPath(newPath), FileNameOf(newPath));
    }
    // The caption follows only while it still equals the old file title; a caption that differs is
    // kept. It receives the name as given, not the form made for the file.
    if (document->GetBezeichnungText() == GetTitleOfPath(oldPath)) {
        document->SetBezeichnungText(newName);
        SendTitleHint(document);
    }
    CString drive, folder, name, ext;
    SplitPath(newPath, drive, folder, name, ext);
    document->SetDateiname(name + ext);

    // Pages take their base from the new path. The document itself counts as page one, so the page
    // at index 0 gets number 2 and the next one 3.
    const CString pageBase = GetTitleOfPath(newPath);
    CObArray* pages = document->GetFollowOnPages();
    for (int i = 0; i < pages->GetSize(); ++i) {
        auto* page = static_cast<CDokumentendatei*>(pages->GetAt(i));
        if (!page)
            continue;
        CString pagePath;
        // The result is ignored: a page that cannot be renamed neither stops the other pages nor
        // undoes the document.
        RenameOne(page, FormatStr("%1-%2", pageBase, IntStr(i + 2, 2), "", "", "", "", ""), pagePath);
    }
    return true;
}

} // namespace

// Moves the preview alone and carries its record along. False means the move failed; a missing
// preview gives true.
bool MovePreviewSideFile(CDokumentendatei*, const CString& oldPath, const CString& newPath)
{
    if (!MoveSideFile(PreviewPath(oldPath), PreviewPath(newPath), nullptr))
        return false;
    if (FileExists(PreviewPath(newPath)))
        CFoto_1::CarryPreviewRecord(PreviewPath(oldPath), PreviewPath(newPath), FileNameOf(newPath));
    return true;
}

bool MoveTextSideFile(CDokumentendatei*, const CString& oldPath, const CString& newPath)
{
    return MoveSideFile(ChangeExtension(oldPath, "txt"), ChangeExtension(newPath, "txt"), nullptr);
}

bool MoveKiSideFile(CDokumentendatei*, const CString& oldPath, const CString& newPath)
{
    return MoveSideFile(ChangeExtension(oldPath, "ki"), ChangeExtension(newPath, "ki"), nullptr);
}

// Entry point for the rename of a document with its pages. A null document returns false and
// leaves newPath untouched.
bool RenameDocumentFile(CDokumentendatei* document, const CString& newName, CString& newPath)
{
    if (!document)
        return false;
    const bool renamed = RenameOne(document, newName, newPath);
    if (renamed) {
        // Only a successful rename of the document itself marks the tree document as modified.
        if (CTreeDocument* treeDocument = FindTreeDocument(document))
            treeDocument->SetModifiedFlag(TRUE);
    }
    // Also runs after a failed rename.
    SaveFolderInfFile(document);
    return renamed;
}
