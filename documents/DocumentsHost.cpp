#include "documents/DocumentsHost.h"

#include "platform/HostSlot.h"

namespace {

constinit HostSlot<DocumentsHost> slot;

} // namespace

DocumentsHost* SetDocumentsHost(DocumentsHost* host)
{
    return slot.Set(host);
}

DocumentsHost* GetDocumentsHost()
{
    return slot.Get("GetDocumentsHost");
}
