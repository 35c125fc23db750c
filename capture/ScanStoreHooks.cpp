/*
 * Holds the one shared set of hooks, created empty at the first call.
 */
#include "capture/ScanStoreHooks.h"

ScanStoreHooks& GetScanStoreHooks()
{
    static ScanStoreHooks hooks;
    return hooks;
}
