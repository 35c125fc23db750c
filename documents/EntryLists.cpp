/*
 * Guards entry lists against pointers that fail the check.
 */
#include "documents/EntryLists.h"

#include "platform/CObArray.h"
#include "tree/CTreeEntry.h"

CTreeEntry* ValidEntry(CObject* object)
{
    return IsValidPointer(object) ? dynamic_cast<CTreeEntry*>(object) : nullptr;
}

void RemoveInvalidEntries(CObArray& list)
{
    for (int index = 0; index < list.GetSize();) {
        // The index stays put after a removal, because the next element has moved into its place.
        if (IsValidPointer(list.GetAt(index)))
            ++index;
        else
            list.RemoveAt(index);
    }
}
