// The shared pool's runs: a run the pool has not begun when its owner joins is dropped, so that an owner
// that works itself never waits for a thread of a busy pool, and the pool serves later runs afterwards.

#include "platform/SharedThreadPool.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Every thread of the pool held until Release.
class BusyPool
{
public:
    BusyPool()
    {
        const int threads = SharedThreadPool().maxThreadCount();
        m_runs.Start(threads, [this] {
            std::unique_lock lock(m_mutex);
            ++m_begun;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_released; });
        });
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this, threads] { return m_begun == threads; });
    }
    ~BusyPool() { Release(); }

    void Release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        m_runs.Join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_begun = 0;
    bool m_released = false;
    PoolRuns m_runs;
};

} // namespace

TEST(SharedThreadPoolTest, RunsNotBegunAreDroppedAtJoinAndThePoolServesLaterRuns)
{
    ASSERT_GE(SharedThreadPool().maxThreadCount(), 1);
    std::atomic<int> ran{0};
    {
        BusyPool busy;
        PoolRuns waiting;
        waiting.Start(3, [&ran] { ++ran; });
        EXPECT_TRUE(waiting.Started());
        waiting.Join();
        EXPECT_EQ(ran.load(), 0);
        busy.Release();
    }
    // The dropped runs stay dropped once the pool has threads again.
    SharedThreadPool().waitForDone();
    EXPECT_EQ(ran.load(), 0);

    std::mutex mutex;
    std::condition_variable done;
    bool began = false;
    PoolRuns later;
    later.Start(1, [&] {
        std::lock_guard lock(mutex);
        began = true;
        done.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return began; });
    }
    later.Join();

    PoolRuns none;
    none.Start(0, [&ran] { ++ran; });
    EXPECT_FALSE(none.Started());
}
