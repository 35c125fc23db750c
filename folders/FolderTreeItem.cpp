/*
 * Makes the item of one entry, then decides from expand, the item's open state and its child count
 * whether the entry fills in its children now or later.
 */
#include "folders/FolderTreeItem.h"

#include "platform/WinTypes.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeEntry.h"
#include "tree/EntryItemPicture.h"

#include <QTreeWidgetItem>

QTreeWidgetItem* InsertFolderEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl,
                                       QTreeWidgetItem* parentItem, int expand)
{
    if (!entry || !treeControl)
        return nullptr;
    QTreeWidgetItem* item = InsertCaptionedEntryItem(entry, treeControl, parentItem);
    if (expand) {
        entry->InsertChildrenIntoTree(treeControl, item, expand);
        item->setExpanded(true);
    } else if (entry->HasShownChildren(1)) {
        if (item->isExpanded()) {
            entry->InsertChildrenIntoTree(treeControl, item, expand);
            item->setExpanded(true);
        } else if (item->childCount() == 0) {
            // The dummy goes only under an item that has no children, so it never stands beside
            // real ones.
            treeControl->AddDummy(item);
            item->setExpanded(false);
        }
    }
    return item;
}
