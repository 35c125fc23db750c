#pragma once
// The full-text test of the search on a text file, as LoadTextFile reads it and ContainsAllWords tests
// it, read in blocks: for the many files that one search reads, and for files larger than memory.

#include "platform/CString.h"

// The bytes read at a time; a word across two blocks is found as well.
inline constexpr qsizetype textSearchBlockBytes = qsizetype(4) << 20;

// Whether the file, read as a text (UTF-8 tried first), contains every word (upper-cased with
// UpperCaseAToZ by the caller) after the same upper-casing. A missing or unreadable file never matches.
bool TextFileContainsAllWords(const CString& path, const CStringArray& words,
                              qsizetype blockBytes = textSearchBlockBytes);
