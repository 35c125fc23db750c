#pragma once
// Where the open project windows are recorded at exit: their paths, one a line, in window order.

inline constexpr char MdiStateSection[] = "Settings\\MDIClientArea";
inline constexpr char MdiStateDocumentsValue[] = "Documents";
