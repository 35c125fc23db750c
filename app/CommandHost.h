#pragma once
// The commands of the main window as the command installers see them: a handler and an update rule
// per command id, the menu action of an id, and running a command as the menu does.

#include "platform/WinTypes.h"

#include <functional>

class CCmdUI;
class QAction;

class CommandHost
{
public:
    virtual ~CommandHost() = default;
    // The handler of a command and its update rule (none: always enabled); replaces an earlier one.
    virtual void SetCommandHandler(UINT commandId, std::function<void()> handler,
                                   std::function<void(CCmdUI&)> update = {}) = 0;
    // Runs the menu, toolbar or accelerator command of the id; true when a handler took it.
    virtual bool RunCommand(UINT commandId) = 0;
    // The menu action of the command, null without one.
    virtual QAction* CommandAction(UINT commandId) const = 0;
};
