#pragma once
// Texts taken as sequences of the tokeniser's words, and upper- and lower-case copies.

#include "text/CScanner.h"

// True when both texts hold the same words in the same order; blanks and comments do not count.
// With ignoreCase both sides are compared in upper case.
bool EqualSyntax(CScanner a, CScanner b, bool ignoreCase);
// The word behind the first word equal to the separator; empty when there is none.
CString WordBehind(CString text, CString separator);
// WordBehind as a number; 0 when that word is empty or does not begin with a digit.
int IntBehind(CString text, CString separator);
// The words re-flowed into lines of at most maxCol characters, where a word allows it.
CString ZeilenumbruchStr(CString text, int maxCol, CString lineBreak);
// Copies in capitals and in small letters, one code unit at a time ("ß" stays).
CString UpperStr(CString text);
CString LowString(CString text);
