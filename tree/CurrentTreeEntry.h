#pragma once
// The process-wide current tree entry: the entry marked in the active project tree. The pointer does
// not own the entry; when that entry or one above it is deleted, the pointer is cleared, so nobody is
// left holding a deleted entry. User-interface thread only.

class CTreeEntry;

// The current entry, or null.
CTreeEntry* GetCurrentTreeEntry();
// Makes the entry current; null clears it.
void SetCurrentTreeEntry(CTreeEntry* entry);
// Clears the current entry when it is the entry or lies below it.
void ClearCurrentTreeEntryWithin(const CTreeEntry* entry);
