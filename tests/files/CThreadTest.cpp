#include "files/CThread.h"
#include "files/ThreadTest.h"
#include "tests/files/ProcessTestHelper.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace ProcessTest;

namespace {

// A worker that runs until it is released, then ends the way it was told.
class HeldWorker : public CThread
{
public:
    enum class Ending
    {
        Return,
        ThrowStd,
        ThrowOther
    };
    explicit HeldWorker(Ending ending) : m_ending(ending) {}

    std::atomic<bool> running{false};
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};

protected:
    void Run() override
    {
        running = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        finished = true;
        if (m_ending == Ending::ThrowStd)
            throw std::runtime_error("broken");
        if (m_ending == Ending::ThrowOther)
            throw 42;
    }

private:
    Ending m_ending;
};

} // namespace

TEST(CThreadTest, BusyWhileAWorkerRunsAlsoWhenItsWorkThrows)
{
    ASSERT_FALSE(IsBusy());
    WaitWhileBusy(2);
    for (HeldWorker::Ending ending :
         {HeldWorker::Ending::Return, HeldWorker::Ending::ThrowStd, HeldWorker::Ending::ThrowOther}) {
        HeldWorker worker(ending);
        ASSERT_TRUE(worker.Start());
        ASSERT_TRUE(WaitUntil([&] { return worker.running.load(); }));
        EXPECT_TRUE(IsBusy());
        worker.release = true;
        EXPECT_TRUE(WaitUntil([] { return !IsBusy(); }));
        EXPECT_TRUE(worker.finished);
    }
}

TEST(CThreadTest, WaitWhileBusyReturnsOnceTheWorkerEnds)
{
    HeldWorker worker(HeldWorker::Ending::Return);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitUntil([&] { return worker.running.load(); }));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        worker.release = true;
    });
    WaitWhileBusy(1000);
    EXPECT_FALSE(IsBusy());
    releaser.join();
}

TEST(CThreadTest, WaitWhileBusyGivesUpAfterItsTime)
{
    HeldWorker worker(HeldWorker::Ending::Return);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitUntil([&] { return worker.running.load(); }));
    WaitWhileBusy(0);
    EXPECT_TRUE(IsBusy());
    worker.release = true;
    EXPECT_TRUE(WaitUntil([] { return !IsBusy(); }));
}

TEST(CThreadTest, IsMainThreadOnlyOnTheRecordedThread)
{
    ForgetMainThread();
    EXPECT_FALSE(IsMainThread()) << "before the main window exists";
    RecordMainThread();
    EXPECT_TRUE(IsMainThread());
    bool onWorker = true;
    std::thread([&] { onWorker = IsMainThread(); }).join();
    EXPECT_FALSE(onWorker);
    ForgetMainThread();
}
