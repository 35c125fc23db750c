#pragma once
// The names of the index-tab subfolders that "Register anlegen" generates, in order.

#include "platform/CString.h"

#include <QStringList>

// "A" to "Z".
QStringList LetterTabNames();
// "Januar" to "Dezember".
QStringList MonthTabNames();
// Only when from < to: before + the number padded to the width of to + after, for each number from
// from to to; a run up to the largest int ends there.
QStringList NumberTabNames(int from, int to, const CString& before, const CString& after);
