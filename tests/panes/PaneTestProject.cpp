/*
 * Owns one root entry, deleted on replacement unless the same pointer is set again.
 */
#include "tests/panes/PaneTestProject.h"

#include "tree/CTreeEntry.h"

PaneTestProject::~PaneTestProject()
{
    delete m_Root;
}

void PaneTestProject::SetRootEntry(CTreeEntry* entry)
{
    if (entry == m_Root)
        return;
    delete m_Root;
    m_Root = entry;
    AttachRootEntry();
}
