#include "capture/CaptureHost.h"

#include "platform/HostSlot.h"

namespace {

constinit HostSlot<CaptureHost> slot;

} // namespace

CaptureHost* SetCaptureHost(CaptureHost* host)
{
    return slot.Set(host);
}

CaptureHost* GetCaptureHost()
{
    return slot.Get("GetCaptureHost");
}
