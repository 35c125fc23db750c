#pragma once
// The entries that an entry's walk offers a visitor to directly, in the walk's order: what a walk in
// slices takes up one entry at a time.

#include <vector>

class CTreeEntry;

std::vector<CTreeEntry*> ChildrenInWalkOrder(CTreeEntry* entry);
