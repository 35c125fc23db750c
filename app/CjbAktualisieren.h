#pragma once
// Refreshes the visible panes after a project was created or opened and on the command
// "&Aktualisieren". It is always queued with AddOrReschedule, so requests while one waits coalesce.

#include "platform/CString.h"
#include "tree/CvgJob.h"

class CjbAktualisieren : public CvgJob
{
public:
    void Run() override;
    CString GetJobName() const override { return JobName(); }

    static CString JobName() { return "jbAktualisieren"; }
};

// Queues a refresh; a queued one only gets the new due time.
void QueueRefreshOfPanes();
// The command "&Aktualisieren": the project tree refills the entry it shows from its directory, the
// calendar collects from the whole project again instead of below the entry it was restricted to, and a
// refresh is queued.
void RefreshOnCommand();
