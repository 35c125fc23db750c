/*
 * Checks the holiday dates of CFeiertag against a second Easter calculation, against tables of
 * known dates and against rules of the calendar. SetYear chooses the year and the date methods
 * answer for it, so the helper Year returns an object that is ready to be asked. Years for which
 * no date can be formed must give dates with the status invalid.
 */
#include "files/CFeiertag.h"
#include "files/DateText.h"

#include <gtest/gtest.h>

namespace {

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Easter Sunday by the anonymous Gregorian algorithm (Meeus, Jones, Butcher), independent of the
// program's computus.
QDate MeeusEaster(int year)
{
    // Example for 2024: a = 10, b = 20, c = 24, d = 5, e = 0, f = 1, g = 6, h = 4, i = 6, k = 0, l
    // = 5, m = 0. The sum 4 + 5 + 114 = 123 gives month 123 / 31 = 3 and day 123 % 31 + 1 = 31, so
    // 31 March.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

CFeiertag Year(int year)
{
    CFeiertag holidays;
    holidays.SetYear(year);
    return holidays;
}

} // namespace

TEST(CFeiertagTest, EasterMatchesAnIndependentComputusFrom1583To9999)
{
    // One object serves all years, so SetYear must leave nothing behind from the year before.
    CFeiertag holidays;
    for (int year = 1583; year <= 9999; ++year) {
        holidays.SetYear(year);
        const COleDateTime easter = holidays.Ostern();
        const QDate expected = MeeusEaster(year);
        // The asserts stop at the first wrong year, which keeps a general error from printing
        // thousands of failures.
        ASSERT_EQ(easter.GetStatus(), COleDateTime::valid) << year;
        ASSERT_EQ(easter.GetYear(), expected.year()) << year;
        ASSERT_EQ(easter.GetMonth(), expected.month()) << year;
        ASSERT_EQ(easter.GetDay(), expected.day()) << year;
        // COleDateTime counts the days of the week from 1 for Sunday.
        ASSERT_EQ(easter.GetDayOfWeek(), 1) << year;
    }
}

TEST(CFeiertagTest, KnownEasterSundays)
{
    // The list includes 25 April 2038, the latest date Easter can have, and 23 March 2008, one day
    // after the earliest.
    const COleDateTime expected[] = {Day(2024, 3, 31), Day(2025, 4, 20), Day(2026, 4, 5), Day(2008, 3, 23),
                                     Day(2038, 4, 25), Day(2000, 4, 23), Day(2019, 4, 21)};
    for (const COleDateTime& easter : expected)
        EXPECT_EQ(Year(easter.GetYear()).Ostern(), easter) << easter.GetYear();
}

TEST(CFeiertagTest, FeastsThatMoveWithEaster2024)
{
    const CFeiertag holidays = Year(2024);
    // Easter 2024 is 31 March. Counted from there the feasts lie at -48, -46, -2, +1, +39, +49,
    // +50 and +60 days; the first two reach back across 29 February.
    EXPECT_EQ(holidays.Rosenmontag(), Day(2024, 2, 12));
    EXPECT_EQ(holidays.Aschermittwoch(), Day(2024, 2, 14));
    EXPECT_EQ(holidays.Karfreitag(), Day(2024, 3, 29));
    EXPECT_EQ(holidays.Ostermontag(), Day(2024, 4, 1));
    EXPECT_EQ(holidays.ChristiHimmelfahrt(), Day(2024, 5, 9));
    EXPECT_EQ(holidays.Pfingstsonntag(), Day(2024, 5, 19));
    EXPECT_EQ(holidays.Pfingstmontag(), Day(2024, 5, 20));
    EXPECT_EQ(holidays.Fronleichnam(), Day(2024, 5, 30));
}

TEST(CFeiertagTest, AdventAndDayOfRepentance)
{
    struct Row
    {
        int year;
        COleDateTime first, fourth, repentance;
    };
    // The years 2022 and 2023 are the two extremes: the first Sunday of Advent falls on 27
    // November at the earliest and on 3 December at the latest.
    const Row rows[] = {
        {2023, Day(2023, 12, 3), Day(2023, 12, 24), Day(2023, 11, 22)},
        {2024, Day(2024, 12, 1), Day(2024, 12, 22), Day(2024, 11, 20)},
        {2025, Day(2025, 11, 30), Day(2025, 12, 21), Day(2025, 11, 19)},
        {2026, Day(2026, 11, 29), Day(2026, 12, 20), Day(2026, 11, 18)},
        {2022, Day(2022, 11, 27), Day(2022, 12, 18), Day(2022, 11, 16)},
    };
    for (const Row& row : rows) {
        const CFeiertag holidays = Year(row.year);
        EXPECT_EQ(holidays.ErsterAdvent(), row.first) << row.year;
        EXPECT_EQ(holidays.ZweiterAdvent(), row.first + COleDateTimeSpan(7, 0, 0, 0)) << row.year;
        EXPECT_EQ(holidays.DritterAdvent(), row.first + COleDateTimeSpan(14, 0, 0, 0)) << row.year;
        EXPECT_EQ(holidays.VierterAdvent(), row.fourth) << row.year;
        // The day lies 11 days before the first Sunday of Advent: 1 December 2024 gives 20
        // November.
        EXPECT_EQ(holidays.BussUndBettag(), row.repentance) << row.year;
        // Day 4 is a Wednesday.
        EXPECT_EQ(holidays.BussUndBettag().GetDayOfWeek(), 4) << row.year;
    }
    // Every year: the fourth Sunday of Advent is the last Sunday before Christmas Day.
    for (int year = 1600; year <= 2400; ++year) {
        const COleDateTime fourth = Year(year).VierterAdvent();
        ASSERT_EQ(fourth.GetDayOfWeek(), 1) << year;
        ASSERT_EQ(fourth.GetMonth(), 12) << year;
        // The last Sunday before 25 December can only fall on one of the seven days from 18 to 24.
        ASSERT_GE(fourth.GetDay(), 18) << year;
        ASSERT_LE(fourth.GetDay(), 24) << year;
    }
}

TEST(CFeiertagTest, FixedDays)
{
    const CFeiertag holidays = Year(2025);
    EXPECT_EQ(holidays.Neujahr(), Day(2025, 1, 1));
    EXPECT_EQ(holidays.HeiligeDreiKoenige(), Day(2025, 1, 6));
    EXPECT_EQ(holidays.MariaeHimmelfahrt(), Day(2025, 8, 15));
    EXPECT_EQ(holidays.TagDerDeutschenEinheit(), Day(2025, 10, 3));
    EXPECT_EQ(holidays.Reformationstag(), Day(2025, 10, 31));
    EXPECT_EQ(holidays.Allerheiligen(), Day(2025, 11, 1));
    EXPECT_EQ(holidays.Heiligabend(), Day(2025, 12, 24));
    EXPECT_EQ(holidays.ErsterWeihnachtstag(), Day(2025, 12, 25));
    EXPECT_EQ(holidays.ZweiterWeihnachtstag(), Day(2025, 12, 26));
    EXPECT_EQ(holidays.Sylvester(), Day(2025, 12, 31));
}

TEST(CFeiertagTest, AFreshObjectHasYearZeroAndNoFixedDays)
{
    const CFeiertag holidays;
    EXPECT_EQ(holidays.GetYear(), 0);
    // Year 0 cannot be held by COleDateTime, so even a fixed day such as 1 January has no valid
    // date.
    EXPECT_EQ(holidays.Neujahr().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(holidays.Ostern().GetStatus(), COleDateTime::invalid);
}

TEST(CFeiertagTest, DaysDerivedFromAnImpossibleBaseAreNoDates)
{
    // COleDateTime covers the years 100 to 9999, so 99 and 10000 lie directly outside. Adding or
    // subtracting days must not turn such an invalid base into a date.
    for (const int year : {0, 99, 10000}) {
        const CFeiertag holidays = Year(year);
        EXPECT_EQ(holidays.Rosenmontag().GetStatus(), COleDateTime::invalid) << year;
        EXPECT_EQ(holidays.Pfingstmontag().GetStatus(), COleDateTime::invalid) << year;
        EXPECT_EQ(holidays.ErsterAdvent().GetStatus(), COleDateTime::invalid) << year;
        EXPECT_EQ(holidays.BussUndBettag().GetStatus(), COleDateTime::invalid) << year;
    }
}
