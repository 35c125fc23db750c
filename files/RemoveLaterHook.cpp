/*
 * Keeps the handler in one atomic pointer, which is null until a handler is set.
 */
#include "files/RemoveLaterHook.h"

#include <atomic>

namespace {
std::atomic<RemoveLaterHandler> handler{nullptr};
}

void SetRemoveLaterHandler(RemoveLaterHandler newHandler)
{
    handler = newHandler;
}

RemoveLaterHandler GetRemoveLaterHandler()
{
    return handler;
}
