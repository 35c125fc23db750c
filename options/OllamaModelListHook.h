#pragma once
// The settings dialog asks the local AI server for its models through this hook: the AI client sits
// above the settings and registers its model-list request here when it is loaded.

#include "platform/CString.h"

#include <functional>

using OllamaListModelsFunction = std::function<bool(CStringArray& names, CString& error)>;

void SetOllamaListModelsHook(OllamaListModelsFunction function);

// The registered request; without one, false with an error text. Empties both outputs first.
bool RunOllamaListModels(CStringArray& names, CString& error);
