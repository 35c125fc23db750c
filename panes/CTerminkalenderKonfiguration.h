#pragma once
// The window of days the calendar lists: from its start to its end, both with the time of day. At
// program start it runs from 120 days before to 240 days after the start; every reset of the calendar
// sets it from the two day counts around the current moment.

#include "platform/COleDateTime.h"

class CTerminkalenderKonfiguration
{
public:
    CTerminkalenderKonfiguration();

    // Start = now minus the days before, end = now plus the days after.
    void SetFromNow(const COleDateTime& now);
    // The number of days the list shows.
    int GetDayCount() const { return m_TageVorher + m_TageNachher; }

    COleDateTime m_Fensterbeginn;
    COleDateTime m_Fensterende;
    int m_TageVorher = 500;
    int m_TageNachher = 240;
};

// The one window of the process.
CTerminkalenderKonfiguration& GetCalendarWindow();
