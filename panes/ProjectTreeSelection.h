#pragma once
// What the result lists need of the project tree, registered by the application at start-up: making
// one entry the only selected entry of the active project tree. Unset, there is no project tree.

#include <functional>

class CTreeEntry;

// True when a project tree view of the active project window took the entry as its only selection.
using SelectOnlyInProjectTreeFunction = std::function<bool(CTreeEntry* entry)>;

void SetSelectOnlyInProjectTreeFunction(SelectOnlyInProjectTreeFunction function);
bool SelectOnlyInProjectTree(CTreeEntry* entry);
