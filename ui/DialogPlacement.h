#pragma once
// Where the program's small layout dialogs open: centred over the main window for the size they have,
// then moved to that corner with a size of 200 by 24, from which their first relayout sizes them.

class QWidget;

void PlaceOverMainWindow(QWidget* dialog);
