// The commands of "&Bearbeiten", "&Erfassen" and "&Index" that work on the entry marked in the project
// tree: they send visitors down from it or requests up from it, and the entries do the work.

#include "app/CMainFrame.h"

#include "app/CNameDesOrdners.h"
#include "app/CVELK_Dokument.h"
#include "app/ProjectFileCommands.h"
#include "documents/ActiveKeywordEdit.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentRecognition.h"
#include "documents/LastShownDocument.h"
#include "files/CScopeGuard.h"
#include "files/PathFunctions.h"
#include "folders/CMappe.h"
#include "options/COptions.h"
#include "panes/CIndex.h"
#include "panes/CSuchListctrl.h"
#include "panes/CSuchfenster.h"
#include "platform/CCmdUI.h"
#include "platform/CException.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "tree/CEditEntryScope.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/FolderRefreshEnabled.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CEditEx.h"
#include "ui/CProgressWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <unordered_set>

namespace {

// Null gives null, and an entry without a parent is its own root.
CTreeEntry* RootOf(CTreeEntry* entry)
{
    while (entry && entry->GetParent())
        entry = entry->GetParent();
    return entry;
}

// The root entry of the active project, null without one.
CTreeEntry* ActiveProjectRoot()
{
    CVELK_Dokument* project = GetActiveProjectDocument();
    return project ? project->GetRootEntry() : nullptr;
}

// The position of the entry in the list that holds it, searched from the last element backwards; -1
// when it is not there.
int PositionInList(CObArray* list, CObject* entry)
{
    // A missing list counts as not found. If an entry stood twice, as in A, B, A, the backward
    // search would give 2 for A and not 0.
    if (!list)
        return -1;
    for (int index = list->GetSize() - 1; index >= 0; --index)
        if (list->GetAt(index) == entry)
            return index;
    return -1;
}

// The count is passed as text so that a word can stand in the place of the number, as
// DocumentsBackToRecognition does for zero.
CString FormatCount(UINT textId, const CString& count)
{
    CString text;
    text.Format(StringTableText(textId), count);
    return text;
}

// The wait cursor for the scope.
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each one set must be taken off exactly once. The
    // destructor does this on every way out of the scope, and copying is forbidden because a copy
    // would restore a second time.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The entries of the set that still exist: one that announces its deletion leaves the set. A document
// deleted with its follow-on pages takes collected pages with it, so each is asked before it is touched.
class SurvivingEntries
{
public:
    SurvivingEntries()
    {
        // The callback holds this object's address, which also serves as the key for
        // unregistering. The object must therefore not be copied or moved, and the destructor has
        // to end the registration before the set goes.
        RegisterEntryDeletedNotify([this](CObject* entry, void*) { m_Entries.erase(entry); }, this);
    }
    ~SurvivingEntries() { UnregisterEntryDeletedNotify(this); }
    SurvivingEntries(const SurvivingEntries&) = delete;
    SurvivingEntries& operator=(const SurvivingEntries&) = delete;

    void Add(CObject* entry) { m_Entries.insert(entry); }
    // Compares only the address and never reads the entry, so it may be asked about an entry that
    // is already deleted.
    bool Contains(CObject* entry) const { return m_Entries.count(entry) != 0; }

private:
    std::unordered_set<CObject*> m_Entries;
};

// Puts the caret after the last character of the field and scrolls it into view.
void FocusAtEnd(QWidget* field)
{
    // Gives the focus to the widget itself first; this is all that happens when no line edit is
    // found below.
    field->setFocus(Qt::OtherFocusReason);
    QLineEdit* line = qobject_cast<QLineEdit*>(field);
    // A CEditEx is asked for its inner line edit, which then takes the focus and the caret.
    if (auto* edit = dynamic_cast<CEditEx*>(field))
        line = edit->LineEdit();
    if (line) {
        line->setFocus(Qt::OtherFocusReason);
        // False moves the caret without selecting the text it passes.
        line->end(false);
    }
}

// Shows the index pane and fills it from the project root or, without wholeProject, from the
// current entry down.
void RenewIndex(CMainFrame& frame, bool wholeProject)
{
    CIndex* index = frame.Index();
    if (index) {
        index->show();
        index->raise();
    }
    frame.update();
    if (!index)
        return;
    // Cleared before the starting entry is looked up, so without a project or a current entry the
    // list ends up empty instead of keeping old content.
    index->ClearList();
    CTreeEntry* from = wholeProject ? ActiveProjectRoot() : GetCurrentTreeEntry();
    if (from)
        index->Rebuild(from);
}

// Works in three steps: a visitor collects the marked documents from the current entry down, each
// is then deleted by itself, and a report names the number deleted and the paths that remain.
void DeleteMarkedDocuments(CMainFrame& frame)
{
    CTreeEntry* start = GetCurrentTreeEntry();
    if (!start)
        return;
    WaitCursor wait;
    // The visitor only gathers entries; the deletion starts after the walk has ended, so the tree
    // does not change beneath it.
    CspDeleteDocumentensMarkedToDelete collect;
    start->Accept(&collect);
    const int collected = collect.m_Entries.GetSize();
    if (collected == 0) {
        AfxMessageBox(StringTableText(1451), MB_OK);
        return;
    }
    struct Collected
    {
        CDokumentendatei* document;
        // Copied in advance, because a deleted document can no longer be asked for its path, while
        // the file test and the report still need it.
        CString path;
    };
    std::vector<Collected> documents;
    SurvivingEntries surviving;
    for (CObject* object : collect.m_Entries)
        if (auto* document = dynamic_cast<CDokumentendatei*>(object)) {
            documents.push_back({document, document->GetFullPath()});
            surviving.Add(document);
        }

    int deleted = 0;
    CStringArray notDeleted;
    {
        // The progress window lives in its own block, so it is gone before the report's message
        // box opens.
        CProgressWnd progress(&frame, "Bearbeite... ");
        progress.SetRange(0, collected, 1);
        progress.Show();
        for (const Collected& item : documents) {
            // An entry that vanished with an earlier one is not touched, but still goes through
            // the test below. If a marked document takes two collected pages with it and all three
            // files are gone, three deletions are counted from one call.
            if (surviving.Contains(item.document)) {
                CString text;
                text.Format(StringTableText(12503), item.path);
                progress.SetText(text);
                progress.PeekAndPump();
                try {
                    // No document asks before it is deleted.
                    item.document->DeleteWithFile(false);
                } catch (const CException&) {
                    // One failing document does not end the run; it is named in the report.
                }
            }
            // Deleted means: out of the tree and its file gone.
            if (!surviving.Contains(item.document) && !FileExists(item.path))
                ++deleted;
            else
                notDeleted.Add(item.path);
        }
        progress.StepIt();
        progress.PeekAndPump();
    }
    CString report = FormatCount(1452, CString(QString::number(deleted)));
    if (!notDeleted.IsEmpty()) {
        report += "\n\nNicht gelöscht wurden:";
        for (const CString& path : notDeleted)
            report += "\n" + path;
    }
    AfxMessageBox(report, MB_OK);
}

// The request travels from the current entry towards the root. It carries a name only if the
// option asks for one and the dialog was confirmed.
void NewParallelFolder(CMainFrame& frame)
{
    CTreeEntry* entry = GetCurrentTreeEntry();
    if (!entry)
        return;
    CttNewOrdnerOnSameLevel request;
    if (theOptions.Bei_parallelen_Ordner_Name_per_Dialog_erfassen) {
        CNameDesOrdners name;
        if (name.Run(&frame))
            request.m_Text1 = name.GetName();
    }
    entry->AcceptToTop(&request);
}

void ShowOnlyCurrentFolders()
{
    // Switched before the entry is looked up, so the menu's check mark changes even when no entry
    // is current.
    theOptions.nur_aktuelle_Ordner_anzeigen = theOptions.nur_aktuelle_Ordner_anzeigen ? 0 : 1;
    CTreeEntry* entry = GetCurrentTreeEntry();
    if (!entry)
        return;
    // The root is marked first, then the views are told that the root was replaced, and the last
    // hint brings the mark back to the entry the user was on.
    if (CTreeEntry* root = RootOf(entry))
        root->SendMarkHint(0);
    if (CTreeDocument* document = FindTreeDocument(entry))
        document->UpdateAllViews(nullptr, HINT_ROOT_REPLACED);
    entry->SendMarkHint(0);
}

// The first selected row's entry of the search pane's result list after the Down key, or null.
CTreeEntry* NextSearchHit(CSuchfenster* pane)
{
    CSuchListctrl* list = pane->GetResultList();
    if (!list)
        return nullptr;
    // The list's own key handling moves the selection. sendEvent returns after that, so the loop
    // can read the new selection at once; it looks only at top-level rows.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list, &down);
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        if (list->IsRowSelected(row))
            return list->GetEntryAt(row);
    return nullptr;
}

void NextKeyword(CMainFrame& frame)
{
    // The walk to the next hit opens folders on its way; they are not rescanned for it.
    CScopeGuard restore([] { SetFolderRefreshEnabled(false); }, [] { SetFolderRefreshEnabled(true); });
    CSuchfenster* pane = frame.Suchfenster();
    // A hidden search pane is treated like one without a hit and leads to the message below.
    CTreeEntry* entry = pane && pane->isVisible() ? NextSearchHit(pane) : nullptr;
    if (!entry) {
        AfxMessageBox(StringTableText(1462), MB_OK);
        return;
    }
    // Cleared before the entry is marked, so that a field found afterwards was set by this mark
    // and does not belong to an earlier document.
    SetActiveKeywordEdit(nullptr);
    entry->SendMarkHint(0);
    if (QWidget* field = GetActiveKeywordEdit())
        FocusAtEnd(field);
}

// With no current entry the visitor does not run and the count stays 0. Zero is reported with text
// 1454 in the place of the number, while 3 appears as "3".
void DocumentsBackToRecognition()
{
    if (!ActiveProjectRoot())
        return;
    int count = 0;
    if (CTreeEntry* entry = GetCurrentTreeEntry()) {
        CspSelectBitmapsWithoutOcrAsOcrReady visitor;
        entry->Accept(&visitor);
        count = visitor.m_Count;
    }
    AfxMessageBox(FormatCount(1455, count == 0 ? StringTableText(1454) : CString(QString::number(count))),
                  MB_OK);
}

void NextDocumentInList()
{
    auto* document = dynamic_cast<CDokumentendatei*>(GetCurrentTreeEntry());
    if (!document)
        return;
    CObArray* list = document->GetParentObArray();
    const int index = PositionInList(list, document);
    // There is no wrap-around: with four entries, index 3 is the last and the mark stays. The
    // first condition catches a document that its list does not hold.
    if (index < 0 || index + 1 >= list->GetSize())
        return;
    if (auto* next = dynamic_cast<CDokumentendatei*>(list->GetAt(index + 1)))
        next->SendMarkHint(0);
}

void RecogniseUnrecognised()
{
    CTreeEntry* entry = GetCurrentTreeEntry();
    // A current entry alone is not enough; a project must be active too.
    if (!ActiveProjectRoot() || !entry)
        return;
    OcrUnrecognizedDocuments(entry, false, true);
}

// Makes the current document a follow-on page of the one before it in the list, by marking it and
// letting the previous document attach what is marked.
void FollowOnPageOfPrevious()
{
    auto* document = dynamic_cast<CDokumentendatei*>(GetCurrentTreeEntry());
    if (!document)
        return;
    CObArray* list = document->GetParentObArray();
    const int index = PositionInList(list, document);
    // Covers both a document that was not found (-1) and the first one (0), which has nothing
    // before it.
    if (index <= 0)
        return;
    auto* previous = dynamic_cast<CDokumentendatei*>(list->GetAt(index - 1));
    if (!previous)
        return;
    // Chosen before the attachment, while index still describes the list. Of four entries, index 1
    // leads to the entry at 2, and index 3, the last, to the previous one at 2.
    auto* following =
        dynamic_cast<CTreeEntry*>(index + 1 < list->GetSize() ? list->GetAt(index + 1) : previous);
    previous->SendMarkHint(0);
    {
        // The edit scope covers only the setting of the mark and ends before the attachment
        // begins, which finds the document by this mark.
        CEditEntryScope edit(document);
        document->Setmarkiert(1);
    }
    previous->AttachMarkedAsFollowOnPages();
    if (following)
        following->SendMarkHint(0);
    // Sent from the previous document, since the moved one now belongs to it.
    CttOrdnerChanged changed;
    previous->AcceptToTop(&changed);
}

// Runs a default-constructed visitor down from the current entry. Whatever it gathers is dropped
// with it, so commands that need a result, such as a count, create their visitor themselves.
template <class Visitor> void VisitFromCurrent()
{
    if (CTreeEntry* entry = GetCurrentTreeEntry()) {
        Visitor visitor;
        entry->Accept(&visitor);
    }
}

// The counterpart for requests, which climb towards the root until an entry does the work.
template <class Request> void RequestFromCurrent()
{
    if (CTreeEntry* entry = GetCurrentTreeEntry()) {
        Request request;
        entry->AcceptToTop(&request);
    }
}

} // namespace

// Handlers that need a pane or a parent window capture the frame; the others get along with the
// current entry, which they look up anew on each call.
void CMainFrame::InstallEntryCommands()
{
    SetCommandHandler(6003, [this] { RenewIndex(*this, true); });
    SetCommandHandler(6006, [this] { RenewIndex(*this, false); });
    SetCommandHandler(6019, [] { VisitFromCurrent<CspDocumentOk>(); });
    SetCommandHandler(6025, [] { VisitFromCurrent<CspDocumentWithErrors>(); });
    SetCommandHandler(6027, [] {
        if (CMappe* binder = GetCurrentBinder())
            binder->SendMarkHint(1);
    });
    SetCommandHandler(6031, [] {
        if (CTreeEntry* document = GetLastShownDocument())
            document->SendMarkHint(1);
    });
    SetCommandHandler(6035, [this] { DeleteMarkedDocuments(*this); });
    SetCommandHandler(6045, [] { RequestFromCurrent<CttEditFile>(); });
    SetCommandHandler(6046, [] { RequestFromCurrent<CttDeleteDocumentItemAndFiles>(); });
    SetCommandHandler(6052, [this] { NewParallelFolder(*this); });
    SetCommandHandler(
        6053, [] { ShowOnlyCurrentFolders(); },
        [](CCmdUI& state) { state.SetCheck(theOptions.nur_aktuelle_Ordner_anzeigen ? 1 : 0); });
    SetCommandHandler(6056, [this] { NextKeyword(*this); });
    SetCommandHandler(6057, [] { RequestFromCurrent<CttOpenExplorer>(); });
    SetCommandHandler(6059, [] { DocumentsBackToRecognition(); });
    SetCommandHandler(6060, [] { NextDocumentInList(); });
    SetCommandHandler(6062, [] { RecogniseUnrecognised(); });
    SetCommandHandler(6064, [] { FollowOnPageOfPrevious(); });
}
