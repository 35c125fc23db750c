/*
 * Moves marked documents into a folder, first on the disk and then in the tree.
 * MoveMarkedDocumentsToFolder collects the marked entries and passes them one by one to
 * MoveDocumentToFolder, which picks the renaming or the name-keeping way by the extension. Both
 * ways move the file, then take the entry out of its list, append it to the folder and tell the
 * views. A false from any step travels back up and ends the whole command.
 */
#include "panes/MoveDocumentToFolder.h"

#include "documents/CDokumentendatei.h"
#include "files/PathFunctions.h"
#include "folders/COrdner.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"
#include "tree/CEditEntryScope.h"
#include "tree/CJobList.h"
#include "tree/CTreeAddChild.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/IOrdner.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CFehlerFenster_Dialog.h"

#include <memory>

namespace {

// The request climbs from the entry to the top of the tree, so the answer depends on where the
// entry hangs at that moment.
CString PathOf(CTreeEntry* entry)
{
    CttPfadstring request;
    entry->AcceptToTop(&request);
    return request.GetResult();
}

void ShowMoveError(const CString& text, const CString& path)
{
    CString message = text;
    message.Replace("%s", path);
    ShowErrorWindow(message, CString(), 0);
}

// Takes the entry out of its list and appends it to the folder's documents, with the hints the views
// need; the file name changes with it when a new one is given.
void ChangePlace(CDokumentendatei* entry, COrdner* target, CTreeDocument* document, const CString& newName)
{
    // The delete hint is built and sent while the entry still has its old place; after TakeOut the
    // views could no longer be told where it was.
    CTreeDelete removed(entry);
    document->UpdateAllViews(nullptr, HINT_DELETE, &removed);
    CEditEntryScope change(entry);
    // The folder's list takes over what the entry's own list gives up.
    entry->TakeOut().release();
    target->AppendDocument(entry);
    if (!newName.IsEmpty())
        entry->SetDateiname(newName);
    entry->Setmarkiert(0);
    // Ended by hand, so that the change is complete before the views hear of the new child.
    change.End();
    CTreeAddChild added(target, entry);
    entry->AttachDocument(document);
    document->UpdateAllViews(nullptr, HINT_ADD_CHILD, &added);
}

} // namespace

bool MoveDocumentToFolder(COrdner* folder, CDokumentendatei* entry, CTreeDocument* document)
{
    // Missing arguments count as nothing to do, not as a failure, so a caller's loop goes on.
    if (!folder || !entry || !document)
        return true;
    // Composed before anything moves, because PathOf would give the new folder once the entry
    // hangs there.
    const CString path = BuildFilename(PathOf(entry), entry->GetDateiname());
    CString drive, directory, name, extension;
    SplitPath(path, drive, directory, name, extension);
    // Only this copy is upper-cased for the comparison: "scan.jpg" is renamed like "scan.JPG", and
    // the new name keeps the extension as it was written.
    CString upper = extension;
    upper.MakeUpper();
    if (upper == ".JPG" || upper == ".TIF")
        return MoveDocumentRenamed(drive, directory, name, extension, folder, entry, path, document);
    return MoveDocumentKeepingName(name, extension, folder, entry, path, document);
}

bool MoveDocumentRenamed(const CString& drive, const CString& folder, const CString& /*name*/,
                         const CString& extension, COrdner* target, CDokumentendatei* entry,
                         const CString& sourcePath, CTreeDocument* document)
{
    const CString targetDirectory = PathOf(target);
    CString base;
    {
        // Every name tried uses up a number of the folder.
        CEditEntryScope folderChange(target);
        // With the designation "Foto", three digits and 7 as the next number, "Foto007" is tried.
        // If "Foto007.jpg" or "Foto007a.jpg" exists in the folder, the loop goes on to "Foto008".
        do {
            base = target->GetDateibezeichnung() + IntStr(target->NextId(), target->GetAnzahl_Stellen());
        } while (FileExists(BuildFilename(targetDirectory, base + extension)) ||
                 FileExists(BuildFilename(targetDirectory, base + "a" + extension)));
    }
    const CString targetPath = BuildFilename(targetDirectory, base + extension);
    WriteDir(targetDirectory, 1);
    // On a failure here the entry is still in its old place, but the numbers drawn above stay
    // used.
    if (!FileExists(sourcePath) || !MoveFileOrFolder(sourcePath, targetPath)) {
        ShowMoveError("Datei %s konnte nicht verschoben werden. Verschiebevorgang abgebrochen.", sourcePath);
        return false;
    }
    // Companion files with the same base name follow the picture: when "A.jpg" becomes
    // "Foto007.jpg", "A.txt" becomes "Foto007.txt". The result of the command does not depend on
    // them.
    for (const char* side : {"txt", "doc"}) {
        const CString from = ChangeExtension(sourcePath, side);
        if (FileExists(from))
            MoveFileOrFolder(from, ChangeExtension(targetPath, side));
    }

    // The visitor gets the old directory, the new one and the target folder, and goes to the
    // entry's child documents only; the entry's own file has been moved above. This happens while
    // the children's parent still hangs in its old place.
    CspCopyFiles pages;
    pages.SetText1(drive + folder);
    pages.SetText2(targetDirectory);
    pages.SetPointer(target);
    pages.m_TargetFolder = GetOrdnerInterface(target);
    if (CObArray* children = entry->GetChildList("Dokumentendatei")) {
        for (CObject* child : *children)
            static_cast<CTreeEntry*>(child)->Accept(&pages);
    }
    ChangePlace(entry, target, document, base + extension);
    return true;
}

bool MoveDocumentKeepingName(const CString& name, const CString& extension, COrdner* target,
                             CDokumentendatei* entry, const CString& sourcePath, CTreeDocument* document)
{
    const CString targetPath = TargetPathInFolder(target, name, extension);
    // An empty path means that the error window has been shown already, so no second message
    // follows.
    if (targetPath.IsEmpty())
        return false;
    if (!MoveFileWithNumberedCopies(sourcePath, targetPath)) {
        ShowMoveError("Datei %s konnte nicht verschoben werden. Verschiebevorgang abgebrochen.", sourcePath);
        return false;
    }
    ReparentDocument(entry, target, document);
    return true;
}

CString TargetPathInFolder(COrdner* target, const CString& name, const CString& extension)
{
    const CString directory = PathOf(target);
    WriteDir(directory, 1);
    const CString path = BuildFilename(directory, name + extension);
    // An existing file is never overwritten; the move is refused before the source is touched.
    if (FileExists(path)) {
        ShowMoveError(LoadResString(12009), path);
        return CString();
    }
    return path;
}

bool MoveFileWithNumberedCopies(const CString& sourcePath, const CString& targetPath)
{
    if (!FileExists(sourcePath) || !MoveFileOrFolder(sourcePath, targetPath))
        return false;
    // The suffix comes after the extension, as in "brief.pdf_000". A gap does not end the loop:
    // with "_000" and "_002" present, both are moved.
    for (int number = 0; number <= 98; ++number) {
        const CString suffix = "_" + IntStr(number, 3);
        if (FileExists(sourcePath + suffix))
            MoveFileOrFolder(sourcePath + suffix, targetPath + suffix);
    }
    return true;
}

// Works like ChangePlace, but leaves the file name alone and also sends an update up the chain of
// the folder that lost the document.
void ReparentDocument(CDokumentendatei* entry, COrdner* target, CTreeDocument* document)
{
    // Fetched before the entry leaves its list, since the update below is meant for the old folder
    // and not for the target.
    CTreeEntry* formerParent = entry->GetParent();
    CTreeDelete removed(entry);
    document->UpdateAllViews(nullptr, HINT_DELETE, &removed);
    CEditEntryScope change(entry);
    // The folder's list takes over what the entry's own list gives up.
    entry->TakeOut().release();
    target->AppendDocument(entry);
    if (formerParent) {
        CttUpdateMap map;
        formerParent->AcceptToTop(&map);
    }
    entry->Setmarkiert(0);
    change.End();
    CTreeAddChild added(target, entry);
    entry->AttachDocument(document);
    document->UpdateAllViews(nullptr, HINT_ADD_CHILD, &added);
}

CTreeEntry* EntryToSelectAfterMove(CTreeEntry* marked)
{
    auto* document = dynamic_cast<CDokumentendatei*>(marked);
    // The first document of a list, at position 0, is answered itself, as is an entry that is
    // unmarked or no document.
    if (!document || !document->Getmarkiert() || document->Position() <= 0)
        return marked;
    CObArray* list = document->GetParentObArray();
    // With documents 2 and 3 of a list marked and 2 as the current entry, 3 is skipped and 4 is
    // answered. An entry of another type ends the search with null, because the cast fails.
    for (int index = document->Position() + 1; index < list->GetSize(); ++index) {
        auto* next = dynamic_cast<CDokumentendatei*>(list->GetAt(index));
        if (next && next->Getmarkiert())
            continue;
        return next;
    }
    return nullptr;
}

void MoveMarkedDocumentsToFolder(COrdner* folder)
{
    CTreeDocument* document = GetActiveTreeDocument();
    if (!folder || !document)
        return;
    // Must come before the loop, which clears the marks and changes the positions that this choice
    // is made from.
    CTreeEntry* select = EntryToSelectAfterMove(GetCurrentTreeEntry());
    CspFindMarked marked;
    // The marked entries are gathered first, so moving them does not disturb the walk over the
    // tree.
    document->Accept(&marked);
    for (CObject* object : marked.m_Found) {
        auto* entry = dynamic_cast<CDokumentendatei*>(object);
        if (!entry)
            continue;
        // Cleared before the attempt, so a document whose move is abandoned loses its mark while
        // those after it keep theirs.
        entry->Setmarkiert(0);
        if (!MoveDocumentToFolder(folder, entry, document))
            return;
    }
    // The announcement comes later; a folder deleted in between is not reached any more.
    auto gone = std::make_shared<bool>(false);
    // Its address is the key for registering and unregistering. The job holds a share of it, so
    // the address stays valid and unique until the notification is removed.
    auto registrant = std::make_shared<int>(0);
    RegisterEntryDeletedNotify(
        [gone, folder](CObject* object, void*) {
            if (*gone)
                return;
            // The folder's ancestors are compared too, because deleting one of them takes the
            // folder along. Once the flag is set, the folder pointer is not followed again.
            for (CTreeEntry* step = folder; step; step = step->GetParent()) {
                if (step == object) {
                    *gone = true;
                    return;
                }
            }
        },
        registrant.get());
    AddJob(
        500,
        [gone, folder, registrant] {
            // Unregistered before the flag is tested, so the registration ends on both ways out.
            UnregisterEntryDeletedNotify(registrant.get());
            if (*gone)
                return;
            CttOrdnerChanged changed;
            folder->AcceptToTop(&changed);
        },
        CString());
    if (select)
        select->SendMarkHint(0);
}
