/*
 * Deletes a tree item later from the job list, or directly when the queue refuses the job or the
 * wait runs out. AddToJobList and AddAndWait queue a copy that shares its State with the original;
 * through it Run reports that it is done, and a waiter that has given up stops a late run.
 */
#include "panes/CDeleteItem.h"

#include "files/MessagePump.h"
#include "tree/CJobList.h"

#include <QElapsedTimer>
#include <QTreeWidget>

namespace {

// Compares addresses only and does not read through item, so the pointer may belong to an item
// already deleted.
bool HoldsBelow(const QTreeWidgetItem* parent, const QTreeWidgetItem* item)
{
    for (int index = 0; index < parent->childCount(); ++index) {
        const QTreeWidgetItem* child = parent->child(index);
        if (child == item || HoldsBelow(child, item))
            return true;
    }
    return false;
}

} // namespace

bool TreeHoldsItem(const QTreeWidget* tree, const QTreeWidgetItem* item)
{
    if (!tree || !item)
        return false;
    return HoldsBelow(tree->invisibleRootItem(), item);
}

CDeleteItem::CDeleteItem(QTreeWidgetItem* item, QTreeWidget* tree)
    : m_Item(item), m_Tree(tree), m_State(std::make_shared<State>())
{
}

void CDeleteItem::DeleteItemNow()
{
    if (TreeHoldsItem(m_Tree, m_Item))
        delete m_Item;
    // Set even when the item was already gone, otherwise a waiter would sit out its whole time
    // limit.
    m_State->done = 1;
}

void CDeleteItem::Run()
{
    if (m_State->abandoned)
        return;
    DeleteItemNow();
}

bool CDeleteItem::AddToJobList()
{
    auto* queued = new CDeleteItem(*this);
    queued->SetDeleteWhenDone(1);
    if (GetJobList().AddOrReschedule(queued))
        return true;
    delete queued;
    return false;
}

void CDeleteItem::AddAndWait(int timeoutMs)
{
    m_State->done = 0;
    auto* queued = new CDeleteItem(*this);
    queued->SetDeleteWhenDone(1);
    // Appended, not merged: a merged copy would be deleted without running.
    if (!GetJobList().Append(queued)) {
        delete queued;
        DeleteItemNow();
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (m_State->done == 0 && waited.elapsed() < timeoutMs)
        WaitPumpingMessages(10);
    if (m_State->done != 0)
        return;
    // Set before the deletion, so that a copy run later returns at once and leaves the item alone.
    m_State->abandoned = true;
    DeleteItemNow();
}
