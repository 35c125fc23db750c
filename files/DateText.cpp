#include "files/DateText.h"

#include "platform/COleDateTimeLocale.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"

#include <cmath>

const char* const DateMask = "ää.ää.ääää";

namespace {

constexpr double HalfSecond = 1.0 / 172800.0;

// System weekday: 0 Sunday up to 6 Saturday.
int SystemWeekday(const COleDateTime& date)
{
    return date.GetDayOfWeek() - 1;
}

// Days from the start of the week to the date's weekday.
int WeekOffset(const COleDateTime& date, int firstDayOfWeek)
{
    // Monday-based weekday (w + 6) mod 7, taken back by the first day of the week. A date that is not
    // valid counts as a Friday, as 1 January of no year would.
    const int mondayBased = date.GetStatus() == COleDateTime::valid ? (SystemWeekday(date) + 6) % 7 : 4;
    return ((mondayBased - firstDayOfWeek) % 7 + 7) % 7;
}

COleDateTime FirstOfJanuary(int year)
{
    return COleDateTime(year, 1, 1, 0, 0, 0);
}

int DaysSince(const COleDateTime& start, const COleDateTime& date)
{
    return (date - start).GetDays();
}

// The week of the date counted from the week that holds 1 January of the year, plus the bonus week.
int WeekIn(int year, const COleDateTime& date, int firstDayOfWeek, int bonusWhenOffsetAtMost,
           bool bonusOnlyAtZero)
{
    const COleDateTime january = FirstOfJanuary(year);
    const int offset = WeekOffset(january, firstDayOfWeek);
    const bool bonus = bonusOnlyAtZero ? offset == 0 : offset <= bonusWhenOffsetAtMost;
    return (DaysSince(january, date) + offset) / 7 + (bonus ? 1 : 0);
}

// The day of a valid date as its calendar parts count it: rounded to the nearest second first, so
// that 23:59:59.6 already belongs to the next day. False outside the years 100 to 9999, where a date
// has no parts.
bool DayNumber(const COleDateTime& date, double& day)
{
    constexpr double SecondsPerDay = 86400.0;
    constexpr double FirstDay = -657434.0; // 1 January 100
    constexpr double LastDay = 2958465.0;  // 31 December 9999
    const double seconds = std::round(OleDateToContinuous(date.m_dt) * SecondsPerDay);
    day = std::floor(seconds / SecondsPerDay);
    return day >= FirstDay && day <= LastDay;
}

} // namespace

CString FormatDate(const COleDateTime& date)
{
    if (date.GetStatus() == COleDateTime::invalid)
        return CString(DateMask);
    return date.Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
}

CString DateText(COleDateTime date)
{
    return FormatDate(date);
}

CString FormatDateTime(const COleDateTime& date)
{
    return FormatDate(date) + " " + date.Format("%H:%M:%S");
}

CString DateTimeText(COleDateTime date)
{
    return FormatDateTime(date);
}

CString FormatTime(const COleDateTime& date)
{
    return date.Format("%H:%M:%S");
}

CString GetCurrentTimeText()
{
    return COleDateTime::GetCurrentTime().Format(VAR_TIMEVALUEONLY, LANG_USER_DEFAULT);
}

CString GetLocaleDateOrder()
{
    static CString pattern;
    if (!pattern.IsEmpty())
        return pattern;
    CString order = COleDateTime(1999, 11, 21, 0, 0, 0).Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
    order.Replace("21", "%d");
    order.Replace("11", "%m");
    order.Replace("1999", "%Y");
    if (COleDateTime(1999, 2, 1, 0, 0, 0).Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT).GetLength() < 10)
        order.Replace("%d", "%e");
    pattern = order;
    return pattern;
}

CString FormatDateShortYear(const COleDateTime& date)
{
    CString pattern = GetLocaleDateOrder();
    pattern.Replace("%Y", "%y");
    if (pattern.Find("%e") < 0)
        return date.Format(pattern);
    pattern.Replace("%e", IntStr(date.GetDay(), 0));
    pattern.Replace("%m", IntStr(date.GetMonth(), 0));
    pattern.Replace("%y", IntStr(date.GetYear(), 0).Mid(2, 2));
    return pattern;
}

CString GetWeekdayShort(const COleDateTime& date)
{
    const int dayOfWeek = date.GetDayOfWeek();
    if (date.GetStatus() != COleDateTime::valid || dayOfWeek < 1)
        return CString();
    // Saturday is 19090, Sunday to Friday follow from 19091.
    return LoadResString(dayOfWeek == 7 ? 19090 : 19090 + dayOfWeek);
}

int GetWeekOfYear(const COleDateTime& date)
{
    const OleDateLocale locale = OleDateLocaleFor(LOCALE_SYSTEM_DEFAULT);
    return GetWeekOfYear(date, locale.firstDayOfWeek, locale.firstWeekOfYear);
}

int GetWeekOfYear(const COleDateTime& date, int firstDayOfWeek, int firstWeekOfYear)
{
    const int year = date.GetYear();
    if (firstWeekOfYear == 2) {
        const int week = WeekIn(year, date, firstDayOfWeek, 3, false);
        if (week == 0)
            return WeekIn(year - 1, date, firstDayOfWeek, 3, false);
        if (week == 53)
            return WeekOffset(FirstOfJanuary(year + 1), firstDayOfWeek) <= 3 ? 1 : 53;
        return week;
    }
    if (firstWeekOfYear == 1) {
        const int week = WeekIn(year, date, firstDayOfWeek, 0, true);
        if (week == 0)
            return WeekIn(year - 1, date, firstDayOfWeek, 0, true);
        return week;
    }
    if (firstWeekOfYear == 0) {
        const COleDateTime weekStart = date - COleDateTimeSpan(WeekOffset(date, firstDayOfWeek), 0, 0, 0);
        const COleDateTime weekEnd = weekStart + COleDateTimeSpan(6, 0, 0, 0);
        const COleDateTime nextJanuary = FirstOfJanuary(year + 1);
        if (nextJanuary.GetStatus() == COleDateTime::valid &&
            (weekEnd > nextJanuary || DateTimeEquals(weekEnd, nextJanuary)))
            return 1;
        const COleDateTime january = FirstOfJanuary(year);
        return (DaysSince(january, date) + WeekOffset(january, firstDayOfWeek)) / 7 + 1;
    }
    return 0;
}

COleDateTime& SetDateInvalid(COleDateTime& date)
{
    date.m_dt = 0.0;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

bool IsDateValid(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid;
}

void COleDateTimeDateOnly(COleDateTime& date)
{
    switch (date.GetStatus()) {
    case COleDateTime::valid:
        date.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
        return;
    case COleDateTime::null:
        SetDateInvalid(date);
        return;
    default:
        date.SetDate(1999, 1, 1);
        return;
    }
}

COleDateTime DateOnly(COleDateTime& date)
{
    COleDateTimeDateOnly(date);
    return date;
}

bool DateTimeEquals(const COleDateTime& a, const COleDateTime& b)
{
    if (!IsDateValid(a) || !IsDateValid(b))
        return false;
    return std::fabs(OleDateToContinuous(a.m_dt) - OleDateToContinuous(b.m_dt)) < HalfSecond;
}

bool IsSameDay(const COleDateTime& a, const COleDateTime& b)
{
    if (a.GetStatus() != b.GetStatus())
        return false;
    // Two invalid dates are one day; null and error dates have no parts, which are then equal.
    if (a.GetStatus() != COleDateTime::valid)
        return true;
    // The day numbers instead of comparing year, month and day: the calendar walk asks this of every
    // document, and splitting a date into parts costs far more than this arithmetic.
    double dayA = 0.0;
    double dayB = 0.0;
    const bool hasPartsA = DayNumber(a, dayA);
    const bool hasPartsB = DayNumber(b, dayB);
    if (!hasPartsA || !hasPartsB)
        return hasPartsA == hasPartsB;
    return dayA == dayB;
}

COleDateTime AddMonths(const COleDateTime& date, int months)
{
    COleDateTime result;
    if (!IsDateValid(date))
        return SetDateInvalid(result);
    int year = date.GetYear();
    int month = date.GetMonth() + months;
    if (month > 12) {
        year += (month - 13) / 12 + 1;
        month = (month - 13) % 12 + 1;
    } else if (month <= 0) {
        year -= (-month) / 12 + 1;
        month = 12 - (-month) % 12;
    }
    const int day = std::min(date.GetDay(), DaysInMonth(year, month));
    result.SetDateTime(year, month, day, date.GetHour(), date.GetMinute(), date.GetSecond());
    return result;
}

COleDateTime SubtractMonths(const COleDateTime& date, int months)
{
    return AddMonths(date, -months);
}

int DaysInMonth(int year, int month)
{
    static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

COleDateTime FirstOfNextMonth(const COleDateTime& date)
{
    COleDateTime result;
    if (!IsDateValid(date))
        return SetDateInvalid(result);
    const int month = date.GetMonth();
    result.SetDate(month == 12 ? date.GetYear() + 1 : date.GetYear(), month == 12 ? 1 : month + 1, 1);
    return result;
}
