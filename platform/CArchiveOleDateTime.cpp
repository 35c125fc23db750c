/*
 * Stores dates and spans as a status followed by the value, 4 + 8 = 12 bytes each. Reading takes
 * the two in the same order, so any change to one direction must be made in the other.
 */
#include "platform/CArchive.h"
#include "platform/COleDateTime.h"

namespace {

// A stored status outside valid, invalid and null reads as invalid.
template <class Status> Status StatusFromStored(int stored)
{
    switch (stored) {
    case Status::valid:
    case Status::invalid:
    case Status::null:
        return static_cast<Status>(stored);
    default:
        return Status::invalid;
    }
}

} // namespace

CArchive& operator<<(CArchive& archive, const COleDateTime& date)
{
    // The cast selects the archive's int operator, which fixes the status at four bytes.
    archive << static_cast<int>(date.m_status);
    return archive << date.m_dt;
}

CArchive& operator>>(CArchive& archive, COleDateTime& date)
{
    int status = 0;
    // The status goes through a plain int, so that an unknown number is checked before it becomes
    // an enumeration value.
    archive >> status >> date.m_dt;
    date.m_status = StatusFromStored<COleDateTime::DateTimeStatus>(status);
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
    span.SetStatus(StatusFromStored<COleDateTimeSpan::DateTimeSpanStatus>(status));
    return archive;
}
