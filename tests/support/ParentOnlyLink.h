#pragma once
// Gives an entry a parent without putting it into one of the parent's lists: the state of an entry read
// from XML before its parent adopts it. Tests of lookups that walk up from an entry use it for entries
// that no list owns.

#include "tree/CTreeEntry.h"

inline void LinkParentOnly(CTreeEntry& entry, CTreeEntry* parent)
{
    struct Loader : CTreeEntry
    {
        static void Link(CTreeEntry& entry, CTreeEntry* parent)
        {
            (entry.*&Loader::SetParentWhileLoading)(parent);
        }
    };
    Loader::Link(entry, parent);
}
