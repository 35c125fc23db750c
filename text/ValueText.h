#pragma once
// Values read from text (colours, integers, yes/no), texts made of values (an object's address as a
// map key, German month names), and the size a text takes on the screen.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QSize>
#include <cstdint>

// "RRGGBB" without "#": red from the first two characters, green from the next two, blue from the last
// two; an unreadable pair gives 255 for its channel.
COLORREF HexToColor(CString text);
// Leading white space, an optional sign and the digits up to the first other character; clamped to
// the int range; 0 without digits.
int StringToInt(CString text);
// "J", "JA", "Y", "YES" and "1" in any case are true.
bool StringToBool(CString text);
// At least 12 upper-case hexadecimal digits.
CString PtrToHexStr(std::uint64_t value);
// "Januar" ... "Dezember" from the string table; "-" outside 1 to 12.
CString MonthName(int month);
// The size in screen pixels of the text drawn in the font; (80, 12) without a screen.
QSize MeasureTextExtent(CString text, CString faceName, int points);
