#pragma once
// The deferred refresh of the calendar pane: it empties the calendar and, while the pane is visible,
// collects and lists the days again.

#include "tree/CvgJob.h"

class CJobUpdateCalendar : public CvgJob
{
public:
    void Run() override;
    CString GetJobName() const override { return JobName(); }
    ULONGLONG GetDelay() const override { return 100; }

    static CString JobName() { return "UpdateCalendar"; }
};

// Queues the refresh; a refresh already queued takes the new due time instead.
void QueueCalendarUpdate();
