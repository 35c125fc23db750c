/*
 * Has a macro supply the functions around the installed host.
 */
#include "preview/PreviewHost.h"

#include "platform/HostSlot.h"

VELK_IMPLEMENT_HOST(PreviewHost)
