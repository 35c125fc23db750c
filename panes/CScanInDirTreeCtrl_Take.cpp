// Taking the caret file of the scan inbox into the project: as a new document of the marked folder
// ("Übernehmen"), or as a follow-on page of the marked document ("Folgeseite").

#include "panes/CScanInDirTreeCtrl.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
#include "files/CFilename.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "panes/CVerzeichnisbaum.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "preview/CPreview.h"
#include "text/NumberText.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeRequests.h"

namespace {

void ClearInformationText()
{
    if (CPreview* information = GetInformationPane())
        information->ShowText(CString());
}

// Copies the file and removes the source once the copy exists; false when the copy is missing.
bool MoveByCopy(const CString& source, const CString& target)
{
    // Success is judged by whether the target exists afterwards, not by a result of CopyFrom. The
    // source is removed only after that test, so a copy that failed leaves it in place.
    CFilename(target).CopyFrom(CFilename(source), 0);
    if (!FileExists(target))
        return false;
    CFilename(source).Remove();
    return true;
}

// The user's setting stays as it was around one request.
class NewDocumentsAtEndScope
{
public:
    // The old value is saved in the initializer, before the body overwrites the option.
    NewDocumentsAtEndScope() : m_Saved(theOptions.Neue_Dokumente_vorne_einfugen)
    {
        theOptions.Neue_Dokumente_vorne_einfugen = 0;
    }
    // The destructor restores the value on every way out of the block, an exception included.
    ~NewDocumentsAtEndScope() { theOptions.Neue_Dokumente_vorne_einfugen = m_Saved; }
    // Not copyable, because a second object would write the saved value back at another time.
    NewDocumentsAtEndScope(const NewDocumentsAtEndScope&) = delete;
    NewDocumentsAtEndScope& operator=(const NewDocumentsAtEndScope&) = delete;

private:
    decltype(theOptions.Neue_Dokumente_vorne_einfugen) m_Saved;
};

} // namespace

CString FreeFollowOnPagePath(const CString& documentPath)
{
    CString drive, folder, title, extension;
    SplitPath(documentPath, drive, folder, title, extension);
    // Tries the numbers in order: if "Brief-02.pdf" exists beside "Brief.pdf", the result is
    // "Brief-03.pdf". The loop ends after 98, which leaves the empty path.
    for (int number = 2; number <= 98; ++number) {
        CString name = "%1-%2";
        name.Replace("%1", title);
        name.Replace("%2", IntStr(number, 2));
        const CString path = drive + folder + name + extension;
        if (!FileExists(path))
            return path;
    }
    return CString();
}

// Sends a request with the file from the marked entry upwards, then judges by the source file
// whether the inbox item has to go.
void CScanInDirTreeCtrl::TakeFile(CString path, QTreeWidgetItem* item)
{
    ClearInformationText();
    CttCreateNewDocumentFromFilename request;
    request.SetFileName(path);
    CVerzeichnisbaum* pane = GetScanInboxPane();
    // A missing pane counts as no renaming.
    request.m_Value = pane && pane->RenameOnTake() ? 1 : 0;
    CTreeEntry* marked = GetCurrentTreeEntry();
    if (!marked)
        return;
    {
        // The block limits the changed option to the request; the user's value is back before the
        // cache is rebuilt.
        NewDocumentsAtEndScope placement;
        marked->AcceptToTop(&request);
    }
    // The request may have ended without a new document, so the result is tested before the cache
    // and the folder file are updated for it.
    if (IsValidPointer(request.m_Result)) {
        RebuildFolderDocumentCache(request.m_Result);
        SaveFolderInfFile(request.m_Result);
    }
    // A file still at its old path was not taken, so its item stays in the tree and the caret does
    // not move.
    if (FileExists(path))
        return;
    setFocus();
    // Null when no item followed the taken one; then nothing further is shown.
    QTreeWidgetItem* next = RemoveTakenItem(item);
    if (!next)
        return;
    const CString nextPath = WithoutPreviewMarker(GetFullPath(next));
    OnFileSelected(nextPath);
    if (CFoto_1* view = GetDocumentViewPane())
        view->ShowFile(nextPath);
}

// Moves the file beside the target document under a free page name, then adds it to the tree as a
// child of that document. The steps that can fail come first, so an early return leaves the tree
// unchanged.
void CScanInDirTreeCtrl::TakeFileAsFollowOnPage(CString path, QTreeWidgetItem* item)
{
    CTreeEntry* marked = GetCurrentTreeEntry();
    if (!marked)
        return;
    auto* target = dynamic_cast<CDokumentendatei*>(marked);
    if (!target) {
        AfxMessageBox(
            "Bitte markieren Sie im Projektbaum das Dokument, an das die Folgeseite angehängt werden "
            "soll.",
            MB_OK | MB_ICONINFORMATION);
        return;
    }
    ClearInformationText();
    // If the marked document is itself a page of another document, the new page goes to that
    // parent. Pages therefore stay siblings, and the file name is numbered after the parent's.
    if (auto* parent = dynamic_cast<CDokumentendatei*>(target->GetParent()))
        target = parent;

    const CString newPath = FreeFollowOnPagePath(target->GetFullPath());
    if (newPath.IsEmpty()) {
        AfxMessageBox(
            CString(QString("Für die Folgeseite von \"%1\" ist kein freier Dateiname mehr vorhanden "
                            "(-02 bis -98 sind vergeben).")
                        .arg(target->GetFullPath().q())),
            MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The file has to be in place before the tree gets an entry that names it.
    if (!MoveByCopy(path, newPath)) {
        AfxMessageBox(CString(QString("Die Datei \"%1\" konnte nicht nach \"%2\" kopiert werden.")
                                  .arg(path.q(), newPath.q())),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString drive, folder, title, extension;
    SplitPath(path, drive, folder, title, extension);
    CString newDrive, newFolder, newTitle, newExtension;
    SplitPath(newPath, newDrive, newFolder, newTitle, newExtension);
    // The companion files follow under the new title: with "scan7.tif" taken as "Brief-02.tif",
    // "scan7.txt" becomes "Brief-02.txt". They are optional, and a failed move does not stop the
    // take.
    const CString textFile = drive + folder + title + ".txt";
    if (FileExists(textFile))
        MoveByCopy(textFile, newDrive + newFolder + newTitle + ".txt");
    const CString previewFile = drive + folder + "preview_" + title + extension;
    if (FileExists(previewFile))
        MoveByCopy(previewFile, newDrive + newFolder + "preview_" + newTitle + newExtension);

    auto* page = new CDokumentendatei;
    // The caption gets the title alone, while the file name keeps the extension.
    page->SetBezeichnungText(newTitle);
    page->SetDateiname(newTitle + newExtension);
    CObArray* followOnPages = target->GetFollowOnPages();
    {
        // The guard's unique_ptr takes over the page; the plain pointer is kept because the page
        // is needed again after the block.
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(page), target, &followOnPages, 1);
        guard.SetMark(1);
        guard.Finish();
    }
    // Asked after the guard has finished and put the page under its parent. Without a document
    // there is nobody to notify.
    if (CTreeDocument* document = page->GetRootDocument())
        document->SendModifyHint(page, nullptr);

    // The item goes only now, when the page exists in the project.
    QTreeWidgetItem* next = RemoveTakenItem(item);
    setFocus();
    if (next)
        OnFileSelected(WithoutPreviewMarker(GetFullPath(next)));
    // Done for the document that received the page, which may be the parent of the marked one, and
    // after the insertion so that the new page is included.
    RebuildFolderDocumentCache(target);
    SaveFolderInfFile(target);
}
