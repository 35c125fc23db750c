#pragma once
// The date functions the whole program uses: date and time texts in the user's locale, the empty
// date (value 0, status invalid), comparisons that tolerate half a second, week numbers and whole
// months.

#include "platform/COleDateTime.h"
#include "platform/CString.h"

// Shown wherever a date that is not valid is shown.
extern const char* const DateMask; // "ää.ää.ääää"

// The date part in the user's locale ("22.01.1999"); the mask for an invalid date, empty for null.
CString FormatDate(const COleDateTime& date);
CString DateText(COleDateTime date);
// The date part as FormatDate, a blank, and the time as "%H:%M:%S".
CString FormatDateTime(const COleDateTime& date);
CString DateTimeText(COleDateTime date);
CString FormatTime(const COleDateTime& date);
// The current local time in the user's locale.
CString GetCurrentTimeText();
// The date in the locale's order with a two-digit year ("22.01.99", "1/22/99").
CString FormatDateShortYear(const COleDateTime& date);
// The locale's date pattern in the date class's pattern language ("%d.%m.%Y", "%m/%e/%Y"); made once.
CString GetLocaleDateOrder();
// "So" to "Sa" from the string table; empty for a date that is not valid.
CString GetWeekdayShort(const COleDateTime& date);

// The week number by the system locale's first day of the week and first-week rule.
int GetWeekOfYear(const COleDateTime& date);
// The week number by the given rules: first day 0 Monday up to 6 Sunday; rule 0 the week of 1 January
// is week 1, 1 the first full week, 2 the first week with four days (ISO 8601 with Monday).
int GetWeekOfYear(const COleDateTime& date, int firstDayOfWeek, int firstWeekOfYear);

COleDateTime& SetDateInvalid(COleDateTime& date);
bool IsDateValid(const COleDateTime& date);
// Drops the time of day; an invalid date becomes 1 January 1999, a null date invalid.
void COleDateTimeDateOnly(COleDateTime& date);
COleDateTime DateOnly(COleDateTime& date);
// Both valid and less than half a second apart.
bool DateTimeEquals(const COleDateTime& a, const COleDateTime& b);
// Same status and, for valid dates, the same calendar day.
bool IsSameDay(const COleDateTime& a, const COleDateTime& b);

// n calendar months later or earlier, the day clamped to the target month, the time kept.
COleDateTime AddMonths(const COleDateTime& date, int months);
COleDateTime SubtractMonths(const COleDateTime& date, int months);
int DaysInMonth(int year, int month);
// 00:00 on the first day of the following month; invalid for a date that is not valid.
COleDateTime FirstOfNextMonth(const COleDateTime& date);
