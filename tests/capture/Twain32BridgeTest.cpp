// The bridge client against fake bridges (small scripts) and the built bridge program with SANE's
// test device.

#include "capture/Twain32Bridge.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "platform/FileSystemLayer.h"
#include "tests/platform/SaneTestConfig.h"
#include "tests/platform/TwainTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Stands in for the main frame: the page numbers and the end records it receives.
class BridgeWindow : public QObject
{
public:
    // The receiver keeps one target, so this window must exist before an acquisition starts. The
    // destructor clears the target again, so that no later message reaches a destroyed object.
    BridgeWindow() { CaptureMessageReceiver::MainFrame()->SetTarget(this); }
    ~BridgeWindow() override { CaptureMessageReceiver::MainFrame()->SetTarget(nullptr); }

    QList<int> pages;
    QList<Twain32ScanResult> results;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == MessageEventType(WM_TWAIN32PAGE)) {
            pages.append(static_cast<int>(static_cast<CMessageEvent*>(event)->WParam()));
            return true;
        }
        if (event->type() == MessageEventType(WM_TWAIN32DONE)) {
            auto* message = static_cast<CRecordMessageEvent<Twain32ScanResult>*>(event);
            // Taking the record moves its ownership out of the event. Its content is copied into
            // the list first, because the record itself is deleted on the next line.
            std::unique_ptr<Twain32ScanResult> record = message->TakeRecord();
            results.append(*record);
            DeleteTwain32ScanResult(record);
            return true;
        }
        return QObject::event(event);
    }
};

// Gives the names, without path, of the bridge work folders that exist now. The tests take an
// empty list as proof that a call removed its own folder.
QStringList WorkFolders()
{
    return QDir(FsPrivateTempFolder()).entryList({"VELK_TWAIN32_*"}, QDir::Dirs);
}

class BridgeClient : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The bridge is stopped first, while its script still exists: m_Dir is deleted only with
        // the fixture, after this method. The path, the simulated failure and the environment
        // variable belong to the whole process, and the next test would inherit them.
        StopTwain32Bridge();
        SetTwain32BridgePath(CString());
        SimulateTwain32WatcherStartFailure(false);
        unsetenv("VELK_TWAIN32_TEST_ANSWER");
    }
    // A fake bridge: the script's body runs with the arguments as "$@"; "$INFO" is the result file.
    CString Fake(const QString& name, const QString& body)
    {
        const QString path = m_Dir.filePath(name);
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The loop remembers the previous argument, and when that was --info the current one
        // becomes INFO. With "--select --info /t/info.txt" the third turn sets INFO to
        // /t/info.txt. Without --info it stays empty, and a body that writes to "$INFO" would
        // fail.
        script.write(("#!/bin/sh\n"
                      "INFO=''\nprev=''\nfor a in \"$@\"; do [ \"$prev\" = --info ] && INFO=\"$a\"; "
                      "prev=\"$a\"; done\n" +
                      body + "\n")
                         .toUtf8());
        // Closing writes the buffered text out, so the script is complete before the bridge client
        // can start it.
        script.close();
        // Without the owner's execute permission the script could not be started as a program.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return CString(path);
    }
    void UseFake(const QString& name, const QString& body) { SetTwain32BridgePath(Fake(name, body)); }

    QTemporaryDir m_Dir{TestEnvironment::TemporaryRoot() + "/client-XXXXXX"};
};

} // namespace

TEST_F(BridgeClient, SelectionExitCodesAndResultFiles)
{
    struct Case
    {
        const char* body;
        bool chosen;
        const char* name;
        const char* error;
    };
    // The exit code decides before the file does. Code 2 is a cancel even when the file holds
    // text, and code 0 with an empty file is no choice and no error. Code 1 is an error with the
    // file's text, or with a general text when the file gives none.
    const Case cases[] = {
        {"exit 2", false, "", ""},
        {"printf 'x' > \"$INFO\"; exit 2", false, "", ""},
        {": > \"$INFO\"; exit 0", false, "", ""},
        {"printf 'Quelle kaputt' > \"$INFO\"; exit 1", false, "", "Quelle kaputt"},
        {"exit 1", false, "", "32-Bit-TWAIN-Scannerauswahl fehlgeschlagen."},
        {"printf 'Scanner Süd' > \"$INFO\"; exit 0", true, "Scanner Süd", ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        UseFake(QString("select%1").arg(index++), c.body);
        CString chosen;
        CString error;
        EXPECT_EQ(SelectTwain32Source(nullptr, "Alt", chosen, error), c.chosen) << c.body;
        // In the first five cases the chosen name must be empty, so the previous source "Alt"
        // passed in is not handed back as if it had been chosen.
        EXPECT_EQ(chosen, CString(c.name)) << c.body;
        EXPECT_EQ(error, CString(c.error)) << c.body;
        // The selection removes its work folder itself on each outcome, since the caller never
        // learns its path.
        EXPECT_TRUE(WorkFolders().isEmpty()) << c.body;
    }
}

TEST_F(BridgeClient, ArgumentsOfBothModes)
{
    const QString log = m_Dir.filePath("args.txt");
    // The script appends one argument per line, which keeps "Mein Scanner" together as a single
    // entry. Exit code 2 then ends the call as a cancel, so no result file is needed.
    UseFake("args", QString("for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'; exit 2").arg(log));
    CString chosen;
    CString error;
    SelectTwain32Source(nullptr, "Mein Scanner", chosen, error);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList select = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    file.close();
    ASSERT_EQ(select.size(), 7);
    EXPECT_EQ(select[0], "--select");
    EXPECT_EQ(select[1], "--parent");
    EXPECT_TRUE(select[2].startsWith("velk-twain32-"));
    EXPECT_EQ(select[3], "--info");
    EXPECT_TRUE(select[4].startsWith(FsPrivateTempFolder() + "VELK_TWAIN32_"));
    EXPECT_TRUE(select[4].endsWith("/info.txt"));
    EXPECT_EQ(select.mid(5), (QStringList{"--source", "Mein Scanner"}));

    // The script appends, so without the removal the second reading would hold the seven old lines
    // in front of the nine new ones.
    QFile::remove(log);
    BridgeWindow window;
    CString workDir;
    ASSERT_TRUE(StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), CString(), workDir, error));
    // The start returns while the bridge is still running. Only the end record shows that the
    // script has written all its arguments.
    ASSERT_TRUE(WaitForCondition([&] { return window.results.size() == 1; }, 10000));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList acquire = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // With an empty source the path of the result file is the ninth and last argument, so no
    // --source pair follows it.
    ASSERT_EQ(acquire.size(), 9);
    EXPECT_EQ(acquire[0], "--acquire");
    EXPECT_EQ(acquire[3], "--parent-process");
    EXPECT_EQ(acquire[4], QString::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(acquire[5], "--out-dir");
    EXPECT_EQ(acquire[6], workDir.q());
    EXPECT_EQ(acquire[8], workDir.q() + "/info.txt");
    EXPECT_EQ(window.results[0].exitCode, 2);
    QDir(workDir.q()).removeRecursively();
}

TEST_F(BridgeClient, ResultFileSizesAndByteOrderMark)
{
    const QString path = m_Dir.filePath("r.txt");
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    // The limits are exact: 65535 bytes are read whole, 65536 give an empty text and not a
    // shortened one. A byte order mark stays in the text as U+FEFF. In the last case 0x28 cannot
    // continue the sequence that 0xC3 begins, and the whole text is dropped.
    const Case cases[] = {
        {QByteArray(), QString()},
        {QByteArray(65535, 'a'), QString(65535, 'a')},
        {QByteArray(65536, 'a'), QString()},
        {QByteArray("\xEF\xBB\xBFName"), QString(QChar(0xFEFF)) + "Name"},
        {QByteArray("\xC3\x28"), QString()},
    };
    for (const Case& c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(ReadUtf8TextFile(path).q(), c.text) << c.bytes.size();
    }
    EXPECT_TRUE(ReadUtf8TextFile(m_Dir.filePath("fehlt.txt")).IsEmpty());
}

TEST_F(BridgeClient, MissingBridgeAndWatcherThatCannotStart)
{
    SetTwain32BridgePath(m_Dir.filePath("nicht-da"));
    CString chosen;
    CString workDir;
    CString error;
    const CString missing =
        "32-Bit-TWAIN-Bridge (VelkTwain32.exe) wurde im Programmverzeichnis nicht gefunden.";
    EXPECT_FALSE(SelectTwain32Source(nullptr, "", chosen, error));
    EXPECT_EQ(error, missing);
    // A missing bridge is reported through the return value and the error text, in the same words
    // for both modes, and no end record is involved.
    EXPECT_FALSE(StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), "", workDir, error));
    EXPECT_EQ(error, missing);

    // With exec the sleep replaces the shell in the same process, so ending the bridge leaves no
    // sleeping child behind.
    UseFake("stays", "exec sleep 30");
    SimulateTwain32WatcherStartFailure(true);
    BridgeWindow window;
    QElapsedTimer timer;
    timer.start();
    // Without a watcher nobody would report the bridge's end, so the start itself must fail and
    // clean up. Returning in less than 10 seconds shows that it does not wait for the script's 30
    // seconds.
    EXPECT_FALSE(StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), "", workDir, error));
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(error, CString("VelkTwain32.exe konnte nicht gestartet werden."));
    EXPECT_TRUE(workDir.IsEmpty());
    EXPECT_TRUE(WorkFolders().isEmpty());
    // Records arrive through the event loop. Without this wait a wrongly sent one would still be
    // queued and the empty list would prove nothing.
    QTest::qWait(100);
    EXPECT_TRUE(window.results.isEmpty());
}

TEST_F(BridgeClient, StopEndsTheBridgeAndASecondAcquisitionTakesOver)
{
    BridgeWindow window;
    CString workDir;
    CString error;
    // The first bridge ends by itself after the second started; its watcher must leave the second's
    // process alone, so that the stop still reaches the second.
    UseFake("first", "sleep 0.3; exit 0");
    ASSERT_TRUE(StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), "", workDir, error));
    // The second start overwrites workDir, so the first folder's path is kept for the comparison
    // and for the removal.
    const CString firstDir = workDir;
    // Ignores SIGTERM, and never reads "close".
    UseFake("second", "trap '' TERM; exec sleep 30");
    ASSERT_TRUE(StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), "", workDir, error));
    // The stop comes only after the first record, when the first watcher has already dealt with
    // its own bridge's end.
    ASSERT_TRUE(WaitForCondition([&] { return window.results.size() == 1; }, 10000));
    EXPECT_EQ(window.results[0].workDir, firstDir);

    QElapsedTimer timer;
    timer.start();
    StopTwain32Bridge();
    // An ignored signal stays ignored across exec, so the sleep does not react to SIGTERM either.
    // The stop first gives the bridge time to end by itself and then kills it, which must take
    // between 1.4 and 2.6 seconds.
    EXPECT_LT(timer.elapsed(), 2600);
    EXPECT_GE(timer.elapsed(), 1400);
    ASSERT_TRUE(WaitForCondition([&] { return window.results.size() == 2; }, 5000));
    EXPECT_EQ(window.results[1].workDir, workDir);
    // A bridge the stop had to kill counts as ended by the stop.
    EXPECT_EQ(window.results[1].exitCode, 0);
    EXPECT_TRUE(window.results[1].errorText.IsEmpty());
    QDir(firstDir.q()).removeRecursively();
    QDir(workDir.q()).removeRecursively();
}

TEST_F(BridgeClient, FailedAcquisitionCarriesTheBridgesText)
{
    BridgeWindow window;
    UseFake("fails", "printf 'Keine 32-Bit-TWAIN-Scannerquelle gefunden.' > \"$INFO\"; exit 1");
    CString workDir;
    CString error;
    ASSERT_TRUE(StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), "", workDir, error));
    ASSERT_TRUE(WaitForCondition([&] { return window.results.size() == 1; }, 10000));
    EXPECT_EQ(window.results[0].exitCode, 1);
    EXPECT_EQ(window.results[0].errorText, CString("Keine 32-Bit-TWAIN-Scannerquelle gefunden."));
    // The text has already moved into the record, so the result file is gone when the record
    // arrives.
    EXPECT_FALSE(QFile::exists(workDir.q() + "/info.txt"));
    // A bridge that crashes takes only itself down.
    UseFake("crashes", "kill -SEGV $$");
    ASSERT_TRUE(StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), "", workDir, error));
    ASSERT_TRUE(WaitForCondition([&] { return window.results.size() == 2; }, 10000));
    // A process ended by a signal has no exit code of its own, and the record reports it as 1,
    // like any other failure.
    EXPECT_EQ(window.results[1].exitCode, 1);
}

TEST_F(BridgeClient, ModalSelectionHoldsJobsBackAndDisablesTheWindow)
{
    UseFake("slow", "sleep 0.5; exit 2");
    QWidget mainWindow;
    mainWindow.show();
    bool ran = false;
    // The job falls due while the script still sleeps. That it has not run after the call
    // therefore means it was held back, not that it was too early.
    AddJob(
        150, [&ran] { ran = true; }, "BridgeModalProbe");
    QTimer jobTimer;
    // The timer also fires inside the modal call's own event loop, so job steps are really
    // attempted during the selection.
    QObject::connect(&jobTimer, &QTimer::timeout, [] { GetJobList().RunStep(); });
    jobTimer.start(10);
    std::optional<bool> enabledMeanwhile;
    // The queued call runs once the modal call handles events, and so it sees the window's state
    // in the middle of the selection. The optional tells "never ran" apart from a state that was
    // read.
    QMetaObject::invokeMethod(
        &mainWindow, [&] { enabledMeanwhile = mainWindow.isEnabled(); }, Qt::QueuedConnection);
    int exitCode = -1;
    CString error;
    EXPECT_TRUE(RunBridgeModal(&mainWindow, {}, exitCode, error));
    EXPECT_EQ(exitCode, 2);
    EXPECT_FALSE(ran);
    ASSERT_TRUE(enabledMeanwhile.has_value());
    EXPECT_FALSE(*enabledMeanwhile);
    EXPECT_TRUE(mainWindow.isEnabled());
    // The job was only postponed: it runs once the modal call has returned and steps are taken
    // again.
    EXPECT_TRUE(WaitForCondition([&] { return ran; }, 5000));
}

TEST_F(BridgeClient, QuitDuringTheSelectionEndsTheBridgeAndIsRepeated)
{
    UseFake("hangs", "exec sleep 30");
    // Queued, the quit is handled only inside the modal call's event loop, so it interrupts a
    // selection that is already running.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(7); }, Qt::QueuedConnection);
    int exitCode = -1;
    CString error;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(RunBridgeModal(nullptr, {}, exitCode, error));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(error, CString("Die 32-Bit-TWAIN-Quellenauswahl wurde unterbrochen."));
    // The repeated quit ends the loop that runs next (and that loop makes event loops work again).
    EXPECT_EQ(QCoreApplication::exec(), 7);
}

TEST_F(BridgeClient, RealBridgeSelectsAndAcquiresFromTheTestDevice)
{
    SaneTestConfig sane;
    SetTwain32BridgePath(VELK_TEST_BRIDGE_PROGRAM);
    // The bridge process inherits the environment when it starts, so the answer has to be set
    // before each start.
    setenv("VELK_TWAIN32_TEST_ANSWER", "select=0", 1);
    CString chosen;
    CString error;
    EXPECT_TRUE(SelectTwain32Source(nullptr, "", chosen, error));
    EXPECT_EQ(chosen, CString("frontend-tester"));
    EXPECT_TRUE(error.IsEmpty());

    BridgeWindow window;
    setenv("VELK_TWAIN32_TEST_ANSWER", "scan=2", 1);
    CString workDir;
    ASSERT_TRUE(StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), "frontend-tester", workDir, error));
    ASSERT_TRUE(WaitForCondition([&] { return window.results.size() == 1; }, 30000));
    EXPECT_EQ(window.pages, (QList<int>{1, 2}));
    EXPECT_EQ(window.results[0].exitCode, 0);
    // The work folder and its pages outlast the end record, because the receiver still has to read
    // them. Removing the folder is left to the receiver, here the test.
    EXPECT_TRUE(QFile::exists(workDir.q() + "/page_0001.bmp"));
    EXPECT_TRUE(QFile::exists(workDir.q() + "/page_0002.bmp"));
    EXPECT_FALSE(QFile::exists(workDir.q() + "/info.txt"));
    QDir(workDir.q()).removeRecursively();

    // The main window closes while the source's window is open: the bridge ends at once with 0.
    setenv("VELK_TWAIN32_TEST_ANSWER", "scan=1,stay", 1);
    ASSERT_TRUE(StartTwain32Acquire(CaptureMessageReceiver::MainFrame(), "", workDir, error));
    // Two pages came from the first acquisition, so the third shows that the new bridge has
    // scanned and now keeps its window open.
    ASSERT_TRUE(WaitForCondition([&] { return window.pages.size() == 3; }, 30000));
    QElapsedTimer timer;
    timer.start();
    StopTwain32Bridge();
    EXPECT_LT(timer.elapsed(), 1500);
    ASSERT_TRUE(WaitForCondition([&] { return window.results.size() == 2; }, 5000));
    EXPECT_EQ(window.results[1].exitCode, 0);
    QDir(workDir.q()).removeRecursively();
}
