/*
 * Walks a menu from the front and removes items in place, going into each submenu before judging
 * it. The list of actions is fetched anew at each step because a removal changes it.
 */
#include "ui/MenuFunctions.h"

#include <QAction>
#include <QMenu>

namespace {

bool IsSeparatorItem(const QAction* action)
{
    return action->isSeparator() || (!action->menu() && action->text().isEmpty());
}

void RemoveItem(QMenu* menu, QAction* action)
{
    // removeAction only takes the action off the menu. An action with another parent, such as a
    // submenu's own action, is not deleted.
    menu->removeAction(action);
    if (action->parent() == menu)
        delete action;
}

} // namespace

void TidyMenu(QMenu* menu)
{
    if (!menu)
        return;
    bool separatorLast = false;
    int index = 0;
    while (index < menu->actions().size()) {
        QAction* action = menu->actions().at(index);
        if (QMenu* submenu = action->menu()) {
            TidyMenu(submenu);
            // Checked after the tidying, so a submenu that held only separators goes too. The
            // index stays, as the next action has moved up.
            if (submenu->actions().isEmpty()) {
                RemoveItem(menu, action);
                continue;
            }
            ++index;
            continue;
        }
        if (IsSeparatorItem(action)) {
            const bool remove = index == 0 || separatorLast;
            separatorLast = true;
            if (remove) {
                RemoveItem(menu, action);
                continue;
            }
            ++index;
            continue;
        }
        separatorLast = false;
        ++index;
    }
    // Only a separator is dropped at the end; a kept submenu after a separator stays.
    const QList<QAction*> items = menu->actions();
    if (separatorLast && items.size() > 1 && IsSeparatorItem(items.last()))
        RemoveItem(menu, items.last());
}
