/*
 * Checks how texts turn into COleDateTime values: whole dates through ParseDate and
 * TextToDateTime, short typed input through ParseDateInput, and a month-name build date turned
 * into German form. Input that cannot be read shows up as an invalid status, not as an exception,
 * so the tests compare the status and, where two kinds of failure differ, the raw m_dt as well.
 * Tests of the shortcuts create a FixedLocalClock before the first call, because missing parts of
 * a date are filled in from the current day.
 */
#include "files/DateReading.h"
#include "files/DateText.h"
#include "platform/LocalClock.h"

#include <gtest/gtest.h>

namespace {

COleDateTime Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

// 15 December 2026, 10:30:15.
const QDateTime Now(QDate(2026, 12, 15), QTime(10, 30, 15));

} // namespace

TEST(DateReadingTest, ParseDateReadsGermanUsBritishAndIsoTexts)
{
    // The day is 22 on purpose: it cannot be a month, so 22/01/1999 and 01/22/1999 both have just
    // one reading. The last text carries a time, yet has to equal midnight, so ParseDate drops the
    // time.
    for (const char* text : {"22.01.1999", "22/01/1999", "01/22/1999", "1999-01-22", " 22.1.1999",
                             "22. Januar 1999", "Jan 22 1999", "22.01.1999 13:05"}) {
        const COleDateTime date = ParseDate(text);
        EXPECT_EQ(date.GetStatus(), COleDateTime::valid) << text;
        EXPECT_EQ(date, Day(1999, 1, 22)) << text;
    }
}

TEST(DateReadingTest, ParseDateFailures)
{
    const COleDateTime hallo = ParseDate("Hallo");
    EXPECT_EQ(hallo.GetStatus(), COleDateTime::invalid);
    // A failed ParseDate also leaves the value at 0.0, so no half-read date remains behind the
    // invalid status.
    EXPECT_EQ(hallo.m_dt, 0.0);
    const COleDateTime impossible = ParseDate("2024-02-30");
    EXPECT_EQ(impossible.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(ParseDate("").GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(ParseDate("31.02.2024").GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(ParseDate("2024-13-01").GetStatus(), COleDateTime::invalid);
}

TEST(DateReadingTest, YearMonthDayFallbackReadsWhatTheLocalesRefuse)
{
    // A trailing word makes every locale refuse the text; the numbers of the three parts still count.
    EXPECT_EQ(ParseDate("2024-01-31T"), Day(2024, 1, 31));
    EXPECT_EQ(ParseDate("2024-03-31 Uhr"), Day(2024, 3, 31));
    // The day is checked against the length of its month: April has 30 days, so 31 is refused and
    // not carried over to 1 May.
    EXPECT_EQ(ParseDate("2024-04-31T").GetStatus(), COleDateTime::invalid);
    // The year limit of the fallback lies between this line and the next: 1000 is refused, 1001 is
    // read.
    EXPECT_EQ(ParseDate("1000-01-22T").GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(ParseDate("1001-01-22T"), Day(1001, 1, 22));
    EXPECT_EQ(ParseDate("2024-00-22T").GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(ParseDate("2024-01-32T").GetStatus(), COleDateTime::invalid);
    // Two parts are not enough; the fallback does not assume a first day of the month.
    EXPECT_EQ(ParseDate("2024-01T").GetStatus(), COleDateTime::invalid);
}

TEST(DateReadingTest, ParseDateInputShortcutsInGermanSettings)
{
    // The rows depend on this moment: "05" takes month and year from it, "0503" only the year, and
    // "+3" counts three days on from it and keeps the time 10:30:15.
    FixedLocalClock clock(Now);
    struct Row
    {
        const char* text;
        COleDateTime expected;
    };
    COleDateTime invalid;
    SetDateInvalid(invalid);
    // Two digits are a day, four add the month, six a two-digit year and eight a full year. Three
    // digits fit no form, and "310227" fails because February 2027 has no 31st. "+20" crosses the
    // year end from 15 December to 4 January, and "+x" counts as zero days.
    const Row rows[] = {
        {"05", Day(2026, 12, 5)},
        {"0503", Day(2026, 3, 5)},
        {"050327", Day(2027, 3, 5)},
        {"05032027", Day(2027, 3, 5)},
        {"3112", Day(2026, 12, 31)},
        {"+3", Day(2026, 12, 18, 10, 30, 15)},
        {"+ 3", Day(2026, 12, 18, 10, 30, 15)},
        {"-1", Day(2026, 12, 14, 10, 30, 15)},
        {"+20", Day(2027, 1, 4, 10, 30, 15)},
        {"+x", Day(2026, 12, 15, 10, 30, 15)},
        {"24.12.2026", Day(2026, 12, 24)},
        {"32", invalid},
        {"00", invalid},
        {"123", invalid},
        {"3013", invalid},
        {"310227", invalid},
        {"", invalid},
        {"abc", invalid},
    };
    for (const Row& row : rows) {
        const COleDateTime date = ParseDateInput(row.text);
        EXPECT_EQ(date.GetStatus(), row.expected.GetStatus()) << row.text;
        // For invalid rows the status alone counts, so the value is compared only where a real
        // date is expected.
        if (IsDateValid(row.expected)) {
            EXPECT_EQ(date, row.expected) << row.text << " gave " << FormatDateTime(date);
        }
    }
}

TEST(DateReadingTest, ParseDateInputInAMonthOfThirtyDays)
{
    // November has 30 days, so "31" has no day in the current month and is refused instead of
    // moving to 1 December.
    FixedLocalClock clock(QDateTime(QDate(2026, 11, 10), QTime(9, 0)));
    EXPECT_EQ(ParseDateInput("30"), Day(2026, 11, 30));
    EXPECT_EQ(ParseDateInput("31").GetStatus(), COleDateTime::invalid);
}

TEST(DateReadingTest, ParseDateInputDigitsFollowTheLocaleOrder)
{
    // The order in the pattern decides which pair is the month: "0305" with %m first and "0503"
    // with %d first are both 5 March. The separators play no part.
    FixedLocalClock clock(Now);
    // month first with leading zeros
    EXPECT_EQ(ParseDateInput("0305", "%m/%d/%Y"), Day(2026, 3, 5));
    EXPECT_EQ(ParseDateInput("030527", "%m/%d/%Y"), Day(2027, 3, 5));
    EXPECT_EQ(ParseDateInput("03052027", "%m/%d/%Y"), Day(2027, 3, 5));
    // day first with other separators
    EXPECT_EQ(ParseDateInput("0503", "%d/%m/%Y"), Day(2026, 3, 5));
    EXPECT_EQ(ParseDateInput("05032027", "%d-%m-%Y"), Day(2027, 3, 5));
    // without leading zeros the digit forms are not read
    for (const char* text : {"0305", "030527", "03052027"})
        EXPECT_EQ(ParseDateInput(text, "%m/%e/%Y").GetStatus(), COleDateTime::invalid) << text;
    // the two-digit day still is
    EXPECT_EQ(ParseDateInput("05", "%m/%e/%Y"), Day(2026, 12, 5));
}

TEST(DateReadingTest, TextToDateTimeReadsDateAndTime)
{
    // Unlike ParseDate, this reader keeps the time of day; without one in the text the result is
    // midnight.
    EXPECT_EQ(TextToDateTime("22.01.1999 13:05"), Day(1999, 1, 22, 13, 5));
    EXPECT_EQ(TextToDateTime("22.01.1999"), Day(1999, 1, 22));
    const COleDateTime x = TextToDateTime("x");
    EXPECT_EQ(x.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(x.m_dt, 0.0);
    const COleDateTime impossible = TextToDateTime("30.02.2024 10:00");
    EXPECT_EQ(impossible.GetStatus(), COleDateTime::invalid);
    // Both failures are invalid, but the raw value tells them apart: 0.0 for text that is no date,
    // -1.0 for a date that does not exist.
    EXPECT_EQ(impossible.m_dt, -1.0);
}

TEST(DateReadingTest, BuildDateToText)
{
    EXPECT_EQ(BuildDateToText("Nov 20 2026"), "20.11.2026");
    // The build date pads a one-digit day with a second blank; the result has neither the blank
    // nor a leading zero.
    EXPECT_EQ(BuildDateToText("Dec  5 2026"), "5.12.2026");
    // An unknown month name is passed through instead of failing. The match is case-sensitive, so
    // "jan" is passed through too.
    EXPECT_EQ(BuildDateToText("Foo 1 2000"), "1.Foo.2000");
    EXPECT_EQ(BuildDateToText("jan 1 2000"), "1.jan.2000");
}
