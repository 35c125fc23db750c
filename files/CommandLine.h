#pragma once
// The program's command line: the text after the program name, which the application records at
// start, split into parameters afresh at every question. Blanks separate parameters, double quotes
// group. A switch begins with "-", or with "/" when the rest is one of the program's switch names
// ("NOUPDATE", "LOG", "Test", "check", "Dokusize", "NOWEBVIEWER"), so that an absolute path such as
// "/home/u/p.vkp" names a file.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QList>
#include <QStringList>

struct CommandLineParam
{
    CString text;     // without its enclosing quotes
    int position = 0; // index of its first character (of the opening quote) in the command line
    BOOL quoted = FALSE;
};

using CommandLineParamArray = QList<CommandLineParam>;

// The recorded command line (empty until the application sets it).
CString GetCommandLineText();
// Records the command line; answers the one recorded before.
CString SetCommandLineText(CString text);
// The command-line text of the arguments after the program name, as the application received them:
// joined with blanks, an argument that is empty or holds a blank enclosed in double quotes.
CString CommandLineFromArguments(const QStringList& arguments);

void SplitCommandLine(const CString& text, CommandLineParamArray& params);
// Whether some parameter is "/name" or "-name", in any letter case.
bool HasCommandLineSwitch(CString name);
// The text of parameter number index (from 0), or an empty text.
CString GetParam(int index);
// The value after the switch "-name" or "/name": the next parameter unless that is another switch;
// the default when there is none.
CString GetStringParam(CString name, CString defaultValue);
// The first parameter that is not empty and no switch; false when there is none.
bool GetFilenameParameter(CString& filename);
// Whether the parameter text is a switch (see above).
bool IsCommandLineSwitch(const CString& text);
