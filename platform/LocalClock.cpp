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
    return QDateTime::currentDateTime();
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
