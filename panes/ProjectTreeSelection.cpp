/*
 * Forwards the selection to the installed host, checking for null first.
 */
#include "panes/ProjectTreeSelection.h"

#include "panes/PanesHost.h"

bool SelectOnlyInProjectTree(CTreeEntry* entry)
{
    PanesHost* host = GetPanesHost();
    return host && host->SelectOnlyInProjectTree(entry);
}
