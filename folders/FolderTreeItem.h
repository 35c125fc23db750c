#pragma once
// The item of a folder, binder or binder item in the project tree: the entry's caption and icon, the
// entry as item data, and its children inserted at once, when the item is already open, or announced
// by an expand placeholder.

class CTreeCtrlEx;
class CTreeEntry;
class QTreeWidgetItem;

// Null without a tree control.
QTreeWidgetItem* InsertFolderEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl,
                                       QTreeWidgetItem* parentItem, int expand);
