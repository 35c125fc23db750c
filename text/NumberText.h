#pragma once
// Numbers as the program writes and reads them: integers with leading zeros, hexadecimal, decimal
// numbers with the user's or a chosen decimal separator, clock times, spreadsheet columns, and number
// texts in German or English notation.

#include "platform/CString.h"

// Zeros in front of the whole text (a minus sign included) until it is as long as the width.
CString IntStr(int value, int width);
CString IntToStr(int value);
CString HexStr(unsigned int value, int width);
// 0 for an empty text, -1 for a character that is neither a hexadecimal digit nor a blank; wraps at
// 32 bits.
int HexStringToInt(CString text);
CString ExcelColumnStr(int column);
bool IsNumber(CString text);
CString DoubleToTimeStr(double hours, int withSeconds);

// An empty separator stands for the user's decimal separator.
CString DoubleStr(double value, unsigned int decimals, CString separator = CString());
CString DoubleShortStr(double value, unsigned int decimals, CString separator = CString());
CString DoubleStrPoint(double value, unsigned int decimals, CString separator = CString());
double RoundDoubleByStr(double value, int decimals);
// Half away from zero.
double RoundDouble(double value, int decimals);

// The user's settings, read once per process.
char DecimalSeparator();
char GroupSeparator();
CString UserLocaleName();

// The number at the start of the text (leading white space skipped), "." as decimal point and ","
// as grouping, or the user's separators with userLocale; 0 when none can be read.
double _atof(CString text, bool userLocale);
// A number text in German ("1.234,56") or English ("1,234.56") notation.
double StringToDouble(CString text);
