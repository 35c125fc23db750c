/*
 * Builds a context menu in which just the listed commands pass the enabling test, and finds an
 * action in a menu by its command id.
 */
#include "projects/EntryMenu.h"

#include "ui/ClassMenu.h"
#include "ui/MenuFunctions.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

QMenu* BuildEntryMenu(std::shared_ptr<QMenu>& holder, UINT resourceId, std::initializer_list<UINT> enabled)
{
    holder = std::make_shared<QMenu>();
    return FillClassMenu(holder.get(), resourceId, [enabled](UINT id) {
        return std::find(enabled.begin(), enabled.end(), id) != enabled.end();
    });
}

QAction* FindMenuCommand(QMenu* menu, UINT commandId)
{
    if (!menu)
        return nullptr;
    // Looks through the menu's own actions without descending into submenus.
    for (QAction* action : menu->actions()) {
        if (ActionCommandId(action) == commandId)
            return action;
    }
    return nullptr;
}
