#pragma once
// The local wall clock that "now" and "today" are read from. The program always reads the real clock;
// tests replace it so that texts such as "+3" or "05" give known dates.

#include <QDateTime>
#include <functional>

// The current local date and time.
QDateTime LocalClockNow();

// Makes LocalClockNow answer what the function gives; an empty function restores the real clock.
void SetLocalClock(std::function<QDateTime()> clock);

// Holds the clock at a fixed moment for the lifetime of the object, then restores the real clock.
class FixedLocalClock
{
public:
    explicit FixedLocalClock(const QDateTime& moment);
    ~FixedLocalClock();
    FixedLocalClock(const FixedLocalClock&) = delete;
    FixedLocalClock& operator=(const FixedLocalClock&) = delete;

    // Moves the held moment.
    void Set(const QDateTime& moment);
    void AddSecs(qint64 seconds);

private:
    QDateTime m_moment;
};
