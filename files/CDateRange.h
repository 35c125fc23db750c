#pragma once
// A period from a start date to an end date, with the days and calendar months it spans and those it
// shares with another period. Nothing keeps the start before the end.

#include "platform/CObject.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"

class CDateRange : public CObject
{
    DECLARE_DYNAMIC(CDateRange)

public:
    // Both dates value 0, status invalid.
    CDateRange();
    CDateRange(const COleDateTime& start, const COleDateTime& end);
    CDateRange(const CDateRange& other);
    CDateRange& operator=(const CDateRange& other);

    virtual COleDateTime GetEnd() const { return m_End; }
    virtual void SetEnd(COleDateTime end) { m_End = end; }
    virtual COleDateTime GetStart() const { return m_Start; }
    virtual void SetStart(COleDateTime start) { m_Start = start; }

    // The common part; both dates invalid when a date is not valid or the ranges do not meet.
    CDateRange Intersect(CDateRange other) const;
    // Whole days from start to end, plus 1; 0 unless both are valid.
    int GetDays() const;
    // Calendar months touched from the start's month on; 0 unless both are valid.
    int GetMonths() const;
    int CommonDays(CDateRange other) const;
    int CommonMonths(CDateRange other) const;
    // "01.01.2022-31.03.2022" in the user's locale.
    CString ToString() const;

private:
    COleDateTime m_End;
    COleDateTime m_Start;
};
