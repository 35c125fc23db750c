/*
 * Loads a menu resource and steps into its sole popup. Loading appends, so items already in the
 * holder prevent that step.
 */
#include "ui/PopupMenuResource.h"

#include "ui/MenuResource.h"

#include <QAction>
#include <QMenu>

QMenu* LoadPopupOfMenuResource(QMenu* holder, UINT resourceId)
{
    if (!holder || !LoadMenuResource(holder, resourceId))
        return nullptr;
    const QList<QAction*> top = holder->actions();
    if (top.size() == 1 && top.first()->menu())
        return top.first()->menu();
    return holder;
}
