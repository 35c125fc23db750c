// Data notes, changes, listeners and the hints an entry sends about itself.

#include "tree/CTreeEntry.h"

#include "tree/CDataNote.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntryNotify.h"
#include "tree/CTreeMark.h"
#include "tree/CTreeModify.h"
#include "tree/CTree_modified.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeNotifications.h"

#include <memory>

// An entry without a document gets no note, since the number comes from the document. An existing
// note keeps its number, and the document is only asked to check it; otherwise a new note takes
// the next free number.
void CTreeEntry::CheckDataNote()
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return;
    if (m_DataNote) {
        document->CheckID(m_DataNote->GetNumber());
        return;
    }
    auto* note = new CDataNote;
    note->SetObjectType("DataNote");
    note->SetNumber(document->NextDataNoteNumber());
    m_DataNote = note;
}

void CTreeEntry::CheckDataNotes()
{
    CheckDataNote();
}

int CTreeEntry::BeginChange()
{
    CTreeDocument* document = GetDocument();
    if (!document)
        return 0;
    document->OnBeginChange(this);
    return 1;
}

// Works in a fixed order: the document hears of the change first, then the listeners through
// NotifyObservers, then the views, and last the document is flagged as modified. Without a
// document nobody is told.
void CTreeEntry::CommitChange(int kind)
{
    // Kind 0 stands for no change. It leaves before the clone is made, so such a commit costs
    // nothing.
    if (kind == 0)
        return;
    // The snapshot goes also when the change or a view that hears of it throws.
    const std::unique_ptr<CTreeEntry, void (*)(CTreeEntry*)> snapshot(
        CloneForCopy(), [](CTreeEntry* copy) { DeleteObjectLocked(copy); });
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return;
    document->OnCommitChange(this, kind);
    NotifyObservers(snapshot.get());
    CTreeModify hint(this);
    document->UpdateAllViews(nullptr, HINT_MODIFY, &hint);
    document->SetModifiedFlag(TRUE);
}

int CTreeEntry::CancelChange()
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return 1;
    return document->OnEntryChangeCancelled(this);
}

// The note is checked first, so that the entry has a number by the time the document hears of it.
// The request then climbs from the parent, not from this entry. The document's answer is returned;
// without a document the answer is 1 and no request is sent.
int CTreeEntry::SetModified()
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return 1;
    CheckDataNote();
    const int answer = document->OnEntryModified(this);
    CTree_modified request;
    SendToParent(&request);
    return answer;
}

int CTreeEntry::QueryDocument(LPARAM first, LPARAM second)
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return 0;
    return document->QueryEntry(this, first, second);
}

void CTreeEntry::InformDocument(LPARAM first, LPARAM second)
{
    if (CTreeDocument* document = FindTreeDocument(this))
        document->InformEntry(this, first, second);
}

// A first value of 0 is dropped here, while InformDocument passes it on.
void CTreeEntry::NotifyDocument(LPARAM first, LPARAM second)
{
    if (first == 0)
        return;
    if (CTreeDocument* document = FindTreeDocument(this))
        document->OnEntryEvent(this, first, second);
}

// The switch lives in the document, so it acts on all entries of that document and not just on
// this one. A caller that sets it should read IsModifyNotifySuppressed first, as OnDeleted does,
// so that it doesn't end a suppression that is already running.
void CTreeEntry::SuppressModifyNotify(int suppress)
{
    if (CTreeDocument* document = FindTreeDocument(this))
        document->SetModifyNotifySuppressed(suppress);
}

// An entry without a document counts as suppressed. OnDeleted relies on this to skip its request
// up the parent chain for a detached entry.
int CTreeEntry::IsModifyNotifySuppressed()
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return 1;
    return document->IsModifyNotifySuppressed();
}

void CTreeEntry::SendMarkHint(int activate)
{
    CTreeDocument* document = GetRootDocument();
    if (!document)
        return;
    CTreeMark hint(this);
    hint.SetActivate(activate);
    document->UpdateAllViews(nullptr, HINT_MARK, &hint);
}

void CTreeEntry::SendModifyHint(CView* sender)
{
    if (!m_Document)
        return;
    CTreeModify hint(this);
    m_Document->UpdateAllViews(sender, HINT_MODIFY, &hint);
}

// The origin view travels inside the hint and the sender stays null. CTreeFormView::OnUpdate
// compares the origin with itself and ignores the hint, so the form the change came from doesn't
// reload over its own input.
void CTreeEntry::SendModifyHintFromView(CTreeFormView* formView)
{
    CTreeModify hint(this);
    hint.SetOriginView(formView);
    CTreeDocument* document = GetRootDocument();
    if (!document)
        return;
    document->UpdateAllViews(nullptr, HINT_MODIFY, &hint);
}

// Nothing goes out while m_NotifyEnabled is 0. With a document, NotifyEntryModified runs twice:
// once before the listeners are called and once after the refresh was requested. Callbacks receive
// the entry in its present state and a null second argument.
void CTreeEntry::NotifyObservers(CTreeEntry* /*oldCopy*/)
{
    if (!m_NotifyEnabled)
        return;
    NotifyEntryModified(this, nullptr);
    // The loop walks a copy, because a callback may add or remove listeners, which would otherwise
    // change the list under the loop. A missing m_Listeners gives an empty list, and the steps
    // after the loop still run.
    const QList<CTreeEntryNotify*> listeners = m_Listeners ? m_Listeners->change : QList<CTreeEntryNotify*>();
    for (CTreeEntryNotify* listener : listeners) {
        if (!listener)
            continue;
        if (auto callback = listener->GetCallback())
            callback(this, nullptr);
    }
    if (CTreeDocument* document = FindTreeDocument(this)) {
        document->RequestRefresh();
        NotifyEntryModified(this, nullptr);
    }
}

void CTreeEntry::OnSelect()
{
    NotifyCurrentEntry(this, nullptr);
}

namespace {

// With deleteIt 0 the listener is only taken off the list and stays with its owner. A null list or
// an index outside it gives 0: in a list of three, index 2 is the last that works and 3 is
// refused.
int RemoveListenerAt(QList<CTreeEntryNotify*>* listeners, int index, int deleteIt)
{
    if (!listeners || index < 0 || index >= listeners->size())
        return 0;
    CTreeEntryNotify* listener = listeners->takeAt(index);
    if (deleteIt)
        delete listener;
    return 1;
}

// Searches by pointer and takes out the first match only. An unknown listener is never deleted,
// even with deleteIt set, because the method returns before that.
int RemoveListener(QList<CTreeEntryNotify*>* listeners, CTreeEntryNotify* listener, int deleteIt)
{
    const qsizetype index = listeners ? listeners->indexOf(listener) : -1;
    if (index < 0)
        return 0;
    listeners->removeAt(index);
    if (deleteIt && listener)
        delete listener;
    return 1;
}

} // namespace

int CTreeEntry::RemoveDeletionListenerAt(int index, int deleteIt)
{
    return RemoveListenerAt(m_Listeners ? &m_Listeners->deletion : nullptr, index, deleteIt);
}

int CTreeEntry::RemoveDeletionListener(CTreeEntryNotify* listener, int deleteIt)
{
    return RemoveListener(m_Listeners ? &m_Listeners->deletion : nullptr, listener, deleteIt);
}

// Works on a copy, so the function may change the real list. Null items are handed on too, unlike
// in NotifyDeletion, so the function must expect them.
void CTreeEntry::ForEachDeletionListener(const std::function<void(CTreeEntryNotify*)>& function)
{
    if (!function)
        return;
    if (!m_Listeners)
        return;
    const QList<CTreeEntryNotify*> listeners = m_Listeners->deletion;
    for (CTreeEntryNotify* listener : listeners)
        function(listener);
}

int CTreeEntry::RemoveObserverAt(int index, int deleteIt)
{
    return RemoveListenerAt(m_Listeners ? &m_Listeners->change : nullptr, index, deleteIt);
}

int CTreeEntry::RemoveObserver(CTreeEntryNotify* listener, int deleteIt)
{
    return RemoveListener(m_Listeners ? &m_Listeners->change : nullptr, listener, deleteIt);
}

void CTreeEntry::ForEachObserver(const std::function<void(CTreeEntryNotify*)>& function)
{
    if (!function)
        return;
    if (!m_Listeners)
        return;
    const QList<CTreeEntryNotify*> listeners = m_Listeners->change;
    for (CTreeEntryNotify* listener : listeners)
        function(listener);
}

// Tells the deletion listeners of this entry about its whole subtree. Calls made while
// notification is off leave no trace, so the deletion can still be announced later.
void CTreeEntry::NotifyDeletion()
{
    if (!m_NotifyEnabled || m_DeletionAnnounced)
        return;
    // Set before any callback runs, so a callback that leads back here, or a second OnDeleted,
    // doesn't announce the deletion again. It is set even when nobody listens.
    m_DeletionAnnounced = 1;
    if (!m_Listeners || m_Listeners->deletion.isEmpty())
        return;
    // The descendants are gathered before the first callback, so the tree isn't being walked while
    // listeners react to it.
    QList<CTreeEntry*> descendants;
    ForEachDescendant(this, [&](CTreeEntry* descendant) {
        descendants.append(descendant);
        return true;
    });
    const QList<CTreeEntryNotify*> listeners = m_Listeners->deletion;
    auto tell = [&](CTreeEntry* entry) {
        for (CTreeEntryNotify* listener : listeners) {
            if (!listener)
                continue;
            if (auto callback = listener->GetCallback())
                callback(entry, nullptr);
        }
    };
    // Goes backwards through the gathered list and ends with the entry itself: gathered as A, B,
    // C, the listeners hear C, B, A and then this entry.
    for (qsizetype index = descendants.size() - 1; index >= 0; --index)
        tell(descendants[index]);
    tell(this);
}
