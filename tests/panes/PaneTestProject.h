#pragma once
// A project document for the tests of the panes: it owns its root entry and gives it, and so every
// entry below it, the document.

#include "tree/CTreeDocument.h"

class PaneTestProject : public CTreeDocument
{
public:
    PaneTestProject() = default;
    ~PaneTestProject() override;

    CTreeEntry* GetRootEntry() override { return m_Root; }
    // Takes the entry as the root (deleting the one before) and attaches the tree to this document.
    void SetRootEntry(CTreeEntry* entry) override;

private:
    CTreeEntry* m_Root = nullptr;
};
