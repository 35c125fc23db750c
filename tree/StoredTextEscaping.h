#pragma once
// The stored form of texts in the XML form of tree entries and in the form-layout and text-export
// definitions: only printable characters below U+0080 apart from the replacements, line breaks as
// backslash and "n", and the blanks an XML reader would drop (leading, trailing, doubled) as "#20;".

#include "platform/CString.h"

CString EscapeStoredText(CString text);
CString UnescapeStoredText(CString text);
