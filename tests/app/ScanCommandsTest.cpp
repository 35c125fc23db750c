// The frame's scan side as the user meets it: the scanner choice with its stored keys, F5 with the
// cancel question and the scan-inbox notice, scans from SANE's test device in process and through the
// WIA road, the bridge's and WIA's end messages, and the two capture modes.

#include "app/CMainFrame.h"
#include "app/CScannerInterfaceDialog.h"
#include "app/CaptureHostInstall.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/CaptureState.h"
#include "capture/Twain32Bridge.h"
#include "capture/WiaAcquire.h"
#include "capture/WiaAcquireDialog.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentAnalysis.h"
#include "documents/DocumentsHost.h"
#include "folders/COrdner.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "platform/TwainSelectionDialog.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/platform/SaneTestConfig.h"
#include "tests/platform/TwainTestSupport.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"
#include "ui/WindowFunctions.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the frame's scan commands on real windows and checks what they leave behind: the profile
// keys under "Scanner", the status text, the message boxes and the files in a temporary inbox. The
// fixture makes a shown frame on SANE's test device, and a test sets DriverType before it starts a
// scan, because that key decides between the in-process source, WIA and the bridge program. Pages
// and end messages mostly arrive through the event loop, so the tests poll with WaitForCondition
// before they compare. Options, hooks, jobs and the marked entry are shared by the whole process;
// TearDown puts them back for the next test.
void WritePicture(const QString& path, QColor colour = Qt::darkBlue)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(5, 5, 20, 10, colour);
    // The painter has to let go of the image before it is saved, so that the file holds the
    // finished rectangle.
    painter.end();
    // ASSERT leaves only this helper, which must return void for it; the calling test goes on
    // after a failed save.
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

class ScanCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetJobList().RemoveAll();
        // SANE reads its configuration when the frame opens the source manager.
        m_Sane = std::make_unique<SaneTestConfig>();
        m_Frame = MakeShownMainFrame();
        // If this fails, the test body is skipped but TearDown still runs, so TearDown has to cope
        // with an empty m_Frame.
        ASSERT_NE(m_Frame, nullptr);
        InstallCaptureHost();
        theOptions.Eingangsverzeichnis = CDirectory(Inbox());
        // The tests count the stored pages: a recognition finishing meanwhile would add its text file.
        theOptions.OcrAutoNachScan = 0;
        QDir().mkpath(Inbox());
        // Whatever list is offered, the answer is index 0, its first entry; no selection window
        // waits for a user.
        SetTwainSelectionAnswerer([](const QStringList&, int) { return 0; });
    }
    void TearDown() override
    {
        // A test left early by an ASSERT skips its own reset, and its local tree objects are gone
        // by now. The entry is therefore cleared before the frame is taken down.
        SetCurrentTreeEntry(nullptr);
        // The reverse of SetUp: the frame goes first, while the SANE configuration it was started
        // with still exists.
        m_Frame.reset();
        m_Sane.reset();
        SetTwainSelectionAnswerer(nullptr);
        SetTwain32BridgePath(CString());
        SetKiThreadStarter(nullptr);
        EndMultiPageCapture();
        GetJobList().RemoveAll();
        theOptions.ResetToDefaults();
    }
    QString Inbox() const { return m_Dir.filePath("Scaneingang"); }
    QStringList InboxFiles(const QString& pattern = "B*") const
    {
        // The folder is read anew on each call, so the result can be polled in WaitForCondition.
        // Names come back sorted, and the default pattern fits stored pages such as B000001.jpg.
        return QDir(Inbox()).entryList({pattern}, QDir::Files, QDir::Name);
    }
    QString Status() const { return m_Frame->statusBar()->currentMessage(); }
    // The item's state as the menu shows it: "on"/"off", then "x"/"o" for a check mark, "-" for none.
    QString State(UINT command)
    {
        QAction* action = m_Frame->CommandAction(command);
        // A command without an action gives a text that fits no expectation, so the comparison
        // fails instead of the test crashing.
        if (!action)
            return "missing";
        // No menu is opened here, so the states are brought up to date by hand before the action
        // is read. An enabled, ticked item then gives "on x", a disabled one without a check mark
        // "off -".
        for (QAction* top : m_Frame->MainMenuBar()->actions())
            m_Frame->UpdateCommandStates(top->menu());
        const QString check = action->isCheckable() ? (action->isChecked() ? "x" : "o") : "-";
        return (action->isEnabled() ? "on" : "off") + QString(" ") + check;
    }
    // The scanner dialog of 6023 runs the script, then the command returns.
    void ChooseScanner(std::function<void(CScannerInterfaceDialog&)> script)
    {
        // The answer must be waiting before the command runs, because RunCommand comes back only
        // once the dialog has closed. The script itself has to press a button that ends the
        // dialog.
        WhenShown<CScannerInterfaceDialog> answer([&](CScannerInterfaceDialog& dialog) {
            script(dialog);
            return true;
        });
        ASSERT_TRUE(m_Frame->RunCommand(6023));
        // Without this check a command that opens no dialog would pass, as the expectations inside
        // the script would never have run.
        EXPECT_TRUE(answer.Ran());
    }
    // Presses "Scannen" in the test device's window of the in-process scan.
    void PressScanInSourceDialog()
    {
        ASSERT_TRUE(WaitForCondition([] { return VisibleSourceDialog() != nullptr; }, 10000));
        TwainSourceDialog* dialog = VisibleSourceDialog();
        // The flatbed is set before the click because the tests wait for exactly one stored page.
        dialog->FeederList()->setCurrentText("Flatbed");
        QTest::mouseClick(dialog->ScanButton(), Qt::LeftButton);
    }

    // A new fixture object is made for each test, so each starts with an empty inbox of its own.
    // Members are destroyed in reverse order, which removes this folder last.
    QTemporaryDir m_Dir{TestEnvironment::TemporaryRoot() + "/scan-XXXXXX"};
    ScriptedMessageBoxes m_Boxes;
    std::unique_ptr<SaneTestConfig> m_Sane;
    std::unique_ptr<CMainFrame> m_Frame;
};

} // namespace

TEST_F(ScanCommandsTest, SelectionTextAndPreselectedButtonFollowTheStoredKind)
{
    struct Case
    {
        const char* driver;
        const char* wiaName;
        const char* twain32Name;
        const char* text;
        int preselected;
    };
    // The kind is compared without regard to case, and only the name belonging to that kind
    // counts: "wia" with an empty WIA name gives the plain "WIA-Treiber", although "Alt" is stored
    // for the bridge. "TWAIN" alone does not count as a choice while no source has been chosen in
    // this frame, and an unknown kind is treated alike; both preselect 101.
    const Case cases[] = {
        {"WIA", "Flachbett", "", "Aktuell ausgewählt: WIA - Flachbett", 102},
        {"wia", "", "Alt", "Aktuell ausgewählt: WIA-Treiber", 102},
        {"TWAIN32", "", "Alter Scanner", "Aktuell ausgewählt: 32-Bit TWAIN - Alter Scanner", 103},
        {"twain32", "", "", "Aktuell ausgewählt: 32-Bit TWAIN", 103},
        {"TWAIN", "Flachbett", "Alt", "Aktuell ist noch kein Scanner ausgewählt.", 101},
        {"Faxgerät", "", "", "Aktuell ist noch kein Scanner ausgewählt.", 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        WriteProfileString("Scanner", "DriverType", c.driver);
        WriteProfileString("Scanner", "WiaDeviceName", QString::fromUtf8(c.wiaName));
        WriteProfileString("Scanner", "Twain32SourceName", QString::fromUtf8(c.twain32Name));
        ChooseScanner([&](CScannerInterfaceDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Scanner auswählen");
            auto* selection = dynamic_cast<QLabel*>(GetDlgItem(&dialog, 1001));
            ASSERT_NE(selection, nullptr);
            EXPECT_EQ(selection->text(), QString::fromUtf8(c.text));
            // Exactly one of the three may be the default button: with 102 expected, 101 and 103
            // must both say no.
            for (int id : {101, 102, 103})
                EXPECT_EQ(dialog.Button(id)->isDefault(), id == c.preselected) << id;
            // The button keeps a margin of 16 on both sides, so its width follows the dialog's: a
            // dialog 400 wide would give 368.
            EXPECT_EQ(dialog.Button(102)->geometry(), QRect(16, 68, dialog.width() - 32, 28));
            QTest::mouseClick(dialog.Button(2), Qt::LeftButton);
        });
        // "Abbrechen" writes nothing.
        EXPECT_EQ(GetProfileString("Scanner", "DriverType"), CString(c.driver));
    }
}

TEST_F(ScanCommandsTest, ChoosingTheInProcessSourceStoresTwainAndNamesItInTheStatusBar)
{
    // Starting from another kind proves that the click writes the key; the WIA device stored with
    // it must survive the change.
    WriteProfileString("Scanner", "DriverType", "WIA");
    WriteProfileString("Scanner", "WiaDeviceId", "test:0");
    ChooseScanner(
        [](CScannerInterfaceDialog& dialog) { QTest::mouseClick(dialog.Button(101), Qt::LeftButton); });
    EXPECT_EQ(GetProfileString("Scanner", "DriverType"), CString("TWAIN"));
    EXPECT_EQ(GetProfileString("Scanner", "WiaDeviceId"), CString("test:0"));
    const CString product = m_Frame->SourceProductName();
    // Both texts below are built from this name, so an empty one would make them prove too little.
    ASSERT_FALSE(product.IsEmpty());
    EXPECT_EQ(Status(), "Aktiver Scanner: TWAIN - " + product.q());
    EXPECT_EQ(m_Frame->CurrentScannerSelectionText(),
              CString("Aktuell ausgewählt: 64-Bit TWAIN - ") + product);
}

TEST_F(ScanCommandsTest, ChoosingWiaStoresThreeKeysAndKeepsTheBridgeSource)
{
    WriteProfileString("Scanner", "Twain32SourceName", "Alter Scanner");
    // The device list answers with its first device, the test device.
    ChooseScanner(
        [](CScannerInterfaceDialog& dialog) { QTest::mouseClick(dialog.Button(102), Qt::LeftButton); });
    EXPECT_EQ(GetProfileString("Scanner", "DriverType"), CString("WIA"));
    EXPECT_EQ(GetProfileString("Scanner", "WiaDeviceId"), CString("test:0"));
    const CString name = GetProfileString("Scanner", "WiaDeviceName");
    // The device may come without a name, and the status text then falls back to the driver alone,
    // without the dash.
    EXPECT_EQ(Status(), name.IsEmpty() ? QString("Aktiver Scanner: WIA-Treiber")
                                       : "Aktiver Scanner: WIA - " + name.q());
    EXPECT_EQ(GetProfileString("Scanner", "Twain32SourceName"), CString("Alter Scanner"));
}

TEST_F(ScanCommandsTest, RunningScanDisablesTheChoiceAndF5AsksBeforeCancelling)
{
    EXPECT_TRUE(State(6023).startsWith("on"));
    ASSERT_TRUE(m_Frame->RunCommand(6028));
    ASSERT_TRUE(m_Frame->IsSourceEnabled());
    EXPECT_TRUE(State(6023).startsWith("off"));
    // The command itself does nothing either: no choice dialog opens.
    bool dialogShown = false;
    // Should a dialog open after all, it is rejected at once, so the test fails at the check below
    // instead of hanging in a modal window.
    WhenShown<CScannerInterfaceDialog> watch([&](CScannerInterfaceDialog& dialog) {
        dialogShown = true;
        dialog.reject();
        return true;
    });
    // Called directly, past the disabled menu item, to show that the handler checks for a running
    // scan itself.
    m_Frame->OnScanner_auswahlen();
    EXPECT_FALSE(dialogShown);

    // No: the scan goes on.
    m_Boxes.Answer(IDNO);
    // The result is 0 for either answer, since neither starts a new scan; only the source's state
    // afterwards tells "no" from "yes".
    EXPECT_EQ(m_Frame->StartScan(), 0);
    ASSERT_EQ(m_Boxes.Count(), 1);
    EXPECT_EQ(m_Boxes.Texts().back(), "Es läuft noch ein Scanvorgang.\n\nSoll er abgebrochen werden?");
    EXPECT_TRUE(m_Frame->IsSourceEnabled());

    // Yes: nothing runs any more.
    m_Boxes.Answer(IDYES);
    // "Yes" only cancels. The same key press does not go on to start another scan, as the checks
    // below show.
    EXPECT_EQ(m_Frame->StartScan(), 0);
    EXPECT_FALSE(m_Frame->IsSourceEnabled());
    EXPECT_FALSE(m_Frame->IsScanRunning());
    EXPECT_EQ(Status(), "Scanvorgang abgebrochen.");
}

TEST_F(ScanCommandsTest, F5OutsideAnyFolderNamesTheInboxAndScansIntoIt)
{
    // An entry is marked, but it lies in no folder, so the scan has no target in the tree and must
    // fall back to the inbox.
    CDokumentendatei loose;
    SetCurrentTreeEntry(&loose);
    ASSERT_TRUE(m_Frame->RunCommand(6028));
    // Checked straight after the command: the notice comes at the start, before any page has been
    // scanned.
    ASSERT_EQ(m_Boxes.Count(), 1);
    EXPECT_EQ(
        m_Boxes.Texts().front(),
        "Sie haben keinen Ordner im Projektbaum markiert. Das Dokument wird im Scaneingangsverzeichnis \n" +
            Inbox() + "\n abgelegt und kann später über das Fenster 'Verzeichnisbaum' einsortiert werden.");
    // The entry points at a local object and must not outlive it. The page still goes to the inbox
    // after this.
    SetCurrentTreeEntry(nullptr);
    PressScanInSourceDialog();
    ASSERT_TRUE(WaitForCondition([&] { return InboxFiles("B*.jpg").size() == 1; }))
        << InboxFiles("*").join(' ').toStdString();
    // Numbering in an empty inbox starts at 1, padded to six digits.
    EXPECT_EQ(InboxFiles("B*.jpg"), QStringList{"B000001.jpg"});
}

TEST_F(ScanCommandsTest, F5InsideAFolderAsksNothingAndTheDocumentHookStartsTheScanToo)
{
    // Declared before root, so it is destroyed after the tree that is attached to it.
    CTreeDocument document;
    MockOrdner root("Projekt", CString(m_Dir.filePath("Projekt")));
    root.AttachDocument(&document);
    auto* folder = new COrdner;
    folder->SetPfad("Akten");
    folder->SetBezeichner("Akten");
    root.AddChild(folder);
    folder->AttachDocument(&document);
    SetCurrentTreeEntry(folder);
    ASSERT_TRUE(GetDocumentsHost());
    // This is the way in for the documents side, which reaches the frame's scan through the host
    // instead of command 6028.
    ASSERT_TRUE(GetDocumentsHost()->StartScan());
    PressScanInSourceDialog();
    // The list is fetched once and then polled, so the scan has to add its document to this same
    // array.
    CObArray* documents = folder->GetChildList("Dokumentendatei");
    ASSERT_TRUE(WaitForCondition([&] { return documents->GetSize() == 1; }));
    const QString written = static_cast<CDokumentendatei*>(documents->GetAt(0))->GetFullPath().q();
    EXPECT_TRUE(QFileInfo(written).isFile()) << written.toStdString();
    EXPECT_EQ(QFileInfo(written).absolutePath(), QDir(CString(folder->GetDirectory()).q()).absolutePath());
    // With a folder marked there is neither a notice nor a stray copy in the inbox, the opposite
    // of the test before.
    EXPECT_EQ(m_Boxes.Count(), 0);
    EXPECT_TRUE(InboxFiles().isEmpty());
    // The folder goes with root at the end of this body, before TearDown runs, so the entry has to
    // be cleared here.
    SetCurrentTreeEntry(nullptr);
}

TEST_F(ScanCommandsTest, WiaScanOfTheTestDeviceStoresItsPageInTheInbox)
{
    WriteProfileString("Scanner", "DriverType", "WIA");
    WriteProfileString("Scanner", "WiaDeviceId", "test:0");
    // Here 1 means that an acquisition was started; the pages follow later through messages.
    ASSERT_EQ(m_Frame->StartScan(), 1);
    EXPECT_TRUE(m_Frame->IsScanRunning());
    EXPECT_EQ(Status(), "WIA-Scannerdialog geöffnet...");
    // The choice stays closed while the scan runs.
    EXPECT_TRUE(State(6023).startsWith("off"));
    WiaAcquireDialog* dialog = nullptr;
    ASSERT_TRUE(WaitForCondition(
        [&] {
            // The frame does not hand out its WIA dialog, so it is looked for among the visible
            // top-level windows.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* shown = dynamic_cast<WiaAcquireDialog*>(widget); shown && shown->isVisible())
                    dialog = shown;
            return dialog != nullptr;
        },
        10000));
    QTest::mouseClick(dialog->ScanButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForCondition([&] { return !InboxFiles().isEmpty(); }, 20000));
    // The test does not rely on the dialog closing by itself after the page. If the scan still
    // runs, "cancel" ends it, and the page already delivered must stay stored and counted.
    if (m_Frame->IsScanRunning()) {
        if (dialog->isVisible())
            QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
        ASSERT_TRUE(WaitForCondition([&] { return !m_Frame->IsScanRunning(); }, 10000));
    }
    EXPECT_EQ(InboxFiles().size(), 1) << InboxFiles("*").join(' ').toStdString();
    EXPECT_EQ(Status(), "1 Seite gescannt und gespeichert.");
}

TEST_F(ScanCommandsTest, WiaEndMessagesStoreTheirFilesOrReportTheCancel)
{
    // Two delivered pages, drawn beforehand in a work folder.
    const QString work = m_Dir.filePath("wia-work");
    QDir().mkpath(work);
    auto result = std::make_unique<WiaScanResult>();
    for (const char* name : {"scan0001.png", "scan0002.png"}) {
        WritePicture(QDir(work).filePath(name));
        result->files.push_back(CString(QDir(work).filePath(name)));
    }
    // The result names its work folder so that the handler can remove it once the pages are
    // stored; the check for the folder's absence below depends on this.
    result->workDir = CString(work);
    // Called directly, so files and status can be checked at once; the cancel case further down
    // goes through the message queue and has to be waited for.
    m_Frame->OnWiaDone(std::move(result));
    EXPECT_EQ(InboxFiles().size(), 2);
    EXPECT_EQ(Status(), "2 Seiten gescannt und gespeichert.");
    EXPECT_FALSE(QFileInfo::exists(work));

    // Without files: the user cancelled.
    PostCaptureMessage(CaptureMessageReceiver::MainFrame(),
                       std::make_unique<CRecordMessageEvent<WiaScanResult>>(
                           WM_WIASCANDONE, 0, std::make_unique<WiaScanResult>()));
    ASSERT_TRUE(WaitForCondition([&] { return Status() == "Scan abgebrochen."; }, 5000))
        << Status().toStdString();

    // A failure shows its text and sets no status.
    m_Frame->ShowStatusText("vorher");
    auto failed = std::make_unique<WiaScanResult>();
    // Failure has to be set explicitly: the untouched result posted above, without files, was
    // taken as a cancel.
    failed->success = 0;
    failed->errorText = "Papierstau im Scanner.";
    m_Frame->OnWiaDone(std::move(failed));
    EXPECT_EQ(m_Boxes.Texts().back(), "Papierstau im Scanner.");
    EXPECT_EQ(Status(), "vorher");
    // The count is back at zero only if both the results handed over directly and the posted one
    // have been freed.
    EXPECT_EQ(LiveWiaScanResults(), 0);
}

namespace {

// A stand-in for the bridge program: it writes the pages page_0001.bmp and page_0003.bmp into its work
// folder, waits for the file "go" that the test writes, and exits with the code.
QString WriteFakeBridge(const QString& folder, const QString& picture, int exitCode)
{
    // The exit code is part of the name, so scripts for different codes can lie side by side in
    // one folder.
    const QString program = QDir(folder).filePath(QString("bridge-%1.sh").arg(exitCode));
    QFile script(program);
    // ASSERT cannot be used in a function that returns a value, so a failure is reported as an
    // empty path.
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    // The loop picks the value after --out-dir and skips other arguments. For "--out-dir /w" it
    // stores /w, the inner shift drops the option and the outer one the value.
    QString text = "#!/bin/sh\nout=\"\"\n"
                   "while [ $# -gt 0 ]; do case \"$1\" in --out-dir) out=\"$2\"; shift;; esac; shift; done\n";
    // Each page is copied under the name "tmp" and then renamed, so a page file is complete as
    // soon as its name exists. Number 0002 is left out on purpose as the missing page, and a
    // failing bridge writes none at all.
    if (exitCode == 0)
        text +=
            QString(
                "for n in 0001 0003; do cp '%1' \"$out/tmp\" && mv \"$out/tmp\" \"$out/page_$n.bmp\"; done\n")
                .arg(picture);
    // 300 rounds of 0.05 seconds limit the wait to about 15 seconds, so the script ends even if a
    // test stops before it writes "go". The file is removed again to leave only pages in the
    // folder.
    text += "i=0; while [ ! -f \"$out/go\" ] && [ $i -lt 300 ]; do sleep 0.05; i=$((i+1)); done\n"
            "rm -f \"$out/go\"\n";
    text += QString("exit %1\n").arg(exitCode);
    script.write(text.toUtf8());
    // Closing writes out the buffered text; the script must be complete before it is made
    // executable and started.
    script.close();
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return program;
}

void Go(const CString& workDir)
{
    // Only the file's existence counts, so it stays empty. The script looks for it every 0.05
    // seconds and then exits.
    QFile go(QDir(workDir.q()).filePath("go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
}

} // namespace

TEST_F(ScanCommandsTest, BridgePagesAreStoredOnceAndTheEndTakesTheUnannouncedOnes)
{
    const QString picture = m_Dir.filePath("page.bmp");
    WritePicture(picture);
    SetTwain32BridgePath(CString(WriteFakeBridge(m_Dir.path(), picture, 0)));
    WriteProfileString("Scanner", "DriverType", "TWAIN32");
    WriteProfileString("Scanner", "Twain32SourceName", "Alter Scanner");
    ASSERT_EQ(m_Frame->StartScan(), 1);
    EXPECT_EQ(Status(), "32-Bit-TWAIN-Scannerdialog geöffnet...");
    // The folder is known only after StartScan and is forgotten when the acquisition ends, so it
    // is kept here for the later checks.
    const CString work = m_Frame->GetTwain32WorkDir();
    ASSERT_FALSE(work.IsEmpty());
    const QString third = QDir(work.q()).filePath("page_0003.bmp");
    // Page 3 is written last, so once it exists page 1 is there too, and the messages cannot
    // overtake the files.
    ASSERT_TRUE(WaitForCondition([&] { return QFileInfo::exists(third); }, 10000));

    // The page message reads its file; a repeated one, a number below 1 and a missing page change nothing.
    for (long long page : {1LL, 1LL, 0LL, -3LL, 2LL})
        PostCaptureMessage(CaptureMessageReceiver::MainFrame(), WM_TWAIN32PAGE, static_cast<WPARAM>(page), 0);
    ASSERT_TRUE(WaitForCondition([&] { return m_Frame->GetTwain32PageCount() == 1; }, 5000));
    // The wait above may already end after the first message. This pause lets the other four
    // through, so that the count of 1 is checked after all five.
    QTest::qWait(50);
    EXPECT_EQ(m_Frame->GetTwain32PageCount(), 1);
    EXPECT_EQ(Status(), "1 Seite gescannt (Scanner-Dialog noch geöffnet).");
    EXPECT_EQ(InboxFiles().size(), 1);

    Go(work);
    ASSERT_TRUE(WaitForCondition([&] { return !m_Frame->IsScanRunning(); }, 10000));
    // Page 3 was never announced and is found only when the bridge ends. Page 1 is not stored a
    // second time: 1 announced and 1 found make 2.
    EXPECT_EQ(InboxFiles().size(), 2);
    EXPECT_EQ(Status(), "2 Seiten gescannt und gespeichert.");
    EXPECT_FALSE(QFileInfo::exists(work.q()));
    EXPECT_TRUE(m_Frame->GetTwain32WorkDir().IsEmpty());

    // A late page finds no running acquisition.
    m_Frame->OnTwain32Page(3);
    EXPECT_EQ(InboxFiles().size(), 2);
    EXPECT_EQ(m_Boxes.Count(), 0);
}

TEST_F(ScanCommandsTest, BridgeFailingWithoutTextOnlySetsTheStatus)
{
    SetTwain32BridgePath(CString(WriteFakeBridge(m_Dir.path(), QString(), 1)));
    WriteProfileString("Scanner", "DriverType", "TWAIN32");
    ASSERT_EQ(m_Frame->StartScan(), 1);
    // The bridge holds on until this file exists, so the failure comes only after StartScan has
    // returned.
    Go(m_Frame->GetTwain32WorkDir());
    ASSERT_TRUE(WaitForCondition([&] { return !m_Frame->IsScanRunning(); }, 10000));
    EXPECT_EQ(Status(), "32-Bit-TWAIN-Scan fehlgeschlagen.");
    EXPECT_EQ(m_Boxes.Count(), 0);
    // The next F5 starts anew, without the cancel question.
    ASSERT_EQ(m_Frame->StartScan(), 1);
    EXPECT_EQ(m_Boxes.Count(), 0);
    // The work folder is asked for again, since it belongs to one acquisition and the first has
    // ended.
    Go(m_Frame->GetTwain32WorkDir());
    ASSERT_TRUE(WaitForCondition([&] { return !m_Frame->IsScanRunning(); }, 10000));
}

TEST_F(ScanCommandsTest, CaptureModesCheckTheirItemsAndAnalyseOnlyWithKiAutoNachScan)
{
    int analyses = 0;
    // The starter counts the call and drops the function, so no analysis runs; true reports it as
    // started.
    SetKiThreadStarter([&](std::function<void()>) {
        ++analyses;
        return true;
    });
    CDokumentendatei captured;
    captured.SetBezeichnungText("Rechnung");
    captured.SetDateiname("Rechnung.tif");

    struct Case
    {
        UINT command;
        int kiAuto;
        int mode;
        int analyses;
        const char* next;
        const char* continuous;
    };
    // Command 6000 leads to mode 1 and 6007 to mode 0, whatever the option says. KiAutoNachScan
    // only decides whether the finished document is analysed, so rows three and four repeat the
    // first two with one analysis each.
    const Case cases[] = {
        {6000, 0, 1, 0, "on x", "on o"},
        {6007, 0, 0, 0, "on o", "on x"},
        {6000, 1, 1, 1, "on x", "on o"},
        {6007, 1, 0, 1, "on o", "on x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        analyses = 0;
        theOptions.KiAutoNachScan = c.kiAuto;
        // The command ends the capture and clears both values, so each row has to set them again.
        SetDocumentUnderCapture(&captured);
        SetCapturePageCount(3);
        ASSERT_TRUE(m_Frame->RunCommand(c.command));
        EXPECT_EQ(GetCaptureMode(), c.mode);
        EXPECT_EQ(GetDocumentUnderCapture(), nullptr);
        EXPECT_EQ(GetCapturePageCount(), 0);
        // One analysis for a document of three pages: it is started once per document, not per
        // page.
        EXPECT_EQ(analyses, c.analyses);
        // The two items exclude each other: after 6000 the first is ticked and the second is not,
        // after 6007 the other way round.
        EXPECT_EQ(State(6000), c.next);
        EXPECT_EQ(State(6007), c.continuous);
    }
}
