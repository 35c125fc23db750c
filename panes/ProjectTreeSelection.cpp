#include "panes/ProjectTreeSelection.h"

namespace {

SelectOnlyInProjectTreeFunction& Function()
{
    static SelectOnlyInProjectTreeFunction function;
    return function;
}

} // namespace

void SetSelectOnlyInProjectTreeFunction(SelectOnlyInProjectTreeFunction function)
{
    Function() = std::move(function);
}

bool SelectOnlyInProjectTree(CTreeEntry* entry)
{
    return Function() ? Function()(entry) : false;
}
