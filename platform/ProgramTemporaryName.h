#pragma once
// The name under which the program writes a file before it takes the file's place:
// "<folder>/.<name>.velk-tmp-<16 hexadecimal digits>" beside the target. The leading dot hides it, the
// word "velk-tmp" marks it as the program's own, and the drawn digits make it unique; no file of a user
// is named so. Every replacement the program makes (the atomic writes, copies and moves) writes under
// such a name, and the removal of what a killed program left behind removes only such names.

#include <QString>

// A fresh name beside the target for a temporary of that target; the digits come from the system's
// random source, so the name is free but for a chance that the creating open (O_EXCL) catches.
QString ProgramTemporaryFor(const QString& targetPath);
// Whether a file name (without folder) has the form of ProgramTemporaryFor.
bool IsProgramTemporaryFileName(const QString& name);
