// Built-in self tests of the date functions.

#include "files/DateText.h"
#include "text/CSelfTest.h"

namespace {

COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

} // namespace

class CTest_DateIsOlder : public CSelfTest
{
public:
    bool Run() override
    {
        const COleDateTime first = Day(2015, 1, 1);
        const COleDateTime second = Day(2016, 1, 1);
        // Value 0 is 30 December 1899 in the OLE date count, so it must sort before both other
        // days and equal itself.
        const COleDateTime zero(0.0);
        if (!(first < second))
            return Fail("IsOlder 1.1.15 und 1.1.16 liefert den falschen Wert");
        if (!(zero < second))
            return Fail("IsOlder Invalid und 1.1.16 liefert den falschen Wert");
        if (first < zero)
            return Fail("IsOlder 1.1.15 und invalid liefert den falschen Wert");
        if (!(zero == COleDateTime(0.0)))
            return Fail("Equal (COleDateTime) invalid und (COleDateTime) invalid liefert den falschen Wert");
        return true;
    }

private:
    // Keeps the reason in m_FailureText and answers false, so that a check can record and return
    // in one statement.
    bool Fail(const char* text)
    {
        m_FailureText = text;
        return false;
    }
};
VELK_SELF_TEST(CTest_DateIsOlder)

class CTest_MonatPlusMinus : public CSelfTest
{
public:
    bool Run() override
    {
        // The 31st is cut to the length of the target month, 29 in the leap year 2020. Twelve
        // months cross the year: June + 12 gives 18, which is June of the next year; May - 12
        // gives -7, which is May of the year before.
        return AddMonths(Day(2023, 1, 31), 1) == Day(2023, 2, 28) &&
               AddMonths(Day(2023, 6, 15), 12) == Day(2024, 6, 15) &&
               AddMonths(Day(2020, 1, 31), 1) == Day(2020, 2, 29) &&
               SubtractMonths(Day(2023, 3, 31), 1) == Day(2023, 2, 28) &&
               SubtractMonths(Day(2023, 5, 10), 12) == Day(2022, 5, 10);
    }
};
VELK_SELF_TEST(CTest_MonatPlusMinus)
