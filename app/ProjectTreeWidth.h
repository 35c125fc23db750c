#pragma once
// The width of the project tree in the project windows: stored as "ProjektTreeSizeX" of "MainFrame",
// kept process-wide while the program runs.

// The limits of the project-tree width applied to a splitter, and its default.
inline constexpr int MinProjectTreeWidth = 50;
inline constexpr int MaxProjectTreeWidth = 2000;
inline constexpr int DefaultProjectTreeWidth = 300;

// The width limited to 50 ... 2000 as a stored "ProjektTreeSizeX" is read: below 50 the default 300.
int ClampStoredProjectTreeWidth(int stored);
// The process-wide project-tree width.
int GetProcessProjectTreeWidth();
void SetProcessProjectTreeWidth(int width);
