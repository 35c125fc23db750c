/*
 * Pins the calendar arithmetic of COleDateTime and COleDateTimeSpan, from building and splitting
 * dates through sums, differences and comparisons to formatted text and the current time. A date
 * is a double counting days from 30 December 1899, with the time of day as its fraction; a status
 * beside it says whether that value means anything, and the tests check the two together. Texts
 * for the user default locale are expected in German form, so those rows depend on the environment
 * of the run. The last test puts a fixed clock in place of the real one for the length of a block.
 */
#include "platform/COleDateTime.h"
#include "platform/LocalClock.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Used by two tests; the one for refused parts does not read the value.
struct PartsRow
{
    int year, month, day, hour, minute, second;
    double value;
};

void ExpectParts(const COleDateTime& date, int year, int month, int day, int hour, int minute, int second)
{
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(date.GetYear(), year);
    EXPECT_EQ(date.GetMonth(), month);
    EXPECT_EQ(date.GetDay(), day);
    EXPECT_EQ(date.GetHour(), hour);
    EXPECT_EQ(date.GetMinute(), minute);
    EXPECT_EQ(date.GetSecond(), second);
}

} // namespace

TEST(COleDateTimeTest, CalendarPartsAndValuesFollowTheOleRules)
{
    // Below zero the fraction still counts forward from midnight: -1.25 is day -1, 29 December
    // 1899, at 06:00, and -1.75 is the same day at 18:00. The rows for the years 100 and 9999 are
    // the first and last day that can be held.
    const PartsRow rows[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},       {1899, 12, 30, 12, 0, 0, 0.5},
        {1899, 12, 29, 6, 0, 0, -1.25},     {1899, 12, 29, 18, 0, 0, -1.75},
        {1900, 1, 1, 0, 0, 0, 2.0},         {2000, 1, 1, 0, 0, 0, 36526.0},
        {1999, 1, 22, 18, 0, 0, 36182.75},  {100, 1, 1, 0, 0, 0, -657434.0},
        {9999, 12, 31, 0, 0, 0, 2958465.0}, {1600, 2, 29, 0, 0, 0, -109512.0},
    };
    for (const PartsRow& row : rows) {
        SCOPED_TRACE(row.value);
        // Goes both ways, from parts to the value and from the value back to the parts.
        const COleDateTime built(row.year, row.month, row.day, row.hour, row.minute, row.second);
        EXPECT_EQ(built.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(built.m_dt, row.value);
        ExpectParts(COleDateTime(row.value), row.year, row.month, row.day, row.hour, row.minute, row.second);
    }
}

TEST(COleDateTimeTest, RefusedPartsGiveValueZeroInvalid)
{
    // Years outside 100 to 9999, months 0 and 13, days the month does not have, and hour 24,
    // minute 60 or second 60. 1900 was no leap year, so its 29 February is refused too.
    const PartsRow rows[] = {
        {99, 12, 31, 0, 0, 0, 0},  {10000, 1, 1, 0, 0, 0, 0}, {2023, 13, 1, 0, 0, 0, 0},
        {2023, 0, 1, 0, 0, 0, 0},  {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},
        {2023, 4, 31, 0, 0, 0, 0}, {2023, 1, 1, 24, 0, 0, 0}, {2023, 1, 1, 0, 60, 0, 0},
        {2023, 1, 1, 0, 0, 60, 0}, {2023, 1, 0, 0, 0, 0, 0},
    };
    for (const PartsRow& row : rows) {
        const COleDateTime date(row.year, row.month, row.day, row.hour, row.minute, row.second);
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << row.year << "-" << row.month << "-" << row.day;
        EXPECT_EQ(date.m_dt, 0.0);
        // The getters answer -1 for a date that is not valid, so callers cannot take a part of it
        // for a real one.
        EXPECT_EQ(date.GetYear(), -1);
        EXPECT_EQ(date.GetDayOfWeek(), -1);
    }
    // One day past each end of the range, 2958465 and -657434.
    EXPECT_EQ(COleDateTime(2958466.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(-657435.0).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeTest, PartsRoundToTheNearestSecond)
{
    // 0.3 seconds before 13:05:00. Cutting off instead of rounding would show 13:04:59.
    const COleDateTime almost(COleDateTime(2024, 3, 1, 13, 5, 0).m_dt - 0.3 / 86400.0);
    ExpectParts(almost, 2024, 3, 1, 13, 5, 0);
    // Rounding 23:59:59.8 must carry through to the date, so the day becomes 2 March as well.
    const COleDateTime beforeMidnight(COleDateTime(2024, 3, 2, 0, 0, 0).m_dt - 0.2 / 86400.0);
    ExpectParts(beforeMidnight, 2024, 3, 2, 0, 0, 0);
}

TEST(COleDateTimeTest, DayOfWeekStartsOnSundayAndDayOfYearOnFirstJanuary)
{
    // Sunday is 1 and Saturday 7. The third row has a value below zero, where the day must come
    // from the whole part -1 and not from rounding down to -2.
    EXPECT_EQ(COleDateTime(2000, 1, 2, 0, 0, 0).GetDayOfWeek(), 1);
    EXPECT_EQ(COleDateTime(2000, 1, 1, 0, 0, 0).GetDayOfWeek(), 7);
    EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).GetDayOfWeek(), 6);
    EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
    EXPECT_EQ(COleDateTime(2023, 1, 1, 0, 0, 0).GetDayOfYear(), 1);
}

TEST(COleDateTimeTest, ArithmeticRunsOnTheContinuousTimeLineAcrossTheBase)
{
    const COleDateTime early(-1.25); // 29 December 1899 06:00
    // 29 December 06:00 plus one day is 30 December 06:00, or 0.25; adding the raw doubles would
    // give -0.25. In the next line half a day more is 18:00 on the same day, -1.75, where the raw
    // sum would be -0.75.
    EXPECT_DOUBLE_EQ((early + COleDateTimeSpan(1.0)).m_dt, 0.25);
    EXPECT_DOUBLE_EQ((early + COleDateTimeSpan(0.5)).m_dt, -1.75);
    EXPECT_DOUBLE_EQ((COleDateTime(0.25) - COleDateTimeSpan(1, 0, 0, 0)).m_dt, -1.25);
    EXPECT_DOUBLE_EQ((COleDateTime(0.25) - early).m_span, 1.0);
    // From 28 December 12:00 to 31 December 12:00 are three days, though the raw values differ by
    // 4.
    EXPECT_DOUBLE_EQ((COleDateTime(1.5) - COleDateTime(-2.5)).m_span, 3.0);

    // 06:00 comes before 12:00 on the same day although -1.25 is the larger number, so comparison
    // cannot use the raw doubles.
    EXPECT_TRUE(early < COleDateTime(-1.5));
    EXPECT_TRUE(COleDateTime(-1.75) > COleDateTime(-1.5));
    EXPECT_TRUE(COleDateTime(-1.5) >= COleDateTime(-1.5));
}

TEST(COleDateTimeTest, StatusesPropagateThroughArithmeticAndComparison)
{
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    COleDateTime invalid(2023, 2, 30, 0, 0, 0);
    const COleDateTime day(2024, 1, 1, 0, 0, 0);
    // The status of the operand passes into the result, whether that is a date or a span.
    EXPECT_EQ((null + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
    EXPECT_EQ((invalid + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((day - null).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((day - invalid).GetStatus(), COleDateTimeSpan::invalid);
    // Both operands are valid here; it is the sum that leaves the range, by one day at either end.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(),
              COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(100, 1, 1, 0, 0, 0) - COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);

    // Two null dates are equal, but an invalid one equals nothing, not even itself, and is neither
    // before nor after a valid day.
    EXPECT_TRUE(null == null);
    EXPECT_FALSE(invalid == invalid);
    EXPECT_FALSE(invalid < day);
    EXPECT_FALSE(day < invalid);
    EXPECT_TRUE(COleDateTime(0.0) == COleDateTime(0.0));
}

TEST(COleDateTimeTest, SpanCountsWholeUnitsRoundedHalfASecondAwayFromZero)
{
    struct Row
    {
        double span;
        long long days;
        long long seconds;
    };
    const double second = 1.0 / 86400.0;
    // Half a second is added away from zero before whole units are cut off. A day short of 0.4
    // seconds therefore counts as 86400 seconds and one day, while a day short of 0.6 seconds is
    // 86399 seconds and no day. Negative spans mirror this.
    const Row rows[] = {
        {2.4 * second, 0, 2},
        {2.6 * second, 0, 3},
        {-2.6 * second, 0, -3},
        {1.0 - 0.4 * second, 1, 86400},
        {-1.0 + 0.4 * second, -1, -86400},
        {1.0 - 0.6 * second, 0, 86399},
        {364.0, 364, 364 * 86400LL},
    };
    for (const Row& row : rows) {
        const COleDateTimeSpan span(row.span);
        EXPECT_EQ(span.GetDays(), row.days) << row.span;
        EXPECT_EQ(span.GetTotalSeconds(), row.seconds) << row.span;
    }
    const COleDateTimeSpan parts(1, 2, 3, 4);
    EXPECT_EQ(parts.GetDays(), 1);
    EXPECT_EQ(parts.GetHours(), 2);
    EXPECT_EQ(parts.GetMinutes(), 3);
    EXPECT_EQ(parts.GetSeconds(), 4);
    // The limit is the same in both directions: 3615897 days are accepted, 3615898 are not.
    EXPECT_EQ(COleDateTimeSpan(3615897.0).GetStatus(), COleDateTimeSpan::valid);
    EXPECT_EQ(COleDateTimeSpan(3615898.0).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ(COleDateTimeSpan(-3615898.0).GetStatus(), COleDateTimeSpan::invalid);
}

TEST(COleDateTimeTest, FormatWithLocaleTexts)
{
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    const COleDateTime midnight(1999, 1, 22, 0, 0, 0);
    const COleDateTime afternoon(1999, 1, 22, 13, 5, 0);
    struct Row
    {
        COleDateTime date;
        DWORD flags;
        DWORD lcid;
        const char* text;
    };
    // Without flags a time of midnight is left out, and so is the date when the value lies on day
    // zero; a flag asking for one part prints it even then, as "00:00:00" or "30.12.1899". The
    // locale 1033 has the twelve-hour clock, where 00:30 becomes 12:30 AM. A null date gives an
    // empty text, an invalid one a fixed English text.
    const Row rows[] = {
        {midnight, 0, LANG_USER_DEFAULT, "22.01.1999"},
        {afternoon, 0, LANG_USER_DEFAULT, "22.01.1999 13:05:00"},
        {afternoon, VAR_DATEVALUEONLY, LANG_USER_DEFAULT, "22.01.1999"},
        {afternoon, VAR_TIMEVALUEONLY, LANG_USER_DEFAULT, "13:05:00"},
        {midnight, VAR_TIMEVALUEONLY, LANG_USER_DEFAULT, "00:00:00"},
        {COleDateTime(0.5), 0, LANG_USER_DEFAULT, "12:00:00"},
        {COleDateTime(0.0), 0, LANG_USER_DEFAULT, "00:00:00"},
        {COleDateTime(0.0), VAR_DATEVALUEONLY, LANG_USER_DEFAULT, "30.12.1899"},
        {afternoon, 0, 1033, "1/22/1999 1:05:00 PM"},
        {COleDateTime(1999, 1, 22, 0, 30, 0), VAR_TIMEVALUEONLY, 1033, "12:30:00 AM"},
        {afternoon, 0, 2057, "22/01/1999 13:05:00"},
        {afternoon, 0, 1036, "22/01/1999 13:05:00"},
        {afternoon, 0, 1031, "22.01.1999 13:05:00"},
        {COleDateTime(2026, 12, 5, 0, 0, 0), VAR_DATEVALUEONLY, 1033, "12/5/2026"},
        {null, 0, LANG_USER_DEFAULT, ""},
        {COleDateTime(2023, 2, 30, 0, 0, 0), 0, LANG_USER_DEFAULT, "Invalid DateTime"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.date.Format(row.flags, row.lcid), row.text);
}

TEST(COleDateTimeTest, FormatWithPattern)
{
    const COleDateTime date(2026, 3, 5, 7, 8, 9);
    struct Row
    {
        const char* pattern;
        const char* text;
    };
    // The # drops leading zeros, and %e has none to begin with. %j is the day of the year, 31 + 28
    // + 5 = 64 for 5 March 2026. %w counts from Sunday as 0, so Thursday is 4, one less than
    // GetDayOfWeek would give.
    const Row rows[] = {
        {"%d.%m.%Y %H:%M:%S", "05.03.2026 07:08:09"},
        {"%e.%#m.%y", "5.3.26"},
        {"%#d/%I %p", "5/07 AM"},
        {"%j|%w|%%|%A %a %B %b", "064|4|%|Thursday Thu March Mar"},
        {"Stand: %H:%M", "Stand: 07:08"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(date.Format(row.pattern), row.text);

    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // The status goes before the pattern: none of its characters appear for a null or invalid
    // date.
    EXPECT_EQ(null.Format("%H:%M:%S"), "");
    EXPECT_EQ(COleDateTime(2023, 2, 30, 0, 0, 0).Format("%H:%M:%S"), "Invalid DateTime");
}

TEST(COleDateTimeTest, QDateTimeAndTheSettableClock)
{
    // The 700 milliseconds are dropped before the conversion. Left in the value they would round
    // up to second 16.
    const QDateTime moment(QDate(2026, 12, 15), QTime(10, 30, 15, 700));
    const COleDateTime date(moment);
    ExpectParts(date, 2026, 12, 15, 10, 30, 15);
    EXPECT_EQ(date.ToQDateTime(), QDateTime(QDate(2026, 12, 15), QTime(10, 30, 15)));
    EXPECT_FALSE(COleDateTime(2023, 2, 30, 0, 0, 0).ToQDateTime().isValid());
    // A QDateTime that holds no moment becomes an invalid date, as the way back above gives an
    // invalid QDateTime.
    EXPECT_EQ(COleDateTime(QDateTime()).GetStatus(), COleDateTime::invalid);

    {
        // Stands in for the local clock while the block lasts, so GetCurrentTime returns this
        // moment until AddSecs moves it.
        FixedLocalClock clock(moment);
        ExpectParts(COleDateTime::GetCurrentTime(), 2026, 12, 15, 10, 30, 15);
        clock.AddSecs(3600);
        EXPECT_EQ(COleDateTime::GetCurrentTime().GetHour(), 11);
    }
    // The fixed clock has gone with its block, so the real time must be back; a minute of
    // difference leaves room for a slow run.
    EXPECT_LE(std::abs(LocalClockNow().secsTo(QDateTime::currentDateTime())), 60);
}
