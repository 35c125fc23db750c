/*
 * Supplies SetPanesHost and GetPanesHost through the shared host macro.
 */
#include "panes/PanesHost.h"

#include "platform/HostSlot.h"

VELK_IMPLEMENT_HOST(PanesHost)
