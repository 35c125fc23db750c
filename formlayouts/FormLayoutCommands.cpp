/*
 * Decides whether a form-layout entry claims a command id, and runs the delete, copy and paste
 * commands for it.
 */
#include "formlayouts/FormLayoutCommands.h"

#include "platform/CCmdUI.h"

int ClaimFormLayoutCommand(UINT commandId, CCmdUI* state, std::initializer_list<CommandRange> ranges)
{
    bool claimed = commandId == 2000 || commandId == 2001 || commandId == 2003;
    for (UINT offset = 0; !claimed && offset <= 300; offset += 100)
        claimed = commandId >= offset && InCommandRanges(commandId - offset, ranges);
    // The ids are unsigned, so the loop compares with the offset before subtracting: 50 - 100
    // would wrap to a huge number. With a range of 13003 to 13007, id 13105 is claimed at offset
    // 100 as 13005.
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
