#pragma once
// The order of entries by display name used when a folder sorts its children.

class CTreeEntry;

// The ordinal comparison of the two entries' display names by their UTF-16 code units: every capital
// before every small letter, umlauts after all plain letters. -1, 0 or +1.
int CompareEntriesByName(CTreeEntry* first, CTreeEntry* second);
