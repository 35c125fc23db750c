#pragma once
// The folders' host of the pane tests: the panes' part as the program has it (each published pane
// takes what the folders send it), no main frame and no project tree.

#include "panes/PaneFolderHost.h"
#include "tests/support/ScopedHost.h"

class TestPaneFolderHost final : public ScopedHost<FolderHost, SetFolderHost, PaneFolderHost>
{
};
