#include "folders/CompareEntriesByName.h"

#include "tree/CTreeEntry.h"

int CompareEntriesByName(CTreeEntry* first, CTreeEntry* second)
{
    return first->GetBezeichnung().q().compare(second->GetBezeichnung().q(), Qt::CaseSensitive);
}
