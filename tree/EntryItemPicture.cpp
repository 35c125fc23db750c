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

QTreeWidgetItem* InsertCaptionedEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl,
                                          QTreeWidgetItem* parentItem)
{
    // Whole before the tree sees it: the tree hears of one new row, not of every field set.
    QTreeWidgetItem* item = treeControl->NewItem(entry->GetBezeichnung(), reinterpret_cast<UINT_PTR>(entry));
    SetEntryItemPicture(item, entry->GetImageIndex());
    treeControl->AddItem(item, parentItem);
    return item;
}
