// Hands the AI client's operations to the lower layers that use them, as soon as the library loads.

#include "capture/OllamaClient.h"
#include "options/OllamaModelListHook.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    SetOllamaListModelsHook(OllamaListModels);
    return true;
}();

} // namespace
