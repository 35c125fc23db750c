#pragma once
// The filter run of the folder-list pane as a job "jbOrdnerSuchen": queued on every change of the
// filter text, so the list is rebuilt 1500 ms after the last key stroke; the buttons run one at once.

#include "tree/CvgJob.h"

class CjbOrdnerSuchen : public CvgStartableJob
{
public:
    void Run() override;
    CString GetJobName() const override { return "jbOrdnerSuchen"; }
    ULONGLONG GetDelay() const override { return 1500; }
};

// Runs the filter at once and drops a queued run.
void RunFolderFilterNow();
// Replaces a queued filter run by a new one, due 1500 ms from now.
void QueueFolderFilter();
