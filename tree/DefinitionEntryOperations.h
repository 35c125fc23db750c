#pragma once
// The operations that every form-layout entry and every text import and export definition shares: the
// delete after a question (the context-menu command "&Löschen"), the removal without a question, and
// the item of an entry in the project tree.

class CTreeCtrlEx;
class CTreeEntry;
class QTreeWidgetItem;

// Asks "Eintrag wirklich löschen?" and, on Yes, takes the entry out of its list and frees it. An entry
// whose CanDelete refuses gets "Eintrag kann nicht gelöscht werden" and stays.
void RemoveDefinitionEntry(CTreeEntry* entry);
// Takes the entry out of its list and frees it without a question; false, with the entry left where it
// is, when it is not in a list or has no document.
bool DeleteDefinitionEntrySelf(CTreeEntry* entry);
// One item after the parent item's last child with the entry's display text and image; with the
// children flag its shown children follow at once, otherwise shown children give the item an expand
// button only.
void InsertDefinitionEntryIntoTree(CTreeEntry* entry, CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem,
                                   int withChildren);
