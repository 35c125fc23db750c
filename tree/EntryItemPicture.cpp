#include "tree/EntryItemPicture.h"

#include "platform/WinTypes.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeEntry.h"
#include "tree/CUpdateVisitior.h"
#include "ui/CApplicationImageList.h"

#include <QTreeWidgetItem>

void SetEntryItemPicture(QTreeWidgetItem* item, int image)
{
    item->setData(0, kTreeItemImageRole, image);
    if (CApplicationImageList* images = GetApplicationImageList())
        item->setIcon(0, images->GetIcon(image));
}

QTreeWidgetItem* InsertCaptionedEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem)
{
    QTreeWidgetItem* item =
        treeControl->InsertItem(entry->GetBezeichnung(), parentItem, reinterpret_cast<UINT_PTR>(entry));
    SetEntryItemPicture(item, entry->GetImageIndex());
    return item;
}
