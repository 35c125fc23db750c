/*
 * Works out the length of a date range in days and calendar months, and its overlap with another
 * range. A range with an invalid date stands for no range: Intersect returns one when there is no
 * overlap, and the counting methods turn it into 0.
 */
#include "files/CDateRange.h"

#include "files/DateText.h"
#include "text/ResourceText.h"

namespace {

COleDateTime InvalidDate()
{
    COleDateTime date;
    return SetDateInvalid(date);
}

bool BothValid(const CDateRange& range)
{
    return IsDateValid(range.GetStart()) && IsDateValid(range.GetEnd());
}

} // namespace

IMPLEMENT_DYNAMIC(CDateRange, CObject)

CDateRange::CDateRange() : m_End(InvalidDate()), m_Start(InvalidDate()) {}

CDateRange::CDateRange(const COleDateTime& start, const COleDateTime& end) : m_End(end), m_Start(start) {}

CDateRange::CDateRange(const CDateRange& other)
    : CObject(other), m_End(other.GetEnd()), m_Start(other.GetStart())
{
}

CDateRange& CDateRange::operator=(const CDateRange& other)
{
    m_End = other.GetEnd();
    m_Start = other.GetStart();
    return *this;
}

CDateRange CDateRange::Intersect(CDateRange other) const
{
    if (!BothValid(*this) || !BothValid(other))
        return CDateRange();
    // The later start and the earlier end bound the overlap: 01.01.-31.03. and 15.02.-30.04. give
    // 15.02.-31.03.
    const COleDateTime start = other.GetStart() > GetStart() ? other.GetStart() : GetStart();
    const COleDateTime end = other.GetEnd() < GetEnd() ? other.GetEnd() : GetEnd();
    // Equal dates pass, so ranges that meet at a single moment still have a common part.
    if (start > end)
        return CDateRange();
    return CDateRange(start, end);
}

int CDateRange::GetDays() const
{
    if (!BothValid(*this))
        return 0;
    // The 1 counts the start day as well: 01.01. to 31.01. is a span of 30 days and gives 31.
    return (GetEnd() - GetStart()).GetDays() + 1;
}

int CDateRange::GetMonths() const
{
    if (!BothValid(*this))
        return 0;
    COleDateTime endDay = GetEnd();
    // Both sides are compared without their time of day, so a late start time cannot drop a month
    // that begins on the end day.
    COleDateTimeDateOnly(endDay);
    int count = 0;
    COleDateTime month = GetStart();
    // Beyond December 9999 the next month is no date: the count ends there.
    while (IsDateValid(month)) {
        COleDateTime day = month;
        COleDateTimeDateOnly(day);
        if (day > endDay)
            break;
        ++count;
        // Later steps start at the first of a month, so one touched day is enough: 15.01. to
        // 01.03. checks 15.01., 01.02. and 01.03. and gives 3.
        month = FirstOfNextMonth(month);
    }
    return count;
}

int CDateRange::CommonDays(CDateRange other) const
{
    const CDateRange common = Intersect(other);
    if (!BothValid(common))
        return 0;
    return common.GetDays();
}

int CDateRange::CommonMonths(CDateRange other) const
{
    const CDateRange common = Intersect(other);
    if (!BothValid(common))
        return 0;
    return common.GetMonths();
}

CString CDateRange::ToString() const
{
    return ReplacePlaceholder2("%1-%2", FormatDate(GetStart()), FormatDate(GetEnd()), false);
}
