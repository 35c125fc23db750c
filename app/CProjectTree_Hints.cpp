// How the project tree reacts to the tree-change hints of its document.

#include "app/CProjectTree.h"

#include "app/CVELK_Dokument.h"
#include "platform/CUserException.h"
#include "tree/CMySplitterWnd.h"
#include "tree/CTreeAddBehind.h"
#include "tree/CTreeAddChild.h"
#include "tree/CTreeDelete.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeFormView.h"
#include "tree/CTreeMark.h"
#include "tree/CTreeModify.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CApplicationImageList.h"

namespace {

// Further hints that OnUpdate handles beside the HINT_ constants. The values must differ from
// those, as two equal case labels in its switch would not compile.
enum : LPARAM
{
    kHintExpandSelected = 9,
    kHintRefreshPending = 10,
    kHintImageListChanged = 13,
    kHintSuspend = 15,
    kHintResume = 16,
    kHintRedrawSelected = 17,
};

} // namespace

// Hands each hint to its handler and ignores unknown numbers. The handlers cast the hint object
// dynamically, so a null object or one of another type has no effect.
void CProjectTree::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    switch (hint) {
    case HINT_MODIFY:
        OnHintModify(hintObject);
        break;
    case HINT_ADD_BEHIND:
        OnHintAddBehind(hintObject);
        break;
    case HINT_ADD_CHILD:
        OnHintAddChild(hintObject);
        break;
    case HINT_DELETE:
        OnHintDelete(hintObject);
        break;
    case HINT_MARK:
        OnHintMark(hintObject);
        break;
    case HINT_ROOT_REPLACED:
        OnHintRootReplaced();
        break;
    case HINT_STORE_PENDING:
        OnHintStorePending();
        break;
    case kHintExpandSelected:
        if (!m_Busy && currentItem())
            currentItem()->setExpanded(true);
        break;
    // Only a flag is set here; the walk over the items is left to the timer step.
    case kHintRefreshPending:
    case HINT_MOVE_BY_DROP:
        m_RefreshPending = 1;
        break;
    case HINT_COLLAPSE:
        OnHintReloadChildren();
        break;
    case kHintImageListChanged:
        ApplyImageList();
        viewport()->update();
        break;
    // OnUpdate returns nothing, so the exception is the way to tell the sender of the hint that
    // the entry cannot be left.
    case HINT_REFRESH:
        if (!CanLeaveEntry())
            throw CUserException("Der Eintrag kann jetzt nicht verlassen werden.");
        break;
    // Handlers that test m_Busy drop their hints while it is set; nothing is queued or caught up
    // on resume. It is a flag and not a count, so one resume ends any number of suspends.
    case kHintSuspend:
        m_Busy = 1;
        break;
    case kHintResume:
        m_Busy = 0;
        break;
    case kHintRedrawSelected:
        if (!m_Busy) {
            if (QTreeWidgetItem* item = currentItem()) {
                // Toggling twice leaves the item as it was, expanded or collapsed, but makes the
                // control lay it out anew. The flag marks both changes as the view's own and not
                // the user's.
                m_InOwnExpansion = true;
                item->setExpanded(!item->isExpanded());
                item->setExpanded(!item->isExpanded());
                m_InOwnExpansion = false;
            }
        }
        break;
    default:
        break;
    }
    (void)sender;
}

void CProjectTree::OnHintModify(CObject* hintObject)
{
    auto* modify = dynamic_cast<CTreeModify*>(hintObject);
    if (m_Busy || !modify)
        return;
    CTreeEntry* entry = modify->GetEntry();
    // An entry whose level is not loaded has no item and needs no update; it gets its current text
    // when the level is filled.
    if (QTreeWidgetItem* item = FindTreeItem(entry))
        UpdateItem(item, entry);
}

void CProjectTree::OnHintAddBehind(CObject* hintObject)
{
    auto* add = dynamic_cast<CTreeAddBehind*>(hintObject);
    if (m_Busy || !add || !IsValidPointer(add->GetNewEntry()) || !add->GetNewEntry()->IsShownInTree())
        return;
    CTreeEntry* newEntry = add->GetNewEntry();
    CTreeEntry* predecessor = add->GetPredecessor();
    // The running fill lists the new entry itself, so an item added here would show it twice.
    if (IsFillingChildItems(FindTreeItem(add->GetParent())))
        return;
    EndEntryEdit(0);
    // Loading the levels above may already create the new entry's item, which is why it is looked
    // up again below and inserted only when missing.
    RevealEntry(newEntry);
    QTreeWidgetItem* parentItem = FindTreeItem(add->GetParent());
    if (!parentItem)
        return;
    QTreeWidgetItem* newItem = FindTreeItem(newEntry);
    if (!newItem) {
        // Without an item for the predecessor, the null passed on puts the new item last under its
        // parent.
        QTreeWidgetItem* predecessorItem = FindTreeItem(predecessor);
        if (predecessorItem)
            DeletePlaceholders(predecessorItem);
        // Inserting items can move the caret; while the counter is raised, such changes are not
        // taken for a selection by the user.
        CounterRaise suppress(m_SelectionSuppression);
        newItem = InsertEntryItem(newEntry, parentItem, predecessorItem,
                                  predecessorItem ? BuildItemText(newEntry) : newEntry->GetBezeichnung());
        // The predecessor lost its placeholder above, and with it the expand button; a collapsed
        // predecessor with children to show gets it back.
        if (predecessorItem && !predecessorItem->isExpanded() && IsValidPointer(predecessor) &&
            predecessor->HasShownChildren(1))
            InsertExpandPlaceholder(predecessor, this, predecessorItem);
        if (newEntry->HasShownChildren(1))
            InsertExpandPlaceholder(newEntry, this, newItem);
    }
    // The suppression ended with the block above, so making the item current here counts as a real
    // selection and the form can follow it.
    if (add->GetSelect()) {
        m_InOwnExpansion = true;
        newItem->setExpanded(false);
        m_InOwnExpansion = false;
        setCurrentItem(newItem);
        ActivateFormPane();
    }
    m_RefreshPending = 0;
}

// Works like OnHintAddBehind, but puts the new item in front of the parent's other children, at
// index 0.
void CProjectTree::OnHintAddChild(CObject* hintObject)
{
    auto* add = dynamic_cast<CTreeAddChild*>(hintObject);
    if (m_Busy || !add || !IsValidPointer(add->GetNewChild()) || !add->GetNewChild()->IsShownInTree())
        return;
    CTreeEntry* child = add->GetNewChild();
    if (IsFillingChildItems(FindTreeItem(add->GetParent())))
        return;
    EndEntryEdit(0);
    RevealEntry(child);
    QTreeWidgetItem* parentItem = FindTreeItem(add->GetParent());
    if (!parentItem)
        return;
    QTreeWidgetItem* childItem = FindTreeItem(child);
    if (!childItem) {
        // The parent now gets a real child, beside which a placeholder would remain as an extra
        // row.
        DeletePlaceholders(parentItem);
        CounterRaise suppress(m_SelectionSuppression);
        auto* item = new QTreeWidgetItem;
        // The item data ties the item to its entry; FindTreeItem and GetEntryOfItem depend on it.
        SetItemData(item, reinterpret_cast<UINT_PTR>(child));
        parentItem->insertChild(0, item);
        UpdateItem(item, child);
        if (child->HasShownChildren(1))
            InsertExpandPlaceholder(child, this, item);
        childItem = item;
    }
    if (add->GetSelect()) {
        m_InOwnExpansion = true;
        childItem->setExpanded(false);
        m_InOwnExpansion = false;
        setCurrentItem(childItem);
        ActivateFormPane();
    }
    m_RefreshPending = 0;
}

// The hint must arrive while the entry still exists, since its parent is read after the item is
// gone.
void CProjectTree::OnHintDelete(CObject* hintObject)
{
    auto* deleted = dynamic_cast<CTreeDelete*>(hintObject);
    if (m_Busy || !deleted)
        return;
    CTreeEntry* entry = deleted->GetEntry();
    // Asked before the item goes: the control moves its caret to a neighbour when it deletes it.
    const bool wasActive = entry && entry == GetShownEntry();
    // The list holds plain pointers, so the mark goes even when the entry has no item; otherwise a
    // dead pointer would stay in it.
    m_ReferenceMarked.removeAll(entry);
    if (QTreeWidgetItem* item = FindTreeItem(entry)) {
        CounterRaise suppress(m_SelectionSuppression);
        DeleteAllChildren(item);
        delete item;
    }
    if (wasActive) {
        // The parent is marked first, and the shown entry is then read anew, so that the selection
        // mark does not rest on the deleted entry.
        if (CTreeEntry* parent = entry->GetParent())
            parent->SendMarkHint(1);
        MarkSelection(GetShownEntry(), 1);
    }
    // The caret may have moved while selection handling was suppressed, and the remembered item
    // may be the one just deleted.
    m_CurrentItem = currentItem();
}

void CProjectTree::OnHintMark(CObject* hintObject)
{
    auto* mark = dynamic_cast<CTreeMark*>(hintObject);
    if (m_Busy || !mark)
        return;
    // The current entry's document is refreshed before the selection moves; a failure leaves the
    // selection where it is.
    CTreeEntry* current = GetEntryOfItem(m_CurrentItem);
    if (current && FindTreeDocument(current) && !RefreshAllViews(FindTreeDocument(current)))
        return;
    CView* target = mark->GetTargetView();
    CView* formPane = GetFormView();
    // A hint without a target view is meant for every tree; one with a target counts only for this
    // tree or the form pane beside it.
    if (!target || target == this || (formPane && target == formPane)) {
        EndEntryEdit(0);
        m_ExpansionHandlingOn = 0;
        CTreeEntry* entry = mark->GetEntry();
        RevealEntry(entry);
        if (QTreeWidgetItem* item = FindTreeItem(entry)) {
            setCurrentItem(item);
            SetCurrentTreeEntry(entry);
            if (mark->GetActivate())
                ActivateFormPane();
            if (mark->GetExpand()) {
                // While the document suppresses its change notices the children are not loaded,
                // but the item is still expanded.
                CTreeDocument* document = GetTreeDocument();
                if (!(document && document->IsModifyNotifySuppressed()))
                    LoadChildren(item, entry);
                // Loading the children can remake items, so the pointer is tested before it is
                // used again.
                if (IsLiveItem(item)) {
                    m_InOwnExpansion = true;
                    item->setExpanded(true);
                    m_InOwnExpansion = false;
                }
            }
        }
        m_ExpansionHandlingOn = 1;
    }
    m_RefreshPending = 0;
}

void CProjectTree::OnHintRootReplaced()
{
    if (m_Busy || !ProjectCreatedOrOpened())
        return;
    // The marks point to entries of the old root and must go before the tree is built from the new
    // one.
    ClearReferenceMarks();
    m_RefreshPending = 1;
    {
        // Clearing removes items one after another; without the suppression the caret could pass
        // over entries that are on their way out.
        CounterRaise suppress(m_SelectionSuppression);
        clear();
    }
    if (CTreeDocument* document = GetTreeDocument()) {
        CounterRaise suppress(m_SelectionSuppression);
        document->InsertRootIntoTree(this);
        ApplyImageList();
    }
}

void CProjectTree::OnHintStorePending()
{
    if (m_Busy)
        return;
    // The entry is fetched before its edit ends, so the item updated below belongs to the entry
    // whose values were just taken over.
    CTreeEntry* entry = GetShownEntry();
    EndEntryEdit(0);
    if (QTreeWidgetItem* item = FindTreeItem(entry))
        UpdateItem(item, entry, "->");
}

void CProjectTree::OnHintReloadChildren()
{
    CTreeEntry* entry = GetShownEntry();
    QTreeWidgetItem* item = FindTreeItem(entry);
    if (!item || !IsValidPointer(entry))
        return;
    // A refill looks at the disk as a fill does.
    UpdateEntryFromDisk(entry);
    // Looking at the disk can remove entries and items, so both pointers are tested again before
    // the refill.
    if (!IsLiveItem(item) || !IsValidPointer(entry))
        return;
    CounterRaise suppress(m_SelectionSuppression);
    if (!HasPlaceholderChild(item))
        DeleteAllChildren(item);
    if (item->childCount() > 0) {
        auto* placeholder = new QTreeWidgetItem;
        SetItemData(placeholder, 0);
        item->insertChild(0, placeholder);
        m_InOwnExpansion = true;
        item->setExpanded(false);
        m_InOwnExpansion = false;
    }
    InsertChildItems(item, entry);
}
