#pragma once
// The document view's step to the neighbour document, served by the active project tree.

#include "preview/NeighbourDocumentStepper.h"

class CProjectTree;

class ProjectTreeNavigatorOfTree : public ProjectTreeNavigator
{
public:
    explicit ProjectTreeNavigatorOfTree(CProjectTree* tree) : m_pTree(tree) {}

    void* FindTreeItem(CTreeEntry* entry) override;
    CTreeEntry* EntryOf(void* item) override;
    bool HasChildren(void* item) override;
    bool IsExpanded(void* item) override;
    void Expand(void* item) override;
    void* NextVisible(void* item) override;
    void* PreviousVisible(void* item) override;

private:
    CProjectTree* m_pTree;
};
