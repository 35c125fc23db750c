#pragma once
// The item of an entry in the project tree: the entry's caption and icon, the entry as item data, and a
// placeholder child when the entry has shown children, so that the tree offers to expand it.

class CTreeCtrlEx;
class CTreeEntry;
class QTreeWidgetItem;

// Runs the entry's PrepareForDisplay first; null without a tree control.
QTreeWidgetItem* InsertEntryItem(CTreeEntry* entry, CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem,
                                 int flag);
