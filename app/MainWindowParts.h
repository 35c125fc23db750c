#pragma once
// The main window as the project windows, the project tree, the main operations and the project-file
// commands see it, without its class. Each answers null while there is no main window.

class CommandHost;
class MainWindowSettings;
class QMdiArea;
class QWidget;

// The window itself: the parent of dialogs and the receiver of the project tree's commands.
QWidget* GetMainWindow();
// The area that holds the project windows.
QMdiArea* GetMainMdiArea();
CommandHost* GetMainCommandHost();
MainWindowSettings* GetMainWindowSettings();
