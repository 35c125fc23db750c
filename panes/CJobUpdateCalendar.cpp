/*
 * Runs the calendar refresh: a hidden pane stays empty after the reset, a visible one is filled
 * before it scrolls.
 */
#include "panes/CJobUpdateCalendar.h"

#include "panes/CTerminkalender.h"
#include "tree/CJobList.h"

void CJobUpdateCalendar::Run()
{
    CTerminkalender* pane = GetCalendarPane();
    if (!pane)
        return;
    pane->ResetCalendar();
    if (!pane->isVisible())
        return;
    pane->UpdateCalendar();
    pane->ScrollCalendarToToday();
}

void QueueCalendarUpdate()
{
    QueueNewJob(new CJobUpdateCalendar);
}
