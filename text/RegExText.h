#pragma once
// Regular expressions (ECMAScript grammar, case-sensitive) behind the program's string class. The
// engine works on 8-bit text in the ANSI code page; carriage returns are removed from the text first.
// Replacement formats: "$n" for group n, "$&" for the whole match, "$$" for a dollar sign.

#include "platform/CString.h"

// ":slash:" to "/", ":backslash:" to "\", ":minus:" to "-", carriage returns removed.
CString RegExUnescape(CString pattern);
// Appends every match to the list (an empty match steps one character on); true when the list holds
// at least one entry afterwards. An empty or invalid pattern gives false.
bool RegExFind(CString text, CString pattern, CStringArray& list);
// The formatted matches joined without separator; "regex_error: ..." for an invalid pattern.
CString RegExRebuild(CString text, CString pattern, CString format);
// The text with every match replaced by the formatted match, or with onlyMatches the formatted matches
// alone as RegExRebuild gives them; "regex_error: ..." for an invalid pattern.
CString RegExReplace(CString text, CString pattern, CString format, bool onlyMatches);
