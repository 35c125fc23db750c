#pragma once
// The program an import starts before it reads its file. Its command line is split into the program
// and its arguments and never handed to a shell.

#include "platform/CString.h"

class CProgressWnd;

// Starts the program; with wait, waits for it behind the run's progress window, whose cancel ends the
// wait (the program runs on). False when the program could not start, which is reported to the user,
// or when the wait was cancelled: the run then ends.
bool StartImportProgram(const CString& commandLine, bool wait, CProgressWnd& progress);
