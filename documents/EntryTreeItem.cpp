/*
 * Builds an entry's tree item in a fixed order: the entry prepares itself first, then the item is
 * inserted, and the placeholder is added last because it needs the finished item.
 */
#include "documents/EntryTreeItem.h"

#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeEntry.h"
#include "tree/EntryItemPicture.h"

QTreeWidgetItem* InsertEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem,
                                 int flag)
{
    if (!entry || !treeControl)
        return nullptr;
    entry->PrepareForDisplay(treeControl, parentItem, flag);
    QTreeWidgetItem* item = InsertCaptionedEntryItem(entry, treeControl, parentItem);
    if (entry->HasShownChildren(1))
        treeControl->AddDummy(item);
    return item;
}
