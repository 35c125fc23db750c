/*
 * Registers the client's model listing as the settings hook, at load and on each call.
 */
#include "capture/OllamaHooks.h"

#include "capture/OllamaClient.h"
#include "options/OllamaModelListHook.h"

void InstallOllamaHooks()
{
    SetOllamaListModelsHook(OllamaListModels);
}

namespace {

[[maybe_unused]] const bool installed = [] {
    InstallOllamaHooks();
    return true;
}();

} // namespace
