/*
 * Creates the one shared hook set on the first request and hands out that same object by reference
 * ever after.
 */
#include "app/MainFrameRoutingHooks.h"

MainFrameRoutingHooks& GetMainFrameRoutingHooks()
{
    static MainFrameRoutingHooks hooks;
    return hooks;
}
