#pragma once
// The part of a window that takes part in the command routing of frames and splitters: a command is
// offered to the targets in turn until one handles it.

#include "platform/WinTypes.h"

class CCmdTarget
{
public:
    virtual ~CCmdTarget() = default;
    // Answers whether the command was handled.
    virtual BOOL OnCmdMsg(UINT /*id*/) { return FALSE; }
};
