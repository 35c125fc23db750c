/*
 * Drives the job list by hand: tests queue jobs, set their due times and call RunStep, which runs
 * one due job at most, so no test has to wait for a delay. GetJobList gives the same list
 * everywhere, so it is emptied around each test. Counters tell how often a job ran and how many
 * jobs are alive, which shows whether the list deleted a job or left it to its creator. Other
 * tests queue work from worker threads, which runs only when the main thread steps the list, and
 * follow the jobs that delete files.
 */
#include "tree/CJobList.h"
#include "files/CFilename.h"
#include "files/ThreadTest.h"
#include "platform/CException.h"
#include "platform/TickCount.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobRemoveFile.h"
#include "tree/COJob.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Counts jobs on the stack as well as those the list owns.
std::atomic<int> liveJobs{0};

// A job that counts its runs and how many of its kind exist.
class CountingJob : public CvgStartableJob
{
public:
    // The counter may be null, and then runs are not counted. Otherwise it must outlive the job,
    // which keeps only the pointer.
    CountingJob(const CString& name, ULONGLONG delay, int* runs = nullptr)
        : m_name(name), m_delay(delay), m_runs(runs)
    {
        ++liveJobs;
    }
    ~CountingJob() override { --liveJobs; }
    CString GetJobName() const override { return m_name; }
    ULONGLONG GetDelay() const override { return m_delay; }
    void Run() override
    {
        if (m_runs)
            ++*m_runs;
        // Reports the job as finished. The list then drops it, unless it is set to repeat.
        SetDone(1);
    }

private:
    CString m_name;
    ULONGLONG m_delay;
    int* m_runs;
};

// Gives each test an empty list and a live count of zero.
class CJobListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Makes the test's thread the main thread. AddJob and RunInMainThread run work at once on
        // this thread and queue it from others.
        RecordMainThread();
        GetJobList().RemoveAll();
        // Reset only after the list is emptied, since deleting leftover jobs lowers the count and
        // could push it below zero.
        liveJobs = 0;
    }
    // Leftover jobs may point to counters of the test that has just ended, so none may stay
    // queued.
    void TearDown() override { GetJobList().RemoveAll(); }

    // Makes every queued job due now.
    static void MakeAllDue()
    {
        // A due time of 0 lies before the current tick. This does not lift the separate not-before
        // tick of a file job.
        for (int index = 0; index < GetJobList().GetCount(); ++index)
            GetJobList().GetAt(index)->SetDueTime(0);
    }
};

} // namespace

TEST_F(CJobListTest, SameNameCoalescesIntoTheQueuedJobAndKeepsItsPlace)
{
    GetJobList().Append(new CountingJob("erster", 100));
    auto* queued = new CountingJob("jbSuchen", 2000);
    queued->Start();
    GetJobList().Append(new CountingJob("letzter", 100));
    const ULONGLONG before = queued->GetDueTime();
    // Set back by 5000 so that a renewed due time can be told from an untouched one: starting a
    // second job of that name must bring it up to the old value or later.
    queued->SetDueTime(before - 5000);
    auto* second = new CountingJob("jbSuchen", 2000);
    // The list deletes this job while merging it, so the pointer must not be used afterwards.
    second->Start();
    (new CountingJob("jbSuchen", 2000))->Start();
    EXPECT_EQ(GetJobList().GetCount(), 3);
    EXPECT_EQ(GetJobList().GetAt(1), queued);
    EXPECT_GE(queued->GetDueTime(), before);
    EXPECT_EQ(liveJobs, 3); // the two coalesced jobs were deleted

    // A queued job that its creator owns keeps the new job with its creator.
    CountingJob owned("eigen", 100);
    owned.SetDeleteWhenDone(0);
    owned.Start();
    CountingJob newcomer("eigen", 100);
    newcomer.SetDeleteWhenDone(0);
    newcomer.Start();
    // Only the first of the two was added to the three jobs; the newcomer was neither queued nor
    // deleted.
    EXPECT_EQ(GetJobList().GetCount(), 4);
    EXPECT_EQ(GetJobList().GetAt(3), &owned);
    // The queued job lives on the stack, so it must leave the list before the test returns, or the
    // list would keep a dangling pointer.
    GetJobList().RemoveByName("eigen");
}

TEST_F(CJobListTest, StepsRunOneDueJobRoundRobin)
{
    EXPECT_FALSE(GetJobList().RunStep());
    int runsA = 0;
    int runsB = 0;
    int runsLater = 0;
    GetJobList().Append(new CountingJob("A", 0, &runsA));
    GetJobList().Append(new CountingJob("later", 60000, &runsLater));
    GetJobList().Append(new CountingJob("B", 0, &runsB));
    MakeAllDue();
    // MakeAllDue reached this job too, so it is moved back into the future.
    GetJobList().GetAt(1)->SetDueTime(GetTickCount64() + 60000);

    EXPECT_TRUE(GetJobList().RunStep()); // A at index 0
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(GetJobList().GetCount(), 2);
    // The index moved on to 1 although A left: "B" moved into index 1 and runs now, "later" waits.
    EXPECT_TRUE(GetJobList().RunStep());
    EXPECT_EQ(runsB, 1);
    EXPECT_FALSE(GetJobList().RunStep()); // "later" is not due: nothing runs, the index moves on
    EXPECT_EQ(runsLater, 0);
    EXPECT_EQ(GetJobList().GetCount(), 1);
    EXPECT_EQ(liveJobs, 1);
}

TEST_F(CJobListTest, RepeatingJobsComeBackAndFailingJobsAreDropped)
{
    int runs = 0;
    auto* job = new CountingJob("wieder", 0, &runs);
    // A repeating job stays queued after its run, as the same object.
    job->SetRepeat(1);
    GetJobList().Append(job);
    job->SetDueTime(0);
    EXPECT_TRUE(GetJobList().RunStep());
    EXPECT_EQ(GetJobList().GetCount(), 1);
    EXPECT_EQ(GetJobList().GetAt(0), job);

    auto* failing = new COJob(0, [] { throw CException("kaputt"); });
    // Deletes the repeating job, so the next step can only pick the failing one. The old pointer
    // is dead from here on.
    GetJobList().RemoveAll();
    GetJobList().Append(failing);
    failing->SetDueTime(0);
    // The exception does not leave RunStep. The step still counts as having run a job, and that
    // job is dropped.
    EXPECT_TRUE(GetJobList().RunStep());
    EXPECT_EQ(GetJobList().GetCount(), 0);
}

TEST_F(CJobListTest, NoJobRunsWhileAnotherRuns)
{
    // Starts as true, so a false later can only come from the nested call.
    bool nestedRan = true;
    int inner = 0;
    auto* outer = new COJob(0, [&] { nestedRan = GetJobList().RunStep(); });
    GetJobList().Append(outer);
    GetJobList().Append(new CountingJob("innen", 0, &inner));
    // The inner job is due as well, so the nested step is refused because a job is running, not
    // because there is nothing to do.
    MakeAllDue();
    EXPECT_TRUE(GetJobList().RunStep());
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(inner, 0);
}

TEST_F(CJobListTest, RemoveAllDeletesOwnedJobsAndDropsTheOthers)
{
    GetJobList().Append(new CountingJob("a", 100));
    CountingJob kept("b", 100);
    // Leaves the job with its creator: the list may drop it but not delete it.
    kept.SetDeleteWhenDone(0);
    GetJobList().Append(&kept);
    GetJobList().RemoveAll();
    EXPECT_EQ(GetJobList().GetCount(), 0);
    EXPECT_EQ(liveJobs, 1);
    // Emptying the list does not stop it; it still takes new jobs.
    EXPECT_FALSE(GetJobList().GetStopped());
    EXPECT_TRUE(GetJobList().Append(new CountingJob("c", 100)));
}

TEST_F(CJobListTest, AddJobRunsShortDelaysAtOnceOnTheUserInterfaceThread)
{
    int runs = 0;
    AddJob(
        1000, [&] { ++runs; }, "jbAktualisieren");
    EXPECT_TRUE(GetJobList().HasJob("jbAktualisieren"));
    // A delay of 100 runs at once and also removes the waiting job of the same name, so the count
    // ends at 1, not 2.
    AddJob(
        100, [&] { ++runs; }, "jbAktualisieren");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(GetJobList().HasJob("jbAktualisieren"));
    // 101 is the shortest delay that is queued rather than run at once.
    AddJob(
        101, [&] { ++runs; }, "x");
    EXPECT_TRUE(GetJobList().HasJob("x"));
    // This job and the next do not merge, so together with "x" the list holds three.
    AddJob(
        500, [] {}, "");
    AddJob(
        500, [] {}, "");
    EXPECT_EQ(GetJobList().GetCount(), 3);

    // From a worker even a delay of 0 only queues the job, so the run count stays at 1.
    std::thread worker([&] {
        AddJob(
            0, [&] { ++runs; }, "vomArbeiter");
    });
    worker.join();
    EXPECT_TRUE(GetJobList().HasJob("vomArbeiter"));
    EXPECT_EQ(runs, 1);
}

TEST_F(CJobListTest, RunInMainThreadQueuesFromWorkers)
{
    int runs = 0;
    RunInMainThread([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    std::thread worker([&] { RunInMainThread([&] { ++runs; }); });
    // The worker ends although no step has run yet, so RunInMainThread does not wait for the
    // queued work.
    worker.join();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(GetJobList().GetCount(), 1);
    // No due time is set here: work queued this way is due at once.
    EXPECT_TRUE(GetJobList().RunStep());
    EXPECT_EQ(runs, 2);
}

TEST_F(CJobListTest, NoJobIsLostWhileWorkersQueueAndTheListSteps)
{
    constexpr int workers = 4;
    constexpr int perWorker = 500;
    std::atomic<int> runs{0};
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int index = 0; index < workers; ++index) {
        threads.emplace_back([&] {
            for (int job = 0; job < perWorker; ++job)
                RunInMainThread([&] { ++runs; });
            // Raised only after the worker has queued all its jobs; the loop below relies on that.
            ++finished;
        });
    }
    // The order of the two checks matters. Once all workers have finished nothing more is added,
    // so an empty list is final. Asked first, the list could look empty just before a worker
    // queues its last job.
    while (finished < workers || GetJobList().GetCount() > 0) {
        if (!GetJobList().RunStep())
            std::this_thread::yield();
    }
    for (std::thread& thread : threads)
        thread.join();
    // 4 workers with 500 jobs each make 2000 runs, so none of these jobs may be merged with
    // another.
    EXPECT_EQ(runs, workers * perWorker);
    EXPECT_EQ(GetJobList().GetCount(), 0);
}

TEST_F(CJobListTest, RemoveFileJobRetriesWhileTheFileIsHeldAndEndsWhenItIsGone)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/jobs-XXXXXX");
    const QString path = folder.path() + "/held.txt";
    QFile(path).open(QIODevice::WriteOnly);
    // A file without write permission plays the part of one in use: the attempts below leave it in
    // place.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    CFilename(path).Remove(0);
    ASSERT_EQ(GetJobList().GetCount(), 1);
    auto* job = dynamic_cast<CJobRemoveFile*>(GetJobList().GetAt(0));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetJobName(), CString("JobRemoveFile"));
    EXPECT_EQ(job->GetFileName(), CString(path));
    // The tick is read after the job was queued, so its first delay must be at least 3000 plus the
    // time passed since.
    EXPECT_GE(job->GetDueTime(), GetTickCount64() + 3000);
    for (int attempt = 0; attempt < 3; ++attempt) {
        MakeAllDue();
        // A failed attempt still counts as a run, and the job stays queued for the next one.
        EXPECT_TRUE(GetJobList().RunStep());
        ASSERT_EQ(GetJobList().GetCount(), 1);
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    MakeAllDue();
    EXPECT_TRUE(GetJobList().RunStep());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(GetJobList().GetCount(), 0);

    // A file that is already gone ends the job at its first run.
    CFilename(folder.path() + "/none.txt").Remove(0);
    ASSERT_EQ(GetJobList().GetCount(), 1);
    MakeAllDue();
    EXPECT_TRUE(GetJobList().RunStep());
    EXPECT_EQ(GetJobList().GetCount(), 0);
}

TEST_F(CJobListTest, RemoveFileJobWaitsForItsNotBeforeTick)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/jobs-XXXXXX");
    const QString path = folder.path() + "/later.txt";
    QFile(path).open(QIODevice::WriteOnly);
    CFilename(path).RemoveLater(60000);
    ASSERT_EQ(GetJobList().GetCount(), 1);
    auto* job = dynamic_cast<CJobRemoveFile*>(GetJobList().GetAt(0));
    ASSERT_NE(job, nullptr);
    // The 10000 below the requested 60000 leave room for the time between queueing and this check.
    EXPECT_GE(job->GetNotBefore(), GetTickCount64() + 50000);
    MakeAllDue();
    // The job is due and runs, but its not-before tick lies ahead, so it leaves the file alone and
    // stays queued.
    EXPECT_TRUE(GetJobList().RunStep());
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(GetJobList().GetCount(), 1);
    job->SetNotBefore(0);
    MakeAllDue();
    EXPECT_TRUE(GetJobList().RunStep());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(CJobListTest, PostponeMovesOnlyTemporarySaveJobs)
{
    GetJobList().Append(new CountingJob("jbSaveTmpDocument1", 5000));
    GetJobList().Append(new CountingJob("other", 5000));
    // Both due times are now 0, so a value above that shows which job was postponed.
    MakeAllDue();
    GetJobList().PostponeSaveTmpDocumentJobs();
    EXPECT_GT(GetJobList().GetAt(0)->GetDueTime(), 0u);
    EXPECT_EQ(GetJobList().GetAt(1)->GetDueTime(), 0u);
}

TEST_F(CJobListTest, ReplacingAllByNameAndDeletingLocked)
{
    GetJobList().Append(new CountingJob("n", 100));
    // Append does not merge jobs of the same name as Start does, so two wait here to be replaced.
    GetJobList().Append(new CountingJob("n", 100));
    GetJobList().AddReplacingAllByName(new CountingJob("n", 100));
    EXPECT_EQ(GetJobList().GetCount(), 1);
    EXPECT_EQ(liveJobs, 1);
    GetJobList().ReplaceByName(new CountingJob("n", 100));
    EXPECT_EQ(GetJobList().GetCount(), 1);
    EXPECT_EQ(liveJobs, 1);
    // This job was never queued and is deleted directly; a null pointer is accepted too.
    DeleteObjectLocked(new CountingJob("frei", 0));
    DeleteObjectLocked(nullptr);
    EXPECT_EQ(liveJobs, 1);
}
