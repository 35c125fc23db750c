#pragma once
// The program's diagnostic log: one line per event in a file of the day, "log" + "yyyy_MM_dd" +
// ".txt" in the folder of the application name below the user's data folder. Off unless the program
// was started with the switch "LOG".

#include "platform/CString.h"

#include <QDate>

#include <vector>

// Set once at start from the switch "LOG", before the first line is written.
void SetLogEnabled(bool enabled);
bool LogEnabled();

// Appends one line to the file of the day when the log is on; callable from every thread. A line
// that cannot be written is dropped; it never raises.
void WriteLogLine(CString text);

// While one lives on a thread, the lines that WriteLogLine is given on that thread are kept in it
// instead of written: a thread that works ahead for another hands them over, and that one writes them
// where its own work would have written them.
class HeldLogLines
{
public:
    HeldLogLines();
    ~HeldLogLines();
    HeldLogLines(const HeldLogLines&) = delete;
    HeldLogLines& operator=(const HeldLogLines&) = delete;

    // The lines kept so far, in their order; the scope keeps holding.
    std::vector<CString> Take();

private:
    friend void WriteLogLine(CString text);

    std::vector<CString> m_Lines;
    HeldLogLines* m_Outer = nullptr;
};

// Deletes an old "log.txt" in the program folder; a missing file or a failure is ignored.
void DeleteLogFile();

// The folder of the log files, ending with its separator.
CString LogFolder();
// The path of the log file of a day.
CString LogFilePath(const QDate& day);
// The text with carriage returns, tabs and line feeds written as "\r", "\t" and "\n".
CString EscapeLogText(CString text);
