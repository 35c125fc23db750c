#pragma once
// A worker thread whose body the derived class supplies, and the process-wide count of running
// workers that the rest of the program consults before it deletes what a worker may still use.

#include "platform/CObject.h"

class CThread : public CObject
{
    DECLARE_DYNAMIC(CThread)

public:
    CThread() = default;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;
    ~CThread() override = default;

    // Starts the worker, detached: it runs Run and ends with it. False, with a line in the log, when no
    // thread could be made.
    bool Start();

protected:
    // The body of the worker; the object must outlive it. An exception that leaves it is written to the
    // log and goes no further.
    virtual void Run() = 0;

private:
    static int WorkerProcedure(CThread* thread);
};

// Counts one running worker for its lifetime.
class CRunning
{
public:
    CRunning();
    CRunning(const CRunning&) = delete;
    CRunning& operator=(const CRunning&) = delete;
    virtual ~CRunning();
};

// True while some worker runs.
bool IsBusy();
// Waits while some worker runs, keeping the user interface alive, for at most about that many seconds.
void WaitWhileBusy(int seconds);
