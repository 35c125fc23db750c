#pragma once
// The word test of the search: every word is a substring of the upper-cased text.

#include "platform/CString.h"

// The words are compared as they stand (callers pass them upper-cased). No words, or an empty word,
// always match.
bool ContainsAllWords(const CString& text, const CStringArray& words);
