#include "panes/PanesHost.h"

#include "platform/HostSlot.h"

namespace {

constinit HostSlot<PanesHost> slot;

} // namespace

PanesHost* SetPanesHost(PanesHost* host)
{
    return slot.Set(host);
}

PanesHost* GetPanesHost()
{
    return slot.Get("GetPanesHost");
}
