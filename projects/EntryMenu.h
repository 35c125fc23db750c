#pragma once
// The context menus of the project root and the directory entry, loaded anew on every request.

#include "platform/WinTypes.h"

#include <initializer_list>
#include <memory>

class QAction;
class QMenu;

// The popup of the menu resource: the generic commands 13100 to 13119 and 13200 to 13219 removed, the
// listed commands enabled and the menu tidied. The holder owns the menu until the next request.
QMenu* BuildEntryMenu(std::shared_ptr<QMenu>& holder, UINT resourceId, std::initializer_list<UINT> enabled);
// The action of the command in the menu, or null.
QAction* FindMenuCommand(QMenu* menu, UINT commandId);
