/*
 * Checks the formatting of dates and the calendar arithmetic on COleDateTime: texts, week numbers,
 * comparisons, cutting off the time and moving by months. Besides valid dates, many tests feed in
 * null and invalid ones, since the two states give different results in several functions.
 * Expected texts, the date pattern and the default week rule assume German settings. Tables of
 * rows cover the month and year ends, where such arithmetic goes wrong most easily.
 */
#include "files/DateText.h"
#include "platform/LocalClock.h"

#include <gtest/gtest.h>

namespace {

COleDateTime Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return COleDateTime(year, month, day, hour, minute, second);
}

// Null is a state of its own beside invalid: FormatDate, for example, gives an empty text for null
// but a placeholder for invalid.
COleDateTime Null()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::null);
    return date;
}

// SetDateInvalid changes the date passed in and also returns it, which allows the single return
// statement.
COleDateTime Invalid()
{
    COleDateTime date;
    return SetDateInvalid(date);
}

} // namespace

TEST(DateTextTest, DateAndTimeTextsForValidInvalidAndNullDates)
{
    EXPECT_EQ(FormatDate(Day(1999, 1, 22)), "22.01.1999");
    EXPECT_EQ(FormatDate(Day(1999, 1, 22, 13, 5)), "22.01.1999");
    EXPECT_EQ(FormatDate(Invalid()), "ää.ää.ääää");
    EXPECT_EQ(FormatDate(Null()), "");
    EXPECT_EQ(DateText(Day(2026, 12, 15)), "15.12.2026");

    EXPECT_EQ(FormatDateTime(Day(1999, 1, 22, 13, 5)), "22.01.1999 13:05:00");
    EXPECT_EQ(FormatDateTime(Day(1999, 1, 22)), "22.01.1999 00:00:00");
    // The result reads as date part, blank, time part. For a null date both parts are empty, so
    // the next line expects a single blank and not an empty text.
    EXPECT_EQ(FormatDateTime(Invalid()), "ää.ää.ääää Invalid DateTime");
    EXPECT_EQ(FormatDateTime(Null()), " ");
    EXPECT_EQ(DateTimeText(Day(2024, 2, 29, 23, 59, 59)), "29.02.2024 23:59:59");
    EXPECT_EQ(FormatTime(Day(1999, 1, 22, 7, 8, 9)), "07:08:09");

    // Fixes the current time for the call below; the one-digit parts 9, 5 and 7 show the padding
    // to two digits.
    FixedLocalClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7)));
    EXPECT_EQ(GetCurrentTimeText(), "09:05:07");
}

TEST(DateTextTest, LocalePatternAndShortYearInGermanSettings)
{
    // The pattern is the kind that ParseDateInput takes as its second argument, so its order also
    // decides how typed digits are read.
    EXPECT_EQ(GetLocaleDateOrder(), "%d.%m.%Y");
    EXPECT_EQ(FormatDateShortYear(Day(1999, 1, 22)), "22.01.99");
    EXPECT_EQ(FormatDateShortYear(Day(2005, 3, 4)), "04.03.05");
}

TEST(DateTextTest, WeekdayShortNamesFromTheStringTable)
{
    // 2 January 2000 was a Sunday and 1 January a Saturday, so these rows catch a weekday index
    // that is shifted by one or wraps at the wrong end.
    EXPECT_EQ(GetWeekdayShort(Day(2000, 1, 2)), "So");
    EXPECT_EQ(GetWeekdayShort(Day(2000, 1, 1)), "Sa");
    EXPECT_EQ(GetWeekdayShort(Day(2000, 1, 3)), "Mo");
    EXPECT_EQ(GetWeekdayShort(Day(2000, 1, 7)), "Fr");
    // A date without a value has no weekday; the answer is an empty text for both states.
    EXPECT_EQ(GetWeekdayShort(Invalid()), "");
    EXPECT_EQ(GetWeekdayShort(Null()), "");
}

TEST(DateTextTest, WeekOfYearForEachFirstWeekRule)
{
    struct Row
    {
        // firstDay counts from 0 for Monday to 6 for Sunday. The rule picks week 1: 0 is the week
        // holding 1 January, 1 the first full week, 2 the first week with at least four days in
        // the new year.
        int firstDay, rule;
        COleDateTime date;
        int week;
    };
    // Friday 1 January 2021 shows the difference with Monday first. Its week has only three days
    // in 2021, so rule 2 counts it as week 53 of 2020. Under rule 1 it also belongs to 2020, whose
    // first full week began on 6 January, which makes it week 52. Under rule 0 it is week 1. An
    // unknown rule gives 0, which is no week number.
    const Row rows[] = {
        // Monday first, first week with four days (ISO 8601)
        {0, 2, Day(2021, 1, 1), 53},
        {0, 2, Day(2021, 1, 4), 1},
        {0, 2, Day(2024, 12, 31), 1},
        {0, 2, Day(2020, 12, 31), 53},
        {0, 2, Day(2026, 12, 15), 51},
        {0, 2, Day(2026, 1, 1), 1},
        {0, 2, Day(2027, 1, 3), 53},
        // Monday first, the week of 1 January is week 1
        {0, 0, Day(2020, 12, 31), 1},
        {0, 0, Day(2021, 1, 4), 2},
        {0, 0, Day(2021, 1, 3), 1},
        // Monday first, the first full week
        {0, 1, Day(2021, 1, 1), 52},
        {0, 1, Day(2024, 12, 31), 53},
        {0, 1, Day(2024, 1, 1), 1},
        // Sunday first (US): the week of 1 January; Friday 1 January 2021 has its week start on
        // Sunday 27 December, so Sunday 3 January opens week 2.
        {6, 0, Day(2021, 1, 2), 1},
        {6, 0, Day(2021, 1, 3), 2},
        {6, 0, Day(2020, 12, 27), 1},
        {6, 0, Day(2020, 12, 26), 52},
        {6, 0, Day(2026, 12, 15), 51},
        // Sunday first with four days: Sunday 3 January 2021 opens week 1
        {6, 2, Day(2021, 1, 2), 53},
        {6, 2, Day(2021, 1, 3), 1},
        // Sunday first, first full week: 3 January 2021 opens it
        {6, 1, Day(2021, 1, 3), 1},
        {6, 1, Day(2021, 1, 2), 52},
        // unknown rule
        {0, 3, Day(2021, 1, 4), 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GetWeekOfYear(row.date, row.firstDay, row.rule), row.week)
            << FormatDate(row.date) << " first day " << row.firstDay << " rule " << row.rule;
    // German settings: Monday and four days.
    EXPECT_EQ(GetWeekOfYear(Day(2021, 1, 1)), 53);
    EXPECT_EQ(GetWeekOfYear(Day(2026, 12, 15)), 51);
}

TEST(DateTextTest, WeekOfYearWithMondayFirstAgreesWithIsoWeeksForYears)
{
    for (int year = 1990; year <= 2040; ++year) {
        // Steps of three days meet each weekday within seven steps, as 3 and 7 share no factor.
        // The last offset is 363, so the date stays within its year.
        for (int day = 0; day < 366; day += 3) {
            const QDate date = QDate(year, 1, 1).addDays(day);
            // QDate::weekNumber counts by ISO 8601, which is Monday first and four days, the same
            // as the arguments 0 and 2.
            EXPECT_EQ(GetWeekOfYear(Day(date.year(), date.month(), date.day()), 0, 2), date.weekNumber())
                << date.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST(DateTextTest, InvalidEmptyDatesAndHalfSecondComparisons)
{
    COleDateTime date = Day(2024, 5, 5, 17, 30);
    EXPECT_TRUE(IsDateValid(date));
    SetDateInvalid(date);
    EXPECT_FALSE(IsDateValid(date));
    // The value is cleared together with the status, so the old 17:30 does not survive in m_dt.
    EXPECT_EQ(date.m_dt, 0.0);

    const COleDateTime base = Day(2024, 3, 1, 12);
    // m_dt counts in days, so one second is 1/86400. Sums of such fractions are rarely exact,
    // which is why the comparison allows less than half a second: 0.4 s counts as equal, 0.6 s
    // does not.
    const double second = 1.0 / 86400.0;
    EXPECT_TRUE(DateTimeEquals(base, COleDateTime(base.m_dt + 0.4 * second)));
    EXPECT_FALSE(DateTimeEquals(base, COleDateTime(base.m_dt + 0.6 * second)));
    // Dates without a value are never equal here, not even to their own kind. IsSameDay below
    // differs: two null or two invalid dates do count as the same day, a mixed pair does not.
    EXPECT_FALSE(DateTimeEquals(Null(), Null()));
    EXPECT_FALSE(DateTimeEquals(Invalid(), Invalid()));

    EXPECT_TRUE(IsSameDay(Invalid(), Invalid()));
    EXPECT_TRUE(IsSameDay(Null(), Null()));
    EXPECT_FALSE(IsSameDay(Null(), Invalid()));
    EXPECT_TRUE(IsSameDay(Day(2024, 3, 1), Day(2024, 3, 1, 23, 59)));
    EXPECT_FALSE(IsSameDay(Day(2024, 3, 1), Day(2024, 3, 2)));
}

TEST(DateTextTest, DateOnlyDropsTheTimeAndMendsEmptyDates)
{
    COleDateTime date = Day(2024, 5, 5, 17, 30);
    COleDateTimeDateOnly(date);
    EXPECT_EQ(date, Day(2024, 5, 5));

    COleDateTime invalid = Invalid();
    COleDateTimeDateOnly(invalid);
    EXPECT_EQ(invalid.GetStatus(), COleDateTime::valid);
    // An invalid date is replaced by the valid date 1 January 1999, while a null date only becomes
    // invalid. Callers that must notice a missing date have to check it before this call.
    EXPECT_EQ(invalid, Day(1999, 1, 1));

    COleDateTime null = Null();
    COleDateTimeDateOnly(null);
    EXPECT_EQ(null.GetStatus(), COleDateTime::invalid);

    COleDateTime now = Day(2026, 12, 15, 10, 30);
    EXPECT_EQ(DateOnly(now), Day(2026, 12, 15));
    // DateOnly also cuts the time off its argument, not just off the result; a caller that still
    // needs the time has to copy the date first.
    EXPECT_EQ(now, Day(2026, 12, 15));
}

TEST(DateTextTest, AddMonthsClampsToTheMonthEnd)
{
    struct Row
    {
        COleDateTime date;
        int months;
        COleDateTime expected;
    };
    // A day missing in the target month becomes that month's last day: 31 October 2023 plus 25
    // months is November 2025, so the 30th. The time of day is kept, and a step of 0 changes
    // nothing. Going back 13 months from January 2024 crosses two year ends to December 2022.
    const Row rows[] = {
        {Day(2023, 1, 31), 1, Day(2023, 2, 28)},
        {Day(2023, 6, 15), 12, Day(2024, 6, 15)},
        {Day(2020, 1, 31), 1, Day(2020, 2, 29)},
        {Day(2023, 3, 31), -1, Day(2023, 2, 28)},
        {Day(2023, 5, 10), -12, Day(2022, 5, 10)},
        {Day(2024, 1, 15, 8, 9, 10), 0, Day(2024, 1, 15, 8, 9, 10)},
        {Day(2024, 1, 15), -13, Day(2022, 12, 15)},
        {Day(2024, 1, 15), -12, Day(2023, 1, 15)},
        {Day(2024, 12, 31, 23, 59, 59), 2, Day(2025, 2, 28, 23, 59, 59)},
        {Day(2023, 10, 31), 25, Day(2025, 11, 30)},
        {Day(2024, 3, 31), -25, Day(2022, 2, 28)},
    };
    for (const Row& row : rows) {
        const COleDateTime result = AddMonths(row.date, row.months);
        EXPECT_EQ(result, row.expected) << FormatDateTime(row.date) << " + " << row.months;
        // Subtracting the negated count has to give the same date, so both directions share the
        // clamping and the year change.
        EXPECT_EQ(SubtractMonths(row.date, -row.months), row.expected);
    }
    EXPECT_EQ(AddMonths(Invalid(), 1).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(AddMonths(Null(), 1).GetStatus(), COleDateTime::invalid);
    // COleDateTime covers the years 100 to 9999. A step past either end gives an invalid date and
    // does not wrap around.
    EXPECT_EQ(AddMonths(Day(9999, 12, 1), 1).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(SubtractMonths(Day(100, 1, 1), 1).GetStatus(), COleDateTime::invalid);
}

TEST(DateTextTest, DaysInMonthAndFirstOfNextMonth)
{
    // Full centuries are leap years only if divisible by 400, so 1900 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);

    // The result is midnight of the first, so the 12 o'clock of the input is dropped.
    EXPECT_EQ(FirstOfNextMonth(Day(2024, 1, 31, 12)), Day(2024, 2, 1));
    EXPECT_EQ(FirstOfNextMonth(Day(2024, 12, 5)), Day(2025, 1, 1));
    EXPECT_EQ(FirstOfNextMonth(Invalid()).GetStatus(), COleDateTime::invalid);
    // The following month would lie in the year 10000, outside the range, so the result is
    // invalid.
    EXPECT_EQ(FirstOfNextMonth(Day(9999, 12, 5)).GetStatus(), COleDateTime::invalid);
}
