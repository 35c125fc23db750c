// The folder command "markierte Dokumente/Ordner hierher verschieben": the documents or folders marked
// anywhere in the active project move on disk into this folder's directory and into its lists. A move
// never replaces an existing file or folder; one stopped part-way still finishes what has moved.

#include "folders/COrdner.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
#include "files/CFileSystem.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "folders/CollectFolderForMove.h"
#include "folders/FolderHost.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "resources/StringTable.h"
#include "text/NumberText.h"
#include "tree/COSpider.h"
#include "tree/CTreeAddChild.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeDocument.h"
#include "tree/FolderRequests.h"
#include "tree/TreeDragState.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeVisitors.h"
#include "ui/CFehlerFenster_Dialog.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// Ends the command after its message was shown.
struct MoveStopped
{
};

// The entry out of its list for a move; one that its list does not hold is moved all the same.
std::unique_ptr<CTreeEntry> TakeForMove(CTreeEntry* entry)
{
    // TakeOut gives null when the entry's list does not hold it. The raw pointer is then wrapped,
    // so the caller owns the entry either way and must hand it on at once, as AdoptChild does, or
    // it would be deleted at the end of the expression.
    std::unique_ptr<CTreeEntry> taken = entry->TakeOut();
    return taken ? std::move(taken) : std::unique_ptr<CTreeEntry>(entry);
}

// Control leaves by exception, so callers need no return after it. MoveMarkedHere catches
// MoveStopped in two places: while confirming it ends the command, while moving it goes on to the
// finishing steps.
[[noreturn]] void Stop(const CString& message)
{
    ShowErrorWindow(message, CString(), 1);
    throw MoveStopped();
}

// Holds the suspension for one scope, so that it is lifted on a MoveStopped too. Copying is barred
// because a copy's destructor would lift it early.
class SelectionSuspension
{
public:
    SelectionSuspension() { Set(1); }
    ~SelectionSuspension() { Set(0); }
    SelectionSuspension(const SelectionSuspension&) = delete;
    SelectionSuspension& operator=(const SelectionSuspension&) = delete;
    static void Set(int on)
    {
        if (FolderHost* host = GetFolderHost())
            host->SetSelectionSuspended(on);
    }
};

// The delete hint goes out while the tree handles its selection, so that it leaves the entry.
void AnnounceRemoval(CTreeEntry* entry, CTreeDocument* document)
{
    // Ends with the suspension switched on, whatever it was before, so this may be called only
    // inside the scope of a SelectionSuspension.
    SelectionSuspension::Set(0);
    document->UpdateDelete(entry, nullptr);
    SelectionSuspension::Set(1);
}

// Returns normally only when the move may go ahead; each refusal leaves through Stop. Folders are
// asked about even when there is just one, documents only from two upwards.
void ConfirmMoveHere(int folderCount, int documentCount, const CString& folderText)
{
    if (folderCount > 0 && documentCount > 0)
        Stop(StringTableText(12017));
    if (folderCount > 0) {
        if (AfxMessageBox(CString(StringTableText(12016).q().replace("%1", folderText.q())),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            Stop(StringTableText(12015));
        return;
    }
    if (documentCount > 1 &&
        AfxMessageBox(CString(StringTableText(12018).q().replace("%1", QString::number(documentCount))),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        Stop(StringTableText(12015));
}

CString WithoutTrailingBackslash(CString path)
{
    QString text = path.q();
    // A path that is nothing but a separator stays as it is. The cut matters to MoveDirectoryTree,
    // because QFileInfo gives an empty file name for a path that ends in a separator.
    if (text.size() > 1 && (text.endsWith('\\') || text.endsWith('/')))
        text.chop(1);
    return CString(text);
}

// Renames the tree; when that is refused, copies it with a fresh file-operation object and deletes the
// source by the copy's own result. Answers the directory the tree has afterwards.
CString MoveDirectoryTree(const CString& source, const CString& target)
{
    // Checked before anything is touched on disk, so a stop here leaves both directories as they
    // were.
    if (PathExists(target)) {
        CString text;
        text.Format("Der Ordner %s existiert bereits. Verschiebevorgang abgebrochen.", target);
        Stop(text);
    }
    CFileSystem renamer;
    if (renamer.Move(source, target))
        return target;
    const CString parent = QFileInfo(target.q()).path();
    WriteDir(parent, 1);
    CFileSystem copier;
    // Copy is given the parent, so the tree arrives under the source's own name, not the target's.
    // With source D:\X\Akten and target D:\Y\Post the copy is D:\Y\Akten and is renamed to Post
    // afterwards.
    const CString copied = BuildFilename(parent, QFileInfo(source.q()).fileName());
    // An existing directory of that name would be mixed with the copy, so it stops the move while
    // the source is still whole.
    if (PathExists(copied) || !copier.Copy(source, parent))
        Stop(copier.m_strMessage);
    CString result = copied;
    // A refused rename is no failure: the copy's actual path is returned, and MoveFolderHere takes
    // the directory name from it.
    if (copied != target) {
        CFileSystem namer;
        if (namer.Move(copied, target))
            result = target;
    }
    // The source is deleted only now, when a complete copy exists. The handler takes only
    // CFExeption, so a MoveStopped thrown by Stop inside the try block passes through it.
    CFileSystem deleter;
    try {
        if (!deleter.PrepareDelete(source) || !deleter.Delete(source))
            Stop(deleter.m_strMessage);
    } catch (const CFExeption& failure) {
        Stop(failure.m_strMessage);
    }
    return result;
}

// A companion that exists is moved unless its target name is taken; one left behind is logged.
void MoveCompanion(const CString& from, const CString& to)
{
    // Without the comparison a file staying in place would find its own name taken and be logged
    // as left behind.
    if (from == to || !FileExists(from))
        return;
    if (FileExists(to) || !MoveFileOrFolder(from, to))
        WriteLogLine("Verschieben: Begleitdatei '" + from + "' bleibt zurück.");
}

CString Extended(const CString& path, const CString& extension)
{
    return ChangeExtension(path, extension);
}

// The document's own file, then its ".txt", ".doc" and "ki" side files under the target's base name.
void MoveDocumentFiles(const CString& source, const CString& target)
{
    // A missing main file does not stop the move: its side files and its entry still go. The main
    // file goes first, so that a refusal leaves the side files beside it.
    if (source != target && FileExists(source) && !MoveFileOrFolder(source, target))
        Stop(CString("Die Datei ") + source + " konnte nicht verschoben werden.");
    // For a document that is itself a .txt or .doc, that pass finds the source already gone and
    // does nothing.
    for (const char* extension : {"txt", "doc", "ki"})
        MoveCompanion(Extended(source, extension), Extended(target, extension));
}

// The file itself, its numbered "_000" to "_098" files, its side files and its preview.
void MoveFileWithCompanions(const CString& source, const CString& target, const CString& previewFolder)
{
    MoveDocumentFiles(source, target);
    // The suffix follows the extension, as in Brief.pdf_000. All 99 numbers are tried, so a gap in
    // the numbering does not end the search.
    for (int number = 0; number <= 98; ++number) {
        const CString suffix = "_" + IntStr(number, 3);
        MoveCompanion(source + suffix, target + suffix);
    }
    // For Brief.docx this is Preview_Brief.pdf beside the source. Only the folder is replaced for
    // the target, which fits because the caller keeps the document's name.
    const CString preview = ChangeExtension(ReplaceTitle(source, "Preview_" + GetTitleOfPath(source)), "pdf");
    MoveCompanion(preview, ReplaceFolder(preview, previewFolder));
    // The record of what the preview was made from goes with it.
    const CString record = preview + ".quelle";
    MoveCompanion(record, ReplaceFolder(record, previewFolder));
}

// The folder or directory entry the document's directory comes from; folder is null for a directory
// entry. False for a document in neither.
bool FindSource(CDokumentendatei* document, COrdner*& folder, CString& directory)
{
    folder = nullptr;
    // The nearest folder or directory entry wins. Parents of other kinds are passed over, such as
    // the document that holds a follow-on page.
    for (CTreeEntry* entry = document->GetParent(); entry; entry = entry->GetParent()) {
        if (auto* found = dynamic_cast<COrdner*>(entry)) {
            folder = found;
            directory = found->GetDirectory();
            return true;
        }
        if (IsDirectoryEntry(entry)) {
            directory = QFileInfo(document->GetFullPath().q()).path();
            return true;
        }
    }
    return false;
}

} // namespace

// Collects the marked entries, has the move confirmed, moves them, then rebuilds and saves every
// folder that was touched. The collecting is finished before the first move, because moving
// changes the lists being walked.
void COrdner::MoveMarkedHere()
{
    FolderHost* host = GetFolderHost();
    if (!host || !host->HasProjectTree())
        return;
    EndProjectTreeEntryEdit(1);
    host->LockForm();
    if (CFoto_1* view = GetDocumentViewPane())
        view->ClearDisplay();

    std::vector<CDokumentendatei*> documents;
    std::vector<COrdner*> folders;
    int folderCount = 0;
    CString folderText;
    if (CTreeDocument* document = GetActiveTreeDocument(); document && document->GetRootEntry()) {
        CTreeEntry* root = document->GetRootEntry();
        ForEachDokumentendatei(root, [&documents](CDokumentendatei* entry) {
            if (entry->Getmarkiert())
                documents.push_back(entry);
            return true;
        });
        CTypedPtrArray<CObArray, COrdner*> marked;
        CollectFolderForMove collect(folderCount, marked, folderText);
        COSpider walk([&collect](CTreeEntry* entry) {
            if (auto* folder = dynamic_cast<COrdner*>(entry))
                collect(folder);
            return true;
        });
        root->AcceptChildren(&walk);
        for (int index = 0; index < marked.GetSize(); ++index)
            folders.push_back(marked.GetAt(index));
    }
    // A folder can be entered more than once; it is then simply rebuilt and saved again.
    std::vector<COrdner*> touched;
    try {
        ConfirmMoveHere(static_cast<int>(folders.size()), static_cast<int>(documents.size()), folderText);
    } catch (const MoveStopped&) {
        // Nothing has moved yet, so there is nothing to finish.
        return;
    }
    {
        SelectionSuspension suspended;
        try {
            MoveEntriesHere(folders, documents, touched);
        } catch (const MoveStopped&) {
            // What has moved is finished below like a complete move.
        }
        for (COrdner* folder : touched) {
            // The list holds plain pointers without ownership, so each is checked before use.
            if (!IsValidPointer(folder))
                continue;
            folder->RebuildDocumentCache();
            folder->SaveInfFile();
        }
        RebuildDocumentCache();
        CttWriteInf writeInf;
        AcceptToTop(&writeInf);
        RebuildDocumentCache();
        int depth = 1;
        ScanSubdirectories(depth);
        NotifyObservers(nullptr);
    }
    // Comes after the block above, when the suspension has been lifted again.
    host->InsertTreeEntry(1, this);
    host->InsertTreeEntry(2, this);
}

void COrdner::MoveEntriesHere(const std::vector<COrdner*>& folders,
                              const std::vector<CDokumentendatei*>& documents, std::vector<COrdner*>& touched)
{
    // ConfirmMoveHere has refused a mixed selection, so at most one of the two loops has work. A
    // Stop in either leaves the remaining entries unmoved.
    for (COrdner* folder : folders)
        MoveFolderHere(folder, touched);
    for (CDokumentendatei* document : documents) {
        COrdner* sourceFolder = nullptr;
        CString sourceDirectory;
        // The source must be found before the move, which changes the parent. A document in
        // neither a folder nor a directory entry is skipped and keeps its mark.
        if (!FindSource(document, sourceFolder, sourceDirectory))
            continue;
        document->Setmarkiert(0);
        MoveDocumentHere(sourceDirectory, document, this, m_Documents, true, touched);
        if (sourceFolder)
            touched.push_back(sourceFolder);
    }
}

void COrdner::MoveFolderHere(COrdner* folder, std::vector<COrdner*>& touched)
{
    // A folder that contains this one cannot move here: its directory would end up inside itself
    // and its entry below its own child.
    CEnthaelt contains(this);
    folder->Accept(&contains);
    if (contains.GetFound() || folder == this)
        return;
    CTreeDocument* document = FindTreeDocument(folder);
    if (!document || !GetFolderHost())
        return;
    AnnounceRemoval(folder, document);
    folder->SetMarkiert(0);
    // Parent and directory are read while the folder still hangs in its old place; after
    // AdoptChild both would describe the new one.
    auto* oldParent = dynamic_cast<COrdner*>(folder->GetParent());
    const CString source = WithoutTrailingBackslash(folder->GetDirectory());
    WriteDir(GetDirectory(), 0);
    const CString target = WithoutTrailingBackslash(BuildFilename(GetDirectory(), folder->GetPfad()));
    const CString moved = MoveDirectoryTree(source, target);
    // Only after the copy path with a refused rename does the directory carry another name, and
    // the entry has to follow it.
    if (moved != target)
        folder->SetPfad(QFileInfo(moved.q()).fileName());
    if (CTreeDocument* own = FindTreeDocument(this)) {
        CTreeDelete hint(folder);
        own->UpdateAllViews(nullptr, HINT_DELETE, &hint);
    }
    // The entry changes lists only after the directory has moved, so a Stop from MoveDirectoryTree
    // leaves it with its old parent.
    AdoptChild(TakeForMove(folder), m_Subfolders, {.link = ChildLink::Keep});
    if (oldParent)
        touched.push_back(oldParent);
    touched.push_back(this);
    touched.push_back(folder);
    if (oldParent)
        touched.push_back(oldParent);
}

// The files go to this folder's directory in any case; newParent and newList only say where the
// entry is linked. Follow-on pages come through here recursively with relink false, since they
// stay in their document's list.
void COrdner::MoveDocumentHere(const CString& sourceDirectory, CDokumentendatei* document,
                               CTreeEntry* newParent, CObArray* newList, bool relink,
                               std::vector<COrdner*>& touched)
{
    if (!document)
        return;
    CTreeDocument* treeDocument = FindTreeDocument(document);
    if (!treeDocument)
        return;
    COrdner* sourceFolder = nullptr;
    CString ignored;
    FindSource(document, sourceFolder, ignored);
    auto* formerParentFolder = dynamic_cast<COrdner*>(document->GetParent());
    AnnounceRemoval(document, treeDocument);
    // The path is built from the directory passed in, because a page's document has already been
    // linked into this folder when the page's turn comes.
    const CString sourcePath = BuildFilename(sourceDirectory, document->GetDateiname());
    CString drive, folderPart, name, extension;
    SplitPath(sourcePath, drive, folderPart, name, extension);
    const CString upper = extension.q().toUpper();
    // The comparison ignores case and is exact otherwise: .jpg and .TIF are renumbered on a clash,
    // while .jpeg and .tiff keep their names.
    if (upper == ".JPG" || upper == ".TIF")
        MoveDocumentRenumbered(document, sourcePath, newParent, newList, relink);
    else
        MoveDocumentKeepName(document, sourcePath, GetDirectory(), newParent, newList, relink);
    CObArray* pages = document->GetFollowOnPages();
    // Works on a copy of the list, since the recursion is handed the list itself.
    const std::vector<CObject*> pageList(pages->begin(), pages->end());
    for (CObject* object : pageList) {
        if (auto* page = dynamic_cast<CDokumentendatei*>(object))
            MoveDocumentHere(sourceDirectory, page, document, pages, false, touched);
    }
    // A follow-on page has a document as its parent, so nothing is recorded for it.
    if (sourceFolder && formerParentFolder)
        touched.push_back(formerParentFolder);
}

void COrdner::MoveDocumentKeepName(CDokumentendatei* document, const CString& sourcePath,
                                   const CString& previewFolder, CTreeEntry* newParent, CObArray* newList,
                                   bool relink)
{
    CString drive, folderPart, name, extension;
    SplitPath(sourcePath, drive, folderPart, name, extension);
    const CString target = BuildFilename(GetDirectory(), name + extension);
    WriteDir(GetDirectory(), 0);
    // With equal paths the files are already in place and only the entry is linked anew; without
    // this test the document would block itself as an existing target.
    if (target != sourcePath) {
        if (FileExists(target)) {
            CString text;
            text.Format(StringTableText(12009), target);
            Stop(text);
        }
        MoveFileWithCompanions(sourcePath, target, previewFolder);
    }
    if (relink)
        RelinkDocument(document, newParent, newList);
    document->AttachDocument(FindTreeDocument(this));
    if (CTreeDocument* root = GetRootDocument()) {
        CTreeAddChild hint(this, document);
        root->UpdateAllViews(nullptr, HINT_ADD_CHILD, &hint);
    }
}

// Where MoveDocumentKeepName stops on a taken name, this takes the folder's next free number. Each
// follow-on page runs through it separately and can get a number of its own.
void COrdner::MoveDocumentRenumbered(CDokumentendatei* document, const CString& sourcePath,
                                     CTreeEntry* newParent, CObArray* newList, bool relink)
{
    CString drive, folderPart, name, extension;
    SplitPath(sourcePath, drive, folderPart, name, extension);
    const CString directory = GetDirectory();
    CString candidate = BuildFilename(directory, name + extension);
    if (candidate != sourcePath) {
        // The "a" variant must be free as well. If Scan0007.jpg is taken, with Scan as
        // m_Dateibezeichnung, four digits and m_nachste_ID at 12, the counter goes to 13 and
        // Scan0013.jpg is tried next.
        while (FileExists(candidate) || FileExists(BuildFilename(directory, name + "a" + extension))) {
            // Tested before the increment, because overflowing a signed int is undefined
            // behaviour.
            if (m_nachste_ID == std::numeric_limits<int>::max())
                Stop("Keine freie Nummer mehr in diesem Ordner.");
            ++m_nachste_ID;
            name = m_Dateibezeichnung + IntStr(m_nachste_ID, m_Anzahl_Stellen);
            candidate = BuildFilename(directory, name + extension);
        }
        WriteDir(directory, 0);
        MoveDocumentFiles(sourcePath, candidate);
    }
    if (relink)
        RelinkDocument(document, newParent, newList);
    // The entry must take the name chosen above, or it would still point to the old file name.
    document->SetDateiname(name + extension);
    document->AttachDocument(FindTreeDocument(this));
    if (CTreeDocument* root = GetRootDocument()) {
        CTreeAddChild hint(this, document);
        root->UpdateAllViews(nullptr, HINT_ADD_CHILD, &hint);
    }
}

// The delete hint goes out while the document is still in its old list. Only then is it taken out
// and adopted, so the same object lives on and pointers to it stay valid.
void COrdner::RelinkDocument(CDokumentendatei* document, CTreeEntry* newParent, CObArray* newList)
{
    if (CTreeDocument* own = FindTreeDocument(this)) {
        CTreeDelete hint(document);
        own->UpdateAllViews(nullptr, HINT_DELETE, &hint);
    }
    newParent->AdoptChild(TakeForMove(document), newList, {.link = ChildLink::Keep});
}
