#include "formlayouts/FormLayoutsHost.h"

#include "platform/HostSlot.h"

namespace {

constinit HostSlot<FormLayoutsHost> slot;

} // namespace

FormLayoutsHost* SetFormLayoutsHost(FormLayoutsHost* host)
{
    return slot.Set(host);
}

FormLayoutsHost* GetFormLayoutsHost()
{
    return slot.Get("GetFormLayoutsHost");
}
