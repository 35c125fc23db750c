#pragma once
// The settings dialog asks the local AI server for its models through this hook: the AI client sits
// above the settings and registers its model-list request here when it is loaded.

#include "platform/CString.h"

#include <functional>

class QObject;

using OllamaListModelsFunction = std::function<bool(CStringArray& names, CString& error)>;

void SetOllamaListModelsHook(OllamaListModelsFunction function);

// The registered request; without one, false with an error text. Empties both outputs first.
bool RunOllamaListModels(CStringArray& names, CString& error);

using OllamaModelListAnswer =
    std::function<void(bool found, const CStringArray& names, const CString& error)>;

// Runs the registered request on a worker and hands its outcome to the answer on the user-interface
// thread, unless the receiver (an object of that thread) has been deleted meanwhile.
void RunOllamaListModelsInBackground(QObject* receiver, OllamaModelListAnswer answer);
