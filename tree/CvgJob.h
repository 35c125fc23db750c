#pragma once
// One unit of deferred work for the job list: a name, a due time, a delay, and the flags that decide
// what the list does with the job after it ran.

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <atomic>

class CvgJob : public CObject
{
public:
    CvgJob();
    ~CvgJob() override = default;

    virtual void Serialize() {}
    // When set, the list owns the job and deletes it once it leaves the list (but by a repeat).
    virtual int GetDeleteWhenDone() const { return m_deleteWhenDone; }
    virtual void SetDeleteWhenDone(int deleteWhenDone) { m_deleteWhenDone = deleteWhenDone; }
    // When set after Run, the list queues the job again.
    virtual int GetRepeat() const { return m_repeat; }
    virtual void SetRepeat(int repeat) { m_repeat = repeat; }
    // Tick count (GetTickCount64) from which on the job may run.
    virtual ULONGLONG GetDueTime() const { return m_dueTime; }
    virtual void SetDueTime(ULONGLONG dueTime) { m_dueTime = dueTime; }
    virtual void Run() {}
    virtual CString GetJobName() const { return CString(); }
    // Milliseconds from being queued to being due.
    virtual ULONGLONG GetDelay() const { return 0; }

private:
    int m_deleteWhenDone = 1;
    int m_repeat = 0;
    ULONGLONG m_dueTime = 0;
};

// The done flag and the queuing operations most jobs share.
class CvgStartableJob : public CvgJob
{
public:
    int GetDone() const { return m_done; }
    void SetDone(int done) { m_done = done; }
    // Queues the job through CJobList::AddOrReschedule.
    void Start();
    // Queues the job (without coalescing) and waits, keeping the user interface alive, until it has run.
    // The caller keeps the job: the list does not delete it, so its results can be read afterwards.
    void StartAndWait(int stepMs = 10);

private:
    std::atomic<int> m_done{0};
};
