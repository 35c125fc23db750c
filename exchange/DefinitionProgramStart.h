#pragma once
// The program an export or import definition starts. Its command line is split into the program and
// its arguments and never handed to a shell; nothing in it is expanded.

#include "platform/CString.h"

#include <functional>

class CProgressWnd;

// Starts the program. With wait, waits for it behind the progress window that `progressWindow` gives
// once the program has started; that window keeps painting and swallows input to other windows, and its
// cancel ends the wait while the program runs on. False when the program could not start, which is
// reported to the user, or when the wait was cancelled.
bool StartDefinitionProgram(const CString& commandLine, bool wait,
                            const std::function<CProgressWnd&()>& progressWindow);
