// Date texts in British settings. The locale date pattern is kept once per process, so this program
// switches to en-GB before its first use.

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

TEST(DateLocaleEnGbTest, DateTextsAndReadingInBritishSettings)
{
    // Must come before the first call that formats or reads a date, because a later change would
    // no longer take effect.
    qputenv("VELK_LOCALE", "en-GB");
    FixedLocalClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));

    EXPECT_EQ(GetLocaleDateOrder(), "%d/%m/%Y");
    EXPECT_EQ(FormatDate(Day(1999, 1, 22)), "22/01/1999");
    EXPECT_EQ(FormatDateTime(Day(1999, 1, 22, 13, 5)), "22/01/1999 13:05:00");
    EXPECT_EQ(FormatDateShortYear(Day(1999, 1, 22)), "22/01/99");

    const CDateRange first(Day(2022, 1, 1), Day(2022, 3, 31));
    EXPECT_EQ(first.ToString(), "01/01/2022-31/03/2022");
    EXPECT_EQ(CDateRange(Day(2022, 4, 1), Day(2022, 6, 30)).ToString(), "01/04/2022-30/06/2022");

    // Slashes follow the locale, so this is 3 April. The date with dots below is still read as
    // day, month, year.
    EXPECT_EQ(ParseDate("03/04/2024"), Day(2024, 4, 3));
    EXPECT_EQ(ParseDate("22.01.1999"), Day(1999, 1, 22));
    // Digits are read in pairs as day, month and an optional year: 05 and 03 give 5 March, with
    // the year 2026 taken from the fixed clock.
    EXPECT_EQ(ParseDateInput("0503"), Day(2026, 3, 5));
    EXPECT_EQ(ParseDateInput("050327"), Day(2027, 3, 5));
    // 1 January 2021 is a Friday, so by ISO counting it still belongs to week 53 of 2020.
    EXPECT_EQ(GetWeekOfYear(Day(2021, 1, 1)), 53);

    ExpectSelfTestsPass({"CTest_Datumsfunktionen", "CTest_Datumsreihe"});
}
