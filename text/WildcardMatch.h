#pragma once
// Wildcard patterns with "*" as the only special character, answered with a score of how closely the
// text matches, and the plain prefix test.

#include "platform/CString.h"

// 0 for no match; otherwise up to 1: the pattern's letters divided by the length of the span they
// were found in when the pattern is open at an end, 1 when it is closed at both ends. Ignores case.
double MatchStr(CString text, CString pattern);
// Case-sensitive; an empty prefix gives true.
bool BeginsWith(const CString& text, const CString& prefix);
