#pragma once
// The project-tree commands that the form-layout entries share beyond those of every definition entry
// (tree/DefinitionEntryCommands.h): which command ids they claim and the edit commands.

#include "tree/DefinitionEntryCommands.h"
#include "ui/ClassMenu.h"
#include "ui/SystemClipboardData.h"

#include <functional>
#include <initializer_list>

class CCmdUI;
class CTreeEntry;

// Whether the entry claims the command: 2000, 2001 and 2003, and every id of the ranges itself or plus
// 100, 200 or 300. A claimed command is enabled; any other leaves the state alone.
int ClaimFormLayoutCommand(UINT commandId, CCmdUI* state, std::initializer_list<CommandRange> ranges);

// The commands 2000 (the entry's own delete), 2001 (copy) and 2003 (paste from the clipboard); false,
// and nothing done, for any other id.
bool RunEditCommand(CTreeEntry* entry, UINT commandId, const std::function<void()>& removeEntry);
