/*
 * Answers the tree's questions about its surroundings from lambdas that a test assigns. Each
 * override checks its own slot and forwards to it, so queries without a function give null and
 * commands without one vanish.
 */
#pragma once
// The tree's host of a test: each operation calls the test's function, and answers "no active project
// tree" while that is empty.

#include "tests/support/ScopedHost.h"
#include "tree/TreeHost.h"

#include <functional>

class TestTreeHost final : public ScopedHost<TreeHost, SetTreeHost>
{
public:
    std::function<CTreeEntry*()> shownEntry;
    std::function<void()> clearCurrentEntry;
    std::function<CTreeDocument*()> activeTreeDocument;
    std::function<CTreeFormView*()> projectTreeForm;
    std::function<void(CTreeEntry* entry, CTreeEntry* other)> refreshEntryInProjectTree;
    std::function<void(int flag)> endEntryEdit;

    // The pointer comes straight from the test's function, so the test keeps the entry alive for
    // as long as the tree uses it.
    CTreeEntry* ShownEntry() override { return shownEntry ? shownEntry() : nullptr; }
    void ClearCurrentEntry() override
    {
        if (clearCurrentEntry)
            clearCurrentEntry();
    }
    CTreeDocument* ActiveTreeDocument() override { return activeTreeDocument ? activeTreeDocument() : nullptr; }
    CTreeFormView* ProjectTreeForm() override { return projectTreeForm ? projectTreeForm() : nullptr; }
    void RefreshEntryInProjectTree(CTreeEntry* entry, CTreeEntry* other) override
    {
        // Both entries are passed in the order received and without a null check.
        if (refreshEntryInProjectTree)
            refreshEntryInProjectTree(entry, other);
    }
    void EndEntryEdit(int flag) override
    {
        if (endEntryEdit)
            endEntryEdit(flag);
    }
};
