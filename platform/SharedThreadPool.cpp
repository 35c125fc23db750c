/*
 * Provides one process-wide thread pool and lets an owner run the same work on it several times
 * and wait for it. Start queues the runs, and Join closes the state they share and waits for those
 * already under way.
 */
#include "platform/SharedThreadPool.h"

#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

// Held by the owner and by each queued run, so a run that begins after the owner is gone still
// finds it.
struct PoolRuns::State
{
    std::mutex mutex;
    std::condition_variable ended;
    bool joined = false;
    int running = 0;
    std::function<void()> work;
};

namespace {

struct CorePool : QThreadPool
{
    // hardware_concurrency may return 0 when the number is unknown; the pool then gets one thread.
    CorePool() { setMaxThreadCount(int(std::max(1u, std::thread::hardware_concurrency()))); }
};

} // namespace

QThreadPool& SharedThreadPool()
{
    // Never destroyed: its idle threads end with the process, not after Qt's thread storage has gone
    // at exit (which Qt reports on standard error for every such thread).
    static QThreadPool* const pool = new CorePool;
    return *pool;
}

PoolRuns::PoolRuns() : m_state(std::make_shared<State>()) {}

PoolRuns::~PoolRuns()
{
    Join();
}

void PoolRuns::Start(int count, std::function<void()> work)
{
    if (count < 1)
        return;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->joined)
            return;
        m_state->work = std::move(work);
    }
    for (int run = 0; run < count; ++run) {
        SharedThreadPool().start([state = m_state] {
            {
                std::lock_guard lock(state->mutex);
                // Checked and counted under one lock, so Join either sees this run or keeps it
                // from starting.
                if (state->joined)
                    return;
                ++state->running;
            }
            state->work();
            {
                std::lock_guard lock(state->mutex);
                --state->running;
            }
            state->ended.notify_all();
        });
    }
    m_started = true;
}

void PoolRuns::Join()
{
    std::unique_lock lock(m_state->mutex);
    m_state->joined = true;
    m_state->ended.wait(lock, [this] { return m_state->running == 0; });
}
