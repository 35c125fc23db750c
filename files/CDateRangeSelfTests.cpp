// Built-in self tests of date ranges.

#include "files/CDateRange.h"
#include "text/CSelfTest.h"
#include "text/ResourceText.h"

namespace {

// Builds midnight of the given day, so the distance between two such values is a whole number of
// days and no check depends on a time of day.
COleDateTime Day(int year, int month, int day)
{
    return COleDateTime(year, month, day, 0, 0, 0);
}

// Takes both ends as year, month, day, the first day before the last one. The checks below show
// that the last day belongs to the range.
CDateRange Range(int y1, int m1, int d1, int y2, int m2, int d2)
{
    return CDateRange(Day(y1, m1, d1), Day(y2, m2, d2));
}

// The failure text followed by the value the check computed.
bool Fail(CSelfTest& test, const CString& text, long long value)
{
    // The value goes through QString::number, so the message carries plain digits without
    // thousands separators.
    test.m_FailureText = text + CString(QString::number(value));
    return false;
}

} // namespace

// Checks the shared days of two ranges. The first check that fails sets the failure text and ends
// the run, so later checks are not reached.
class CTest_DateRageCommon : public CSelfTest
{
public:
    bool Run() override
    {
        const CDateRange year = Range(2022, 1, 1, 2022, 12, 31);
        // Subtracting the ends leaves out one of them: 1 January to 31 December 2022 is 365
        // calendar days but a distance of 364.
        const LONG days = (year.GetEnd() - year.GetStart()).GetDays();
        if (days != 364)
            return Fail(*this, "Anzahl der Tage eines Jahrs muss 364 sein, ist aber ", days);
        // A range whose start equals its end still shares one day, which pins down that both ends
        // count.
        const int one = year.CommonDays(Range(2022, 2, 1, 2022, 2, 1));
        if (one != 1)
            return Fail(*this, "Anzahl der Tage gemeinsamen Tage 2 stimmt nicht: ", one);
        // Only the overlap 10 April to 31 December 2022 counts: 21 days of April plus 245 from May
        // to December give 266. The part in 2023 lies outside the year.
        const int common = year.CommonDays(Range(2022, 4, 10, 2023, 3, 31));
        if (common != 266)
            return Fail(*this, "Anzahl der Tage gemeinsamen Tage 91 stimmt nicht: ", common);
        return true;
    }
};
VELK_SELF_TEST(CTest_DateRageCommon)

class CTest_DateRangeCommonMonth : public CSelfTest
{
public:
    bool Run() override
    {
        const CDateRange year = Range(2015, 1, 1, 2016, 1, 1);
        const CDateRange quarter = Range(2015, 1, 1, 2015, 3, 1);
        // A month counts as soon as one day of it is shared: January, February and, through 1
        // March alone, March give 3.
        const int months = year.CommonMonths(quarter);
        if (months != 3)
            return Fail(
                *this,
                "Berechnung 1.1.15-1.1.16 und 1.1.15-1.3.15 sollte 3 Monate ergeben. Ergebnis ist aber ",
                months);
        // The same overlap in days is 31 + 28 + 1 = 60, with 1 March included.
        const int days = year.CommonDays(quarter);
        if (days != 60)
            return Fail(*this,
                        CString("Berechnung 1.1.15-1.1.16 und 1.1.15-1.3.15 sollte ") + "60" +
                            " ergeben. Ergebnis ist aber ",
                        days);
        return true;
    }
};
VELK_SELF_TEST(CTest_DateRangeCommonMonth)

class CTest_DateRangeDays : public CSelfTest
{
public:
    bool Run() override
    {
        // 2015 has 365 days, and 1 January 2016 as the included last day makes 366.
        const int year = Range(2015, 1, 1, 2016, 1, 1).GetDays();
        if (year != 366)
            return Fail(*this, "Berechnung 1.1.2015 zu 1.1.2016 sollte 366 ergeben. Ergebnis ist aber ",
                        year);
        const int three = Range(2015, 1, 1, 2015, 1, 3).GetDays();
        if (three != 3)
            return Fail(*this, "Berechnung 1.1.2015 zu 3.1.2015 sollte 3 ergeben. Ergebnis ist aber ", three);
        return true;
    }
};
VELK_SELF_TEST(CTest_DateRangeDays)

class CTest_DateRangeMonth : public CSelfTest
{
public:
    bool Run() override
    {
        // Twelve months of 2015 plus January 2016, touched by one day, give 13.
        const int months = Range(2015, 1, 1, 2016, 1, 1).GetMonths();
        if (months != 13)
            return Fail(*this, "Berechnung 1.1.2015 zu 1.1.2016 sollte 13 Monate ergeben. Ergebnis ist aber ",
                        months);
        return true;
    }
};
VELK_SELF_TEST(CTest_DateRangeMonth)

class CTest_Datumsreihe : public CSelfTest
{
public:
    bool Run() override
    {
        const CDateRange first = Range(2022, 1, 1, 2022, 3, 31);
        // The second quarter starts one day after the first ends, so this also covers the step
        // from 31 March to 1 April.
        const COleDateTime secondStart = first.GetEnd() + COleDateTimeSpan(1, 0, 0, 0);
        const CDateRange second(secondStart, Day(2022, 6, 30));
        // The second range is checked only when the first one passed, so the failure text belongs
        // to the first range that failed.
        return Check(first, "01.01.2022-31.03.2022", "01/01/2022-31/03/2022", "1/1/2022-3/31/2022") &&
               Check(second, "01.04.2022-30.06.2022", "01/04/2022-30/06/2022", "4/1/2022-6/30/2022");
    }

private:
    bool Check(const CDateRange& range, const char* german, const char* british, const char* american)
    {
        // The text may follow the date format in use, so the German, British and American
        // spellings are each accepted; a failure message names the German one.
        const CString text = range.ToString();
        if (text == german || text == british || text == american)
            return true;
        m_FailureText = ReplacePlaceholder2("DateRange.ToString funktioniert nicht.Soll %1, aber %2.", german,
                                            text, false);
        return false;
    }
};
VELK_SELF_TEST(CTest_Datumsreihe)
