/*
 * The host macro supplies the set and get functions the header declares.
 */
#include "capture/CaptureHost.h"

#include "platform/HostSlot.h"

VELK_IMPLEMENT_HOST(CaptureHost)
