#pragma once
// Starting other programs. A command line is split into the program and its arguments the way the
// program's command lines are written (blanks separate, double quotes group, a backslash escapes a
// quote); the parts are handed to the program as they are, never to a shell, so a file name with
// blanks, quotes, ";", "$" or "`" stays one plain argument. A program whose name ends with ".sh" is run
// by /bin/sh.

#include "platform/CString.h"

#include <QByteArray>
#include <QStringList>

// The program named at the start of a command line: after an opening double quote up to the next one
// (the rest of the line when there is none or when it follows at once), otherwise the text before the
// first blank (the whole line when there is none or when the line begins with a blank).
CString CommandLineProgramPart(CString commandLine);
// The program (first) and its arguments; empty for a line of blanks.
QStringList SplitProgramCommandLine(CString commandLine);
// The arguments of an argument text, split as the arguments of a command line.
QStringList SplitCommandLineArguments(CString arguments);

// Starts the command line in the folder (empty: the caller's). started tells whether it started.
// With wait, waits without limit and answers the exit code; otherwise, or when the start failed, 0.
// The program's output goes where the program's own output goes; show has no effect here, since a
// program has no console window of its own on this system.
int Exec(bool& started, CString commandLine, CString folder, int show, bool wait);
int Exec(bool& started, CString program, QStringList arguments, CString folder, int show, bool wait);
// 0 for an empty command line; otherwise Exec with waiting in the folder, or when that is empty in the
// folder of the program part. The exit code, 0 when the start failed.
int ExecCommandLine(CString commandLine, CString folder, int show);
// false for an empty command line; otherwise starts it in the folder, else the folder of the program
// part, else the caller's; with wait, waits without limit. Whether the program started.
bool StartProgram(CString commandLine, bool wait, CString folder);
bool StartProgram(CString program, QStringList arguments, bool wait, CString folder);

// Runs a console command (a program or a command of the shell) with the arguments split out of the
// argument text, through /bin/sh with the parts as positional arguments, and answers everything it
// printed on its output and error channels without the line ends at the end. An empty program gives
// "Error: Empty command name.", a shell that cannot start "Error: Unable to execute command.", a command
// still running after the time-out is ended with everything it started and gives "Error: Command timed
// out.". On the user-interface thread the window events are processed while the command runs.
CString DosCommand(CString program, CString arguments);
CString DosCommand(CString program, CString arguments, int timeoutMs);
// The console commands run this way answer within a second; the limit only ends a hung one.
constexpr int dosCommandTimeoutMs = 30000;

// A program's output as text: UTF-8 when it is valid UTF-8, otherwise the ANSI code page; a byte-order
// mark decides by itself.
CString DecodeProcessOutput(const QByteArray& bytes);
