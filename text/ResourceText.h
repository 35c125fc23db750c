#pragma once
// Texts of the program's string table, and the placeholders that put values into them.

#include "platform/CString.h"
#include "platform/WinTypes.h"

// The text of the id in the current language's string table, or an empty text.
CString LoadResString(UINT id);

// Every "%1" replaced by the value; with the format flag the result is then formatted printf-style
// with the value as its argument ("%s" receives it, "%%" becomes "%").
CString ReplacePlaceholder1(CString text, CString value, bool format);
CString ReplacePlaceholder2(CString text, CString value1, CString value2, bool format);
// "%1" to "%7" replaced by the seven values in that order; no printf-style formatting.
CString FormatStr(CString text, CString value1, CString value2, CString value3, CString value4,
                  CString value5, CString value6, CString value7);
