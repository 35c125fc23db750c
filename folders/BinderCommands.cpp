/*
 * Takes marked documents into a binder, finds the recognised text beside a document file and shows
 * a binder item once it is the current entry. The last starts by itself: a notification registered
 * at load time passes the new current entry to ShowSelectedBinderItem, which picks out binder
 * items, queues a display job and then looks for the text through FindRecognisedTextFile.
 */
#include "folders/BinderCommands.h"

#include "documents/LastShownDocument.h"
#include "files/CStdioFileEx.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "preview/CPreview.h"
#include "preview/CjbNeueZeichnungAnzeigen.h"
#include "tree/CJobList.h"
#include "tree/EntryCommands.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeVisitors.h"

#include <QDir>
#include <QFileInfo>

namespace {

// One reaction for every item; registered when the library loads.
[[maybe_unused]] const bool g_SelectionRegistered = [] {
    // Only the address of owner is handed over; being static, it stays valid after this function
    // has returned.
    static const int owner = 0;
    RegisterCurrentEntryNotify(
        [](CObject* entry, void*) { ShowSelectedBinderItem(dynamic_cast<CTreeEntry*>(entry)); }, &owner);
    return true;
}();

} // namespace

void TakeOverMarkedDocuments(CMappe* binder)
{
    if (!binder)
        return;
    CspCreateMappeItemFromMarkedDocument visitor;
    visitor.SetBinder(binder);
    visitor.SetTargetList(binder->GetItems());
    binder->AcceptOnRoot(&visitor);
    QueueFolderChangedNotice(binder);
}

CString FindRecognisedTextFile(const CString& documentPath)
{
    const QFileInfo document(documentPath.q());
    // A name such as ".pdf" has an empty base name and would otherwise lead to a search for
    // ".txt".
    if (documentPath.IsEmpty() || document.completeBaseName().isEmpty())
        return CString();
    // Only the last extension is dropped: "a.b.tif" looks for "a.b.txt".
    const QString wanted = document.completeBaseName() + ".txt";
    const QDir folder = document.dir();
    if (folder.exists(wanted))
        return CString(folder.filePath(wanted));
    // Name filters of QDir ignore case by default, so "Scan.TXT" is found for "Scan.tif" even
    // where the exact test above fails.
    const QStringList found = folder.entryList({wanted}, QDir::Files, QDir::Name);
    return found.isEmpty() ? CString() : CString(folder.filePath(found.first()));
}

void ShowSelectedBinderItem(CTreeEntry* entry)
{
    auto* item = dynamic_cast<CMappeneintrag*>(entry);
    if (!item || item->GetDateiname().IsEmpty())
        return;
    const CString file = item->GetDateiname();
    SetLastShownDocument(nullptr);
    auto* job = new CjbNeueZeichnungAnzeigen;
    job->SetFilePath(file);
    job->SetDokument(item);
    GetJobList().AddReplacingAllByName(job);
    const CString textFile = FindRecognisedTextFile(file);
    CString text;
    if (!textFile.IsEmpty() && LoadTextFile(textFile, text, 0, 1)) {
        if (CPreview* pane = GetInformationPane())
            pane->ShowText(text);
    }
}
