/*
 * Supports editing a date part by part: it supplies edit masks in the locale's order of day, month
 * and year, moves one part up or down, and words a tip. The functions share no state. Month and
 * year steps go through DateOf, which keeps the time of day.
 */
#include "ui/DateEditStepping.h"

#include "files/DateText.h"
#include "text/NumberText.h"

namespace {

COleDateTime DateOf(int year, int month, int day, const COleDateTime& time)
{
    COleDateTime result;
    // A day the target month lacks becomes its last one: 31 January plus one month gives 28
    // February, or 29 in a leap year.
    result.SetDateTime(year, month, qMin(day, DaysInMonth(year, month)), time.GetHour(), time.GetMinute(),
                       time.GetSecond());
    return result;
}

} // namespace

CString BuildPlainDateMask()
{
    QString mask = GetLocaleDateOrder().q();
    mask.replace("%d", "dd").replace("%m", "mm").replace("%Y", "yyyy");
    return mask;
}

CString BuildDateMask(const COleDateTime& date)
{
    QString mask = GetLocaleDateOrder().q();
    mask.replace("%e", "dd").replace("%d", "dd").replace("%m", "mm").replace("%Y", "yyyy");
    if (FormatDate(date).GetLength() >= 10)
        return mask;
    // In a format without leading zeros the mask follows the digits shown: 5 March needs "d" and
    // "m", 12 March "dd" and "m". An invalid date gets the single forms.
    const bool valid = IsDateValid(date);
    if (!valid || date.GetDay() < 10)
        mask.replace("dd", "d");
    if (!valid || date.GetMonth() < 10)
        mask.replace("mm", "m");
    return mask;
}

COleDateTime StepDatePart(const COleDateTime& date, QChar part, int direction)
{
    if (!IsDateValid(date))
        return date;
    const int year = date.GetYear();
    const int month = date.GetMonth();
    const int day = date.GetDay();
    if (part == 'd')
        return date + COleDateTimeSpan(static_cast<double>(direction));
    if (part == 'm') {
        // The wrap goes to January or December of the neighbouring year, which fits steps of one
        // month.
        int newMonth = month + direction;
        int newYear = year;
        if (newMonth > 12) {
            newMonth = 1;
            ++newYear;
        } else if (newMonth < 1) {
            newMonth = 12;
            --newYear;
        }
        return DateOf(newYear, newMonth, day, date);
    }
    if (part == 'y')
        return DateOf(year + direction, month, day, date);
    return date;
}

CString DateTipText(const CString& text, const COleDateTime& date, bool printfOffset)
{
    COleDateTime today = COleDateTime::GetCurrentTime();
    DateOnly(today);
    const double days = static_cast<double>(date - today);
    const double halfSecond = 0.5 / 86400.0;
    // The cast cuts towards zero, so half a second is added away from zero first: a difference
    // stored as 2.9999999 days counts as 3, not 2.
    const int offset = static_cast<int>(days + (days < 0 ? -halfSecond : halfSecond));
    CString offsetText;
    if (offset != 0) {
        if (printfOffset)
            offsetText.Format(" [%+d] ", offset);
        else
            offsetText = CString(" [") + (offset > 0 ? "+" : "") + IntStr(offset, 0) + "] ";
    }
    const CString formatted = FormatDate(date);
    if (formatted == text)
        return GetWeekdayShort(date) + " " + offsetText;
    return GetWeekdayShort(date) + ", " + formatted + offsetText;
}
