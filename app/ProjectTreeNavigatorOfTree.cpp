/*
 * Translates the navigator's untyped item handles into calls on the Qt tree widget. A null handle
 * answers null or false, or does nothing, so steps can be chained past either end.
 */
#include "app/ProjectTreeNavigatorOfTree.h"

#include "app/CProjectTree.h"

#include <QTreeWidgetItem>

namespace {

QTreeWidgetItem* ItemOf(void* item)
{
    // Unchecked: the handle must come from this tree and its item must still exist.
    return static_cast<QTreeWidgetItem*>(item);
}

} // namespace

void* ProjectTreeNavigatorOfTree::FindTreeItem(CTreeEntry* entry)
{
    return m_pTree->FindTreeItem(entry);
}

CTreeEntry* ProjectTreeNavigatorOfTree::EntryOf(void* item)
{
    return item ? m_pTree->GetTreeEntry(ItemOf(item)) : nullptr;
}

bool ProjectTreeNavigatorOfTree::HasChildren(void* item)
{
    QTreeWidgetItem* treeItem = ItemOf(item);
    // An item can show the expand sign before its children have been inserted; it counts as having
    // children too.
    return treeItem && (treeItem->childCount() > 0 ||
                        treeItem->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator);
}

bool ProjectTreeNavigatorOfTree::IsExpanded(void* item)
{
    return item && ItemOf(item)->isExpanded();
}

void ProjectTreeNavigatorOfTree::Expand(void* item)
{
    if (item)
        m_pTree->expandItem(ItemOf(item));
}

void* ProjectTreeNavigatorOfTree::NextVisible(void* item)
{
    // Follows the rows as displayed, so children of a collapsed item are skipped.
    return item ? m_pTree->itemBelow(ItemOf(item)) : nullptr;
}

void* ProjectTreeNavigatorOfTree::PreviousVisible(void* item)
{
    return item ? m_pTree->itemAbove(ItemOf(item)) : nullptr;
}
