// Putting entries into child lists, taking them out and deleting them, with the hints that tell the
// views of it.

#include "tree/CTreeEntry.h"

#include "files/CThread.h"
#include "platform/MessageBox.h"
#include "text/ResourceText.h"
#include "tree/CTreeDocument.h"
#include "tree/CTree_modified.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHost.h"

#include <vector>

namespace {

constexpr UINT kBackgroundWorkRunning = 19640;
// How long a deletion waits for running workers before it is refused.
constexpr int kBusyWaitSeconds = 2;

// Compares pointers, not contents. A null list gives -1 like a missing element, so callers need no
// check of their own for an entry that is in no list.
int IndexIn(const CObArray* list, const CObject* element)
{
    if (!list)
        return -1;
    for (int index = 0; index < list->GetSize(); ++index) {
        if (list->GetAt(index) == element)
            return index;
    }
    return -1;
}

// An entry counts as its own ancestor here. A null entry gives false.
bool IsSelfOrAncestorOf(CTreeEntry* candidate, CTreeEntry* entry)
{
    for (CTreeEntry* current = entry; current; current = current->GetParent()) {
        if (current == candidate)
            return true;
    }
    return false;
}

} // namespace

// The list takes over ownership. If the child or the list is null the result is null, and a child
// passed in is destroyed with the argument. Parent and list are set before the document is
// attached, and the child is in the list before it is announced.
CTreeEntry* CTreeEntry::AdoptChild(std::unique_ptr<CTreeEntry> child, CObArray* list, const ChildPlace& place)
{
    if (!child || !list)
        return nullptr;
    CTreeEntry* adopted = child.release();
    adopted->m_Parent = this;
    adopted->m_ParentObArray = list;
    if (place.link == ChildLink::Attach) {
        adopted->AttachDocument(FindTreeDocument(this));
    } else if (place.link == ChildLink::Loaded) {
        // A loaded child takes the parent's document pointer directly, without AttachDocument, and
        // its root document is cleared. Any other link value leaves both as they are.
        adopted->m_Document = m_Document;
        adopted->m_RootDocument = nullptr;
    }
    if (place.at)
        list->InsertAt(*place.at, adopted);
    else
        list->Add(adopted);
    // Must follow the insertion, because AnnounceInsertion asks the parent which shown child
    // stands before this one.
    if (place.announce)
        adopted->AnnounceInsertion(this);
    // Only Attach calls OnInserted from here. Callers that use another link do it themselves where
    // they need it, as LoadChildArrayFromXml does.
    if (place.link == ChildLink::Attach)
        adopted->OnInserted();
    return adopted;
}

// Creates the array on first use and leaves it in the holder. The child is checked before that, so
// a null child doesn't leave an empty array behind.
CTreeEntry* CTreeEntry::AdoptChild(std::unique_ptr<CTreeEntry> child, CObArray** holder,
                                   const ChildPlace& place)
{
    if (!child || !holder)
        return nullptr;
    if (!*holder)
        *holder = new CObArray;
    return AdoptChild(std::move(child), *holder, place);
}

// Hands ownership to the caller, and a dropped result deletes the entry. Null means that the entry
// was in no list and nothing changed. No deletion is announced to listeners, and m_Parent and
// m_ParentObArray keep their old values until AdoptChild sets new ones.
std::unique_ptr<CTreeEntry> CTreeEntry::TakeOut(int announce)
{
    const int index = IndexIn(m_ParentObArray, this);
    if (index < 0)
        return nullptr;
    m_ParentObArray->RemoveAt(index);
    if (announce) {
        if (CTreeDocument* document = GetRootDocument())
            document->UpdateDelete(this, nullptr);
    }
    return std::unique_ptr<CTreeEntry>(this);
}

void FreeChildren(CObArray* list)
{
    if (list)
        FreeChildren(*list);
}

// The list is emptied before the first child is deleted, so a destructor that looks into it finds
// no sibling that is already gone. The array object itself stays.
void FreeChildren(CObArray& list)
{
    const std::vector<CObject*> children(list.begin(), list.end());
    list.RemoveAll();
    list.FreeExtra();
    for (CObject* child : children) {
        if (IsValidPointer(child))
            delete child;
    }
}

void CTreeEntry::AnnounceInsertion(CTreeEntry* parent)
{
    if (!parent)
        return;
    CTreeEntry* predecessor = parent->GetPreviousShownChild(this);
    CTreeDocument* document = GetRootDocument();
    if (!document)
        return;
    if (predecessor)
        document->SendAddBehindHint(parent, predecessor, this, 0, nullptr);
    else
        document->SendAddChildHint(parent, this, 0, nullptr);
}

// Takes the entry out of its list and tells the views, but doesn't free the object;
// RemoveAndDelete does that.
void CTreeEntry::Delete()
{
    if (IndexIn(m_ParentObArray, this) < 0)
        return;
    CTreeDocument* document = GetRootDocument();
    OnDeleted();
    // Searched again, because OnDeleted calls listeners that may have changed the list, and the
    // first index could be stale.
    const int index = IndexIn(m_ParentObArray, this);
    if (index >= 0)
        m_ParentObArray->RemoveAt(index);
    if (document)
        document->UpdateDelete(this, nullptr);
}

// After a result of 1 the object no longer exists and the caller must not touch it. A result of 0
// means that it was in no list and is untouched.
int CTreeEntry::RemoveAndDelete()
{
    CObArray* list = m_ParentObArray;
    if (IndexIn(list, this) < 0)
        return 0;
    CTreeDocument* document = FindTreeDocument(this);
    // The document is told while the entry is still in the list, so the size passed on still
    // includes it.
    if (document)
        document->OnRemoveEntry(this, list, list->GetSize());
    CTreeDocument* rootDocument = GetRootDocument();
    // The views drop the item while the entry still exists.
    if (rootDocument)
        rootDocument->UpdateDelete(this, nullptr);
    OnDeleted();
    if (document)
        document->SetModifiedFlag(TRUE);
    // An entry in a nested document marks the root document too; the comparison avoids flagging
    // the same one twice.
    if (rootDocument && rootDocument != document)
        rootDocument->SetModifiedFlag(TRUE);
    const int index = IndexIn(list, this);
    if (index >= 0)
        list->RemoveAt(index);
    OnRemoved();
    delete this;
    return 1;
}

int CTreeEntry::Position()
{
    return IndexIn(m_ParentObArray, this);
}

void CTreeEntry::OnDeleted()
{
    NotifyDeletion();
    AnnounceDeleted();
    // An entry goes wherever a tree lives, with or without a project window: without a host nothing is
    // shown, and there is nothing to clear.
    if (TreeHost* host = FindTreeHost()) {
        // The shown entry may lie anywhere below the deleted one, so the whole chain of its
        // parents is checked.
        if (CTreeEntry* shown = host->ShownEntry(); shown && IsSelfOrAncestorOf(this, shown))
            host->ClearCurrentEntry();
    }
    if (IsModifyNotifySuppressed())
        return;
    // Suppression is on while the request climbs, so whoever handles it can see that through
    // IsModifyNotifySuppressed. Resetting to 0 is right because the check above has just found it
    // off. The climb starts at this entry, unlike in SetModified.
    SuppressModifyNotify(1);
    CTree_modified request;
    AcceptToTop(&request);
    SuppressModifyNotify(0);
}

// Can block for up to two seconds, and shows a message if workers are still running after that.
int CTreeEntry::CanDelete()
{
    WaitWhileBusy(kBusyWaitSeconds);
    if (!IsBusy())
        return 1;
    AfxMessageBox(LoadResString(kBackgroundWorkRunning), MB_OK | MB_ICONEXCLAMATION);
    return 0;
}
