// The program's own reading of date texts, pinned by a table of texts per locale.

#include "platform/COleDateTime.h"
#include "platform/LocalClock.h"

#include <gtest/gtest.h>

namespace {

// The two kinds of failure both return false with the status invalid; just the value left in m_dt
// separates them, 0 for a text that is no date and -1 for one that reads as a date but names no
// real day or time.
enum class Expect
{
    Date,
    Mismatch,
    Overflow
};

struct Row
{
    const char* text;
    DWORD flags;
    DWORD lcid;
    // Decides which checks run. The parts below are compared for Expect::Date and are mere filler
    // in the other rows.
    Expect expect;
    int year, month, day, hour, minute, second;
};

// Windows locale identifiers, passed explicitly so that the rows do not depend on the environment.
constexpr DWORD De = 1031;
constexpr DWORD Us = 1033;
constexpr DWORD Gb = 2057;
constexpr DWORD DateOnly = VAR_DATEVALUEONLY;

} // namespace

TEST(COleDateTimeReadTest, TextsReadAsTheLocaleWritesThem)
{
    // The current year of the two-number forms comes from the clock.
    FixedLocalClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 30, 0)));
    // The same text under different locales shows the order at work: 03/04/2024 is 3 April for De
    // and 4 March for Us. A time without a date falls on 30 December 1899, day zero of the OLE
    // date, and so does a date text read with VAR_TIMEVALUEONLY. In "13/13/2024" changing places
    // does not help, since neither number can be a month, so it overflows. "1.1.0099" is a
    // four-digit year below 100, not a short form of 1999. Month names are not tied to the locale:
    // "juillet" is read under De.
    const Row rows[] = {
        // day, month and year in the locale's order
        {"22.01.1999", 0, De, Expect::Date, 1999, 1, 22, 0, 0, 0},
        {"22/01/1999", 0, Gb, Expect::Date, 1999, 1, 22, 0, 0, 0},
        {"1/22/1999", 0, Us, Expect::Date, 1999, 1, 22, 0, 0, 0},
        {"03/04/2024", 0, De, Expect::Date, 2024, 4, 3, 0, 0, 0},
        {"03/04/2024", 0, Us, Expect::Date, 2024, 3, 4, 0, 0, 0},
        {" 5.3.2027 ", 0, De, Expect::Date, 2027, 3, 5, 0, 0, 0},
        // a month beyond 12 changes place with a day up to 12
        {"01/22/1999", 0, De, Expect::Date, 1999, 1, 22, 0, 0, 0},
        {"22/01/1999", 0, Us, Expect::Date, 1999, 1, 22, 0, 0, 0},
        // year first
        {"1999-01-22", 0, De, Expect::Date, 1999, 1, 22, 0, 0, 0},
        {"1999/1/22", 0, Us, Expect::Date, 1999, 1, 22, 0, 0, 0},
        // two-digit years: 00 to 29 this century, 30 to 99 the last
        {"22.01.99", 0, De, Expect::Date, 1999, 1, 22, 0, 0, 0},
        {"22.01.29", 0, De, Expect::Date, 2029, 1, 22, 0, 0, 0},
        {"22.01.30", 0, De, Expect::Date, 1930, 1, 22, 0, 0, 0},
        // two numbers: day and month of this year, or month and year
        {"5.3", 0, De, Expect::Date, 2026, 3, 5, 0, 0, 0},
        {"3/5", 0, Us, Expect::Date, 2026, 3, 5, 0, 0, 0},
        {"03.2024", 0, De, Expect::Date, 2024, 3, 1, 0, 0, 0},
        // month names
        {"22. Januar 1999", 0, De, Expect::Date, 1999, 1, 22, 0, 0, 0},
        {"3. März 2024", 0, De, Expect::Date, 2024, 3, 3, 0, 0, 0},
        {"Jan 22 1999", 0, Us, Expect::Date, 1999, 1, 22, 0, 0, 0},
        {"Monday, January 22, 2024", 0, Us, Expect::Date, 2024, 1, 22, 0, 0, 0},
        {"22 Dez 2024", 0, De, Expect::Date, 2024, 12, 22, 0, 0, 0},
        {"1 juillet 2024", 0, De, Expect::Date, 2024, 7, 1, 0, 0, 0},
        {"Mai 2024", 0, De, Expect::Date, 2024, 5, 1, 0, 0, 0},
        // times of day
        {"22.01.1999 13:05", 0, De, Expect::Date, 1999, 1, 22, 13, 5, 0},
        {"22.01.1999 13:05:30", 0, De, Expect::Date, 1999, 1, 22, 13, 5, 30},
        {"1/22/1999 1:05 PM", 0, Us, Expect::Date, 1999, 1, 22, 13, 5, 0},
        {"1/22/1999 12:05 am", 0, Us, Expect::Date, 1999, 1, 22, 0, 5, 0},
        {"13:05", 0, De, Expect::Date, 1899, 12, 30, 13, 5, 0},
        {"22.01.1999 13:05", DateOnly, De, Expect::Date, 1999, 1, 22, 0, 0, 0},
        {"22.01.1999 13:05", VAR_TIMEVALUEONLY, De, Expect::Date, 1899, 12, 30, 13, 5, 0},
        // no date at all
        {"", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"Hallo", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"05", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"0503", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"05032027", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"+3", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"-1", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"1.2.3.4", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"22.01.1999 x", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"22.01.1999;", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        {"13:", 0, De, Expect::Mismatch, 0, 0, 0, 0, 0, 0},
        // readable, but no real day or time
        {"2024-02-30", 0, De, Expect::Overflow, 0, 0, 0, 0, 0, 0},
        {"31.04.2024", 0, De, Expect::Overflow, 0, 0, 0, 0, 0, 0},
        {"13/13/2024", 0, De, Expect::Overflow, 0, 0, 0, 0, 0, 0},
        {"2024-13-01", 0, De, Expect::Overflow, 0, 0, 0, 0, 0, 0},
        {"1.1.0099", 0, De, Expect::Overflow, 0, 0, 0, 0, 0, 0},
        {"1.1.10000", 0, De, Expect::Overflow, 0, 0, 0, 0, 0, 0},
        {"22.01.1999 25:00", 0, De, Expect::Overflow, 0, 0, 0, 0, 0, 0},
        {"1/22/1999 13:05 PM", 0, Us, Expect::Overflow, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        // Names the text in any failure below, as the checks themselves show just numbers.
        SCOPED_TRACE(row.text);
        // Starts from a valid date, so a failed read must overwrite both status and value to pass;
        // an object left as it was would show.
        COleDateTime date(2000, 1, 1, 0, 0, 0);
        const bool read = date.ParseDateTime(row.text, row.flags, row.lcid);
        switch (row.expect) {
        case Expect::Date:
            // Ends the whole test at the first text that is not read, because the parts of a
            // failed date say nothing. The other checks let the loop go on.
            ASSERT_TRUE(read);
            EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
            EXPECT_EQ(date.GetYear(), row.year);
            EXPECT_EQ(date.GetMonth(), row.month);
            EXPECT_EQ(date.GetDay(), row.day);
            EXPECT_EQ(date.GetHour(), row.hour);
            EXPECT_EQ(date.GetMinute(), row.minute);
            EXPECT_EQ(date.GetSecond(), row.second);
            break;
        case Expect::Mismatch:
            EXPECT_FALSE(read);
            EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
            // Exact comparison is fine here and below: these are set marks, not results of a
            // calculation.
            EXPECT_EQ(date.m_dt, 0.0);
            break;
        case Expect::Overflow:
            EXPECT_FALSE(read);
            EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
            EXPECT_EQ(date.m_dt, -1.0);
            break;
        }
    }
}

// The same text is read twice by the same object, with the environment changed in between. A
// locale kept from the first call would give month 3 again instead of 4.
TEST(COleDateTimeReadTest, TheUserLocaleIsReadAtEveryCall)
{
    const QByteArray saved = qgetenv("VELK_LOCALE");
    COleDateTime date;
    qputenv("VELK_LOCALE", "en-US");
    // No locale is passed, so the user locale from the environment decides the order of day and
    // month.
    ASSERT_TRUE(date.ParseDateTime("03/04/2024", VAR_DATEVALUEONLY));
    EXPECT_EQ(date.GetMonth(), 3);
    qputenv("VELK_LOCALE", "en-GB");
    ASSERT_TRUE(date.ParseDateTime("03/04/2024", VAR_DATEVALUEONLY));
    EXPECT_EQ(date.GetMonth(), 4);
    qputenv("VELK_LOCALE", saved);
}
