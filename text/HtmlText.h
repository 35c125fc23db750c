#pragma once
// A plain text for an HTML page and back, and identifiers made of any text (for file names and keys).

#include "platform/CString.h"

// German letters as HTML entities; with quotes double quotes as "&quot;", with lineBreaks CR LF as
// "<BR>". Nothing else is escaped: tags in the text stay tags.
CString PlainTxtToHTML(CString text, int quotes, int lineBreaks);
// The text without its tags; entities are not decoded.
CString HTMLToPlainTxt(CString text);
// Punctuation and blanks become "_", umlauts and accented letters are spelled out.
CString BezeichnerStr(CString text);
