#pragma once
// Cutting a text into fields at one separator character, with double-quoted fields: the splitter of
// the program's imports, reports and command outputs, and the reader of one field.
//
// A separator is an 8-bit value; only the codes 1 to 127 ever match a character of the text.

#include "platform/CString.h"

class CArchive;

// The wrap width with which a caller asks for no wrapping at all: beyond any text the program splits.
constexpr int NoWrapWidth = 1 << 24;
// The wrap width of delimited text (import records, CSV lines, lists of lines): fields are not meant to
// wrap, yet a blank met after more than 32000 characters of a field still ends it.
constexpr int FieldWrapWidth = 32000;

// Empties the list and fills it with the fields of the text; an empty text or a null list leaves the
// list as it was. A double quote as a field's first character quotes the field up to the next double
// quote. A blank in a field already longer than the wrap width ends the field (the blank is dropped);
// a wrap width of NoWrapWidth or more never wraps. A trailing separator gives a last, empty field.
void StringToStringArray(CString text, CStringArray* list, char separator, int wrapWidth);
// The same fields, with the characters of all of them in one block that they share: one allocation
// per text instead of one per field, for a caller that keeps most fields of many texts. A field kept
// keeps the whole block.
void StringToSharedFields(const CString& text, CStringArray& list, char separator, int wrapWidth);

// One record of a delimited text: a line, joined with the following lines by LF while its double
// quotes are unbalanced. False at the end of the data, also inside an open quote (the record then
// holds what was joined so far).
bool ReadCsvLine(CArchive& archive, CString& record);

// Field k (from 0) of the text; separators between double quotes do not end a field, and the quotes
// stay in it. Empty beyond the last field.
CString GetFieldStr(int field, CString text, char separator);

// In a text that begins with a separator: the position just behind its n-th separator outside double
// quotes (1 for n <= 0), or 0 when the text ends first.
int FieldStartPos(char separator, CString text, int n);

// Cuts the text at the first occurrence of the separator: false when it does not occur (left and right
// stay as they were).
bool Split(CString text, CString& left, CString& right, CString separator);
