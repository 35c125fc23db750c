/*
 * Empties a process-wide registry of waiting objects from a repeating job that is queued during
 * static initialization. The registry and its lock are function-local statics, so they exist as
 * soon as a caller needs them.
 */
#include "tree/CJobDoDelete.h"

#include "tree/CJobList.h"

#include <QHash>
#include <atomic>

namespace {

std::mutex& MapLock()
{
    static std::mutex lock;
    return lock;
}

QHash<CString, CObject*>& Map()
{
    static QHash<CString, CObject*> map;
    return map;
}

std::atomic<bool> deferredDeleteQueued{false};

} // namespace

CObject* DeferredDeletionMap::Take(const CString& key, bool deleteObject)
{
    CObject* object = nullptr;
    {
        std::lock_guard<std::mutex> lock(MapLock());
        object = Map().take(key);
    }
    // Deleted after the lock is released, so a destructor may use the registry itself.
    if (deleteObject) {
        delete object;
        return nullptr;
    }
    return object;
}

// Visits a copy without holding the lock, because Run's visitor calls Take, which locks the same
// non-recursive mutex.
void DeferredDeletionMap::VisitAll(const std::function<void(const CString& key, CObject* object)>& visit)
{
    QHash<CString, CObject*> copy;
    {
        std::lock_guard<std::mutex> lock(MapLock());
        copy = Map();
    }
    for (auto entry = copy.cbegin(); entry != copy.cend(); ++entry)
        visit(entry.key(), entry.value());
}

void CJobDoDelete::Run()
{
    std::lock_guard<std::recursive_mutex> lock(JobDeletionLock());
    DeferredDeletionMap::VisitAll([](const CString& key, CObject*) { DeferredDeletionMap::Take(key, true); });
    // Makes the list queue this job again after the run.
    SetRepeat(1);
    SetDone(1);
}

void StartDeferredDeleteJob()
{
    if (deferredDeleteQueued.exchange(true))
        return;
    (new CJobDoDelete)->Start();
}

namespace {
// The process's sweep is queued while the program's static objects are made.
[[maybe_unused]] const bool deferredDeleteStarted = (StartDeferredDeleteJob(), true);
} // namespace
