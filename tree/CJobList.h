#pragma once
// The one list of deferred work. The main frame's timer runs one step every 100 ms; each step runs at
// most one due job, round-robin, on the user-interface thread. Queuing a job whose name is already
// queued moves the queued job's due time instead of adding a second one.
//
// Its lock guards only short list operations and is always waited for; no job is run or deleted while
// it is held.

#include "platform/CObject.h"
#include "platform/CString.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class CvgJob;

class CJobList
{
public:
    CJobList() = default;
    virtual ~CJobList();
    CJobList(const CJobList&) = delete;
    CJobList& operator=(const CJobList&) = delete;

    virtual int GetStopped() const { return m_stopped; }
    virtual void SetStopped(int stopped) { m_stopped = stopped; }
    // Deletes the jobs marked delete-when-done and drops the others; the list is empty afterwards.
    virtual void RemoveAll();
    // One step; true when a job ran.
    virtual bool RunStep();
    virtual bool HasJob(const CString& name) const;

    // The adds answer whether the job was queued (or coalesced into a queued one).
    bool Append(CvgJob* job);
    bool AddOrReschedule(CvgJob* job);
    bool ReplaceByName(CvgJob* job);
    bool AddReplacingAllByName(CvgJob* job);
    void RemoveByName(const CString& name);
    // Gives every job whose name begins with "jbSaveTmpDocument" the due time now plus its delay.
    void PostponeSaveTmpDocumentJobs();

    int GetCount() const;
    // The queued job at an index, in queue order; null outside.
    CvgJob* GetAt(int index) const;
    int GetNextIndex() const { return m_nextIndex; }
    // Queues any object; the step takes an element that is no job out without running it.
    void AppendObject(CObject* object);

private:
    mutable std::mutex m_lock;
    std::vector<CObject*> m_jobs;
    std::atomic<int> m_stopped{0};
    int m_nextIndex = 0;
    std::atomic<int> m_running{0};
};

// The list of the process.
CJobList& GetJobList();

// Queues (or reschedules) a new job that the list owns; a job the stopped list refuses is freed here.
void QueueNewJob(CvgJob* job);

// Queues a function object under a name, cancelling a queued job of that name; with a delay of at
// most 100 ms on the user-interface thread it runs at once.
void AddJob(int delayMs, std::function<void()> function, const CString& name);
// Runs the function object on the user-interface thread: at once there, otherwise through the list.
void RunInMainThread(std::function<void()> function);
// Queues the process's "DoDelete" job; only the first call does anything.
void StartDeferredDeleteJob();
// Deletes the object while holding the deletion lock; null is ignored.
void DeleteObjectLocked(CObject* object);
// The lock DeleteObjectLocked and the "DoDelete" sweep hold.
std::recursive_mutex& JobDeletionLock();
