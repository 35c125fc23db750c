/*
 * Decides which command ids an entry claims, loads the matching menus and runs a command from a
 * table of actions. Claiming and running are separate: the first works on id ranges, the second on
 * exact ids.
 */
#include "exchange/ExchangeCommands.h"

#include "platform/CCmdUI.h"

int ClaimExchangeCommand(UINT commandId, CCmdUI* state, std::initializer_list<CommandRange> claimed)
{
    for (const CommandRange& range : claimed) {
        // Both ends belong to the range, so {2003, 2003} claims one id.
        if (commandId >= range.first && commandId <= range.second) {
            // A null state merely asks whether the id is claimed.
            if (state)
                state->Enable(TRUE);
            return 1;
        }
    }
    return 0;
}

int ClaimDefinitionCommand(UINT commandId, CCmdUI* state)
{
    // For example 13104 is claimed, but 13105 is not.
    return ClaimExchangeCommand(
        commandId, state,
        {{2000, 2001}, {2003, 2003}, {13003, 13006}, {13103, 13104}, {13203, 13204}, {13303, 13304}});
}

QMenu* LoadDefinitionMenu(QMenu*& classMenu, UINT resourceId)
{
    return LoadClassMenu(classMenu, resourceId, {{2000, 2001}, {2003, 2003}, {13003, 13006}});
}

int ClaimSameKindCommand(UINT commandId, CCmdUI* state)
{
    return ClaimExchangeCommand(
        commandId, state,
        {{2000, 2001}, {2003, 2003}, {13002, 13002}, {13102, 13102}, {13202, 13202}, {13302, 13302}});
}

QMenu* LoadSameKindMenu(QMenu*& classMenu, UINT resourceId)
{
    return LoadClassMenu(classMenu, resourceId, {{2000, 2001}, {2003, 2003}, {13002, 13002}});
}

int RunExchangeCommand(UINT commandId, std::initializer_list<CommandAction> actions)
{
    for (const CommandAction& action : actions) {
        // The first entry with the id wins; a later duplicate would not run.
        if (action.id != commandId)
            continue;
        action.run();
        return 1;
    }
    return 0;
}
