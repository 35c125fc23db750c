#pragma once
// Gives the panes their host: the active project tree's selection.

void InstallPanesHost();
