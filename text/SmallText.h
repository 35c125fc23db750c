#pragma once
// Small text functions nearly every part of the program uses: choosing between two texts, a blank or
// a prefix only for a non-empty text, padding, prefix and containment tests, and a search that skips
// bracketed parts.

#include "platform/CString.h"

CString IfStr(int condition, CString first, CString second);
CString AppendBlankIfNotEmpty(CString text);
CString PrefixIfNotEmpty(CString text, CString prefix);
// Cut to the length, or padded with blanks on the right up to it.
CString PadRightStr(CString text, int length);
// With ignoreCase both texts are compared in upper case ("ä" as "Ä").
bool StartsWithStr(CString text, CString prefix, int ignoreCase);
bool ContainsNoCase(CString text, CString part);
// The position of the word outside the parts that brackets[0] opens and brackets[1] closes, or -1.
int Find(CString text, CString word, CString brackets, int start = 0);
