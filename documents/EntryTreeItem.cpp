#include "documents/EntryTreeItem.h"

#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeEntry.h"
#include "tree/CUpdateVisitior.h"
#include "ui/CApplicationImageList.h"

QTreeWidgetItem* InsertEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem,
                                 int flag)
{
    if (!entry || !treeControl)
        return nullptr;
    entry->PrepareForDisplay(treeControl, parentItem, flag);
    QTreeWidgetItem* item =
        treeControl->InsertItem(entry->GetBezeichnung(), parentItem, reinterpret_cast<UINT_PTR>(entry));
    const int image = entry->GetImageIndex();
    item->setData(0, kTreeItemImageRole, image);
    if (CApplicationImageList* images = GetApplicationImageList())
        item->setIcon(0, images->GetIcon(image));
    if (entry->HasShownChildren(1))
        treeControl->AddDummy(item);
    return item;
}
