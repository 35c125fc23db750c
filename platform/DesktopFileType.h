#pragma once
// Registers the project file type ".vkp" with the desktop (shared-mime-info package and .desktop file
// under $XDG_DATA_HOME). The start-up calls it explicitly.
void RegisterProjectFileTypeWithDesktop();
