#pragma once
// Registers the project file type ".vkp" with the desktop: a shared-mime-info package and a .desktop
// file under $XDG_DATA_HOME, after which the user's MIME and desktop databases must be updated, for the
// file manager learns of the type only from them. The start-up calls it explicitly. Nothing is written
// per user when a system-wide entry velk.desktop (the installed package's) is in $XDG_DATA_DIRS.
// Answers whether it wrote the entry.
bool RegisterProjectFileTypeWithDesktop();
// Whether $XDG_DATA_DIRS (default /usr/local/share:/usr/share) holds applications/velk.desktop.
bool SystemDesktopEntryExists();
// Runs update-mime-database and update-desktop-database on $XDG_DATA_HOME and waits for them.
void UpdateUserDesktopDatabases();
// The same without waiting: the tools run on their own. A missing tool or a failure stays silent.
void StartUserDesktopDatabaseUpdate();
