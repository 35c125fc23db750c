#pragma once
// The copy of an element into a container of a form layout: a new entry of the element's class is set
// up first in the list, filled with a full copy of the element (its own children included), and
// inserted and announced when the copy is done.

#include "tree/CTreeEntry.h"
#include "tree/DefinitionEntryCreators.h"

class CObArray;
class CTreeEntry;

template <class X> CTreeEntry* AddFullCopy(CTreeEntry* parent, CObArray** listHolder, CTreeEntry* source)
{
    std::unique_ptr<NewChildGuard> scope = X::BeginNewEntry(parent, listHolder, 0);
    CTreeEntry* created = scope->GetNewEntry();
    created->CopyDataFrom(source, 1);
    scope->Finish();
    return created;
}

// For a text, line, bitmap, group or page settings (the first kind that matches, in that order); null
// for any other entry.
CTreeEntry* AddElementCopy(CTreeEntry* parent, CObArray** elementList, CTreeEntry* source);
