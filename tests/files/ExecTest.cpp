/*
 * Checks starting other programs: splitting command lines, choosing the working folder, waiting or
 * not, capturing output and ending a command that runs too long. Most tests start a small helper
 * program whose arguments are a list of steps, such as writing its folder to a file or ending with
 * a given code, and then look at the files, text or exit code it leaves behind. Exec reports
 * through its first argument whether the start worked and answers the exit code, while DosCommand
 * answers the output as text. The last tests cover message handling during waits and the program
 * folder.
 */
#include "files/Exec.h"
#include "files/MessagePump.h"
#include "files/ProgramFolder.h"
#include "tests/files/ProcessTestHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

using namespace ProcessTest;

namespace {

// Adds the quotes but escapes nothing, so the text must not contain a double quote itself.
QString Quoted(const QString& text)
{
    return '"' + text + '"';
}

} // namespace

TEST(ExecTest, SplitsCommandLinesIntoProgramAndArguments)
{
    struct Case
    {
        const char* commandLine;
        QStringList parts;
    };
    // Blanks separate the parts and quotes keep them together. In the program part a backslash
    // before the closing quote is plain text, so a folder ending in a backslash works; in later
    // arguments it makes the quote literal. A doubled quote inside quotes gives one quote, and an
    // empty pair gives an empty argument. Shell characters such as ; | $ have no meaning.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"prog", {"prog"}},
        {"  prog a  b", {"prog", "a", "b"}},
        {"\"/opt/my app/prog\" -x \"a b\"", {"/opt/my app/prog", "-x", "a b"}},
        {"C:\\Tools\\z.exe -b", {"C:\\Tools\\z.exe", "-b"}},
        {"\"C:\\Program Files\\x\\\" arg", {"C:\\Program Files\\x\\", "arg"}},
        {"prog a\\\\b \"c\\\"d\" \"\"", {"prog", "a\\\\b", "c\"d", ""}},
        {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
        {"prog a;b $(x) `y` |z", {"prog", "a;b", "$(x)", "`y`", "|z"}},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(SplitProgramCommandLine(testCase.commandLine), testCase.parts) << testCase.commandLine;
}

TEST(ExecTest, ProgramPartOfCommandLines)
{
    struct Case
    {
        const char* commandLine;
        const char* programPart;
    };
    // An unquoted program ends at the first blank, a quoted one at its closing quote, and an
    // unclosed quote takes the rest. A leading blank is not skipped: that text comes back whole.
    const Case cases[] = {
        {"\"C:\\Program Files\\x\\y.exe\" arg", "C:\\Program Files\\x\\y.exe"},
        {"C:\\Tools\\z.exe -b", "C:\\Tools\\z.exe"},
        {"notepad.exe", "notepad.exe"},
        {"\"unclosed path", "unclosed path"},
        {"\"\"rest", "\"rest"},
        {" leading blank", " leading blank"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(CommandLineProgramPart(testCase.commandLine), CString(testCase.programPart))
            << testCase.commandLine;
}

TEST(ExecTest, WaitingExecAnswersTheExitCode)
{
    // 255 is the largest exit code a POSIX system passes on, so the row of codes covers both ends
    // of the range.
    for (int code : {0, 1, 3, 42, 255}) {
        bool started = false;
        const int result =
            Exec(started, Quoted(HelperPath()) + " exit " + QString::number(code), "", 1, true);
        EXPECT_TRUE(started);
        EXPECT_EQ(result, code);
    }
    // This variant has no flag for the start and answers the exit code alone.
    EXPECT_EQ(ExecCommandLine(Quoted(HelperPath()) + " exit 7", "", 1), 7);
}

TEST(ExecTest, AFailedStartIsReportedAndGivesZero)
{
    // Preset to true, so that the false expected below can only come from Exec itself.
    bool started = true;
    EXPECT_EQ(Exec(started, "/no/such/program 1", "", 1, true), 0);
    EXPECT_FALSE(started);
    started = true;
    // The helper exists and would end with 5; only the missing working folder stops the start. As
    // 0 is also the code of a successful run, callers need the flag to tell the two apart.
    EXPECT_EQ(Exec(started, Quoted(HelperPath()) + " exit 5", "/no/such/folder", 1, true), 0);
    EXPECT_FALSE(started);
    // Here a failed start looks the same as a program that ended with 0.
    EXPECT_EQ(ExecCommandLine("", "", 1), 0);
    EXPECT_FALSE(StartProgram("", true, ""));
    EXPECT_FALSE(StartProgram("/no/such/program", true, ""));
    EXPECT_FALSE(StartProgram("/no/such/program", false, ""));
}

TEST(ExecTest, WorkingFolderRules)
{
    const QString folder = FreshFolder("workfolder");
    const QString spaced = FreshFolder("mit Leerzeichen");
    // The copy lies in a folder with a blank in its name, so the program's folder is found only if
    // the quotes are respected.
    const QString helperCopy = spaced + "/velk_test_helper";
    // QFile::copy does not overwrite, so this needs a folder without an earlier copy.
    ASSERT_TRUE(QFile::copy(HelperPath(), helperCopy));
    const QString helperFolder = QFileInfo(HelperPath()).absolutePath();
    const QString out = folder + "/pwd.txt";
    // Reads the file anew at each call. That works because each start in this test waits for its
    // program, so the file is complete by then.
    const auto folderOf = [&] { return ReadAll(out).trimmed(); };

    bool started = false;
    Exec(started, Quoted(HelperPath()) + " pwdfile " + Quoted(out), folder, 1, true);
    EXPECT_EQ(folderOf(), folder) << "the folder given";
    Exec(started, Quoted(HelperPath()) + " pwdfile " + Quoted(out), "", 1, true);
    EXPECT_EQ(folderOf(), QDir::currentPath()) << "Exec without a folder keeps the caller's";

    // From here on the default differs from Exec: without a folder given, StartProgram runs the
    // program in the folder of its own path. A bare name such as sh has no such folder and stays
    // in the caller's.
    ASSERT_TRUE(StartProgram(Quoted(helperCopy) + " pwdfile " + Quoted(out), true, ""));
    EXPECT_EQ(folderOf(), spaced) << "the quoted program's folder";
    ASSERT_TRUE(StartProgram(HelperPath() + " pwdfile " + Quoted(out), true, ""));
    EXPECT_EQ(folderOf(), helperFolder) << "the program's folder";
    ASSERT_TRUE(StartProgram("sh -c " + Quoted("pwd > '" + out + "'"), true, ""));
    EXPECT_EQ(folderOf(), QDir::currentPath()) << "a program without folder runs in the caller's";
    ASSERT_TRUE(StartProgram(Quoted(helperCopy) + " pwdfile " + Quoted(out), true, folder));
    EXPECT_EQ(folderOf(), folder) << "the folder given wins";
    EXPECT_EQ(ExecCommandLine(Quoted(helperCopy) + " pwdfile " + Quoted(out), "", 1), 0);
    EXPECT_EQ(folderOf(), spaced) << "ExecCommandLine without a folder";
}

TEST(ExecTest, StartWithoutWaitingReturnsBeforeTheProgramEnds)
{
    const QString folder = FreshFolder("nowait");
    // The helper waits for this file and creates the other one only afterwards, so the test
    // decides when it may go on.
    const QString go = folder + "/go";
    const QString done = folder + "/done";
    bool started = false;
    // The program cannot finish before the test lets it: a waiting start would never return.
    EXPECT_EQ(Exec(started,
                   Quoted(HelperPath()) + " waitfile " + Quoted(go) + " touch " + Quoted(done) + " exit 9",
                   "", 1, false),
              0);
    EXPECT_TRUE(started);
    // The missing file shows that the call came back while the helper was still waiting. The
    // result was 0 and not the helper's 9, as there is no exit code yet.
    EXPECT_FALSE(QFile::exists(done));
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(done); }));

    // Both files have to go before the second round: a leftover go file would let the helper
    // through at once, and a leftover done file would satisfy the checks without it.
    QFile::remove(go);
    QFile::remove(done);
    EXPECT_TRUE(
        StartProgram(Quoted(HelperPath()) + " waitfile " + Quoted(go) + " touch " + Quoted(done), false, ""));
    EXPECT_FALSE(QFile::exists(done));
    QFile(go).open(QIODevice::WriteOnly);
    EXPECT_TRUE(WaitUntil([&] { return QFile::exists(done); }));
}

TEST(ExecTest, ShellCharactersInArgumentsReachTheProgramAsPlainText)
{
    const QString folder = FreshFolder("plain text");
    const QString out = folder + "/args.txt";
    // This file appears only if a shell runs one of the touch commands hidden in the argument.
    const QString marker = folder + "/injected";
    const QString nasty = "; touch '" + marker + "' & | $(touch '" + marker + "') `touch " + marker + "`";

    bool started = false;
    Exec(started, Quoted(HelperPath()) + " argsfile " + Quoted(out) + " " + Quoted(nasty) + " $HOME", "", 1,
         true);
    // The text arrives unchanged and $HOME is not replaced, so no shell stood in between.
    EXPECT_EQ(ReadAll(out), nasty + "\n$HOME\n");
    // The overload with a list passes each entry as one argument, so neither the blanks nor the
    // inner quotes need quoting.
    Exec(started, HelperPath(), {"argsfile", out, nasty, "a \"b\""}, "", 1, true);
    EXPECT_EQ(ReadAll(out), nasty + "\na \"b\"\n");
    EXPECT_EQ(DosCommand(HelperPath(), "args " + Quoted(nasty) + " $HOME"), "[" + nasty + "]\n[$HOME]");
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ExecTest, DosCommandCapturesOutputAndErrors)
{
    EXPECT_EQ(DosCommand("", "some arguments"), "Error: Empty command name.");
    EXPECT_EQ(DosCommand("echo", "Hello, World!"), "Hello, World!");
    // Normal output comes first, then the error output, and the exit code 2 does not show in the
    // result.
    EXPECT_EQ(DosCommand(HelperPath(), "print out error err exit 2"), "out\nerr");
    const CString bulk = DosCommand(HelperPath(), "bulk 10000");
    // The length shows that nothing is cut off, and the last three characters that the end arrived
    // too.
    EXPECT_EQ(bulk.GetLength(), 10000);
    EXPECT_EQ(bulk.Right(3), "789");
    // printf turns the octal escapes into the UTF-8 bytes of ü and ß. The line ends at the end of
    // the output are removed.
    EXPECT_EQ(DosCommand("printf", "\"Gr\\303\\274\\303\\237e\\r\\n\\r\\n\""), "Grüße");
    // A command that cannot be started also gives some text; its wording is left open.
    EXPECT_FALSE(DosCommand("invalidCommand", "some invalid arguments").IsEmpty());
}

TEST(ExecTest, AHungDosCommandIsEndedWithWhatItStarted)
{
    const QString folder = FreshFolder("hung command");
    const QString childFile = folder + "/child";
    const QString grandchildFile = folder + "/grandchild";
    // The limit of 1000 is far below the helper's sleep of 120000, so the call comes back early
    // only through the timeout. The text already printed is dropped and the error alone is
    // returned.
    EXPECT_EQ(DosCommand(HelperPath(),
                         "ignoreend pidfile " + Quoted(childFile) + " spawn " + Quoted(grandchildFile) +
                             " print begonnen sleep 120000",
                         1000),
              "Error: Command timed out.");
    const qint64 child = ReadAll(childFile).trimmed().toLongLong();
    const qint64 grandchild = ReadAll(grandchildFile).trimmed().toLongLong();
    // A missing or empty file reads as 0. Stopping here keeps the checks and kills below from
    // working on a process number that is none.
    ASSERT_GT(child, 0);
    ASSERT_GT(grandchild, 0);
    // The system may need a moment to end a process, so the test waits instead of looking once.
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(child); }));
    EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(grandchild); }));
    // Has an effect only if a check above failed; it keeps a process from sleeping on after the
    // test.
    KillIfRunning(child);
    KillIfRunning(grandchild);
}

TEST(ExecTest, TheWindowAnswersWhileADosCommandRuns)
{
    bool answered = false;
    // The timer can fire only if this thread handles events while DosCommand waits: 20 ms fall
    // well within the helper's 300 ms.
    QTimer::singleShot(20, [&] { answered = true; });
    EXPECT_EQ(DosCommand(HelperPath(), "sleep 300 print fertig"), "fertig");
    EXPECT_TRUE(answered);
}

TEST(ExecTest, ShellScriptsAreRunByTheShell)
{
    const QString folder = FreshFolder("script folder");
    const QString script = folder + "/make file.sh";
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The script notes its working folder in the file named by its first argument. It gets no
    // execute permission, so it runs only if it is handed to the shell.
    file.write("pwd > \"$1\"\n");
    // Closing writes the buffered text to disk before the shell reads it.
    file.close();
    const QString out = folder + "/out.txt";
    EXPECT_TRUE(StartProgram(Quoted(script) + " " + Quoted(out), true, ""));
    EXPECT_EQ(ReadAll(out).trimmed(), folder);
}

TEST(ExecTest, DecodesOutputAsUtf8OrTheAnsiCodePage)
{
    // These bytes are valid UTF-8 and are read as such. The literals are split because the "e"
    // would otherwise count as a further hex digit.
    EXPECT_EQ(DecodeProcessOutput("Gr\xC3\xBC\xC3\x9F"
                                  "e"),
              "Grüße");
    // FC and DF are not valid UTF-8 here, so the whole text is read in the Windows code page,
    // where 80 is the euro sign.
    EXPECT_EQ(DecodeProcessOutput("Gr\xFC\xDF"
                                  "e \x80"),
              "Grüße €");
    // A UTF-8 byte order mark is dropped from the text.
    EXPECT_EQ(DecodeProcessOutput("\xEF\xBB\xBF"
                                  "a"),
              "a");
    // The mark FF FE means UTF-16 with the low byte first. The explicit length 6 is needed because
    // the text contains zero bytes.
    EXPECT_EQ(DecodeProcessOutput(QByteArray("\xFF\xFE"
                                             "a\0b\0",
                                             6)),
              "ab");
}

TEST(ExecTest, WaitsPumpMessagesOnlyOnTheUserInterfaceThread)
{
    bool ran = false;
    // A timer of 0 ms fires as soon as this thread handles events, which makes it a probe for
    // whether a wait did so.
    QTimer::singleShot(0, [&] { ran = true; });
    WaitPumpingMessages(0);
    WaitPumpingMessages(-5);
    EXPECT_FALSE(ran) << "no wait, no messages";
    WaitPumpingMessages(30);
    EXPECT_TRUE(ran);

    ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // The timer belongs to the main thread, which is blocked in join meanwhile. Waiting or pumping
    // on the other thread therefore must not run it.
    std::thread([] {
        EXPECT_FALSE(IsUserInterfaceThread());
        WaitPumpingMessages(30);
        PumpPendingMessages();
    }).join();
    EXPECT_FALSE(ran) << "another thread only sleeps";
    // The timer was still pending and runs now, on its own thread.
    EXPECT_EQ(PumpPendingMessages(), 0);
    EXPECT_TRUE(ran);
}

TEST(ExecTest, ProgramFolderOfProgramPaths)
{
    EXPECT_EQ(ProgramFolderOfPath("C:\\Program Files\\App\\app.exe"), "C:\\Program Files\\App\\");
    // A last folder named Debug is left out, so a debug build shares the folder of the program
    // above it; bin in the next line stays. Each result ends with a separator.
    EXPECT_EQ(ProgramFolderOfPath("Q:\\PROJEKTE\\App\\Debug\\app.exe"), "Q:\\PROJEKTE\\App\\");
    EXPECT_EQ(ProgramFolderOfPath("/opt/velk/bin/velk"), "/opt/velk/bin/");
    EXPECT_EQ(GetProgramFolder(), QCoreApplication::applicationDirPath() + "/");
}
