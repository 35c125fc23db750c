#pragma once
// The project tree's item of an entry: its picture (the image number kept in the item and the icon of the
// application's image list) and a new item showing the entry's caption with the entry as its data.

class CTreeCtrlEx;
class CTreeEntry;
class QTreeWidgetItem;

void SetEntryItemPicture(QTreeWidgetItem* item, int image);
// The item below `parentItem` (top level when null) with the entry's caption, data and picture.
QTreeWidgetItem* InsertCaptionedEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem);
