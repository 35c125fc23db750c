/*
 * Compares two entries by display name and reduces Qt's result to its sign.
 */
#include "folders/CompareEntriesByName.h"

#include "tree/CTreeEntry.h"

int CompareEntriesByName(CTreeEntry* first, CTreeEntry* second)
{
    const int order = first->GetBezeichnung().q().compare(second->GetBezeichnung().q(), Qt::CaseSensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
