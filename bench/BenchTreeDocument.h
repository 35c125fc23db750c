#pragma once
// The project document of a benchmark's shown tree: it owns its root and shows it in the tree.

#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

class CTreeCtrlEx;

template <class Root> class BenchTreeDocument : public CTreeDocument
{
public:
    ~BenchTreeDocument() override { delete m_Root; }
    CTreeEntry* GetRootEntry() override { return m_Root; }
    void InsertIntoTree(CTreeCtrlEx* tree) override
    {
        if (m_Root)
            m_Root->InsertIntoTree(tree, nullptr, 1);
    }
    Root* m_Root = nullptr;
};
