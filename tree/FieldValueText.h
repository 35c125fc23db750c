#pragma once
// The text forms that the properties of form-layout and exchange definitions share: decimal numbers,
// whole numbers, and flags read from the words a user may type.

#include "platform/CString.h"

class CTreeEntry;

// Every "," read as "." first, so either separator is taken.
double DefinitionDecimalValue(const CString& text);
// The leading whole number of the text; 0 without one.
int DefinitionIntegerValue(const CString& text);
CString DefinitionFlagText(int value);
// Upper-cased first: "", "FALSE", "FALSCH", "0", "N", "NO", "NEIN" clear; "TRUE", "WAHR", "1", "X", "J",
// "Y", "YES", "JA" set; any other text sets exactly when its leading whole number is above 0.
int DefinitionFlagValue(const CString& text);
// The number of the entry's data note, "-" without one.
CString DataNoteIdText(CTreeEntry* entry);
