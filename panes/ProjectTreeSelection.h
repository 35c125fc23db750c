#pragma once
// What the result lists need of the project tree, through the panes' host: making one entry the only
// selected entry of the active project tree; false without a project tree.

class CTreeEntry;

bool SelectOnlyInProjectTree(CTreeEntry* entry);
