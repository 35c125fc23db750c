#include "projects/EntryMenu.h"

#include "ui/MenuFunctions.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

bool IsGenericCommand(UINT id)
{
    return (id >= 13100 && id <= 13119) || (id >= 13200 && id <= 13219);
}

} // namespace

QMenu* BuildEntryMenu(std::shared_ptr<QMenu>& holder, UINT resourceId, std::initializer_list<UINT> enabled)
{
    holder = std::make_shared<QMenu>();
    LoadMenuResource(holder.get(), resourceId);
    QMenu* menu = holder.get();
    const QList<QAction*> top = menu->actions();
    if (top.size() == 1 && top.first()->menu())
        menu = top.first()->menu();
    for (QAction* action : menu->actions()) {
        const UINT id = ActionCommandId(action);
        if (IsGenericCommand(id))
            menu->removeAction(action);
        else if (std::find(enabled.begin(), enabled.end(), id) != enabled.end())
            action->setEnabled(true);
    }
    TidyMenu(menu);
    return menu;
}

QAction* FindMenuCommand(QMenu* menu, UINT commandId)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (ActionCommandId(action) == commandId)
            return action;
    }
    return nullptr;
}
