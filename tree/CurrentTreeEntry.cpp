#include "tree/CurrentTreeEntry.h"

#include "tree/CTreeEntry.h"
#include "tree/TreeNotifications.h"

namespace {

CTreeEntry* g_currentEntry = nullptr;

// The key under which the current entry listens for deletions.
const int g_deletionRegistrant = 0;

bool IsSelfOrBelow(const CTreeEntry* candidate, CTreeEntry* entry)
{
    for (CTreeEntry* current = entry; current; current = current->GetParent()) {
        if (current == candidate)
            return true;
    }
    return false;
}

} // namespace

CTreeEntry* GetCurrentTreeEntry()
{
    return g_currentEntry;
}

void SetCurrentTreeEntry(CTreeEntry* entry)
{
    if (entry == g_currentEntry)
        return;
    g_currentEntry = entry;
    if (!entry) {
        UnregisterEntryDeletedNotify(&g_deletionRegistrant);
        return;
    }
    // Every deletion is announced while the entry still sits in its parent, so a deleted folder above
    // the current entry is recognised too.
    RegisterEntryDeletedNotify(
        [](CObject* deleted, void*) { ClearCurrentTreeEntryWithin(dynamic_cast<CTreeEntry*>(deleted)); },
        &g_deletionRegistrant);
}

void ClearCurrentTreeEntryWithin(const CTreeEntry* entry)
{
    if (entry && g_currentEntry && IsSelfOrBelow(entry, g_currentEntry))
        SetCurrentTreeEntry(nullptr);
}
