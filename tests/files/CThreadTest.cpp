/*
 * Runs real worker threads to check the busy state, the wait for it, the log lines left by failing
 * workers and the main thread test. A held worker reports that it is running, waits for its
 * release and then returns or throws as told, so the tests choose when it ends. The busy state and
 * the recorded main thread belong to the process, not to one object. Each test therefore has to
 * let its workers end before it returns.
 */
#include "files/CThread.h"
#include "files/CFileSystem.h"
#include "files/LogFile.h"
#include "files/ThreadTest.h"
#include "platform/LocalClock.h"
#include "tests/files/ProcessTestHelper.h"

#include <QDir>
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
        ThrowFileFailure,
        ThrowOther
    };
    explicit HeldWorker(Ending ending) : m_ending(ending) {}

    // The test thread and the worker thread both use these flags, so they must be atomic.
    std::atomic<bool> running{false};
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};

protected:
    // The flag finished is set before the throw, because nothing after a throw would run. It says
    // that the work is done, not that the thread has ended, so tests also wait for IsBusy to turn
    // false.
    void Run() override
    {
        running = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        finished = true;
        if (m_ending == Ending::ThrowStd)
            throw std::runtime_error("broken");
        if (m_ending == Ending::ThrowFileFailure)
            throw CFExeption(CString("Datei fehlt"));
        if (m_ending == Ending::ThrowOther)
            throw 42;
    }

private:
    Ending m_ending;
};

} // namespace

TEST(CThreadTest, BusyWhileAWorkerRunsAlsoWhenItsWorkThrows)
{
    // A worker left over from an earlier test would spoil the checks below, so the test stops here
    // if one is still running.
    ASSERT_FALSE(IsBusy());
    WaitWhileBusy(2);
    for (HeldWorker::Ending ending :
         {HeldWorker::Ending::Return, HeldWorker::Ending::ThrowStd, HeldWorker::Ending::ThrowOther}) {
        HeldWorker worker(ending);
        ASSERT_TRUE(worker.Start());
        // Once running is set, the worker is known to be inside Run and stays there until
        // released, so the busy check cannot come too early or too late.
        ASSERT_TRUE(WaitUntil([&] { return worker.running.load(); }));
        EXPECT_TRUE(IsBusy());
        worker.release = true;
        EXPECT_TRUE(WaitUntil([] { return !IsBusy(); }));
        EXPECT_TRUE(worker.finished);
    }
}

TEST(CThreadTest, AWorkerEndedByAnExceptionLeavesALineInTheLog)
{
    // The log file is looked up by date further down, so the clock is fixed to the same day, 15
    // December 2026.
    FixedLocalClock clock(QDateTime(QDate(2026, 12, 15), QTime(7, 30, 5)));
    QDir(LogFolder()).removeRecursively();
    SetLogEnabled(true);
    const struct
    {
        HeldWorker::Ending ending;
        const char* line;
    } cases[] = {
        {HeldWorker::Ending::ThrowStd, "Worker thread ended by an exception: broken"},
        {HeldWorker::Ending::ThrowFileFailure,
         "Worker thread ended by a file operation failure: Datei fehlt"},
        {HeldWorker::Ending::ThrowOther, "Worker thread ended by an exception of unknown type"},
    };
    QStringList expected;
    for (const auto& item : cases) {
        HeldWorker worker(item.ending);
        // Releasing before the start lets the worker pass its loop at once, as nothing needs to be
        // observed while it runs.
        worker.release = true;
        ASSERT_TRUE(worker.Start());
        ASSERT_TRUE(WaitUntil([&] { return worker.finished.load() && !IsBusy(); }));
        expected.append(item.line);
    }
    HeldWorker quiet(HeldWorker::Ending::Return);
    quiet.release = true;
    ASSERT_TRUE(quiet.Start());
    ASSERT_TRUE(WaitUntil([&] { return quiet.finished.load() && !IsBusy(); }));
    SetLogEnabled(false);

    QStringList lines = ReadAll(LogFilePath(QDate(2026, 12, 15))).split('\n', Qt::SkipEmptyParts);
    // Strips the leading time fields so that the message alone is compared. A line that starts
    // with the date loses two fields separated by blanks, any other line loses one.
    for (QString& line : lines)
        line = line.section(' ', line.startsWith("15.12.2026") ? 2 : 1);
    EXPECT_EQ(lines, expected) << "one line per failed worker, none for one that ended normally";
    QDir(LogFolder()).removeRecursively();
}

TEST(CThreadTest, WaitWhileBusyReturnsOnceTheWorkerEnds)
{
    HeldWorker worker(HeldWorker::Ending::Return);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitUntil([&] { return worker.running.load(); }));
    // The main thread is blocked in WaitWhileBusy, so a second thread has to release the worker.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        worker.release = true;
    });
    WaitWhileBusy(1000);
    EXPECT_FALSE(IsBusy());
    // The releaser uses the worker by reference and must be joined before the worker is destroyed.
    // A thread object that is still joinable when destroyed also terminates the program.
    releaser.join();
}

TEST(CThreadTest, WaitWhileBusyGivesUpAfterItsTime)
{
    HeldWorker worker(HeldWorker::Ending::Return);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(WaitUntil([&] { return worker.running.load(); }));
    // A limit of 0 returns although the worker is still held. Without the release below it would
    // loop forever and keep the process busy.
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
    // Starts as true, so the check fails if the thread does not set it. The join orders the write
    // before the read, so a plain bool is enough.
    bool onWorker = true;
    std::thread([&] { onWorker = IsMainThread(); }).join();
    EXPECT_FALSE(onWorker);
    ForgetMainThread();
}
