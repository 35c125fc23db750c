#pragma once
// The OLE automation date the program keeps every date and time in: days since 30 December 1899 00:00
// as a double, the fraction being the time of day. Days before the base count negative while their
// fraction still runs forward (-1.25 is 29 December 1899 06:00). Years 100 to 9999 of the Gregorian
// calendar are representable; a value also carries a status (valid, invalid, null).

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QDateTime>

// Flags of the locale texts and of text reading: date only, time only.
inline constexpr DWORD VAR_TIMEVALUEONLY = 1;
inline constexpr DWORD VAR_DATEVALUEONLY = 2;

// Locale identifiers the program names.
#ifndef LANG_USER_DEFAULT
#define LANG_USER_DEFAULT 0x0400
#endif
#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400
#endif
#ifndef LOCALE_SYSTEM_DEFAULT
#define LOCALE_SYSTEM_DEFAULT 0x0800
#endif

using DATE = double;

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus
    {
        valid = 0,
        invalid = 1,
        null = 2
    };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days);
    COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

    void SetDateTimeSpan(LONG days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // Whole units, rounded half a second away from zero first and then cut toward zero.
    LONGLONG GetTotalDays() const;
    LONGLONG GetTotalHours() const;
    LONGLONG GetTotalMinutes() const;
    LONGLONG GetTotalSeconds() const;
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    operator double() const { return m_span; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }

    bool operator==(const COleDateTimeSpan& other) const;
    bool operator<(const COleDateTimeSpan& other) const;
    bool operator>(const COleDateTimeSpan& other) const { return other < *this; }
    bool operator<=(const COleDateTimeSpan& other) const { return *this < other || *this == other; }
    bool operator>=(const COleDateTimeSpan& other) const { return other <= *this; }

    // Valid spans lie within +-3615897 days; beyond that the status becomes invalid, the value stays.
    void CheckRange();

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

class COleDateTime
{
public:
    enum DateTimeStatus
    {
        error = -1,
        valid = 0,
        invalid = 1,
        null = 2
    };

    // Value 0 (30 December 1899 00:00), valid.
    COleDateTime() = default;
    COleDateTime(DATE value);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    // Local date and time, to the second; an invalid QDateTime gives an invalid date.
    explicit COleDateTime(const QDateTime& dateTime);

    // The current local time to the second (the local clock of platform/LocalClock.h).
    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Each answers 0 and sets the status from whether the calendar accepts the values
    // (years 100 to 9999, months 1 to 12, the month's days, 0-23:0-59:0-59); refused values give
    // value 0 with status invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);
    int SetTime(int hour, int minute, int second);

    // The parts of a valid date (rounded to the nearest second); -1 when it is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 Sunday up to 7 Saturday.
    int GetDayOfWeek() const;
    // 1 for 1 January.
    int GetDayOfYear() const;

    operator DATE() const { return m_dt; }
    COleDateTime& operator=(DATE value);

    // Local date and time; an invalid QDateTime when the date is not valid.
    QDateTime ToQDateTime() const;

    // The date in the locale's short date and time texts; a time of 00:00:00 is left out, and so is the
    // date of the day 0 that has a time. Null gives an empty text, invalid "Invalid DateTime".
    CString Format(DWORD flags = 0, DWORD lcid = LANG_USER_DEFAULT) const;
    // The date by a pattern of the C library's time formatting ("%d.%m.%Y %H:%M:%S"; "%e" and "%#d"
    // give the day without leading zero). Null gives an empty text, invalid "Invalid DateTime".
    CString Format(const CString& pattern) const;

    // Reads a date and time in the locale's forms (see ReadOleDateText). On failure the status is
    // invalid and the value 0 when the text is no date at all, -1 when it names an impossible one.
    bool ParseDateTime(const CString& text, DWORD flags = 0, DWORD lcid = LANG_USER_DEFAULT);

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    // Equal: both valid with the same value, or both null. The order compares the continuous time of
    // two valid dates and is false otherwise.
    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const;
    bool operator<=(const COleDateTime& other) const;
    bool operator>=(const COleDateTime& other) const;

    // Status invalid when the value lies outside years 100 to 9999.
    void CheckRange();

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

// The time line without the mirrored negative values: -1.25 (29 December 1899 06:00) is -0.75.
double OleDateToContinuous(DATE value);
DATE ContinuousToOleDate(double continuous);

// The value of a day of the Gregorian calendar at a time of day; false when the calendar refuses it.
bool OleDateFromParts(int year, int month, int day, int hour, int minute, int second, DATE& value);

// The OLE text-to-date reading for a locale (see COleDateTimeRead.cpp for the forms it takes).
enum class OleDateTextResult
{
    Ok,
    TypeMismatch,
    Overflow
};
OleDateTextResult ReadOleDateText(const CString& text, DWORD flags, DWORD lcid, DATE& value);
