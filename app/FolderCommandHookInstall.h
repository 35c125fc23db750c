#pragma once
// Gives the folder commands the active project tree (form lock, suspended selection, refreshing a
// folder's item) and the main window's status line.

void InstallFolderCommandHooks();
