/*
 * Builds a context menu from a menu resource: LoadClassMenu replaces the menu object its caller
 * keeps, then FillClassMenu loads it, drops generic commands and enables those that pass the
 * caller's test.
 */
#include "ui/ClassMenu.h"

#include "ui/MenuFunctions.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QMenu>

namespace {

bool IsGenericCommand(UINT id)
{
    return (id >= 13100 && id <= 13119) || (id >= 13200 && id <= 13219);
}

} // namespace

bool InCommandRanges(UINT id, std::initializer_list<CommandRange> ranges)
{
    for (const CommandRange& range : ranges)
        if (id >= range.first && id <= range.second)
            return true;
    return false;
}

QMenu* FillClassMenu(QMenu* menu, UINT resourceId, const std::function<bool(UINT)>& enabled)
{
    LoadMenuResource(menu, resourceId);
    const QList<QAction*> top = menu->actions();
    if (top.size() == 1 && top.first()->menu())
        menu = top.first()->menu();
    // actions() hands out a list of its own, so removing an action does not disturb the loop.
    // Commands the test rejects keep the state they were loaded with.
    for (QAction* action : menu->actions()) {
        const UINT id = ActionCommandId(action);
        if (IsGenericCommand(id))
            menu->removeAction(action);
        else if (enabled(id))
            action->setEnabled(true);
    }
    TidyMenu(menu);
    return menu;
}

QMenu* LoadClassMenu(QMenu*& classMenu, UINT resourceId, std::initializer_list<CommandRange> enabled)
{
    // Pointers to the earlier menu or its submenus become invalid here.
    delete classMenu;
    classMenu = new QMenu;
    return FillClassMenu(classMenu, resourceId, [enabled](UINT id) { return InCommandRanges(id, enabled); });
}
