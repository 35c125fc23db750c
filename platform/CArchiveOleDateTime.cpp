#include "platform/CArchive.h"
#include "platform/COleDateTime.h"

CArchive& operator<<(CArchive& archive, const COleDateTime& date)
{
    archive << static_cast<int>(date.m_status);
    return archive << date.m_dt;
}

CArchive& operator>>(CArchive& archive, COleDateTime& date)
{
    int status = 0;
    archive >> status >> date.m_dt;
    date.m_status = static_cast<COleDateTime::DateTimeStatus>(status);
    return archive;
}

CArchive& operator<<(CArchive& archive, const COleDateTimeSpan& span)
{
    archive << static_cast<int>(span.GetStatus());
    return archive << span.m_span;
}

CArchive& operator>>(CArchive& archive, COleDateTimeSpan& span)
{
    int status = 0;
    archive >> status >> span.m_span;
    span.SetStatus(static_cast<COleDateTimeSpan::DateTimeSpanStatus>(status));
    return archive;
}
