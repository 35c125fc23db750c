#include "options/OllamaModelListHook.h"

namespace {

OllamaListModelsFunction& Hook()
{
    static OllamaListModelsFunction hook;
    return hook;
}

} // namespace

void SetOllamaListModelsHook(OllamaListModelsFunction function)
{
    Hook() = std::move(function);
}

bool RunOllamaListModels(CStringArray& names, CString& error)
{
    names.RemoveAll();
    error.Empty();
    if (!Hook()) {
        error = "Der KI-Client ist nicht geladen.";
        return false;
    }
    return Hook()(names, error);
}
