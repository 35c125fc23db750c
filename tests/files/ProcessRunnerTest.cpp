/*
 * Starts real programs through RunProcess and ProcessRunner and checks what the caller gets back,
 * and that no process is left over after a time-out, an owner that gives up or an owner that is
 * killed. The helper program is driven by its arguments, a list of steps with their values. Where
 * a test needs the id of a process further down, that process's id is read from a file, and the
 * wait for the file or for an end is bounded.
 */
#include "files/ProcessRunner.h"
#include "tests/files/ProcessTestHelper.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ProcessTest;

namespace {

// Leaves the other fields at their defaults, so each test sets just what it is about. Every step
// and value is an argument of its own, so a path with a blank needs no quoting.
ProcessRequest HelperRequest(const QStringList& steps)
{
    ProcessRequest request;
    request.program = HelperPath();
    request.arguments = steps;
    return request;
}

} // namespace

TEST(ProcessRunnerTest, ExitCodesOutputAndInput)
{
    struct Case
    {
        const char* name;
        QStringList steps;
        ProcessChannels channels;
        ProcessInput inputMode;
        int exitCode;
        QByteArray output;
        QByteArray error;
    };
    const Case cases[] = {
        {"exit code",
         {"print", "a", "exit", "3"},
         ProcessChannels::Separate,
         ProcessInput::Empty,
         3,
         "a\n",
         ""},
        {"channels apart",
         {"print", "out", "error", "err"},
         ProcessChannels::Separate,
         ProcessInput::Empty,
         0,
         "out\n",
         "err\n"},
        {"channels merged",
         {"print", "out", "error", "err"},
         ProcessChannels::Merged,
         ProcessInput::Empty,
         0,
         "out\nerr\n",
         ""},
        {"empty input", {"cat"}, ProcessChannels::Separate, ProcessInput::Empty, 0, "", ""},
        {"given input", {"cat"}, ProcessChannels::Separate, ProcessInput::Given, 0, "Eingabe\nzwei", ""},
    };
    for (const Case& testCase : cases) {
        ProcessRequest request = HelperRequest(testCase.steps);
        request.channels = testCase.channels;
        request.inputMode = testCase.inputMode;
        // Set for the cases with empty input too. That "cat" gives nothing there shows that the
        // mode decides, not the presence of a text.
        request.input = "Eingabe\nzwei";
        const ProcessResult result = RunProcess(request);
        EXPECT_TRUE(result.started) << testCase.name;
        EXPECT_FALSE(result.timedOut) << testCase.name;
        EXPECT_EQ(result.output, testCase.output) << testCase.name;
        EXPECT_EQ(result.error, testCase.error) << testCase.name;
        EXPECT_EQ(result.exitCode, testCase.exitCode) << testCase.name;
    }
}

TEST(ProcessRunnerTest, AProgramEndedByASignalHasNoExitCode)
{
    ProcessRequest request;
    request.program = "/bin/sh";
    // The shell puts its own id in place of $$ and so kills itself with a signal that cannot be
    // caught.
    request.arguments = QStringList{"-c", "kill -KILL $$"};
    const ProcessResult result = RunProcess(request);
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    // A failed start and a time-out give -1 as well, so started and timedOut are needed to tell
    // the three apart.
    EXPECT_EQ(result.exitCode, -1);
}

TEST(ProcessRunnerTest, FailedStartsAndTheWorkingFolder)
{
    ProcessRequest missing;
    missing.program = "/no/such/program";
    ProcessResult result = RunProcess(missing);
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.exitCode, -1);

    ProcessRequest noFolder = HelperRequest({"exit", "0"});
    noFolder.folder = "/no/such/folder";
    // The program itself exists, so it is the missing working folder alone that prevents the
    // start.
    EXPECT_FALSE(RunProcess(noFolder).started);

    const QString folder = FreshFolder("runner folder");
    ProcessRequest inFolder = HelperRequest({"pwd"});
    inFolder.folder = folder;
    result = RunProcess(inFolder);
    EXPECT_EQ(QString::fromUtf8(result.output).trimmed(), folder);
}

TEST(ProcessRunnerTest, KeepsOnlyItsShareOfALongOutputWithoutStalling)
{
    // Far more than a pipe holds, so the program ends only when it is read while it runs.
    ProcessRequest request = HelperRequest({"bulk", "3000000", "error", "Ende"});
    // The first ten bytes are kept and the rest is read and dropped.
    request.keptOutputBytes = 10;
    // Turns a stall into a reported time-out instead of a test that hangs.
    request.timeoutMs = 30000;
    const ProcessResult result = RunProcess(request);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "0123456789");
    EXPECT_EQ(result.error, "Ende\n");
}

TEST(ProcessRunnerTest, AChildThatIgnoresItsEndIsEndedWithItsGroupOnTheTimeOut)
{
    const QString folder = FreshFolder("runner group");
    const QString childFile = folder + "/child";
    const QString grandchildFile = folder + "/grandchild";
    // The ids have to be on disk before the time-out after one second, so those steps come before
    // the sleep. The sleep of 120 seconds outlasts the one minute WaitUntil allows, so an end seen
    // below cannot be the sleep running out.
    ProcessRequest request = HelperRequest(
        {"ignoreend", "pidfile", childFile, "spawn", grandchildFile, "print", "begonnen", "sleep", "120000"});
    request.timeoutMs = 1000;
    const ProcessResult result = RunProcess(request);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_EQ(result.output, "begonnen\n") << "what it wrote before the time-out is kept";

    const qint64 child = ReadAll(childFile).trimmed().toLongLong();
    const qint64 grandchild = ReadAll(grandchildFile).trimmed().toLongLong();
    // A missing or empty file gives 0, and kill takes 0 for the caller's own process group. The
    // ids must be positive before they are used.
    ASSERT_GT(child, 0);
    ASSERT_GT(grandchild, 0) << "the grandchild was started before the time-out";
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(child); }));
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(grandchild); })) << "the grandchild ends with the group";
    KillIfRunning(grandchild);
}

TEST(ProcessRunnerTest, AnOwnerThatGivesUpEndsTheGroup)
{
    const QString folder = FreshFolder("runner owner");
    const QString grandchildFile = folder + "/grandchild";
    qint64 child = 0;
    {
        // The runner lives only in this block, and leaving it is what has to end the helper and
        // its group.
        ProcessRunner runner(HelperRequest({"ignoreend", "spawn", grandchildFile, "sleep", "120000"}));
        ASSERT_TRUE(runner.Start());
        child = runner.ProcessId();
        // Without this wait the runner could be gone before there is a grandchild to end.
        ASSERT_TRUE(WaitUntil([&] { return !ReadAll(grandchildFile).trimmed().isEmpty(); }));
        EXPECT_FALSE(runner.WaitForEnd(50));
    }
    const qint64 grandchild = ReadAll(grandchildFile).trimmed().toLongLong();
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(child); }));
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(grandchild); }));
    KillIfRunning(grandchild);
}

TEST(ProcessRunnerTest, TheUserInterfaceStaysAliveOnlyWhenAsked)
{
    for (bool keepAlive : {false, true}) {
        bool ran = false;
        // Due long before the helper's 300 ms are over, but it can only fire while events are
        // handled. So the flag shows whether RunProcess did that.
        QTimer::singleShot(20, [&] { ran = true; });
        ProcessRequest request = HelperRequest({"sleep", "300", "print", "fertig"});
        request.keepUserInterfaceAlive = keepAlive;
        const ProcessResult result = RunProcess(request);
        EXPECT_EQ(result.output, "fertig\n");
        EXPECT_EQ(ran, keepAlive) << "keepAlive " << keepAlive;
        // Serves the overdue timer of the round without keepAlive. It has to fire before the round
        // ends, because it refers to the round's own variable.
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran);
    }
}

TEST(ProcessRunnerTest, AProgramEndsWithItsKilledOwner)
{
    const QString folder = FreshFolder("runner killed owner");
    const QString childFile = folder + "/child";
    const pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    // The forked copy plays the owner and is expected to be killed inside RunProcess. Should that
    // call return, _exit ends the copy at once, so that it does not go on to run the remaining
    // tests.
    if (owner == 0) {
        RunProcess(HelperRequest({"pidfile", childFile, "sleep", "120000"}));
        ::_exit(0);
    }
    // The owner is killed only after the program has written its id, so there is surely a program
    // that could be left over.
    ASSERT_TRUE(WaitUntil([&] { return !ReadAll(childFile).trimmed().isEmpty(); }));
    const qint64 child = ReadAll(childFile).trimmed().toLongLong();
    ASSERT_GT(child, 0);
    ::kill(owner, SIGKILL);
    int status = 0;
    // Collects the killed owner, so that it does not stay behind as a zombie.
    ASSERT_EQ(::waitpid(owner, &status, 0), owner);
    // SIGKILL gives the owner no chance to clean up, so the program has to end without any help
    // from it.
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(child); })) << "the program outlived its owner";
    KillIfRunning(child);
}
