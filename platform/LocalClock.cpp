#include "platform/LocalClock.h"

#include <mutex>

namespace {

std::mutex& ClockMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<QDateTime()>& ClockFunction()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// The last reading of the real clock. The local time of a moment asks the C library for the time zone,
// which looks at the zone file on every call; within the same millisecond the answer is the same, so
// many entries made at once (a paste of a thousand) read the zone once.
struct ClockReading
{
    qint64 msecs = -1;
    QDateTime local;
};

ClockReading& LastReading()
{
    static ClockReading reading;
    return reading;
}

} // namespace

QDateTime LocalClockNow()
{
    std::function<QDateTime()> clock;
    {
        std::lock_guard<std::mutex> lock(ClockMutex());
        clock = ClockFunction();
    }
    if (clock)
        return clock();
    const qint64 msecs = QDateTime::currentMSecsSinceEpoch();
    std::lock_guard<std::mutex> lock(ClockMutex());
    ClockReading& last = LastReading();
    if (last.msecs != msecs) {
        last.local = QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
        last.msecs = msecs;
    }
    return last.local;
}

void SetLocalClock(std::function<QDateTime()> clock)
{
    std::lock_guard<std::mutex> lock(ClockMutex());
    ClockFunction() = std::move(clock);
}

FixedLocalClock::FixedLocalClock(const QDateTime& moment) : m_moment(moment)
{
    SetLocalClock([this] { return m_moment; });
}

FixedLocalClock::~FixedLocalClock()
{
    SetLocalClock({});
}

void FixedLocalClock::Set(const QDateTime& moment)
{
    m_moment = moment;
}

void FixedLocalClock::AddSecs(qint64 seconds)
{
    m_moment = m_moment.addSecs(seconds);
}
