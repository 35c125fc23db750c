#pragma once
// What the form layouts need of the application, installed once by it at start-up: the main frame
// takes a command (the report preview's print), which it routes to the active view. Without a host (a
// debug build stops at the call) the command goes nowhere.

#include "platform/WinTypes.h"

class FormLayoutsHost
{
public:
    virtual ~FormLayoutsHost() = default;
    virtual void SendCommand(UINT commandId) = 0;
};

// Answers the host set before.
FormLayoutsHost* SetFormLayoutsHost(FormLayoutsHost* host);
// The installed host for a call upward; null without one.
FormLayoutsHost* GetFormLayoutsHost();
