#pragma once
// The project-tree commands that the form-layout entries share: their context menus, which command
// ids they claim, the copy to the clipboard, the placement of a pasted or dropped entry (behind the
// selected entry or first in a list of a container) and the new elements of the containers.

#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/NewChildGuard.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class CCmdUI;
class CObArray;
class QMenu;
class QMimeData;

using CommandRange = std::pair<UINT, UINT>;

// The menu resource loaded anew into the class's menu object (the previous one is freed): the commands
// 13100 to 13119 and 13200 to 13219 removed, the commands of the ranges enabled, the menu tidied.
QMenu* LoadFormLayoutMenu(QMenu*& classMenu, UINT resourceId, std::initializer_list<CommandRange> enabled);
// Whether the entry claims the command: 2000, 2001 and 2003, and every id of the ranges itself or plus
// 100, 200 or 300. A claimed command is enabled; any other leaves the state alone.
int ClaimFormLayoutCommand(UINT commandId, CCmdUI* state, std::initializer_list<CommandRange> ranges);

// The commands 2000 (the entry's own delete), 2001 (copy) and 2003 (paste from the clipboard); false,
// and nothing done, for any other id.
bool RunEditCommand(CTreeEntry* entry, UINT commandId, const std::function<void()>& removeEntry);

// The built entry right behind the selected one in the selected entry's list, announced and given a
// mark hint 0. Null, with the built entry freed, when the selected entry stands in no list.
CTreeEntry* InsertBehind(CTreeEntry* selected, CTreeEntry* built);
// The built entry first in the container's list (made when missing), announced, mark hint 0.
CTreeEntry* InsertFirst(CTreeEntry* container, CObArray** listHolder, CTreeEntry* built);

template <class X> CTreeEntry* PasteBehindAs(const QMimeData* data, CTreeEntry* selected)
{
    if (!data || !selected->GetParentObArray())
        return nullptr;
    CTreeEntry* built = X::CreateFromClipboard(data, selected->GetParent());
    return built ? InsertBehind(selected, built) : nullptr;
}

template <class X>
CTreeEntry* PasteFirstAs(const QMimeData* data, CTreeEntry* container, CObArray** listHolder)
{
    if (!data)
        return nullptr;
    CTreeEntry* built = X::CreateFromClipboard(data, container);
    return built ? InsertFirst(container, listHolder, built) : nullptr;
}

// A new, empty X first in the container's list, marked, the document set modified; nothing (null)
// when the container belongs to no document.
template <class X> CTreeEntry* AddNewElementAs(CTreeEntry* container, CObArray** listHolder)
{
    CTreeDocument* document = FindTreeDocument(container);
    if (!document)
        return nullptr;
    RefreshAllViews(document);
    std::unique_ptr<NewChildGuard> scope = X::BeginNewEntry(container, listHolder, 0);
    scope->SetMark(1);
    document->SetModifiedFlag(TRUE);
    CTreeEntry* created = scope->GetNewEntry();
    scope->Finish();
    return created;
}

// The data object of the system clipboard; null without one.
const QMimeData* FormLayoutClipboardData();
