#pragma once
// The child lists of entries as the entry classes keep them: object arrays that own their entries and
// may hold pointers that fail the pointer check until the next save drops them.

class CObArray;
class CObject;
class CTreeEntry;

// The element as a tree entry; null for null, for the all-ones pointer and for other objects.
CTreeEntry* ValidEntry(CObject* object);
// Takes every element that fails the pointer check out of the list, in index order.
void RemoveInvalidEntries(CObArray& list);
