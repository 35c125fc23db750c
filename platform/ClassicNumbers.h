#pragma once
// Stored and exchanged formats write and read numbers with "." as the decimal point whatever locale the
// user runs the program in. These functions give the C library's forms of the "C" locale without
// touching any locale.

#include <string>
#include <string_view>

// A double as printf's conversion f, F, e, E, g, G, a or A writes it in the "C" locale, with printf's
// flags ("-+ #0"), a field width and a precision (-1 for none).
std::string ClassicDouble(double value, char conversion, std::string_view flags = {}, int width = -1,
                          int precision = -1);

// Reads a number at text the way strtod does in the "C" locale (blanks, a sign, decimal or "0x" hex
// digits, "inf", "nan"; a value beyond the range of double gives infinity or zero) and returns where the
// number ends: text itself when there is none.
const char* ReadClassicDouble(const char* text, double& value);

// Qt's application object takes every locale category from the environment; the C library's number
// functions must keep the "C" format for the libraries the program uses, as it has always run with.
// Called right after the application object is made. Texts shown to the user take their numbers from
// QLocale, never from here.
void UseClassicNumberFormat();
