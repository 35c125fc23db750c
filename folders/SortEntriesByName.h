#pragma once
// A folder's child list put in the order of CompareEntriesByName, with each entry's display name made
// once instead of twice per comparison. The result is the one the Shell sort of SortObArray gives with
// that comparison, entries of equal names included.

class CObArray;

void SortEntriesByName(CObArray* list);
