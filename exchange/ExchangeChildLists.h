#pragma once
// What the export entries with child lists do with each list: hand it visitors, documents and data-note
// checks, show it in the project tree and free it. A program exception raised by one child ends the
// walk over the rest of that list without a message, as a failed walk leaves nothing half-changed.

// CheckDataNotesEach is the form layouts' own.
#include "formlayouts/FormLayoutLists.h"

#include <vector>

class CObArray;
class CObject;
class CSpider;
class CTreeCtrlEx;
class CTreeEntry;
class QTreeWidgetItem;
struct CRuntimeClass;

// Each entry of the list, or only those of onlyClass when it is given, accepts the visitor.
void AcceptEach(CObArray* list, CSpider* visitor, const CRuntimeClass* onlyClass = nullptr);
void AttachEach(CObArray* list, CObject* document);
void InsertShownIntoTree(CObArray* list, CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag);
// The last shown entry before the child, the lists taken one after the other; for a child in none of
// them the last shown entry of all.
CTreeEntry* LastShownBefore(const std::vector<CObArray*>& lists, CTreeEntry* child);
// Frees each entry under the deletion lock (an exception while one is freed is shown with its message,
// and the next is freed), then the list; the holder is left null.
void DeleteListLocked(CObArray*& list);
