/*
 * Holds queued jobs and runs at most one in each call of RunStep. Append stamps a job with its due
 * time; RunStep takes a due job out, runs it, then queues it again or deletes it if the list owns
 * it. One mutex guards the vector and is released before a job runs or is deleted, since either
 * may call back into the list. A separate recursive lock serializes object deletions.
 */
#include "tree/CJobList.h"

#include "files/ThreadTest.h"
#include "platform/CException.h"
#include "platform/TickCount.h"
#include "tree/COJob.h"
#include "tree/CvgJob.h"

#include <algorithm>

namespace {

std::recursive_mutex& DeletionLock()
{
    static std::recursive_mutex lock;
    return lock;
}

// With the flag clear the job belongs to its creator and outlives its removal.
void DeleteIfOwned(CvgJob* job)
{
    if (job != nullptr && job->GetDeleteWhenDone())
        delete job;
}

} // namespace

// The list lives until the process ends and is never destroyed: jobs still queued then hold entries and
// notifications that static destruction has already taken down, so none of them may run its destructor.
void QueueNewJob(CvgJob* job)
{
    // Refused for a null job or while RemoveAll is working; ownership then stays here.
    if (!GetJobList().AddOrReschedule(job))
        delete job;
}

CJobList& GetJobList()
{
    static CJobList* list = new CJobList;
    return *list;
}

CJobList::~CJobList() = default;

int CJobList::GetCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_jobs.size());
}

CvgJob* CJobList::GetAt(int index) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (index < 0 || index >= static_cast<int>(m_jobs.size()))
        return nullptr;
    return dynamic_cast<CvgJob*>(m_jobs[static_cast<size_t>(index)]);
}

// Unlike Append, sets no due time and ignores the stop flag. An object that is no CvgJob is
// dropped when RunStep reaches it.
void CJobList::AppendObject(CObject* object)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_jobs.push_back(object);
}

bool CJobList::HasJob(const CString& name) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return std::any_of(m_jobs.begin(), m_jobs.end(), [&](CObject* object) {
        auto* job = dynamic_cast<CvgJob*>(object);
        return job != nullptr && job->GetJobName() == name;
    });
}

bool CJobList::Append(CvgJob* job)
{
    if (m_stopped || job == nullptr)
        return false;
    job->SetDueTime(GetTickCount64() + job->GetDelay());
    std::lock_guard<std::mutex> lock(m_lock);
    m_jobs.push_back(job);
    return true;
}

// A queued job of the same name keeps its place and takes the new due time; the new job is then
// deleted if both are owned by the list. True can therefore mean that the argument is gone, so the
// caller must not use it afterwards.
bool CJobList::AddOrReschedule(CvgJob* job)
{
    if (m_stopped || job == nullptr)
        return false;
    CvgJob* coalesced = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        job->SetDueTime(GetTickCount64() + job->GetDelay());
        const CString name = job->GetJobName();
        auto queued = std::find_if(m_jobs.begin(), m_jobs.end(), [&](CObject* object) {
            auto* other = dynamic_cast<CvgJob*>(object);
            return other != nullptr && other->GetJobName() == name;
        });
        if (queued == m_jobs.end()) {
            m_jobs.push_back(job);
            return true;
        }
        auto* other = static_cast<CvgJob*>(dynamic_cast<CvgJob*>(*queued));
        // The same object queued again is only rescheduled; going on would delete a job that is
        // still in the list.
        if (other == job)
            return true;
        other->SetDueTime(job->GetDueTime());
        // A new job its creator keeps (flag clear) is never deleted by the list.
        if (other->GetDeleteWhenDone() && job->GetDeleteWhenDone())
            coalesced = job;
    }
    delete coalesced;
    return true;
}

bool CJobList::ReplaceByName(CvgJob* job)
{
    if (job == nullptr)
        return false;
    RemoveByName(job->GetJobName());
    return Append(job);
}

// Drops every other queued job of the name, where ReplaceByName drops only the first one found.
bool CJobList::AddReplacingAllByName(CvgJob* job)
{
    if (m_stopped || job == nullptr)
        return false;
    std::vector<CvgJob*> removed;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        job->SetDueTime(GetTickCount64() + job->GetDelay());
        const CString name = job->GetJobName();
        for (auto queued = m_jobs.begin(); queued != m_jobs.end();) {
            auto* other = dynamic_cast<CvgJob*>(*queued);
            if (other != nullptr && other->GetJobName() == name && other != job) {
                removed.push_back(other);
                queued = m_jobs.erase(queued);
            } else {
                ++queued;
            }
        }
        if (std::find(m_jobs.begin(), m_jobs.end(), job) == m_jobs.end())
            m_jobs.push_back(job);
    }
    for (CvgJob* other : removed)
        DeleteIfOwned(other);
    return true;
}

void CJobList::RemoveByName(const CString& name)
{
    CvgJob* removed = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto queued = std::find_if(m_jobs.begin(), m_jobs.end(), [&](CObject* object) {
            auto* job = dynamic_cast<CvgJob*>(object);
            return job != nullptr && job->GetJobName() == name;
        });
        if (queued == m_jobs.end())
            return;
        removed = dynamic_cast<CvgJob*>(*queued);
        m_jobs.erase(queued);
    }
    DeleteIfOwned(removed);
}

void CJobList::PostponeSaveTmpDocumentJobs()
{
    std::lock_guard<std::mutex> lock(m_lock);
    const ULONGLONG now = GetTickCount64();
    for (CObject* object : m_jobs) {
        auto* job = dynamic_cast<CvgJob*>(object);
        // The full delay starts again: a job with a delay of 10000 that was due in 200 ms is now
        // due in 10000 ms.
        if (job != nullptr && job->GetJobName().q().startsWith("jbSaveTmpDocument"))
            job->SetDueTime(now + job->GetDelay());
    }
}

void CJobList::RemoveAll()
{
    if (GetCount() == 0)
        return;
    // Makes Append and AddOrReschedule refuse, so a destructor that queues a job through them
    // cannot keep the loop going.
    m_stopped = 1;
    for (;;) {
        CObject* first = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_jobs.empty())
                break;
            first = m_jobs.front();
            m_jobs.erase(m_jobs.begin());
        }
        DeleteIfOwned(dynamic_cast<CvgJob*>(first));
    }
    m_stopped = 0;
}

// Looks at one slot per call: with three jobs, none of them due, successive calls look at 0, 1, 2
// and 0 again. True means that a job was run.
bool CJobList::RunStep()
{
    // A job that reaches RunStep from its own Run gets false here, so jobs do not nest.
    if (m_stopped || m_running || GetCount() == 0)
        return false;
    CvgJob* due = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_jobs.empty())
            return false;
        if (m_nextIndex >= static_cast<int>(m_jobs.size()))
            m_nextIndex = 0;
        const auto at = m_jobs.begin() + m_nextIndex;
        auto* job = dynamic_cast<CvgJob*>(*at);
        if (job == nullptr) {
            m_jobs.erase(at);
        } else if (job->GetDueTime() <= GetTickCount64()) {
            due = job;
            // Taken out before it runs, so that RemoveByName or RemoveAll called from Run cannot
            // delete the running job.
            m_jobs.erase(at);
        }
    }
    if (due != nullptr) {
        m_running = 1;
        try {
            due->Run();
        } catch (const CException&) {
            // A job's failure is its own; the list goes on.
        }
        m_running = 0;
        if (due->GetRepeat()) {
            // The delay counts from the end of the run, not from its start.
            due->SetDueTime(GetTickCount64() + due->GetDelay());
            std::lock_guard<std::mutex> lock(m_lock);
            m_jobs.push_back(due);
        } else {
            DeleteIfOwned(due);
        }
    }
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_nextIndex;
    if (m_nextIndex >= static_cast<int>(m_jobs.size()))
        m_nextIndex = 0;
    return due != nullptr;
}

void AddJob(int delayMs, std::function<void()> function, const CString& name)
{
    // Done even when the function runs at once below, so that the older call does not follow it.
    if (!name.IsEmpty())
        GetJobList().RemoveByName(name);
    // On the main thread a delay of 100 runs inside this call and 101 becomes a job; on another
    // thread even 0 is queued.
    if (delayMs <= 100 && IsMainThread()) {
        if (function)
            function();
        return;
    }
    auto* job = new COJob(static_cast<ULONGLONG>(std::max(delayMs, 0)), std::move(function));
    job->SetJobName(name);
    if (!GetJobList().Append(job))
        delete job;
}

// From another thread this only queues the function and does not wait for it. Append does not
// compare names, so several such calls do not merge.
void RunInMainThread(std::function<void()> function)
{
    if (IsMainThread()) {
        if (function)
            function();
        return;
    }
    auto* job = new COJob(0, std::move(function));
    if (!GetJobList().Append(job))
        delete job;
}

void DeleteObjectLocked(CObject* object)
{
    if (object == nullptr)
        return;
    // Recursive, because a destructor may delete further objects through this function on the same
    // thread.
    std::lock_guard<std::recursive_mutex> lock(DeletionLock());
    delete object;
}

std::recursive_mutex& JobDeletionLock()
{
    return DeletionLock();
}
