#pragma once
// The full-text test of the search on a text file, as LoadTextFile reads it and ContainsAllWords tests
// it, mostly without decoding the file: for the many files that one search reads.

#include "platform/CString.h"

// Whether the file, read as a text (UTF-8 tried first), contains every word (upper-cased with
// UpperCaseAToZ by the caller) after the same upper-casing. A missing or unreadable file never matches.
bool TextFileContainsAllWords(const CString& path, const CStringArray& words);
