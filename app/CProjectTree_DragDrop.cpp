// The project tree as drag source and drop target, and its context menu. Within one tree a drag
// rearranges siblings of one class; between the trees of two projects it moves or copies; anything else
// dropped is offered to the entry under the pointer.

#include "app/CProjectTree.h"

#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeDragState.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeVisitors.h"
#include "ui/MenuResource.h"

#include <QCursor>
#include <QDrag>
#include <QDragLeaveEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// Both bounds are exclusive: in a viewport 300 pixels high, y 14 scrolls up, y 286 scrolls down,
// and 15 to 285 leave the tree still.
constexpr int kAutoScrollMargin = 15;
// Each tick moves the scroll bar by one unit, so a pointer held in the margin scrolls about five
// units a second.
constexpr int kAutoScrollPeriodMs = 200;

CProjectTree::DragRunner& DragRunnerSlot()
{
    static CProjectTree::DragRunner runner;
    return runner;
}

// The QPointer turns null by itself when the view is destroyed, so GetLastDropView cannot hand out
// a dangling view.
QPointer<CProjectTree> g_lastDropView;

// Marks a move between trees as running for the length of a scope. The destructor puts back the
// earlier value instead of 0, so an inner move does not end the mark of an outer one, and each
// return path of DropOnEntry restores it.
class MoveDropRunning
{
public:
    MoveDropRunning() : m_previous(g_bMoveDropRunning) { g_bMoveDropRunning = 1; }
    ~MoveDropRunning() { g_bMoveDropRunning = m_previous; }
    MoveDropRunning(const MoveDropRunning&) = delete;
    MoveDropRunning& operator=(const MoveDropRunning&) = delete;

private:
    int m_previous;
};

// The runtime classes must be identical; an entry of a derived class does not count as the same
// class.
bool SameClass(CTreeEntry* first, CTreeEntry* second)
{
    return first->GetRuntimeClass() == second->GetRuntimeClass();
}

// The target stands beside the source in the same list of the same parent and is of its class.
bool IsSiblingOfSameClass(CTreeEntry* target, CTreeEntry* source)
{
    return target->GetParent() == source->GetParent() && target->GetParentObArray() &&
           target->GetParentObArray() == source->GetParentObArray() && SameClass(target, source);
}

// The target lies in the subtree of the source (the source itself included).
bool LiesInside(CTreeEntry* target, CTreeEntry* source)
{
    CEnthaelt contains(target);
    source->Accept(&contains);
    return contains.GetFound() != 0;
}

// Gives -1 for a null list as well as for an entry that is not in it.
int IndexIn(CObArray* list, CTreeEntry* entry)
{
    for (int index = 0; list && index < list->GetSize(); ++index) {
        if (list->GetAt(index) == entry)
            return index;
    }
    return -1;
}

} // namespace

CProjectTree* GetLastDropView()
{
    return g_lastDropView.data();
}

CProjectTree::DragRunner CProjectTree::SetDragRunner(DragRunner runner)
{
    DragRunner previous = std::move(DragRunnerSlot());
    DragRunnerSlot() = std::move(runner);
    return previous;
}

void CProjectTree::SetDropTargetItem(QTreeWidgetItem* item)
{
    if (m_DropTargetItem == item)
        return;
    // The highlighted item may have been deleted since the last drag move, so it is touched only
    // while it still lives. The empty value set on it brings the default background back.
    if (IsLiveItem(m_DropTargetItem))
        m_DropTargetItem->setData(0, Qt::BackgroundRole, QVariant());
    m_DropTargetItem = item;
    if (m_DropTargetItem)
        m_DropTargetItem->setData(0, Qt::BackgroundRole, palette().brush(QPalette::Highlight));
}

void CProjectTree::startDrag(Qt::DropActions /*supportedActions*/)
{
    BeginEntryDrag(currentItem());
}

// Runs the whole drag: the checks, the source data, the scroll timer and the blocking drag loop.
// The drop handlers run inside that loop, so the globals set here are what they read.
void CProjectTree::BeginEntryDrag(QTreeWidgetItem* item)
{
    if (!GetSelectionHandled() || topLevelItemCount() == 0)
        return;
    CTreeDocument* document = FindTreeDocument(GetEntryOfItem(topLevelItem(0)));
    if (!document || !document->IsDragDropAllowed())
        return;
    CTreeEntry* source = GetEntryOfItem(item);
    if (!source)
        source = GetSelectedEntry();
    if (!source || !source->CanDragDrop())
        return;
    // Values still in the form must reach the entry before FillDataSource copies it, or the
    // dragged data would lack them.
    EndEntryEdit(0);
    auto* data = new QMimeData;
    source->FillDataSource(data);
    g_pDraggedEntry = source;
    g_pDragSourceWnd = this;
    SetAutoScroll(0);
    QTimer scroll;
    // The timer fires inside the drag's own event loop. OnDragOver only sets the direction: 1
    // moves towards the top, -1 towards the bottom, 0 stands still.
    connect(&scroll, &QTimer::timeout, this, [this] {
        if (GetAutoScroll() == 1)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
        else if (GetAutoScroll() == -1)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    });
    scroll.start(kAutoScrollPeriodMs);

    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // This returns only after the drop has been handled. A move to another tree may have deleted
    // the source by then, so the pointer is tested before it is used again.
    const Qt::DropAction result =
        DragRunnerSlot() ? DragRunnerSlot()(drag)
                         : drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
    // A drag that did not move the entry hands out the data-note number its copy took.
    if (result != Qt::MoveAction && IsValidPointer(source)) {
        if (CTreeDocument* sourceDocument = FindTreeDocument(source))
            sourceDocument->NextDataNoteNumber();
    }
    SetAutoScroll(0);
    scroll.stop();
    drag->deleteLater();
    g_pDraggedEntry = nullptr;
    // Cleared only while it still names this view, so that a value set by another view survives.
    if (g_pDragSourceWnd == this)
        g_pDragSourceWnd = nullptr;
}

DROPEFFECT CProjectTree::OnDragOver(const QMimeData* data, DWORD keyState, const QPoint& point)
{
    if (point.y() < kAutoScrollMargin)
        SetAutoScroll(1);
    else if (point.y() > viewport()->height() - kAutoScrollMargin)
        SetAutoScroll(-1);
    else
        SetAutoScroll(0);
    const DROPEFFECT pasteEffect = (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    const bool ownDrag = g_pDragSourceWnd == this && g_pDraggedEntry;
    QTreeWidgetItem* item = itemAt(point);
    if (!item) {
        SetDropTargetItem(nullptr);
        return ownDrag ? DROPEFFECT_NONE : pasteEffect;
    }
    CTreeEntry* target = GetEntryOfItem(item);
    bool allowed = target && data;
    // Inside one tree only siblings of one class are targets. With Ctrl the entry may be dropped
    // on itself, which copies it; without Ctrl the entry itself and its subtree are refused.
    if (allowed && ownDrag) {
        CTreeEntry* source = g_pDraggedEntry;
        allowed = IsSiblingOfSameClass(target, source);
        if (allowed && !(keyState & MK_CONTROL))
            allowed = target != source && !LiesInside(target, source);
    }
    if (allowed && target->AcceptsPaste() && target->CanPaste(data)) {
        SetDropTargetItem(item);
        return pasteEffect;
    }
    SetDropTargetItem(nullptr);
    return DROPEFFECT_NONE;
}

void CProjectTree::OnDragLeave()
{
    SetDropTargetItem(nullptr);
    g_pDragSourceWnd = nullptr;
}

void CProjectTree::dragLeaveEvent(QDragLeaveEvent* event)
{
    OnDragLeave();
    event->accept();
}

BOOL CProjectTree::OnDrop(const QMimeData* data, DROPEFFECT effect, const QPoint& point)
{
    // Recorded before the checks, so a drop that is refused below also counts as the last one.
    g_lastDropView = this;
    SetDropTargetItem(nullptr);
    CTreeEntry* target = GetEntryOfItem(itemAt(point));
    if (!target || !data) {
        g_pDragSourceWnd = nullptr;
        return FALSE;
    }
    const BOOL dropped = DropOnEntry(target, data, effect);
    // Reset only after DropOnEntry, which compares it with this view to recognise a drag within
    // one tree.
    g_pDragSourceWnd = nullptr;
    if (dropped && IsValidPointer(target))
        target->NotifyObservers(target);
    return dropped;
}

// Takes one of three ways: a copy, or data without a dragged entry that stands in a list, is
// pasted; a move among siblings reorders their list; any other move pastes at the target and then
// deletes the source.
BOOL CProjectTree::DropOnEntry(CTreeEntry* target, const QMimeData* data, DROPEFFECT effect)
{
    CTreeEntry* source = g_pDraggedEntry;
    if (g_pDragSourceWnd == this && source && !IsSiblingOfSameClass(target, source))
        return FALSE;
    if (effect != DROPEFFECT_MOVE || !source || !source->GetParentObArray())
        return PasteDroppedData(target, data, effect, GetTreeDocument()) ? TRUE : FALSE;
    // Moving an entry onto itself or into its own subtree counts as done and changes nothing.
    if (target == source || LiesInside(target, source))
        return TRUE;

    CObArray* list = source->GetParentObArray();
    CTreeDocument* root = source->GetRootDocument();
    if (IsSiblingOfSameClass(target, source)) {
        // Both positions are taken before the entry leaves the list. With A B C D, A dropped on C
        // has to = 2; without A the list is B C D, and inserting at 2 gives B C A D. D dropped on
        // B has to = 1 and gives A D B C.
        const int from = IndexIn(list, source);
        const int to = IndexIn(list, target);
        if (from < 0 || to < 0 || from == to || !root)
            return TRUE;
        root->UpdateAllViews(nullptr, HINT_MOVE_BY_DROP, nullptr);
        root->UpdateDelete(source, nullptr);
        root->SetModifiedFlag(TRUE);
        // The raw pointer source stays usable because moving owns the entry until AdoptChild takes
        // it over. The parent is asked for after TakeOut, so this relies on TakeOut leaving the
        // parent pointer in place.
        std::unique_ptr<CTreeEntry> moving = source->TakeOut();
        // Downwards the entry ends behind the target, upwards in front of it.
        source->GetParent()->AdoptChild(std::move(moving), list, {.at = to, .announce = 1});
        g_pDraggedEntry = nullptr;
        source->SendMarkHint(0);
        return TRUE;
    }

    MoveDropRunning running;
    CPrepareMove prepare;
    source->Accept(&prepare);
    if (!root)
        return FALSE;
    root->UpdateAllViews(nullptr, HINT_MOVE_BY_DROP, nullptr);
    // The hint above ran code in the views, so the source's place is looked up again; if it has
    // left its list, nothing is left to move.
    if (IndexIn(list, source) < 0)
        return TRUE;
    // The target pastes first; only a paste that succeeded takes the source out of its project.
    if (!PasteDroppedData(target, data, DROPEFFECT_MOVE, GetTreeDocument()))
        return FALSE;
    // The deletion is announced while the entry still exists and has its parent, because views
    // read both when they react. Only then is it taken out and its ownership passed to
    // DeleteObjectLocked.
    source->OnDeleted();
    root->UpdateDelete(source, nullptr);
    root->SetModifiedFlag(TRUE);
    DeleteObjectLocked(source->TakeOut().release());
    g_pDraggedEntry = nullptr;
    return TRUE;
}

void CProjectTree::OnRightButtonDown(const QPoint& point)
{
    setFocus(Qt::MouseFocusReason);
    QTreeWidgetItem* item = itemAt(point);
    // Going to another item first refreshes the views of the current entry's document; when that
    // fails, the selection stays and no menu opens.
    if (item != currentItem()) {
        CTreeEntry* current = GetSelectedEntry();
        if (CTreeDocument* document = current ? FindTreeDocument(current) : nullptr) {
            if (!RefreshAllViews(document))
                return;
        }
    }
    if (!item)
        return;
    // The item becomes current before the menu opens, since the chosen command is offered to the
    // selected entry first.
    setCurrentItem(item);
    CTreeEntry* entry = GetEntryOfItem(item);
    if (!entry)
        return;
    QMenu* menu = entry->GetContextMenu();
    if (!menu || menu->actions().isEmpty())
        return;
    // The menu resources hold one popup; the folder and binder entries hand out that popup itself.
    QMenu* popup = menu->actions().first()->menu() ? menu->actions().first()->menu() : menu;
    if (popup->actions().isEmpty())
        return;
    // The menu runs its own event loop, in which this view may be destroyed; the guard is tested
    // before any member is used again.
    const QPointer<CProjectTree> self(this);
    QAction* chosen = popup->exec(QCursor::pos());
    if (!self || !chosen)
        return;
    if (const UINT id = ActionCommandId(chosen))
        OnCmdMsg(id);
}
