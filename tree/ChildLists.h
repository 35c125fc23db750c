#pragma once
// What an entry with child lists does with each list: hand it visitors, documents and data-note
// checks, show it in the project tree, find a child's shown predecessor and free it. A program
// exception raised by one child ends the walk over the rest of that list without a message, as a
// failed walk leaves nothing half-changed.

#include <vector>

class CObArray;
class CObject;
class CSpider;
class CTreeCtrlEx;
class CTreeEntry;
class QTreeWidgetItem;
struct CRuntimeClass;

// Each tree entry of the list, or only those of onlyClass when it is given, accepts the visitor, in
// list order.
void AcceptEach(CObArray* list, CSpider* visitor, const CRuntimeClass* onlyClass = nullptr);
// Every tree entry of the list gets the document.
void AttachEach(CObArray* list, CObject* document);
// Every tree entry of the list checks its data notes and those below it.
void CheckDataNotesEach(CObArray* list);
// Every entry of the list that is shown in the tree is inserted below the item.
void InsertShownIntoTree(CObArray* list, CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag);
// The last shown entry before the child in the lists taken as one sequence; the last shown entry of
// all when the child is in none of them; null when there is none.
CTreeEntry* PreviousShownChild(const std::vector<CObArray*>& lists, CTreeEntry* child);
// Frees every entry under the deletion lock (an error is shown and the next entry follows), then the
// list itself; the holder becomes null before the first entry goes.
void DeleteListLocked(CObArray*& holder);
