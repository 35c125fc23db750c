/*
 * Passes the tree's calls on to the installed host, which is fetched anew for each call and tested
 * for null, so that callers get null or no effect without one.
 */
#include "tree/TreeHost.h"

#include "platform/HostSlot.h"
#include "tree/TreeDragState.h"

VELK_IMPLEMENT_HOST(TreeHost)

TreeHost* FindTreeHost()
{
    // Reads the slot directly, since work that may run without a host must not halt in
    // GetTreeHost.
    return theTreeHostSlot.Find();
}

CTreeEntry* GetShownEntry()
{
    TreeHost* host = GetTreeHost();
    return host ? host->ShownEntry() : nullptr;
}

void ClearCurrentTreeEntry()
{
    if (TreeHost* host = GetTreeHost())
        host->ClearCurrentEntry();
}

CTreeDocument* GetActiveTreeDocument()
{
    TreeHost* host = GetTreeHost();
    return host ? host->ActiveTreeDocument() : nullptr;
}

CTreeFormView* GetActiveProjectTreeForm()
{
    TreeHost* host = GetTreeHost();
    return host ? host->ProjectTreeForm() : nullptr;
}

void RefreshEntryInProjectTree(CTreeEntry* entry, CTreeEntry* other)
{
    if (TreeHost* host = GetTreeHost())
        host->RefreshEntryInProjectTree(entry, other);
}

void EndProjectTreeEntryEdit(int flag)
{
    if (TreeHost* host = GetTreeHost())
        host->EndEntryEdit(flag);
}
