#pragma once
// The panes' host of a test: the selection calls the test's function, and finds no project tree while
// that is empty.

#include "panes/PanesHost.h"
#include "tests/support/ScopedHost.h"

#include <functional>

class TestPanesHost final : public ScopedHost<PanesHost, SetPanesHost>
{
public:
    std::function<bool(CTreeEntry* entry)> selectOnlyInProjectTree;

    bool SelectOnlyInProjectTree(CTreeEntry* entry) override
    {
        return selectOnlyInProjectTree && selectOnlyInProjectTree(entry);
    }
};
