/*
 * Instantiates the host slot for DocumentsHost through the platform's macro.
 */
#include "documents/DocumentsHost.h"

#include "platform/HostSlot.h"

VELK_IMPLEMENT_HOST(DocumentsHost)
