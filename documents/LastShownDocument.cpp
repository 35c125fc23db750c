/*
 * Remembers one tree entry without owning it; the first call that sets it also registers the
 * deletion callback, once per process, which clears the pointer when that entry is deleted.
 */
#include "documents/LastShownDocument.h"

#include "tree/CTreeEntry.h"
#include "tree/TreeNotifications.h"

namespace {

CTreeEntry* g_lastShown = nullptr;
bool g_watching = false;

void WatchDeletions()
{
    if (g_watching)
        return;
    g_watching = true;
    RegisterEntryDeletedNotify(
        [](CObject* entry, void*) {
            if (entry && entry == g_lastShown)
                g_lastShown = nullptr;
        },
        &g_lastShown);
}

} // namespace

CTreeEntry* GetLastShownDocument()
{
    return g_lastShown;
}

void SetLastShownDocument(CTreeEntry* document)
{
    WatchDeletions();
    g_lastShown = document;
}
