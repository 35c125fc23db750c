#pragma once
// The program's menus, toolbars and accelerators as resource data, loaded by id. Each menu item becomes
// a QAction that carries its command id; a menu, toolbar or accelerator table the resource data lacks
// loads as empty. Menus and toolbars come from the current resource module (a loaded language module
// that holds them, else the program), accelerators always from the program.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QKeyCombination>
#include <vector>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;

// Which resources a load reads.
enum class ResourceModule
{
    Current, // the language module when it holds the resource, else the program
    Program, // the program's own, whatever language module is loaded
};

// The command id of an action made by a load; 0 for any other action.
UINT ActionCommandId(const QAction* action);

// Appends the items of menu id to the menu (popups become submenus). False when the resource data
// holds no such menu; then nothing is appended.
bool LoadMenuResource(QMenu* menu, UINT id, ResourceModule module = ResourceModule::Current);
// Fills the bar with the popups of menu id, after clearing it. False when there is no such menu.
bool LoadMenuBarResource(QMenuBar* bar, UINT id, ResourceModule module = ResourceModule::Current);
// The same from given resource data (the file's format: see resources/MenuResources.txt).
bool LoadMenuFromData(const QByteArray& data, QMenu* menu, UINT id);
bool LoadMenuBarFromData(const QByteArray& data, QMenuBar* bar, UINT id);

// The buttons of toolbar id in order; 0 stands for a separator. Empty when there is no such toolbar.
std::vector<UINT> LoadToolbarResource(UINT id, ResourceModule module = ResourceModule::Current);
std::vector<UINT> ToolbarFromData(const QByteArray& data, UINT id);

struct Accelerator
{
    QKeyCombination key;
    UINT command = 0;
};
std::vector<Accelerator> LoadAcceleratorResource(UINT id);
std::vector<Accelerator> AcceleratorsFromData(const QByteArray& data, UINT id);
// The command a key press translates to, 0 when none. Letters compare without Shift, as a table of
// control characters does; keypad keys count as the keys they carry.
UINT TranslateAccelerator(const std::vector<Accelerator>& table, const QKeyEvent& event);
