/*
 * Checks the day and month counts of CDateRange, its intersections and its text form. Both end
 * dates belong to a range, so a range from a day to the same day counts 1. Ranges that are
 * reversed, empty or built from an impossible date count 0.
 */
#include "files/CDateRange.h"

#include <gtest/gtest.h>

namespace {

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

CDateRange Range(int y1, int m1, int d1, int y2, int m2, int d2)
{
    return CDateRange(Day(y1, m1, d1), Day(y2, m2, d2));
}

} // namespace

TEST(CDateRangeTest, DaysOfARange)
{
    EXPECT_EQ(Range(2015, 1, 1, 2015, 1, 3).GetDays(), 3);
    // The 365 days of 2015 plus 1 January 2016, because the end day counts too.
    EXPECT_EQ(Range(2015, 1, 1, 2016, 1, 1).GetDays(), 366);
    EXPECT_EQ(Range(2024, 3, 15, 2024, 3, 15).GetDays(), 1);
    EXPECT_EQ(Range(2024, 3, 15, 2024, 3, 14).GetDays(), 0);
    EXPECT_EQ(CDateRange().GetDays(), 0);
    // There is no 30 February, so the end is not a valid date and the range has no days.
    EXPECT_EQ(CDateRange(Day(2024, 1, 1), Day(2024, 2, 30)).GetDays(), 0);
    // Whole days: a part of a day counts from half a second short of a full one.
    EXPECT_EQ(CDateRange(Day(2024, 1, 1), COleDateTime(2024, 1, 2, 13, 0, 0)).GetDays(), 2);
    // m_dt counts in days and a day has 86400 seconds, so this is 0.4 seconds before 3 January.
    // That rounds up to two full days, and the start day makes three.
    const COleDateTime almostTwoDays(Day(2024, 1, 3).m_dt - 0.4 / 86400.0);
    EXPECT_EQ(CDateRange(Day(2024, 1, 1), almostTwoDays).GetDays(), 3);
}

TEST(CDateRangeTest, MonthsOfARange)
{
    EXPECT_EQ(Range(2015, 1, 1, 2016, 1, 1).GetMonths(), 13);
    // Each calendar month touched counts as one: two days on both sides of a month's end give 2.
    EXPECT_EQ(Range(2015, 1, 31, 2015, 2, 1).GetMonths(), 2);
    EXPECT_EQ(Range(2024, 3, 15, 2024, 3, 14).GetMonths(), 0);
    EXPECT_EQ(Range(2024, 3, 15, 2024, 3, 31).GetMonths(), 1);
    // The end lies 18 hours before the start but on the same day, and the month still counts.
    EXPECT_EQ(CDateRange(COleDateTime(2024, 3, 15, 18, 0, 0), Day(2024, 3, 15)).GetMonths(), 1);
    EXPECT_EQ(CDateRange().GetMonths(), 0);
    // Months past December 9999 are no dates: the count ends.
    EXPECT_EQ(Range(9999, 11, 1, 9999, 12, 31).GetMonths(), 2);
}

TEST(CDateRangeTest, CommonDaysAndMonths)
{
    const CDateRange year2022 = Range(2022, 1, 1, 2022, 12, 31);
    // The plain difference of the dates is one less than the 365 days of the range.
    EXPECT_EQ((year2022.GetEnd() - year2022.GetStart()).GetDays(), 364);
    EXPECT_EQ(year2022.CommonDays(Range(2022, 2, 1, 2022, 2, 1)), 1);
    // The overlap runs from 10 April to 31 December: 21 days of April and 245 from May on.
    EXPECT_EQ(year2022.CommonDays(Range(2022, 4, 10, 2023, 3, 31)), 266);

    const CDateRange year2015 = Range(2015, 1, 1, 2016, 1, 1);
    EXPECT_EQ(year2015.CommonMonths(Range(2015, 1, 1, 2015, 3, 1)), 3);
    // 31 days of January, 28 of February and 1 March.
    EXPECT_EQ(year2015.CommonDays(Range(2015, 1, 1, 2015, 3, 1)), 60);

    const CDateRange march = Range(2024, 3, 1, 2024, 3, 31);
    const CDateRange april = Range(2024, 4, 1, 2024, 4, 30);
    const CDateRange none = march.Intersect(april);
    // Without a common day both dates of the result are invalid, from which the zero counts below
    // follow.
    EXPECT_EQ(none.GetStart().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(none.GetEnd().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(march.CommonDays(april), 0);
    EXPECT_EQ(march.CommonMonths(april), 0);
    EXPECT_EQ(march.CommonDays(Range(2024, 3, 31, 2024, 4, 5)), 1);
    EXPECT_EQ(march.CommonDays(CDateRange()), 0);
}

TEST(CDateRangeTest, IntersectTakesTheLaterStartAndTheEarlierEnd)
{
    const CDateRange a = Range(2024, 1, 10, 2024, 6, 30);
    const CDateRange b = Range(2024, 3, 1, 2024, 12, 31);
    // The result must not depend on which range is asked and which is passed.
    for (const CDateRange& common : {a.Intersect(b), b.Intersect(a)}) {
        EXPECT_EQ(common.GetStart(), Day(2024, 3, 1));
        EXPECT_EQ(common.GetEnd(), Day(2024, 6, 30));
    }
    const CDateRange inside = Range(2024, 2, 1, 2024, 2, 5);
    EXPECT_EQ(a.Intersect(inside).GetStart(), Day(2024, 2, 1));
    EXPECT_EQ(a.Intersect(inside).GetEnd(), Day(2024, 2, 5));
}

TEST(CDateRangeTest, CopiesKeepBothDates)
{
    const CDateRange original = Range(2024, 1, 2, 2024, 3, 4);
    const CDateRange copy(original);
    EXPECT_EQ(copy.GetStart(), Day(2024, 1, 2));
    EXPECT_EQ(copy.GetEnd(), Day(2024, 3, 4));
}

TEST(CDateRangeTest, TextInGermanSettings)
{
    const CDateRange first = Range(2022, 1, 1, 2022, 3, 31);
    EXPECT_EQ(first.ToString(), "01.01.2022-31.03.2022");
    // The day after 31 March, so the second quarter follows the first without gap or overlap.
    const CDateRange second(first.GetEnd() + COleDateTimeSpan(1, 0, 0, 0), Day(2022, 6, 30));
    EXPECT_EQ(second.ToString(), "01.04.2022-30.06.2022");
    EXPECT_EQ(CDateRange().ToString(), "ää.ää.ääää-ää.ää.ääää");
}
