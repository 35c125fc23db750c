/*
 * Sets the calendar's window of days around a given moment and hands out one shared instance of
 * it.
 */
#include "panes/CTerminkalenderKonfiguration.h"

CTerminkalenderKonfiguration::CTerminkalenderKonfiguration()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_Fensterbeginn = now - COleDateTimeSpan(120, 0, 0, 0);
    m_Fensterende = now + COleDateTimeSpan(240, 0, 0, 0);
}

void CTerminkalenderKonfiguration::SetFromNow(const COleDateTime& now)
{
    m_Fensterbeginn = now - COleDateTimeSpan(m_TageVorher, 0, 0, 0);
    m_Fensterende = now + COleDateTimeSpan(m_TageNachher, 0, 0, 0);
}

CTerminkalenderKonfiguration& GetCalendarWindow()
{
    // Built on the first call, so the constructor's window counts from that moment.
    static CTerminkalenderKonfiguration window;
    return window;
}
