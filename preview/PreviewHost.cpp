#include "preview/PreviewHost.h"

#include "platform/HostSlot.h"

namespace {

constinit HostSlot<PreviewHost> slot;

} // namespace

PreviewHost* SetPreviewHost(PreviewHost* host)
{
    return slot.Set(host);
}

PreviewHost* GetPreviewHost()
{
    return slot.Get("GetPreviewHost");
}
