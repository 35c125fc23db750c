// Date texts in US settings. The locale date pattern is kept once per process, so this program
// switches to en-US before its first use.

#include "files/CDateRange.h"
#include "files/DateReading.h"
#include "files/DateText.h"
#include "platform/LocalClock.h"
#include "tests/support/SelfTestCheck.h"
#include "text/CSelfTest.h"

#include <gtest/gtest.h>

namespace {

COleDateTime Day(int year, int month, int day, int hour = 0, int minute = 0)
{
    return COleDateTime(year, month, day, hour, minute, 0);
}

} // namespace

TEST(DateLocaleEnUsTest, DateTextsAndReadingInUsSettings)
{
    // Has to stay ahead of the date calls below, which would otherwise fix another pattern for the
    // rest of the process.
    qputenv("VELK_LOCALE", "en-US");
    FixedLocalClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));

    EXPECT_EQ(GetLocaleDateOrder(), "%m/%e/%Y");
    EXPECT_EQ(FormatDate(Day(1999, 1, 22)), "1/22/1999");
    // FormatDateTime takes the date order from the locale but keeps the 24-hour clock, unlike
    // Format below, which writes 1:05:00 PM.
    EXPECT_EQ(FormatDateTime(Day(1999, 1, 22, 13, 5)), "1/22/1999 13:05:00");
    EXPECT_EQ(FormatDateShortYear(Day(1999, 1, 22)), "1/22/99");
    EXPECT_EQ(FormatDateShortYear(Day(2005, 11, 3)), "11/3/05");
    EXPECT_EQ(Day(1999, 1, 22, 13, 5).Format(), "1/22/1999 1:05:00 PM");

    const CDateRange first(Day(2022, 1, 1), Day(2022, 3, 31));
    EXPECT_EQ(first.ToString(), "1/1/2022-3/31/2022");
    EXPECT_EQ(CDateRange(Day(2022, 4, 1), Day(2022, 6, 30)).ToString(), "4/1/2022-6/30/2022");

    // The same text means 4 March here, as the month comes first. Dots still mean day before
    // month.
    EXPECT_EQ(ParseDate("03/04/2024"), Day(2024, 3, 4));
    EXPECT_EQ(ParseDate("22.01.1999"), Day(1999, 1, 22));
    EXPECT_EQ(TextToDateTime("1/22/1999 1:05 PM"), Day(1999, 1, 22, 13, 5));
    // A lone day is completed with month and year from the clock. Digits that also contain a month
    // are rejected in this locale, as the loop below checks.
    EXPECT_EQ(ParseDateInput("05"), Day(2026, 12, 5));
    for (const char* digits : {"0305", "030527", "03052027"})
        EXPECT_EQ(ParseDateInput(digits).GetStatus(), COleDateTime::invalid) << digits;
    // A signed number counts days from now and keeps the time of day, so 15 December 10:30 becomes
    // 18 December 10:30.
    EXPECT_EQ(ParseDateInput("+3"), Day(2026, 12, 18, 10, 30));
    // Weeks start on Sunday and the week of 1 January is week 1.
    EXPECT_EQ(GetWeekOfYear(Day(2021, 1, 2)), 1);
    // 3 January 2021 is a Sunday and opens week 2, one day after the Saturday in week 1.
    EXPECT_EQ(GetWeekOfYear(Day(2021, 1, 3)), 2);
    // This Sunday opens the week that contains 1 January 2021, so it already counts as week 1
    // although it lies in December.
    EXPECT_EQ(GetWeekOfYear(Day(2020, 12, 27)), 1);

    ExpectSelfTestsPass({"CTest_Datumsfunktionen", "CTest_Datumsreihe"});
}
