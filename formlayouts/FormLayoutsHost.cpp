/*
 * Implements the host's set and get functions through the shared host macro.
 */
#include "formlayouts/FormLayoutsHost.h"

#include "platform/HostSlot.h"

VELK_IMPLEMENT_HOST(FormLayoutsHost)
