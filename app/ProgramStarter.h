#pragma once
// How the restart starts the program anew.

#include <QString>
#include <QStringList>
#include <functional>

// Starts the program file with the arguments, detached; true when it started. The restart uses it.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
// Replaces the starter (an empty one brings back QProcess::startDetached); answers the one before.
ProgramStarter SetProgramStarter(ProgramStarter starter);
