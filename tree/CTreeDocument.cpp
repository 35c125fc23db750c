/*
 * Passes changes in a tree of entries on to the views, and reports to observers and global
 * notifications when the document is modified, opened or closed. The hint functions put their
 * entries into a hint object on the stack, which lives only until UpdateAllViews returns. Opening,
 * counting and searching build on virtual root hooks that do nothing here. The functions at the
 * end climb the chain of masters and find an entry by its number.
 */
#include "tree/CTreeDocument.h"

#include "platform/MessageBox.h"
#include "text/ResourceText.h"
#include "tree/CDataNote.h"
#include "tree/CDocumentNotify.h"
#include "tree/COSpider.h"
#include "tree/CTreeAddBehind.h"
#include "tree/CTreeAddChild.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeMark.h"
#include "tree/CTreeModify.h"
#include "tree/CspCountElements.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeNotifications.h"
#include "ui/CInterface.h"

#include <QSet>

#include <exception>

IMPLEMENT_DYNAMIC(CTreeDocument, CDocument)

namespace {

constexpr UINT kSaveQuestionHelpId = 61699;

} // namespace

CTreeDocument::CTreeDocument()
{
    // The document hears entry deletions and changes like any list; it has nothing to do with them.
    RegisterEntryDeletedNotify([](CObject*, void*) {}, this);
    RegisterEntryModifiedNotify([](CObject*, void*) {}, this);
}

// Closing is announced first, while the observers and interfaces are still there. Both unregister
// calls need the owner pointer that the constructor registered with.
CTreeDocument::~CTreeDocument()
{
    NotifyDocumentClosed(this);
    UnregisterEntryDeletedNotify(this);
    UnregisterEntryModifiedNotify(this);
    m_Observers.clear();
    m_Interfaces.Clear();
}

BOOL CTreeDocument::IsModified()
{
    return CDocument::IsModified();
}

void CTreeDocument::SetModifiedFlag(BOOL modified)
{
    CDocument::SetModifiedFlag(modified);
    // The size is read again on each turn, so a callback may add or remove observers without
    // pushing the index past the end.
    for (qsizetype index = 0; index < m_Observers.size(); ++index) {
        CDocumentNotify* observer = m_Observers[index];
        if (!observer)
            continue;
        if (auto callback = observer->GetCallback())
            callback(this);
    }
}

BOOL CTreeDocument::OnNewDocument()
{
    const BOOL result = CDocument::OnNewDocument();
    if (!result)
        return result;
    NotifyDocumentOpened(this);
    return result;
}

BOOL CTreeDocument::OnOpenDocument(const CString& path)
{
    const BOOL result = CDocument::OnOpenDocument(path);
    if (!result)
        return result;
    // The root gets its link before the opening is announced, so that receivers climbing the
    // parents from an entry already reach this document.
    if (CTreeEntry* root = GetRootEntry())
        root->AttachDocument(this);
    NotifyDocumentOpened(this);
    return result;
}

void CTreeDocument::OnCloseDocument()
{
    NotifyDocumentClosed(this);
    {
        std::lock_guard<std::mutex> lock(m_ClosingMutex);
        m_Closing = 1;
    }
    CDocument::OnCloseDocument();
}

BOOL CTreeDocument::CanCloseFrame(QWidget* frame)
{
    // Sent before the base class is asked, so that whatever the views do in answer is done when it
    // decides.
    UpdateAllViews(nullptr, HINT_STORE_PENDING, nullptr);
    if (!frame || !CDocument::CanCloseFrame(frame))
        return FALSE;
    return TRUE;
}

// Cancel gives FALSE, Yes gives the result of DoFileSave, and No gives TRUE with the changes
// unsaved. The question names the document by its path, else its title, else a resource text.
BOOL CTreeDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = GetPathName();
    if (name.IsEmpty())
        name = GetTitle();
    if (name.IsEmpty())
        name = LoadResString(19058);
    CString question;
    question.Format(LoadResString(19059), name);
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION, kSaveQuestionHelpId)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

CInterface* CTreeDocument::GetInterface(int id)
{
    return m_Interfaces.Get(id);
}

int CTreeDocument::RemoveInterface(const CString& key, int deleteIt)
{
    return m_Interfaces.Remove(key, deleteIt);
}

int CTreeDocument::RemoveInterfaceObject(CInterface* object)
{
    return m_Interfaces.RemoveObject(object);
}

void CTreeDocument::GetInterfaceNames(CStringArray* names)
{
    if (names)
        m_Interfaces.AddNames(*names);
}

void CTreeDocument::ForEachInterface(const std::function<void(const CString&, CInterface*)>& function)
{
    m_Interfaces.ForEach(function);
}

int CTreeDocument::RemoveObserverAt(int index, int deleteIt)
{
    if (index < 0 || index >= m_Observers.size())
        return 0;
    CDocumentNotify* observer = m_Observers.takeAt(index);
    if (deleteIt)
        delete observer;
    return 1;
}

// Takes out the first match only: an observer added twice needs two calls, and only the last may
// delete it, or the list would keep a freed pointer.
int CTreeDocument::RemoveObserver(CDocumentNotify* observer, int deleteIt)
{
    const qsizetype index = m_Observers.indexOf(observer);
    if (index < 0)
        return 0;
    m_Observers.removeAt(index);
    if (deleteIt && observer)
        delete observer;
    return 1;
}

void CTreeDocument::ForEachObserver(const std::function<void(CDocumentNotify*)>& function)
{
    if (!function)
        return;
    // Walks a copy, so the function may add or remove observers. It must not delete one whose turn
    // is still to come, because the copy still holds it.
    const QList<CDocumentNotify*> observers = m_Observers;
    for (CDocumentNotify* observer : observers)
        function(observer);
}

CObArray* CTreeDocument::GetChildList(const CString& /*listName*/)
{
    return nullptr;
}

void CTreeDocument::RequestRefresh()
{
    // No window of the program acts on the refresh request; only the pending flag is cleared.
    m_RefreshPending = 0;
}

void CTreeDocument::OnBeginChange(CTreeEntry* /*entry*/) {}

int CTreeDocument::OnEntryModified(CTreeEntry* entry)
{
    NotifyEntryModified(entry, nullptr);
    return 1;
}

int CTreeDocument::OnEntryChangeCancelled(CTreeEntry* /*entry*/)
{
    return 1;
}

int CTreeDocument::IsDragDropAllowed()
{
    return 1;
}

// The count comes from the visitor that Accept carries through the tree, so a project document
// must override Accept to have its entries counted.
int CTreeDocument::CountElements()
{
    CspCountElements counter;
    Accept(&counter);
    return counter.GetCount();
}

void CTreeDocument::OnRemoveEntry(CTreeEntry* /*entry*/, CObArray* /*ownerList*/, int /*count*/) {}

void CTreeDocument::OnEntryEvent(CTreeEntry* /*entry*/, LPARAM /*first*/, LPARAM /*second*/) {}

void CTreeDocument::OnCommitChange(CTreeEntry* /*entry*/, int /*kind*/) {}

void CTreeDocument::OnSaveAll(CTreeEntry* /*entry*/) {}

// Only raises the counter: from 7, a number 12 moves it to 12 and the next one handed out is 13,
// while a number 5 changes nothing.
void CTreeDocument::CheckID(int number)
{
    if (m_DataNoteCounter < number)
        m_DataNoteCounter = number;
}

int CTreeDocument::NextDataNoteNumber()
{
    return ++m_DataNoteCounter;
}

void CTreeDocument::SetRootEntry(CTreeEntry* /*entry*/) {}

void CTreeDocument::InsertIntoTree(CTreeCtrlEx* /*treeControl*/) {}

int CTreeDocument::QueryEntry(CTreeEntry* /*entry*/, LPARAM /*first*/, LPARAM /*second*/)
{
    return 1;
}

void CTreeDocument::InformEntry(CTreeEntry* /*entry*/, LPARAM /*first*/, LPARAM /*second*/) {}

void CTreeDocument::AcceptAlongPath(const CString& /*path*/, CSpider* /*visitor*/) {}

void CTreeDocument::Accept(CSpider* /*visitor*/) {}

CTreeEntry* CTreeDocument::GetRootEntry()
{
    return nullptr;
}

CTreeEntry* CTreeDocument::ReplaceRootEntry(CTreeEntry* entry)
{
    SetRootEntry(entry);
    return GetRootEntry();
}

void CTreeDocument::SendAddBehindHint(CTreeEntry* parent, CTreeEntry* predecessor, CTreeEntry* newEntry,
                                      int select, CView* sender)
{
    if (!parent || !newEntry)
        return;
    CTreeAddBehind hint(parent, predecessor, newEntry);
    hint.SetSelect(select);
    UpdateAllViews(sender, HINT_ADD_BEHIND, &hint);
}

void CTreeDocument::SendAddChildHint(CTreeEntry* parent, CTreeEntry* newChild, int select, CView* sender)
{
    if (!parent || !newChild)
        return;
    CTreeAddChild hint(parent, newChild);
    hint.SetSelect(select);
    UpdateAllViews(sender, HINT_ADD_CHILD, &hint);
}

// The entry must stay alive until this returns, since the hint holds only a pointer to it.
void CTreeDocument::UpdateDelete(CTreeEntry* entry, CView* sender)
{
    if (!entry)
        return;
    CTreeDelete hint(entry);
    UpdateAllViews(sender, HINT_DELETE, &hint);
}

void CTreeDocument::SendMarkHint(CTreeEntry* entry, int activate, CView* targetView, CView* sender)
{
    if (!entry)
        return;
    CTreeMark hint(entry);
    hint.SetActivate(activate);
    hint.SetTargetView(targetView);
    UpdateAllViews(sender, HINT_MARK, &hint);
}

void CTreeDocument::SendModifyHint(CTreeEntry* entry, CView* sender)
{
    if (!entry)
        return;
    CTreeModify hint(entry);
    UpdateAllViews(sender, HINT_MODIFY, &hint);
}

void CTreeDocument::SetInterface(const CString& key, CInterface* object)
{
    m_Interfaces.Set(key, object);
}

void CTreeDocument::AddNotify(CDocumentNotify* observer)
{
    m_Observers.append(observer);
}

void CTreeDocument::AttachRootEntry()
{
    if (CTreeEntry* root = GetRootEntry())
        root->AttachDocument(this);
}

// The set of passed documents makes a walk through a cycle end. With masters A to B to A, a walk
// from A ends at B and one from B ends at A.
CTreeDocument* FindRootDocument(CTreeDocument* document)
{
    QSet<CTreeDocument*> passed;
    while (document) {
        passed.insert(document);
        CTreeDocument* master = document->GetMasterDocument();
        if (!master || master == document || passed.contains(master))
            return document;
        document = master;
    }
    return nullptr;
}

int RefreshAllViews(CTreeDocument* document)
{
    if (!document)
        return 1;
    try {
        document->UpdateAllViews(nullptr, HINT_REFRESH, nullptr);
    } catch (const std::exception&) {
        return 0;
    }
    return 1;
}

// Document 2 with number 5 gives 2 * 1048576 + 5 = 2097157. Keys of different documents stay apart
// only while the numbers lie in 0 to 1048575.
int MakeEntryKey(CTreeDocument* document, int number)
{
    if (!document)
        return 0;
    return static_cast<int>((static_cast<unsigned>(document->GetDocumentNumber()) << 20) +
                            static_cast<unsigned>(number));
}

CTreeEntry* FindEntryByDataNoteId(CTreeDocument* document, int number)
{
    if (!document)
        return nullptr;
    const int target = MakeEntryKey(document, number);
    CTreeEntry* root = document->GetRootEntry();
    if (!root)
        return nullptr;
    CTreeEntry* result = nullptr;
    // Both keys use the same document number, so the note number decides. An entry without a data
    // note counts as number 0. Returning false ends the visit at the match.
    COSpider spider([&](CTreeEntry* entry) {
        if (MakeEntryKey(document, entry->GetDataNoteId()) == target) {
            result = entry;
            return false;
        }
        return true;
    });
    root->AcceptChildren(&spider);
    if (result)
        return result;
    // The root is tried last, because the visit covers only what lies below it. It must have a
    // data note, so a search for 0 does not answer a root without one.
    if (IsValidPointer(root) && root->GetDataNote() && root->GetDataNote()->GetNumber() == number)
        return root;
    return nullptr;
}
