/*
 * Holds the one pending rescan request; setting a target also starts, once, the watch that drops
 * it when its document is deleted.
 */
#include "capture/RescanTarget.h"

#include "tree/CTreeEntry.h"
#include "tree/TreeNotifications.h"

namespace {

RescanTarget g_target;
bool g_watching = false;

void WatchDeletions()
{
    if (g_watching)
        return;
    g_watching = true;
    RegisterEntryDeletedNotify(
        [](CObject* entry, void*) {
            // Without the null check, a null entry would match a target that has no document.
            if (entry && entry == g_target.document)
                g_target = RescanTarget();
        },
        &g_target);
}

} // namespace

RescanTarget GetRescanTarget()
{
    return g_target;
}

void SetRescanTarget(CTreeEntry* document, const CString& filePath)
{
    WatchDeletions();
    g_target.active = true;
    g_target.document = document;
    g_target.filePath = filePath;
}

void ClearRescanTarget()
{
    g_target = RescanTarget();
}
