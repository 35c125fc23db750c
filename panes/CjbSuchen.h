#pragma once
// The search of the search pane as a job "jbSuchen": queued on every change of the search text, so it
// runs 2000 ms after the last key stroke; the buttons run one at once. A job searches once.

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CvgJob.h"

class CjbSuchen : public CvgStartableJob
{
public:
    void Run() override;
    CString GetJobName() const override { return "jbSuchen"; }
    ULONGLONG GetDelay() const override { return 2000; }

    // Queues the job and waits until it has run; the caller keeps the job.
    void RunAndWait() { StartAndWait(10); }
    int GetHasRun() const { return m_HasRun; }

private:
    int m_HasRun = 0;
};

// The words of a search text: a-z upper-cased, cut at blanks, a quoted run kept together.
CStringArray SearchWords(const CString& text);
// Runs a search at once and drops a queued one.
void RunSearchNow();
// Replaces a queued search by a new one, due 2000 ms from now.
void QueueSearch();
