#pragma once
// The main window as the project windows, the project tree, the main operations and the project-file
// commands see it, without its class. The window installs its parts once it is complete and takes
// them back as it goes; until then and after, each part is null.

class CommandHost;
class MainWindowSettings;
class QMdiArea;
class QWidget;

struct MainWindowParts
{
    // The window itself: the parent of dialogs and the receiver of the project tree's commands.
    QWidget* window = nullptr;
    // The area that holds the project windows.
    QMdiArea* projectWindows = nullptr;
    CommandHost* commands = nullptr;
    MainWindowSettings* settings = nullptr;
};

void InstallMainWindowParts(const MainWindowParts& parts);
// Empties the parts when they are those of the window.
void RemoveMainWindowParts(const QWidget* window);

QWidget* GetMainWindow();
QMdiArea* GetMainMdiArea();
CommandHost* GetMainCommandHost();
MainWindowSettings* GetMainWindowSettings();
