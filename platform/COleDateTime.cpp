/*
 * Holds dates and spans as day counts in a double, and converts them to and from calendar parts
 * and text. Calendar parts enter through OleDateFromParts and come back out through SplitValue,
 * which also decides whether a value is in range. Stored dates before day 0 have a mirrored
 * fraction, so arithmetic and ordering first move them to a continuous time line, and sums are
 * moved back before they are stored. A status travels beside each value: arithmetic passes null on
 * ahead of invalid, and the part getters and Format consult it before they use the value.
 */
#include "platform/COleDateTime.h"

#include "platform/COleDateTimeLocale.h"
#include "platform/LocalClock.h"

#include <QDate>
#include <cmath>

namespace {

// Half of 1/86400 of a day, added to spans before they are cut to whole units.
constexpr double HalfSecond = 1.0 / 172800.0;
constexpr double SecondsPerDay = 86400.0;
// 30 December 1899 as a Julian day.
constexpr qint64 BaseJulianDay = 2415019;
// 1 January 100 and 31 December 9999 as day numbers.
constexpr double FirstDay = -657434.0;
constexpr double LastDay = 2958465.0;
constexpr double SpanLimit = 3615897.0;

const char* const InvalidText = "Invalid DateTime";

struct DateParts
{
    int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
    int dayOfWeek = -1; // 1 Sunday
    int dayOfYear = -1;
};

// The calendar parts of a value, rounded to the nearest second.
bool SplitValue(DATE value, DateParts& parts)
{
    // The mirrored form has to go first, or floor would pick the wrong day. -1.25 becomes -0.75,
    // which is -64800 seconds; floor gives day -1 and the remainder is 21600 seconds, 06:00.
    const double continuous = OleDateToContinuous(value);
    // Rounding the whole value before splitting lets a carry reach the date: 0.999999 is 86399.9
    // seconds, rounds to 86400 and reads as day 1 at 00:00, never as 24:00:00.
    const double seconds = std::round(continuous * SecondsPerDay);
    const double day = std::floor(seconds / SecondsPerDay);
    // Tested after rounding, so a time in the last half second of 31 December 9999 carries into
    // the next day and is refused.
    if (day < FirstDay || day > LastDay)
        return false;
    const int secondOfDay = static_cast<int>(seconds - day * SecondsPerDay);
    const QDate date = QDate::fromJulianDay(BaseJulianDay + static_cast<qint64>(day));
    if (!date.isValid())
        return false;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = secondOfDay / 3600;
    parts.minute = secondOfDay / 60 % 60;
    parts.second = secondOfDay % 60;
    // Qt counts Monday 1 to Sunday 7. Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1 = 7.
    parts.dayOfWeek = date.dayOfWeek() % 7 + 1;
    parts.dayOfYear = date.dayOfYear();
    return true;
}

// Gives all parts as -1 unless the status is valid and the value is in range. Callers need only
// test year < 0, since a real year is at least 100.
DateParts PartsOf(const COleDateTime& date)
{
    DateParts parts;
    if (date.GetStatus() != COleDateTime::valid || !SplitValue(date.m_dt, parts))
        return DateParts();
    return parts;
}

// Pads but never cuts, so a longer number keeps all its digits.
CString TwoDigits(int value)
{
    return CString(QString::number(value).rightJustified(2, QLatin1Char('0')));
}

const char* const EnglishDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};
const char* const EnglishMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// A picture of the system's language ("dd.MM.yyyy", "h:mm:ss tt") filled with the parts.
CString FillPicture(const CString& picture, const DateParts& parts, const OleDateLocale& locale)
{
    const QString& text = picture.q();
    QString result;
    int i = 0;
    while (i < text.size()) {
        const QChar ch = text.at(i);
        // Quoted text is copied without its quotes and its letters are not read as fields. A
        // missing closing quote makes the rest of the picture literal.
        if (ch == QLatin1Char('\'')) {
            ++i;
            while (i < text.size() && text.at(i) != QLatin1Char('\''))
                result += text.at(i++);
            ++i;
            continue;
        }
        // The length of a run of equal letters selects the form: for day 5, "d" gives 5, "dd" 05,
        // "ddd" the short weekday name and "dddd" the full one.
        int run = 1;
        while (i + run < text.size() && text.at(i + run) == ch)
            ++run;
        const auto number = [&](int value) {
            result += run >= 2 ? TwoDigits(value).q() : QString::number(value);
        };
        switch (ch.unicode()) {
        case 'd':
            if (run >= 4)
                result += QString::fromLatin1(EnglishDays[parts.dayOfWeek - 1]);
            else if (run == 3)
                result += QString::fromLatin1(EnglishDays[parts.dayOfWeek - 1]).left(3);
            else
                number(parts.day);
            break;
        case 'M':
            if (run >= 4)
                result += QString::fromLatin1(EnglishMonths[parts.month - 1]);
            else if (run == 3)
                result += QString::fromLatin1(EnglishMonths[parts.month - 1]).left(3);
            else
                number(parts.month);
            break;
        case 'y':
            // Three letters already give the four-digit year. For 2005, "yy" gives 05 and "y"
            // gives 5.
            if (run >= 3)
                result += QString::number(parts.year).rightJustified(4, QLatin1Char('0'));
            else if (run == 2)
                result += TwoDigits(parts.year % 100).q();
            else
                result += QString::number(parts.year % 100);
            break;
        case 'H':
            number(parts.hour);
            break;
        case 'h':
            // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
            number(parts.hour % 12 == 0 ? 12 : parts.hour % 12);
            break;
        case 'm':
            number(parts.minute);
            break;
        case 's':
            number(parts.second);
            break;
        case 't': {
            const QString designator = (parts.hour < 12 ? locale.am : locale.pm).q();
            result += run >= 2 ? designator : designator.left(1);
            break;
        }
        default:
            result += QString(run, ch);
            break;
        }
        i += run;
    }
    // Trimming removes the blank left before an empty AM/PM designator.
    return CString(result.trimmed());
}

} // namespace

// Undoes the mirrored fraction of negative values: for -1.25 the day is -1, and adding the
// distance 0.25 gives -0.75. Between -1 and 0 the day part is zero, so -0.25 and 0.25 both mean
// 06:00 on day 0.
double OleDateToContinuous(DATE value)
{
    if (value >= 0.0)
        return value;
    const double day = std::trunc(value);
    return day + (day - value);
}

// The way back: -0.75 has floor -1 and fraction 0.25, giving -1.25. Results from 0 upward need no
// mirroring.
DATE ContinuousToOleDate(double continuous)
{
    if (continuous >= 0.0)
        return continuous;
    const double day = std::floor(continuous);
    const double fraction = continuous - day;
    if (day >= 0.0 || fraction == 0.0)
        return day;
    return day - fraction;
}

// Leaves value untouched when it returns false.
bool OleDateFromParts(int year, int month, int day, int hour, int minute, int second, DATE& value)
{
    // The year limits are needed because QDate accepts years outside them. The upper limit of the
    // day is left to QDate, which knows month lengths and leap years: 29 February 2023 fails
    // there.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    const double dayNumber = static_cast<double>(date.toJulianDay() - BaseJulianDay);
    const double time = (hour * 3600 + minute * 60 + second) / SecondsPerDay;
    // Before day 0 the time is subtracted to build the mirrored form: 29 December 1899 06:00 is
    // day -1 and time 0.25, stored as -1.25.
    value = dayNumber >= 0.0 ? dayNumber + time : dayNumber - time;
    return true;
}

// COleDateTimeSpan

COleDateTimeSpan::COleDateTimeSpan(double days) : m_span(days)
{
    CheckRange();
}

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(LONG days, int hours, int minutes, int seconds)
{
    // The units are simply summed, so they may exceed their usual range or be negative: 0 days and
    // 36 hours give 1.5. Dividing by doubles keeps the fractions.
    m_span = days + hours / 24.0 + minutes / 1440.0 + seconds / SecondsPerDay;
    // Must come before CheckRange, which can set invalid but never restores valid; a reused span
    // would otherwise keep its old status.
    m_status = valid;
    CheckRange();
}

void COleDateTimeSpan::CheckRange()
{
    if (m_span < -SpanLimit || m_span > SpanLimit)
        m_status = invalid;
}

namespace {

// Pushes a span half a second away from zero, so that the cut in the getters does not lose a unit
// to an inexact fraction. A span of 0.999999 days counts as 1 day, and as 24 hours, because the
// total getters all start from this same value.
double Rounded(double span)
{
    return span + (span < 0.0 ? -HalfSecond : HalfSecond);
}

} // namespace

// None of the unit getters looks at the status; a caller has to check it first.
LONGLONG COleDateTimeSpan::GetTotalDays() const
{
    return static_cast<LONGLONG>(Rounded(m_span));
}
LONGLONG COleDateTimeSpan::GetTotalHours() const
{
    return static_cast<LONGLONG>(Rounded(m_span) * 24.0);
}
LONGLONG COleDateTimeSpan::GetTotalMinutes() const
{
    return static_cast<LONGLONG>(Rounded(m_span) * 1440.0);
}
LONGLONG COleDateTimeSpan::GetTotalSeconds() const
{
    return static_cast<LONGLONG>(Rounded(m_span) * SecondsPerDay);
}
LONG COleDateTimeSpan::GetDays() const
{
    return static_cast<LONG>(GetTotalDays());
}
// The remainder takes the sign of the total: -1.5 days has -36 total hours, so GetDays gives -1
// and GetHours gives -12.
LONG COleDateTimeSpan::GetHours() const
{
    return static_cast<LONG>(GetTotalHours() % 24);
}
LONG COleDateTimeSpan::GetMinutes() const
{
    return static_cast<LONG>(GetTotalMinutes() % 60);
}
LONG COleDateTimeSpan::GetSeconds() const
{
    return static_cast<LONG>(GetTotalSeconds() % 60);
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result;
    // Null is tested before invalid, so null plus invalid is null. In both cases the result's
    // value stays 0.
    if (m_status == null || other.m_status == null) {
        result.m_status = null;
        return result;
    }
    if (m_status == invalid || other.m_status == invalid) {
        result.m_status = invalid;
        return result;
    }
    result.m_span = m_span + other.m_span;
    result.CheckRange();
    return result;
}

// The negated copy keeps its status, so the null and invalid rules of the addition apply here too.
COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + (-other);
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result = *this;
    result.m_span = -m_span;
    return result;
}

// Two invalid spans are not equal, not even a span to itself, while two null ones are.
bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const
{
    if (m_status == valid && other.m_status == valid)
        return m_span == other.m_span;
    return m_status == null && other.m_status == null;
}

bool COleDateTimeSpan::operator<(const COleDateTimeSpan& other) const
{
    return m_status == valid && other.m_status == valid && m_span < other.m_span;
}

// COleDateTime

COleDateTime::COleDateTime(DATE value) : m_dt(value)
{
    // Can only change the default status valid to invalid; an out-of-range value is still stored.
    CheckRange();
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid()) {
        m_status = invalid;
        return;
    }
    // Converted before the parts are taken, so a UTC or zoned time is stored as local wall-clock
    // time. Milliseconds are dropped, not rounded: 12:00:00.900 becomes 12:00:00.
    const QDateTime local = dateTime.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    SetDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(LocalClockNow());
}

COleDateTime& COleDateTime::operator=(DATE value)
{
    m_dt = value;
    // Assigning a number clears an earlier null or invalid status before the range is checked
    // again.
    m_status = valid;
    CheckRange();
    return *this;
}

// Uses the same split as the getters, so a value that passes always has parts. It keeps the value
// and never sets valid.
void COleDateTime::CheckRange()
{
    DateParts parts;
    if (!SplitValue(m_dt, parts))
        m_status = invalid;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    DATE value = 0.0;
    if (!OleDateFromParts(year, month, day, hour, minute, second, value)) {
        m_dt = 0.0;
        m_status = invalid;
        return 0;
    }
    m_dt = value;
    m_status = valid;
    return 0;
}

// Replaces the whole value, so an earlier time of day becomes 00:00:00.
int COleDateTime::SetDate(int year, int month, int day)
{
    return SetDateTime(year, month, day, 0, 0, 0);
}

// Replaces the whole value as well: the date becomes day 0, and 18:00:00 is stored as 0.75.
int COleDateTime::SetTime(int hour, int minute, int second)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return 0;
    }
    m_dt = (hour * 3600 + minute * 60 + second) / SecondsPerDay;
    m_status = valid;
    return 0;
}

// Each getter splits the value anew; code that needs several parts does the work once through
// PartsOf.
int COleDateTime::GetYear() const
{
    return PartsOf(*this).year;
}
int COleDateTime::GetMonth() const
{
    return PartsOf(*this).month;
}
int COleDateTime::GetDay() const
{
    return PartsOf(*this).day;
}
int COleDateTime::GetHour() const
{
    return PartsOf(*this).hour;
}
int COleDateTime::GetMinute() const
{
    return PartsOf(*this).minute;
}
int COleDateTime::GetSecond() const
{
    return PartsOf(*this).second;
}
int COleDateTime::GetDayOfWeek() const
{
    return PartsOf(*this).dayOfWeek;
}
int COleDateTime::GetDayOfYear() const
{
    return PartsOf(*this).dayOfYear;
}

QDateTime COleDateTime::ToQDateTime() const
{
    const DateParts parts = PartsOf(*this);
    if (parts.year < 0)
        return QDateTime();
    // Without a time zone argument QDateTime takes these parts as local time, which matches the
    // constructor from QDateTime.
    return QDateTime(QDate(parts.year, parts.month, parts.day),
                     QTime(parts.hour, parts.minute, parts.second));
}

CString COleDateTime::Format(DWORD flags, DWORD lcid) const
{
    if (m_status == null)
        return CString();
    const DateParts parts = PartsOf(*this);
    if (parts.year < 0)
        return CString(InvalidText);
    const OleDateLocale locale = OleDateLocaleFor(lcid);
    // Judged on the rounded parts, so a fraction below half a second after midnight counts as no
    // time.
    const bool hasTime = parts.hour != 0 || parts.minute != 0 || parts.second != 0;
    const bool isDayZero = parts.year == 1899 && parts.month == 12 && parts.day == 30;
    bool showDate = true;
    bool showTime = hasTime;
    // Tested first, so it wins when both flags are set, and it shows the date even for day 0.
    if (flags & VAR_DATEVALUEONLY) {
        showTime = false;
    } else if (flags & VAR_TIMEVALUEONLY) {
        showDate = false;
        // Day 0 stands for a bare time, so the time is shown even at midnight: value 0 under
        // "HH:mm:ss" gives 00:00:00 rather than an empty text.
        showTime = true;
    } else if (isDayZero) {
        showDate = false;
        showTime = true;
    }
    CString result;
    if (showDate)
        result = FillPicture(locale.shortDate, parts, locale);
    if (showTime) {
        if (!result.IsEmpty())
            result += " ";
        result += FillPicture(locale.timeFormat, parts, locale);
    }
    return result;
}

// No locale is consulted here: names, AM/PM and the order in %x and %c are fixed.
CString COleDateTime::Format(const CString& pattern) const
{
    if (m_status == null)
        return CString();
    const DateParts parts = PartsOf(*this);
    if (parts.year < 0)
        return CString(InvalidText);
    const QString& text = pattern.q();
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A lone % at the end of the pattern is copied as it stands.
        if (ch != QLatin1Char('%') || i + 1 >= text.size()) {
            result += ch;
            continue;
        }
        QChar code = text.at(++i);
        bool noPadding = false;
        // The # flag turns off padding in the codes that go through number and in %j; the other
        // codes ignore it. A pattern ending in "%#" falls to the default case and is copied.
        if (code == QLatin1Char('#') && i + 1 < text.size()) {
            noPadding = true;
            code = text.at(++i);
        }
        const auto number = [&](int value) {
            result += noPadding ? QString::number(value) : TwoDigits(value).q();
        };
        switch (code.unicode()) {
        case 'a':
            result += QString::fromLatin1(EnglishDays[parts.dayOfWeek - 1]).left(3);
            break;
        case 'A':
            result += QString::fromLatin1(EnglishDays[parts.dayOfWeek - 1]);
            break;
        case 'b':
            result += QString::fromLatin1(EnglishMonths[parts.month - 1]).left(3);
            break;
        case 'B':
            result += QString::fromLatin1(EnglishMonths[parts.month - 1]);
            break;
        case 'd':
            number(parts.day);
            break;
        case 'e':
            result += QString::number(parts.day);
            break;
        case 'm':
            number(parts.month);
            break;
        case 'Y':
            // Not padded, so the year 476 gives three digits, unlike "yyyy" in FillPicture.
            result += QString::number(parts.year);
            break;
        case 'y':
            number(parts.year % 100);
            break;
        case 'H':
            number(parts.hour);
            break;
        case 'I':
            number(parts.hour % 12 == 0 ? 12 : parts.hour % 12);
            break;
        case 'M':
            number(parts.minute);
            break;
        case 'S':
            number(parts.second);
            break;
        case 'p':
            result += QLatin1String(parts.hour < 12 ? "AM" : "PM");
            break;
        case 'j':
            result += noPadding ? QString::number(parts.dayOfYear)
                                : QString::number(parts.dayOfYear).rightJustified(3, QLatin1Char('0'));
            break;
        case 'w':
            // Shifts the stored 1 to 7 to the C library's 0 for Sunday to 6 for Saturday.
            result += QString::number(parts.dayOfWeek - 1);
            break;
        case 'x':
            result += TwoDigits(parts.month).q() + '/' + TwoDigits(parts.day).q() + '/' +
                      TwoDigits(parts.year % 100).q();
            break;
        case 'X':
            result += TwoDigits(parts.hour).q() + ':' + TwoDigits(parts.minute).q() + ':' +
                      TwoDigits(parts.second).q();
            break;
        case 'c':
            result += TwoDigits(parts.month).q() + '/' + TwoDigits(parts.day).q() + '/' +
                      TwoDigits(parts.year % 100).q() + ' ' + TwoDigits(parts.hour).q() + ':' +
                      TwoDigits(parts.minute).q() + ':' + TwoDigits(parts.second).q();
            break;
        case '%':
            result += QLatin1Char('%');
            break;
        default:
            // An unknown code is copied with its %, but a # between them is lost: "%#Q" gives
            // "%Q".
            result += QLatin1Char('%');
            result += code;
            break;
        }
    }
    return CString(result);
}

bool COleDateTime::ParseDateTime(const CString& text, DWORD flags, DWORD lcid)
{
    DATE value = 0.0;
    // The value read is taken over only on Ok. Overflow leaves the switch for the shared ending,
    // where -1 tells it apart from the 0 of a type mismatch.
    switch (ReadOleDateText(text, flags, lcid, value)) {
    case OleDateTextResult::Ok:
        m_dt = value;
        m_status = valid;
        return true;
    case OleDateTextResult::TypeMismatch:
        m_dt = 0.0;
        m_status = invalid;
        return false;
    case OleDateTextResult::Overflow:
        break;
    }
    m_dt = -1.0;
    m_status = invalid;
    return false;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status == null || span.m_status == COleDateTimeSpan::null) {
        result.m_status = null;
        return result;
    }
    if (m_status == invalid || span.m_status == COleDateTimeSpan::invalid) {
        result.m_status = invalid;
        return result;
    }
    // Adding to the stored value would go wrong before day 0. Half a day after -1.25 is -0.75 +
    // 0.5 = -0.25, stored as -1.75, 29 December 18:00; adding directly gives -0.75, which reads as
    // 30 December 18:00.
    result.m_dt = ContinuousToOleDate(OleDateToContinuous(m_dt) + span.m_span);
    result.CheckRange();
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan result;
    if (m_status == null || other.m_status == null) {
        result.m_status = COleDateTimeSpan::null;
        return result;
    }
    if (m_status == invalid || other.m_status == invalid) {
        result.m_status = COleDateTimeSpan::invalid;
        return result;
    }
    // Both sides go through the continuous line: 0.25 minus -1.25 is 0.25 + 0.75 = 1 day, where
    // the stored values differ by 1.5.
    result.m_span = OleDateToContinuous(m_dt) - OleDateToContinuous(other.m_dt);
    result.CheckRange();
    return result;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    // An exact comparison of the stored doubles with no rounding, so two dates can show the same
    // second and still be unequal.
    if (m_status == valid && other.m_status == valid)
        return m_dt == other.m_dt;
    return m_status == null && other.m_status == null;
}

// On one day before day 0 the stored values run backward: -1.25 is 06:00 and -1.75 is 18:00. Only
// the continuous values, -0.75 and -0.25, sort correctly.
bool COleDateTime::operator<(const COleDateTime& other) const
{
    return m_status == valid && other.m_status == valid &&
           OleDateToContinuous(m_dt) < OleDateToContinuous(other.m_dt);
}

bool COleDateTime::operator>(const COleDateTime& other) const
{
    return m_status == valid && other.m_status == valid &&
           OleDateToContinuous(m_dt) > OleDateToContinuous(other.m_dt);
}

// Not built from < and == as it is for spans: two null dates are equal, yet neither <= nor >=
// holds between them.
bool COleDateTime::operator<=(const COleDateTime& other) const
{
    return m_status == valid && other.m_status == valid &&
           OleDateToContinuous(m_dt) <= OleDateToContinuous(other.m_dt);
}

bool COleDateTime::operator>=(const COleDateTime& other) const
{
    return m_status == valid && other.m_status == valid &&
           OleDateToContinuous(m_dt) >= OleDateToContinuous(other.m_dt);
}
