#include "formlayouts/FormLayoutCommands.h"

#include "platform/CCmdUI.h"
#include "platform/CObArray.h"
#include "ui/MenuFunctions.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

bool InRanges(UINT id, std::initializer_list<CommandRange> ranges)
{
    for (const CommandRange& range : ranges)
        if (id >= range.first && id <= range.second)
            return true;
    return false;
}

bool IsGenericCommand(UINT id)
{
    return (id >= 13100 && id <= 13119) || (id >= 13200 && id <= 13219);
}

} // namespace

QMenu* LoadFormLayoutMenu(QMenu*& classMenu, UINT resourceId, std::initializer_list<CommandRange> enabled)
{
    delete classMenu;
    classMenu = new QMenu;
    LoadMenuResource(classMenu, resourceId);
    QMenu* menu = classMenu;
    const QList<QAction*> top = menu->actions();
    if (top.size() == 1 && top.first()->menu())
        menu = top.first()->menu();
    for (QAction* action : menu->actions()) {
        const UINT id = ActionCommandId(action);
        if (IsGenericCommand(id))
            menu->removeAction(action);
        else if (InRanges(id, enabled))
            action->setEnabled(true);
    }
    TidyMenu(menu);
    return menu;
}

int ClaimFormLayoutCommand(UINT commandId, CCmdUI* state, std::initializer_list<CommandRange> ranges)
{
    bool claimed = commandId == 2000 || commandId == 2001 || commandId == 2003;
    for (UINT offset = 0; !claimed && offset <= 300; offset += 100)
        claimed = commandId >= offset && InRanges(commandId - offset, ranges);
    if (!claimed)
        return 0;
    if (state)
        state->Enable(TRUE);
    return 1;
}

bool RunEditCommand(CTreeEntry* entry, UINT commandId, const std::function<void()>& removeEntry)
{
    switch (commandId) {
    case 2000:
        removeEntry();
        return true;
    case 2001:
        entry->CopyToClipboard();
        return true;
    case 2003:
        entry->PasteFromClipboard();
        return true;
    default:
        return false;
    }
}

CTreeEntry* InsertBehind(CTreeEntry* selected, CTreeEntry* built)
{
    CObArray* list = selected->GetParentObArray();
    const int position = selected->Position();
    if (!list || position < 0) {
        delete built;
        return nullptr;
    }
    built->InsertIntoList(list, selected->GetParent(), 1, position + 1);
    built->SendMarkHint(0);
    return built;
}

CTreeEntry* InsertFirst(CTreeEntry* container, CObArray** listHolder, CTreeEntry* built)
{
    if (!*listHolder)
        *listHolder = new CObArray;
    built->InsertIntoList(*listHolder, container, 1, 0);
    built->SendMarkHint(0);
    return built;
}

const QMimeData* FormLayoutClipboardData()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}
