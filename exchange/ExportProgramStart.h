#pragma once
// The program an export starts once its file is written. Its command line is split into the program
// and its arguments and never handed to a shell; nothing in it is expanded.

#include "platform/CString.h"

// Starts the program. With wait, the run waits for it behind the progress window "Exportiere Daten",
// which keeps the window painted and swallows input to other windows; its cancel button ends the wait
// and leaves the program running. A program that cannot start is reported to the user.
void StartExportProgram(const CString& commandLine, bool wait);
