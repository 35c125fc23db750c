#pragma once
// The deferred smoothing of a shrunk picture: a moment after the viewer showed a picture below its full
// size, its working image is blurred once against moiré. The job reaches the viewer through a guarded
// pointer, so a job that runs after the viewer was closed does nothing.

#include "platform/CString.h"
#include "tree/CvgJob.h"

class CBitmapDisplay;

class CFotoUnscharf : public CvgStartableJob
{
public:
    void Run() override;
    CString GetJobName() const override { return JobName(); }
    ULONGLONG GetDelay() const override { return 100; }

    // Queues the job and waits, keeping the user interface alive, until it has run.
    void RunAndWait() { StartAndWait(); }

    // The viewer the next run works on; the last viewer that queued a job wins.
    static void SetViewer(CBitmapDisplay* viewer);
    static CBitmapDisplay* GetViewer();
    static CString JobName() { return "FotoUnscharf"; }
};
