#pragma once
// Whether a number of seconds has passed since a start moment; counts only once started.

#include "platform/COleDateTime.h"
#include "platform/WinTypes.h"

class CTimeout
{
public:
    // Start now, limit 1000 seconds, not started.
    CTimeout();
    explicit CTimeout(int seconds);
    virtual ~CTimeout() = default;

    virtual COleDateTime GetStart() const { return m_Start; }
    virtual void SetStart(COleDateTime start) { m_Start = start; }
    virtual int GetSeconds() const { return m_nSeconds; }
    virtual void SetSeconds(int seconds) { m_nSeconds = seconds; }

    // Start again from now; from here on the time-out counts.
    void Start();
    // Whether the whole seconds since the start, rounded, exceed the limit; false until started.
    bool IsExpired() const;

private:
    COleDateTime m_Start;
    int m_nSeconds = 1000;
    BOOL m_bActive = FALSE;
};
