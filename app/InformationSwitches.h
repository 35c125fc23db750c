#pragma once
// "--help" and "--version": answered on standard output before any window or display is needed.

#include <QStringList>

#include <optional>

// The text "--help" prints: the call, the project file and the switches the program reads.
QString HelpText();
// The text "--version" prints: the program's name and version.
QString VersionText();
// With "--help" or "--version" among the arguments (the program's name not included): prints its text
// and answers the exit code 0; otherwise nothing.
std::optional<int> AnswerInformationSwitch(const QStringList& arguments);
