// The context menus of binders and binder items and their commands.

#include "folders/BinderCommands.h"
#include "folders/BinderMail.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "ui/MenuFunctions.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr UINT kBinderMenu = 12570;
constexpr UINT kBinderItemMenu = 12581;

bool IsGenericCommand(UINT id)
{
    return (id >= 13100 && id <= 13119) || (id >= 13200 && id <= 13219);
}

// The menu of the resource anew: the generic commands removed, the entry's own enabled.
QMenu* BuildEntryMenu(std::shared_ptr<QMenu>& holder, UINT resourceId, UINT firstCommand, UINT lastCommand)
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
        else if (id >= firstCommand && id <= lastCommand)
            action->setEnabled(true);
    }
    TidyMenu(menu);
    return menu;
}

} // namespace

QMenu* CMappe::GetContextMenu()
{
    return BuildEntryMenu(m_ContextMenu, kBinderMenu, 12571, 12575);
}

int CMappe::OnTreeCommand(UINT commandId)
{
    switch (commandId) {
    case 12571:
        CopyToClipboard();
        return 1;
    case 12572:
        DeleteBinderEntryWithQuestion(this);
        return 1;
    case 12573:
        PasteFromClipboard();
        return 1;
    case 12574:
        TakeOverMarkedDocuments(this);
        return 1;
    case 12575:
        SendBinderAsMailAfterDialog(this);
        return 1;
    default:
        return 0;
    }
}

QMenu* CMappeneintrag::GetContextMenu()
{
    return BuildEntryMenu(m_ContextMenu, kBinderItemMenu, 12582, 12584);
}

int CMappeneintrag::OnTreeCommand(UINT commandId)
{
    switch (commandId) {
    case 12582:
        CopyToClipboard();
        return 1;
    case 12583:
        DeleteBinderEntryWithQuestion(this);
        return 1;
    case 12584:
        PasteFromClipboard();
        return 1;
    default:
        return 0;
    }
}
