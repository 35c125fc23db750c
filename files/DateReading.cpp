/*
 * Turns typed or stored text into dates by trying the strictest reading first and looser ones only
 * when it fails. ParseDate goes through a list of locales and then year-month-day; ParseDateInput
 * calls it and adds the shortcuts, which depend on the locale's date pattern and the current time.
 * Failure is carried in the status of the returned date, so callers have to check that before they
 * use the value.
 */
#include "files/DateReading.h"

#include "files/DateText.h"
#include "text/CScanner.h"
#include "text/SplitText.h"
#include "text/ValueText.h"

namespace {

constexpr DWORD GermanGermany = 1031;
constexpr DWORD EnglishUnitedStates = 1033;
constexpr DWORD EnglishUnitedKingdom = 2057;

// True for an empty text as well; the caller tests the length too. A sign or a blank makes it
// false, which keeps "+3" out of the digit shortcuts.
bool DigitsOnly(const CString& text)
{
    for (const QChar ch : text.q()) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

COleDateTime DayAt(int year, int month, int day)
{
    COleDateTime date;
    date.SetDate(year, month, day);
    return date;
}

CString WithoutSeparators(CString pattern)
{
    pattern.Remove('-');
    pattern.Remove('/');
    pattern.Remove('.');
    return pattern;
}

// Day, month and year from the digits in the pattern's order; invalid for any other order.
COleDateTime DigitDate(const CString& text, const CString& pattern, const CString& dayFirst,
                       const CString& monthFirst, int year)
{
    COleDateTime result;
    SetDateInvalid(result);
    // With the day first, "0503" is 5 March; with the month first it is 3 May.
    if (pattern == dayFirst)
        return DayAt(year, StringToInt(text.Mid(2, 2)), StringToInt(text.Mid(0, 2)));
    if (pattern == monthFirst)
        return DayAt(year, StringToInt(text.Mid(0, 2)), StringToInt(text.Mid(2, 2)));
    return result;
}

} // namespace

COleDateTime ParseDate(CString text)
{
    COleDateTime result;
    // The first locale that accepts the text wins, so the order settles texts that can be read in
    // more than one way.
    for (const DWORD lcid :
         {DWORD(LANG_USER_DEFAULT), GermanGermany, EnglishUnitedStates, EnglishUnitedKingdom}) {
        if (result.ParseDateTime(text, VAR_DATEVALUEONLY, lcid))
            return result;
    }
    CStringArray parts;
    StringToStringArray(text, &parts, '-', NoWrapWidth);
    if (parts.GetSize() != 3)
        return result;
    const int year = StringToInt(parts.GetAt(0));
    const int month = StringToInt(parts.GetAt(1));
    const int day = StringToInt(parts.GetAt(2));
    // The year limit refuses day-first texts: "22-01-1999" would have 22 as its year. Month
    // lengths are not checked here, so 31 passes for any month and the verdict is left to SetDate.
    if (year > 1000 && month >= 1 && month <= 12 && day >= 1 && day <= 31)
        return DayAt(year, month, day);
    return result;
}

COleDateTime ParseDateInput(CString text)
{
    return ParseDateInput(text, GetLocaleDateOrder());
}

COleDateTime ParseDateInput(CString text, const CString& localeDateOrder)
{
    const COleDateTime parsed = ParseDate(text);
    if (IsDateValid(parsed))
        return parsed;

    COleDateTime result;
    SetDateInvalid(result);
    const bool digitsOnly = DigitsOnly(text);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const int length = text.GetLength();
    if (digitsOnly && length == 2) {
        result = DayAt(now.GetYear(), now.GetMonth(), StringToInt(text));
    } else if (digitsOnly && length == 4) {
        // Four digits hold no year, so its placeholder goes too: "%d.%m.%Y" becomes "%d%m" and the
        // current year is filled in.
        CString pattern = WithoutSeparators(localeDateOrder);
        pattern.Replace("%Y", "");
        result = DigitDate(text, pattern, "%d%m", "%m%d", now.GetYear());
    } else if (digitsOnly && (length == 6 || length == 8)) {
        CString pattern = WithoutSeparators(localeDateOrder);
        // Both lengths share one pair of patterns. The year starts at the fifth digit: "050327"
        // gives 2000 + 27, "05032027" gives 2027 directly.
        pattern.Replace("%Y", "%y");
        const int year = length == 6 ? 2000 + StringToInt(text.Mid(4, 2)) : StringToInt(text.Mid(4, 4));
        return DigitDate(text, pattern, "%d%m%y", "%m%d%y", year);
    }

    CScanner scanner(text);
    // Counted from the current moment, so the result keeps the time of day, unlike the dates made
    // by DayAt.
    if (scanner.LookWord("+"))
        result = now + COleDateTimeSpan(StringToInt(scanner.GetWordStr()), 0, 0, 0);
    if (scanner.LookWord("-"))
        result = now - COleDateTimeSpan(StringToInt(scanner.GetWordStr()), 0, 0, 0);
    return result;
}

COleDateTime TextToDateTime(CString text)
{
    COleDateTime result;
    result.ParseDateTime(text, 0, LANG_USER_DEFAULT);
    return result;
}

CString BuildDateToText(CString text)
{
    static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    CScanner scanner(text + " ");
    CString month = scanner.GetWordStr();
    const CString day = scanner.GetWordStr();
    const CString year = scanner.GetWordStr();
    for (int i = 0; i < 12; ++i) {
        // "Nov" is found at index 10 and becomes "11"; "Jan" becomes "1" without a leading zero. A
        // month that is not in the table stays as it was written.
        if (month == Months[i]) {
            month = CString(QString::number(i + 1));
            break;
        }
    }
    return day + "." + month + "." + year;
}
