#include "folders/FolderTreeItem.h"

#include "platform/WinTypes.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeEntry.h"
#include "tree/CUpdateVisitior.h"
#include "ui/CApplicationImageList.h"

#include <QTreeWidgetItem>

QTreeWidgetItem* InsertFolderEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl,
                                       QTreeWidgetItem* parentItem, int expand)
{
    if (!entry || !treeControl)
        return nullptr;
    QTreeWidgetItem* item =
        treeControl->InsertItem(entry->GetBezeichnung(), parentItem, reinterpret_cast<UINT_PTR>(entry));
    const int image = entry->GetImageIndex();
    item->setData(0, kTreeItemImageRole, image);
    if (CApplicationImageList* images = GetApplicationImageList())
        item->setIcon(0, images->GetIcon(image));
    if (expand) {
        entry->InsertChildrenIntoTree(treeControl, item, expand);
        item->setExpanded(true);
    } else if (entry->HasShownChildren(1)) {
        if (item->isExpanded()) {
            entry->InsertChildrenIntoTree(treeControl, item, expand);
            item->setExpanded(true);
        } else if (item->childCount() == 0) {
            treeControl->AddDummy(item);
            item->setExpanded(false);
        }
    }
    return item;
}
