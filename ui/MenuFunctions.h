#pragma once
// Context menus are put together from parts; the tidy-up drops what is left empty or doubled.

class QMenu;

// Tidies the menu and all its submenus in place: empty submenus go, and so do separators at the start,
// doubled separators and a separator at the end.
void TidyMenu(QMenu* menu);
