#pragma once
// The program's string table: the texts built into the program, or those of a language module that
// replaces them while the program runs.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QHash>
#include <QString>

// The texts of the current resource module by id; an id the module lacks gives an empty text.
CString StringTableText(UINT id);

// Reads a string-table file: one text a line "<id><TAB><text>", "\n", "\t" and "\\" as escapes, lines
// beginning with "#" and empty lines skipped. The first text of an id wins.
QHash<UINT, QString> ParseStringTable(const QByteArray& content);

// Makes the language module file (a Qt binary resource holding "Strings.txt") the current resource
// module; the previous module is released. False, with the built-in texts current, when the file
// cannot be loaded or holds no string table.
bool LoadLanguageModuleFile(const QString& path);
// Makes the texts built into the program the current resource module again.
void UseBuiltInStrings();

// The language setting of the options: 0 "deutsch" (the built-in texts, nothing is loaded), 1 "english",
// 2 "Francais", loaded from "language/<name>.rcc" in the program folder; 0 or less is German, any
// other value names no module. A module that cannot be loaded (or none named) shows "Languagemodule not
// found." and the built-in texts stay. True when the chosen texts are current.
bool LoadLanguageModule(int language);
// The same, with the folder that holds "language/" given (the program folder in the program).
bool LoadLanguageModuleFrom(const QString& programFolder, int language);
