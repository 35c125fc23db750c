/*
 * Reads the schema and stores and loads child lists for entries, leaving lists out of copy
 * archives.
 */
#include "exchange/ExchangeArchive.h"

#include "platform/CArchive.h"
#include "tree/CTreeEntry.h"
#include "tree/ChildLists.h"
#include "tree/ElementArchive.h"

int LoadExchangeSchema(CTreeEntry* entry, CArchive& archive, int newestSchema, int& storeVersion)
{
    return LoadElementSchema(entry, archive, newestSchema, storeVersion);
}

void StoreExchangeList(CTreeEntry* entry, CArchive& archive, CObArray*& list)
{
    entry->SerializeStoreListCreate(archive, list, archive.IsCopyArchive() ? 0 : 1);
}

void LoadExchangeList(CTreeEntry* entry, CArchive& archive, CObArray*& list,
                      const CRuntimeClass* elementClass)
{
    // The existing list stays untouched, matching the store side.
    if (archive.IsCopyArchive())
        return;
    // Must precede the load, which fills the holder anew.
    DeleteListLocked(list);
    entry->SerializeLoadList(archive, list, 1);
    if (!list)
        return;
    // The index moves only past kept elements, since removal shifts the next one down: with a
    // foreign element at 1, the old element 2 is tested at 1 next.
    for (int index = 0; index < list->GetSize();) {
        CObject* element = list->GetAt(index);
        if (element && element->IsKindOf(elementClass)) {
            ++index;
            continue;
        }
        list->RemoveAt(index);
        CTreeEntry::DiscardLoaded(archive, element);
    }
}
