#pragma once
// The word test of the search: every word is a substring of the upper-cased text.

#include "platform/CString.h"

// The text with only the letters a to z upper-cased; umlauts, "ß" and all other characters stay. The
// search folds its words and every searched text this way.
CString UpperCaseAToZ(CString text);
// The words are compared as they stand (callers pass them upper-cased with UpperCaseAToZ). No words,
// or an empty word, always match.
bool ContainsAllWords(const CString& text, const CStringArray& words);
