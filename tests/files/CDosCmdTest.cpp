/*
 * Runs real shell commands through CDosCmd and compares the answers, with a helper program
 * supplying long, slow or faulty output. One CDosCmd object stands for one running shell, so
 * commands given to the same object build on each other. Process ends and error output arrive at
 * their own time and are therefore awaited with WaitUntil.
 */
#include "files/CDosCmd.h"
#include "tests/files/ProcessTestHelper.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace ProcessTest;

namespace {

CString Helper()
{
    return ShellQuoted(HelperPath());
}

} // namespace

TEST(CDosCmdTest, AnswersEachCommandWithoutEchoAndLineEnds)
{
    CDosCmd shell;
    EXPECT_EQ(shell.Execute("echo hi"), "hi");
    // The doubled backslashes reach printf as escapes. Inside the answer CR LF becomes a single
    // LF, and all line ends at the end are dropped.
    EXPECT_EQ(shell.Execute("printf 'a\\r\\nb\\n\\n\\n'"), "a\nb");
    EXPECT_EQ(shell.Execute("true"), "");
    EXPECT_EQ(shell.Execute("pwd"), QDir(QCoreApplication::applicationDirPath()).absolutePath());
    // The shell keeps its state between commands.
    shell.Execute("answer=42");
    EXPECT_EQ(shell.Execute("echo $answer"), "42");
}

TEST(CDosCmdTest, LongAnswersAndAnswersInPieces)
{
    CDosCmd shell;
    const CString bulk = shell.Execute(Helper() + " bulk 20000");
    EXPECT_EQ(bulk.GetLength(), 20000);
    EXPECT_EQ(bulk.Left(12), "012345678901");
    // Output that comes in several polls is collected up to the end sign.
    EXPECT_EQ(shell.Execute(Helper() + " print first sleep 150 print second"), "first\nsecond");
}

TEST(CDosCmdTest, ErrorOutputIsKeptApart)
{
    CDosCmd shell;
    EXPECT_EQ(shell.Execute(Helper() + " print out error problem"), "out");
    // Execute returns once the normal output is complete; the error text comes by another way and
    // may arrive later.
    EXPECT_TRUE(WaitUntil([&] { return shell.GetError().Find("problem") >= 0; }));
}

TEST(CDosCmdTest, ValuesQuotedForTheShellStayPlainText)
{
    const QString folder = FreshFolder("shell quoting");
    const QString marker = folder + "/injected";
    // Holds a single quote, separators, both forms of command substitution and a pipe. If one of
    // them took effect, touch would create the marker file.
    const CString nasty =
        "it's; touch " + marker + " & $(touch " + marker + ") `touch " + marker + "` | \"x\"";
    CDosCmd shell;
    EXPECT_EQ(shell.Execute(Helper() + " args " + ShellQuoted(nasty)), "[" + nasty + "]");
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(CDosCmdTest, AShellThatEndedAnswersEmptyInsteadOfHanging)
{
    CDosCmd shell;
    EXPECT_EQ(shell.Execute("exit 3"), "");
    EXPECT_EQ(shell.GetState(), CIOProcess::Stopped);
    // A further command to the ended shell must also return at once with an empty answer.
    EXPECT_EQ(shell.Execute("echo hi"), "");
}

TEST(CDosCmdTest, AHungShellIsEndedWhenTheConsoleIsDestroyed)
{
    const QString folder = FreshFolder("hung");
    const QString pidFile = folder + "/pid";
    qint64 shellId = 0;
    {
        CDosCmd shell;
        ASSERT_TRUE(WaitUntil([&] { return shell.GetProcessId() > 0; }));
        shellId = shell.GetProcessId();
        // The shell is busy with a command that does not end, so it never reads the "exit".
        shell.WriteInput(Helper() + " pidfile " + ShellQuoted(pidFile) + " sleep 60000\n");
        // Leaving the block before the helper has written its process id would test an idle shell,
        // not a busy one.
        ASSERT_TRUE(WaitUntil([&] { return !ReadAll(pidFile).trimmed().isEmpty(); }));
    }
    const qint64 hungId = ReadAll(pidFile).trimmed().toLongLong();
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(shellId); }));
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(hungId); })) << "what the shell started ends with it";
}
