#pragma once
// What the tree commands of the export and import entries share beyond those of every definition
// entry (tree/DefinitionEntryCommands.h): the claimed ids are listed per class as they are, without
// the form layouts' rule of adding 100, 200 and 300; new children and copies of children go first in
// their list.

#include "tree/DefinitionEntryCommands.h"
#include "tree/DefinitionEntryCreators.h"
#include "ui/ClassMenu.h"
#include "ui/SystemClipboardData.h"

#include <functional>
#include <initializer_list>
#include <memory>

class CCmdUI;
class CObArray;
class CTreeEntry;

// Whether the command lies in one of the ranges; a claimed command is enabled, any other leaves the
// state alone.
int ClaimExchangeCommand(UINT commandId, CCmdUI* state, std::initializer_list<CommandRange> claimed);

// The claimed ids and the menu of the two definitions (export and import): 2000, 2001, 2003 and 13003
// to 13006, and 13003 and 13004 also plus 100, 200 and 300.
int ClaimDefinitionCommand(UINT commandId, CCmdUI* state);
QMenu* LoadDefinitionMenu(QMenu*& classMenu, UINT resourceId);
// The same for the entries that only take their own kind behind them (a rule, an additional column):
// 2000, 2001, 2003 and 13002, and 13002 also plus 100, 200 and 300.
int ClaimSameKindCommand(UINT commandId, CCmdUI* state);
QMenu* LoadSameKindMenu(QMenu*& classMenu, UINT resourceId);

struct CommandAction
{
    UINT id;
    std::function<void()> run;
};
// Runs the action of the command and answers 1; 0 for an id that is not in the table.
int RunExchangeCommand(UINT commandId, std::initializer_list<CommandAction> actions);

// The creation of a new, empty X at the front of a list, in the shape AddNewElementAs takes.
template <class X> struct NewFirstOf
{
    static std::unique_ptr<NewChildGuard> BeginNewEntry(CTreeEntry* parent, CObArray** listHolder, int append)
    {
        return BeginNewDefinitionEntry<X>(parent, listHolder, append);
    }
};

// A new, empty X first in the container's list, marked; nothing without a document.
template <class X> CTreeEntry* AddNewFirst(CTreeEntry* container, CObArray** listHolder)
{
    return AddNewElementAs<NewFirstOf<X>>(container, listHolder);
}

// A new X first in the container's list, filled with the source's own fields (no child lists), and
// announced; the document is set modified.
template <class X> CTreeEntry* AddCopyFirst(CTreeEntry* container, CObArray** listHolder, CTreeEntry* source)
{
    std::unique_ptr<NewChildGuard> scope = BeginNewDefinitionEntry<X>(container, listHolder, 0);
    CTreeEntry* created = scope->GetNewEntry();
    created->CopyDataFrom(source, 0);
    scope->Finish();
    return created;
}
