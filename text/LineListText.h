#pragma once
// A text as a list of lines (LF line ends): repeated lines dropped, lines sorted, every line indented,
// blanks before line ends removed, line ends made CR LF for multi-line edit controls; the
// repetition of a text and fixed-length keys.

#include "platform/CString.h"

// Each distinct line once, in the order of first appearance, every line ending in LF; CR removed.
CString OnlyOnce(CString text);
// The lines sorted by code units (ascending or descending), joined by LF; CR removed.
CString SortMultilineText(CString text, bool ascending);
// Every line indented by n blanks; CR LF line ends are kept when the text has a CR.
CString Shift(CString text, int n);
// Blanks directly before line ends removed.
CString TrimLeftSpace(CString text);
// Makes every line end of the text CR LF in place and answers the same text.
CString& NormalizeLineEnds(CString& text);
// The text count times; empty for a count of 0 or less.
CString RepeatStr(CString text, int count);
// The text as an identifier in upper case, cut or padded with blanks to exactly the length.
CString IndexKeyStr(CString text, int length);
