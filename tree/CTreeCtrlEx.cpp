/*
 * Shows entries as tree items level by level and lets them be dragged from tree to tree. An
 * expansion or collapse by the user comes through OnItemExpanding to ExpandChildItems, which has
 * the entry insert its children in place of the placeholder or deletes the level again; a flag
 * keeps the control's own changes from running that path a second time. A drag runs from
 * OnBeginDrag, which publishes the entry and this control in global variables, to OnDrop, which
 * pastes a copy or hands over to DropMove. The globals are cleared when the drag ends.
 */
#include "tree/CTreeCtrlEx.h"

#include "platform/MessageBox.h"
#include "text/ResourceText.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeVisitors.h"
#include "ui/CWin11VisualManager.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <vector>

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr UINT kMoveFailed = 31693;
// The height in pixels of the strips at the top and bottom edge in which a drag asks for
// scrolling.
constexpr int kAutoScrollMargin = 15;

// Qt keeps override cursors on a stack, so each set needs its restore. The destructor gives it on
// every way out, and the scopes may nest, as they do in OnItemExpanding and ExpandChildItems.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Marks a running move for the length of DropMove, whichever return ends it. The end writes 0 and
// not the earlier value, so two of these scopes must not nest.
class MoveDropScope
{
public:
    MoveDropScope() { g_bMoveDropRunning = 1; }
    ~MoveDropScope() { g_bMoveDropRunning = 0; }
    MoveDropScope(const MoveDropScope&) = delete;
    MoveDropScope& operator=(const MoveDropScope&) = delete;
};

// Translates Qt's modifiers and buttons into the MK_ bits that the drag methods take. Ctrl with
// the left button gives MK_CONTROL | MK_LBUTTON.
DWORD KeyStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    DWORD state = 0;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    return state;
}

// Compares addresses without reading through the element; -1 stands for a missing list as well as
// for an element that is not in it.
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

} // namespace

CTreeCtrlEx::CTreeCtrlEx(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    ApplyExplorerTheme(this);
    // Both signals arrive after Qt has changed the item's state, so the level is filled or emptied
    // below an item that is already open or closed.
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnItemExpanding(item, TVE_EXPAND); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnItemExpanding(item, TVE_COLLAPSE); });
}

CTreeCtrlEx::~CTreeCtrlEx()
{
    // The global would otherwise point to a destroyed control. Another control's drag stays
    // untouched.
    if (g_pDragSourceWnd == this)
        g_pDragSourceWnd = nullptr;
}

QTreeWidgetItem* CTreeCtrlEx::InsertItem(const CString& text, QTreeWidgetItem* parent, UINT_PTR data)
{
    QTreeWidgetItem* item = NewItem(text, data);
    Attach(item, parent);
    return item;
}

// Until AddItem or Attach puts it into a tree, the item belongs to the caller.
QTreeWidgetItem* CTreeCtrlEx::NewItem(const CString& text, UINT_PTR data) const
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return item;
}

void CTreeCtrlEx::AddItem(QTreeWidgetItem* item, QTreeWidgetItem* parent)
{
    // Looks at the innermost batch alone. An item for the parent of an outer batch goes through
    // Attach, which first lets that batch's waiting items in, so the order of adding is kept.
    if (parent && m_Batch && m_Batch->m_Parent == parent)
        m_Batch->m_Items.append(item);
    else
        Attach(item, parent);
}

void CTreeCtrlEx::Attach(QTreeWidgetItem* item, QTreeWidgetItem* parent)
{
    // Walks the batches from the inside out and empties those that wait for this parent, else the
    // new item would come before items that were added earlier.
    for (ChildBatch* batch = m_Batch; batch; batch = batch->m_Outer) {
        if (batch->m_Parent == parent)
            batch->Flush();
    }
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
}

// Batches form a chain through m_Outer with the newest in m_Batch. They must therefore end in the
// reverse order of their making, as local variables do.
CTreeCtrlEx::ChildBatch::ChildBatch(CTreeCtrlEx* tree, QTreeWidgetItem* parent)
    : m_Tree(tree), m_Parent(parent), m_Outer(tree ? tree->m_Batch : nullptr)
{
    if (m_Tree)
        m_Tree->m_Batch = this;
}

CTreeCtrlEx::ChildBatch::~ChildBatch()
{
    // Before the batch leaves the chain, the waiting items go to the parent, which must still
    // exist then.
    Flush();
    if (m_Tree)
        m_Tree->m_Batch = m_Outer;
}

void CTreeCtrlEx::ChildBatch::Flush()
{
    if (m_Items.isEmpty())
        return;
    // Emptying the list first means that a later Flush, such as the one in the destructor, does
    // not insert the same items again.
    const QList<QTreeWidgetItem*> items = std::exchange(m_Items, {});
    if (m_Parent)
        m_Parent->addChildren(items);
    else
        for (QTreeWidgetItem* item : items)
            m_Tree->addTopLevelItem(item);
}

// A null item gives 0, the same value as a placeholder, so callers that need the difference have
// to check the item first.
UINT_PTR CTreeCtrlEx::GetItemData(const QTreeWidgetItem* item) const
{
    return item ? static_cast<UINT_PTR>(item->data(0, kDataRole).toULongLong()) : 0;
}

void CTreeCtrlEx::SetItemData(QTreeWidgetItem* item, UINT_PTR data)
{
    if (item)
        item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
}

// Walks the whole tree and compares addresses. That makes it usable for a handle whose item may be
// deleted already, at a cost that grows with the number of items.
bool CTreeCtrlEx::IsItemOfTree(const QTreeWidgetItem* item) const
{
    if (!item)
        return false;
    for (QTreeWidgetItemIterator it(const_cast<CTreeCtrlEx*>(this)); *it; ++it) {
        if (*it == item)
            return true;
    }
    return false;
}

// Null for three cases: no item, an item that is not in this tree, and an item with data 0 such as
// a placeholder.
CTreeEntry* CTreeCtrlEx::GetTreeEntry(QTreeWidgetItem* item) const
{
    if (!IsItemOfTree(item))
        return nullptr;
    return reinterpret_cast<CTreeEntry*>(GetItemData(item));
}

void CTreeCtrlEx::DeleteAllChildren(QTreeWidgetItem* item)
{
    if (!item)
        return;
    while (item->childCount() > 0) {
        QTreeWidgetItem* child = item->child(0);
        // Goes down before deleting, although Qt would free the subtree with the child: the drop
        // highlight may sit on a deeper item, and its pointer has to be cleared before that item
        // goes.
        DeleteAllChildren(child);
        if (m_DropHilite == child)
            m_DropHilite = nullptr;
        // Taking the child out first shifts the next one to index 0, which is why the loop keeps
        // asking for index 0.
        delete item->takeChild(0);
    }
}

void CTreeCtrlEx::DeleteDummy(QTreeWidgetItem* item)
{
    if (!item || item->childCount() == 0)
        return;
    // The first child alone decides. A real child carries an entry pointer and stays.
    if (GetItemData(item->child(0)) == 0)
        DeleteFirstChild(item);
}

void CTreeCtrlEx::DeleteFirstChild(QTreeWidgetItem* item)
{
    if (!item || item->childCount() == 0)
        return;
    DeleteAllChildren(item->child(0));
    if (m_DropHilite == item->child(0))
        m_DropHilite = nullptr;
    delete item->takeChild(0);
}

void CTreeCtrlEx::AddDummy(QTreeWidgetItem* item)
{
    // An item with children already has its expand button, and a placeholder among real children
    // would be taken for an unfilled level.
    if (!item || item->childCount() > 0)
        return;
    auto* dummy = new QTreeWidgetItem;
    dummy->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
    item->insertChild(0, dummy);
    // Closed, so that the next opening is a change of state and sends itemExpanded, which fills
    // the level.
    item->setExpanded(false);
}

// Fills or empties the level below the item and then scrolls to it; the open or closed state of
// the item itself is left to the caller. The result tells whether there was an item, not whether
// children were inserted.
BOOL CTreeCtrlEx::ExpandChildItems(UINT action, QTreeWidgetItem* item, CTreeEntry* entry)
{
    if (!item)
        return FALSE;
    // The earlier value is put back at the end, so a nested call does not lift the guard of the
    // outer one.
    const bool wasHandling = m_InExpandHandling;
    m_InExpandHandling = true;
    {
        WaitCursor wait;
        if (action == TVE_EXPAND) {
            QTreeWidgetItem* first = item->child(0);
            // Data 0 at the first child means that the level was not filled yet. A filled level is
            // left alone, so expanding twice does not insert the children twice.
            if (first && GetItemData(first) == 0) {
                DeleteDummy(item);
                DeleteAllChildren(item);
                if (entry)
                    entry->InsertChildrenIntoTree(this, item, 0);
            }
        } else if (action == TVE_COLLAPSE) {
            DeleteAllChildren(item);
            // The level is thrown away, and the placeholder returns just when the entry still has
            // something to show; otherwise the expand button goes too.
            if (entry && entry->HasShownChildren(0))
                AddDummy(item);
        }
    }
    // Still under the guard, since opening the ancestors sends itemExpanded for each one that was
    // closed.
    const BOOL visible = EnsureVisible(item);
    m_InExpandHandling = wasHandling;
    return visible;
}

BOOL CTreeCtrlEx::EnsureVisible(QTreeWidgetItem* item)
{
    if (!item)
        return FALSE;
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent()) {
        if (!parent->isExpanded())
            parent->setExpanded(true);
    }
    scrollToItem(item);
    return TRUE;
}

void CTreeCtrlEx::OnItemExpanding(QTreeWidgetItem* item, UINT action)
{
    // The control's own changes while it fills or empties a level are no user expansions.
    if (m_InExpandHandling || !item)
        return;
    WaitCursor wait;
    ExpandChildItems(action, item, GetTreeEntry(item));
}

// Brings the item of an entry into view even when its level was not filled yet. With an item
// present, one call is enough; without one, the parent is brought in first by recursion, then
// opened and filled. The recursion ends at an entry that has an item or no parent.
void CTreeCtrlEx::ExpandParent(CTreeEntry* entry)
{
    if (!entry)
        return;
    if (QTreeWidgetItem* item = FindEntryItem(entry)) {
        ExpandChildItems(TVE_EXPAND, item, entry);
        return;
    }
    CTreeEntry* parent = entry->GetParent();
    if (!parent)
        return;
    ExpandParent(parent);
    QTreeWidgetItem* parentItem = FindEntryItem(parent);
    if (!parentItem)
        return;
    // Opening a closed item fills it through the signal. The call below then finds no placeholder
    // and just scrolls; it does the filling when the item was open before and no signal came.
    parentItem->setExpanded(true);
    ExpandChildItems(TVE_EXPAND, parentItem, parent);
}

// Finds inserted items only, so null can also mean that the entry's level is not filled. A level
// is searched to its end before any level below it, the latest one first: for A with child A1 and
// B with child B1 the order is A, B, B1, A1.
QTreeWidgetItem* CTreeCtrlEx::FindEntryItem(CTreeEntry* entry) const
{
    if (!entry)
        return nullptr;
    std::vector<QTreeWidgetItem*> deferred;
    QTreeWidgetItem* item = topLevelItem(0);
    const UINT_PTR wanted = reinterpret_cast<UINT_PTR>(entry);
    while (item) {
        if (GetItemData(item) == wanted)
            return item;
        if (item->childCount() > 0)
            deferred.push_back(item->child(0));
        QTreeWidgetItem* parent = item->parent();
        const int index = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
        item = parent ? parent->child(index + 1) : topLevelItem(index + 1);
        if (!item && !deferred.empty()) {
            item = deferred.back();
            deferred.pop_back();
        }
    }
    return nullptr;
}

// The start itself is compared too. From there the search follows GetNextItem or GetPrevItem up to
// the end of the tree, not just of the start's subtree.
QTreeWidgetItem* CTreeCtrlEx::FindItemData(UINT_PTR data, int forward, QTreeWidgetItem* start) const
{
    QTreeWidgetItem* item = start;
    if (!item) {
        item = topLevelItem(0);
        if (!item)
            return nullptr;
        if (!forward) {
            while (item->childCount() > 0)
                item = item->child(item->childCount() - 1);
        }
    }
    while (item) {
        if (GetItemData(item) == data)
            return item;
        item = forward ? GetNextItem(item) : GetPrevItem(item);
    }
    return nullptr;
}

// Follows the last child downwards until an item has none. A null start stands for the first
// top-level item.
QTreeWidgetItem* CTreeCtrlEx::GetLastItem(QTreeWidgetItem* start) const
{
    QTreeWidgetItem* item = start ? start : topLevelItem(0);
    if (!item)
        return nullptr;
    while (item->childCount() > 0)
        item = item->child(item->childCount() - 1);
    return item;
}

// Steps in the order in which a fully opened tree shows its rows: first child, else next sibling,
// else the next sibling of the nearest ancestor that has one. Closed levels are entered as well.
QTreeWidgetItem* CTreeCtrlEx::GetNextItem(QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    if (item->childCount() > 0)
        return item->child(0);
    for (QTreeWidgetItem* current = item; current; current = current->parent()) {
        QTreeWidgetItem* parent = current->parent();
        QTreeWidgetItem* next = parent ? parent->child(parent->indexOfChild(current) + 1)
                                       : topLevelItem(indexOfTopLevelItem(current) + 1);
        if (next)
            return next;
    }
    return nullptr;
}

// The reverse of GetNextItem: the last item below the previous sibling, or the parent when there
// is no previous sibling.
QTreeWidgetItem* CTreeCtrlEx::GetPrevItem(QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : indexOfTopLevelItem(item);
    if (index > 0)
        return GetLastItem(parent ? parent->child(index - 1) : topLevelItem(index - 1));
    return parent;
}

bool CTreeCtrlEx::IsItemVisible(QTreeWidgetItem* item) const
{
    if (!item)
        return false;
    // Qt gives an empty rectangle for an item below a closed ancestor. A row that is partly inside
    // the viewport counts as visible.
    const QRect row = visualItemRect(item);
    if (!row.isValid() || row.isEmpty())
        return false;
    return row.intersects(viewport()->rect());
}

void CTreeCtrlEx::SetDropHilite(QTreeWidgetItem* item)
{
    if (m_DropHilite == item)
        return;
    // The old item may have been deleted since, so its colour is reset only after it was found in
    // the tree.
    if (m_DropHilite && IsItemOfTree(m_DropHilite))
        m_DropHilite->setData(0, Qt::BackgroundRole, QVariant());
    m_DropHilite = item;
    if (m_DropHilite)
        m_DropHilite->setData(0, Qt::BackgroundRole, palette().brush(QPalette::Highlight));
}

void CTreeCtrlEx::startDrag(Qt::DropActions /*supportedActions*/)
{
    OnBeginDrag();
}

void CTreeCtrlEx::OnBeginDrag()
{
    QTreeWidgetItem* item = currentItem();
    CTreeEntry* entry = GetTreeEntry(item);
    if (!entry)
        return;
    g_pDraggedEntry = entry;
    if (!entry->CanDragDrop()) {
        g_pDraggedEntry = nullptr;
        return;
    }
    EndProjectTreeEntryEdit(0);
    auto* dataSource = new QMimeData;
    entry->FillDataSource(dataSource);
    g_pDragSourceWnd = this;
    m_AutoScroll = 0;
    auto* drag = new QDrag(this);
    drag->setMimeData(dataSource);
    // Blocks until the drop or cancel. A drop on a tree of this program runs inside this call, so
    // the globals set above are valid there, and a completed DropMove has already set
    // g_pDraggedEntry to null when it returns.
    const Qt::DropAction result =
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    // A drag that did not move the entry hands out the number its copy took.
    if (result != Qt::MoveAction && g_pDraggedEntry) {
        if (CTreeDocument* document = FindTreeDocument(g_pDraggedEntry))
            document->NextDataNoteNumber();
    }
    m_AutoScroll = 0;
    g_pDraggedEntry = nullptr;
    if (g_pDragSourceWnd == this)
        g_pDragSourceWnd = nullptr;
}

DROPEFFECT CTreeCtrlEx::OnDragEnter(const QMimeData* /*data*/, DWORD /*keyState*/, const QPoint& /*point*/)
{
    return DROPEFFECT_MOVE;
}

BOOL CTreeCtrlEx::ClearDropHilite()
{
    SetDropHilite(nullptr);
    g_pDragSourceWnd = nullptr;
    return TRUE;
}

// With a height of 200, y = 5 asks for scrolling up, y = 195 for scrolling down (the strip begins
// above 185) and y = 50 for none. The direction is set before the entry is asked, so scrolling is
// also requested over a row that refuses the data.
DROPEFFECT CTreeCtrlEx::OnDragOver(const QMimeData* data, DWORD keyState, const QPoint& point)
{
    if (!data)
        return DROPEFFECT_NONE;
    if (point.y() < kAutoScrollMargin)
        m_AutoScroll = 1;
    else if (point.y() > height() - kAutoScrollMargin)
        m_AutoScroll = -1;
    else
        m_AutoScroll = 0;
    // Where there is no row, the key alone decides between copy and move; OnDrop then refuses such
    // a point.
    if (QTreeWidgetItem* item = itemAt(point)) {
        CTreeEntry* entry = GetTreeEntry(item);
        if (!entry || !entry->AcceptsPaste() || !entry->CanPaste(data))
            return DROPEFFECT_NONE;
        SetDropHilite(item);
    }
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CTreeCtrlEx::OnDrop(const QMimeData* data, DROPEFFECT effect, const QPoint& point)
{
    if (!data)
        return FALSE;
    SetDropHilite(nullptr);
    CTreeEntry* entry = GetTreeEntry(itemAt(point));
    if (!entry) {
        g_pDragSourceWnd = nullptr;
        return FALSE;
    }
    CTreeDocument* document = FindTreeDocument(entry);
    if (!document)
        return FALSE;
    // Only a drag that began in this program can remove its source; any other drop pastes a copy.
    if (effect == DROPEFFECT_MOVE && IsOwnEntryDrag())
        return DropMove(data, effect, entry, document);
    if (effect == DROPEFFECT_MOVE)
        effect = DROPEFFECT_COPY;
    const int pasted = PasteDroppedData(entry, data, effect, document);
    entry->NotifyObservers(entry);
    g_pDragSourceWnd = nullptr;
    return pasted ? TRUE : FALSE;
}

// Pastes the dragged data at the target and then removes the source entry. TRUE means that the
// drop is dealt with, which includes the cases in which nothing had to be moved.
BOOL CTreeCtrlEx::DropMove(const QMimeData* data, DROPEFFECT effect, CTreeEntry* target,
                           CTreeDocument* document)
{
    if (!data || !target || !document)
        return FALSE;
    MoveDropScope running;
    CTreeEntry* dragged = g_pDraggedEntry;
    if (!dragged || !dragged->GetParentObArray()) {
        g_pDragSourceWnd = nullptr;
        return TRUE;
    }
    CEnthaelt contains(target);
    dragged->Accept(&contains);
    // A target found within the dragged entry ends the move here, before anything is pasted or
    // taken out.
    if (contains.GetFound())
        return TRUE;
    CPrepareMove prepare;
    dragged->Accept(&prepare);
    CTreeDocument* rootDocument = dragged->GetRootDocument();
    if (!rootDocument)
        return FALSE;
    rootDocument->UpdateAllViews(nullptr, HINT_MOVE_BY_DROP, nullptr);
    // Read again, since the visitor and the views ran in between. An entry that is no longer in
    // its list is not moved.
    CObArray* list = dragged->GetParentObArray();
    if (IndexIn(list, dragged) < 0)
        return TRUE;
    // The copy must stand at the target before the source goes: a refused paste keeps the entry.
    if (!PasteDroppedData(target, data, effect, document)) {
        g_pDragSourceWnd = nullptr;
        AfxMessageBox(LoadResString(kMoveFailed), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    target->NotifyObservers(target);
    dragged->OnDeleted();
    // The views are told while the entry is still in its list and its address is valid.
    rootDocument->UpdateDelete(dragged, nullptr);
    rootDocument->SetModifiedFlag(TRUE);
    // A move between two documents changes both: one lost the entry, the other got it.
    if (document != rootDocument)
        document->SetModifiedFlag(TRUE);
    // Ownership passes to this variable, which keeps the entry alive for OnRemoved. After the
    // reset the pointer in dragged must not be used, and the global is cleared for OnBeginDrag.
    std::unique_ptr<CTreeEntry> taken = dragged->TakeOut();
    dragged->OnRemoved();
    taken.reset();
    g_pDraggedEntry = nullptr;
    g_pDragSourceWnd = nullptr;
    return TRUE;
}

void CTreeCtrlEx::dragEnterEvent(QDragEnterEvent* event)
{
    OnDragEnter(event->mimeData(), KeyStateOf(event->modifiers(), event->buttons()),
                event->position().toPoint());
    // Accepted without asking the entries, because Qt sends move events only after an accepted
    // enter. Whether a row takes the data is decided in dragMoveEvent.
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CTreeCtrlEx::dragMoveEvent(QDragMoveEvent* event)
{
    const DROPEFFECT effect = OnDragOver(event->mimeData(), KeyStateOf(event->modifiers(), event->buttons()),
                                         event->position().toPoint());
    if (effect == DROPEFFECT_NONE) {
        event->ignore();
        return;
    }
    event->setDropAction(effect == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void CTreeCtrlEx::dragLeaveEvent(QDragLeaveEvent* event)
{
    ClearDropHilite();
    event->accept();
}

void CTreeCtrlEx::dropEvent(QDropEvent* event)
{
    DROPEFFECT effect = (event->modifiers() & Qt::ControlModifier) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    // A drag from another program never removes its source through us.
    if (!event->source())
        effect = DROPEFFECT_COPY;
    const BOOL dropped = OnDrop(event->mimeData(), effect, event->position().toPoint());
    if (!dropped) {
        event->ignore();
        return;
    }
    event->setDropAction(effect == DROPEFFECT_MOVE ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}
