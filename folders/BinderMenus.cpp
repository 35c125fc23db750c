// The context menus of binders and binder items and their commands.

#include "folders/BinderCommands.h"
#include "folders/BinderMail.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "tree/EntryCommands.h"
#include "ui/ClassMenu.h"
#include "ui/MenuFunctions.h"

#include <QAction>
#include <QMenu>

namespace {

// The command ids of each menu follow its resource id: 12571 to 12575 for the binder, 12582 to
// 12584 for the item. The ranges given to BuildEntryMenu and the cases of OnTreeCommand must be
// kept in step.
constexpr UINT kBinderMenu = 12570;
constexpr UINT kBinderItemMenu = 12581;

// The menu of the resource anew: the generic commands removed, the entry's own enabled.
QMenu* BuildEntryMenu(std::shared_ptr<QMenu>& holder, UINT resourceId, UINT firstCommand, UINT lastCommand)
{
    // The holder lets go of the menu from the previous call, so a menu pointer obtained earlier
    // must not be used after this.
    holder = std::make_shared<QMenu>();
    return FillClassMenu(holder.get(), resourceId,
                         [=](UINT id) { return id >= firstCommand && id <= lastCommand; });
}

} // namespace

QMenu* CMappe::GetContextMenu()
{
    return BuildEntryMenu(m_ContextMenu, kBinderMenu, 12571, 12575);
}

// Answers 1 for a command carried out here and 0 for any other id.
int CMappe::OnTreeCommand(UINT commandId)
{
    switch (commandId) {
    case 12571:
        CopyToClipboard();
        return 1;
    case 12572:
        // The binder may be gone after this call, so no member is touched afterwards.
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

// The item offers copy, delete and paste in the binder's order, each id 11 higher than its
// counterpart: 12571 becomes 12582.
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
