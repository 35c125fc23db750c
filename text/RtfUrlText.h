#pragma once
// Rewriting a text for another medium: plain letters for umlauts and accents, RTF escapes, and the
// encoding of a URL's query part.

#include "platform/CString.h"

// Umlauts and "ß" become two letters, the listed accented letters their base letter.
CString TransliterateStr(CString text);
// CR LF becomes "\par ", umlauts and "ß" RTF hexadecimal escapes of their Windows-1252 codes.
CString PlainTxtToRTF(CString text);
// Letters, digits and "-._~" stay, a blank becomes "+", a character up to U+00FF "%XX"; a character
// above U+00FF is written as the "%XX" of each of its UTF-8 bytes.
CString StrToHTTP(CString text);
