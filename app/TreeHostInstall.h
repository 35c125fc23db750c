#pragma once
// Gives the tree its host: the active project window's project, its tree's shown entry and form, the
// refresh of an entry's item and the end of the tree's entry edit.

void InstallTreeHost();
