// The application object: the start-up in its steps, the log it writes only when asked, what a close
// leaves in the registry and on the desktop, the saving question before a close, and the switches
// "Test" and "Dokusize".

#include "app/CmainApp.h"
#include "app/CMainFrame.h"
#include "app/CMainOp.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/ProjectFileCommands.h"
#include "files/LogFile.h"
#include "files/ProgramFolder.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "platform/Registry.h"
#include "projects/CProjekt.h"
#include "tests/app/RunningApplication.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "text/CSelfTest.h"
#include "tree/CDocument.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CView.h"
#include "ui/CApplicationImageList.h"
#include "ui/EntryContextMenus.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Built into this test program only: it records that the switch "Test" ran the tests.
int g_markerRuns = 0;

// Registered below like the program's own self-tests, so a run of them shows in the counter. It
// returns true so that it adds no failure that could be reported.
class CTest_ApplicationStartMarker : public CSelfTest
{
public:
    bool Run() override
    {
        ++g_markerRuns;
        return true;
    }
};
VELK_SELF_TEST(CTest_ApplicationStartMarker)

QStringList LogLines()
{
    // Reads the log of the current day. A file that cannot be opened counts as no lines, and the
    // empty piece after the last line break is dropped.
    QFile file(LogFilePath(QDate::currentDate()).q());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

CString ClassesRootDefault(const CString& key)
{
    const auto value = RegistryStore::GetValue(HKEY_CLASSES_ROOT, key, CString());
    // An absent value becomes a visible marker, so a failing comparison tells it apart from an
    // empty text.
    return value ? value->ToText() : CString("<fehlt>");
}

// The run without the switch has to come first: it shows that the old log survives, and the second
// run then deletes that same file.
TEST(CmainAppTest, OnlyTheSwitchLogDeletesTheOldLogAndWritesTheStepsInOrder)
{
    const QString oldLog = GetProgramFolder().q() + "log.txt";
    {
        QFile file(oldLog);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("alt");
    }
    {
        RunningApplication velk("projekt.vkp");
        ASSERT_TRUE(velk.Started());
        ASSERT_TRUE(velk.WaitForDelayedStartup());
    }
    EXPECT_TRUE(QFile::exists(oldLog)) << "without LOG the old log stays";
    EXPECT_FALSE(QDir(LogFolder().q()).exists() && QFile::exists(LogFilePath(QDate::currentDate()).q()));

    {
        RunningApplication velk("-LOG");
        ASSERT_TRUE(velk.Started());
        EXPECT_FALSE(QFile::exists(oldLog)) << "LOG deletes the old log";
        ASSERT_TRUE(velk.CloseFrame());
        // The shutdown is called explicitly because its step is the last one expected in the log.
        velk.Exit();
    }
    // The log setting is not part of the application object and would otherwise stay on for the
    // tests that follow in this process.
    SetLogEnabled(false);
    const QStringList expected = {"Start program",          "Language module initialized",
                                  "Hotkeys loaded",         "Main frame initialized",
                                  "Command line parsed",    "COM-Server initialized",
                                  "Main windows displayed", "Printer initialized",
                                  "Exit program"};
    QStringList found;
    // Matches are gathered in the order of the file, so a swapped, missing or repeated step makes
    // the lists differ. Comparing only line ends leaves out whatever stands before the step, and
    // lines that match no step are ignored.
    for (const QString& line : LogLines()) {
        for (const QString& step : expected) {
            if (line.endsWith(step))
                found << step;
        }
    }
    // A printer is always found: without one of the system, Qt's PDF printer.
    EXPECT_EQ(found, expected) << LogLines().join(" | ").toStdString();
}

TEST(CmainAppTest, AfterACloseTheRegistryHoldsTreeWidthVersionAndThemeAndTheDesktopKnowsProjects)
{
    {
        RunningApplication velk;
        ASSERT_TRUE(velk.Started());
        ASSERT_TRUE(velk.WaitForDelayedStartup());
        ASSERT_TRUE(velk.CloseFrame());
        EXPECT_EQ(velk.app.GetMainWnd(), nullptr);
    }
    // The values are read after the application object is gone, so they are what a later start
    // would find. The default -1 cannot be mistaken for a stored width of 300.
    EXPECT_EQ(GetProfileInt("MainFrame", "ProjektTreeSizeX", -1), 300u);
    EXPECT_EQ(GetProfileString("COptions", "Version").q(), "4.0.2");
    EXPECT_EQ(GetProfileInt("Settings", "ApplicationLook", -1), 6036u);

    EXPECT_EQ(ClassesRootDefault(".vkp").q(), "vkpFile");
    EXPECT_EQ(ClassesRootDefault("vkpFile").q(), "VELK-Dokumentenmanagement-vkp-Projekt");
    // Program path and file placeholder are each in quotes, so that a path with blanks stays one
    // argument.
    EXPECT_EQ(ClassesRootDefault("vkpFile\\shell\\open\\command").q(),
              "\"" + QCoreApplication::applicationFilePath() + "\" \"%1\"");
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    EXPECT_TRUE(QFile::exists(data + "/mime/packages/velk-vkp.xml"));
    QFile desktop(data + "/applications/velk-vkp.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    // In a desktop entry %f stands for a single file, the counterpart of "%1" in the registry
    // command.
    EXPECT_TRUE(desktop.readAll().contains(QCoreApplication::applicationFilePath().toUtf8() + " %f"));
}

TEST(CmainAppTest, TheStartUpPublishesTheTreePicturesAndTheEntryMenusUntilTheShutDown)
{
    RunningApplication velk;
    ASSERT_TRUE(velk.Started());
    ASSERT_NE(GetApplicationImageList(), nullptr);
    EXPECT_EQ(GetApplicationImageList()->GetImageCount(), 55);
    // Indices start at 0, so with 55 pictures the index 54 is the last one; a picture added or
    // dropped in the list has to be followed up here.
    EXPECT_EQ(g_nImage10428, 54);
    ASSERT_EQ(EntryContextMenuResources().size(), 18u);
    for (const EntryContextMenuResource& resource : EntryContextMenuResources())
        EXPECT_NE(EntryContextMenu(resource.resourceId), nullptr) << resource.entryClass;
    EXPECT_EQ(AfxGetApp(), &velk.app);

    ASSERT_TRUE(velk.CloseFrame());
    velk.Exit();
    // The menus are looked up by resource number in a store outside the application object, so the
    // shutdown must empty it; a lookup afterwards yields null.
    EXPECT_EQ(EntryContextMenu(10559), nullptr);
    EXPECT_TRUE(velk.app.GetAcceleratorTable().empty());
}

// A project whose saving question the test answers.
class AnsweringDocument : public CDocument
{
public:
    // FALSE stands for a cancelled question and TRUE for permission to go on.
    explicit AnsweringDocument(BOOL answer) : m_Answer(answer) {}
    // Replaces the real question, so no box appears; the count shows whether the document was
    // asked at all.
    BOOL SaveModified() override
    {
        ++m_Questions;
        return m_Answer;
    }
    BOOL m_Answer;
    int m_Questions = 0;
};

// The least that can be both a window inside the frame and a view of a document; it ignores
// updates since nothing is drawn.
class TreeView : public QWidget, public CView
{
public:
    void OnUpdate(CView*, LPARAM, CObject*) override {}
};

TEST(CmainAppTest, ACancelledSavingQuestionKeepsTheProgramAndWritesNoWindowState)
{
    RunningApplication velk;
    ASSERT_TRUE(velk.Started());
    AnsweringDocument document(FALSE);
    auto* child = new CMDIChildProjectTreeWithFormular;
    auto* tree = new TreeView;
    // No project file is opened here: the view ties the document to the child window, and the
    // child window ties it to the frame. The path is only a text to be found again in the stored
    // settings.
    document.AddView(tree);
    document.SetPathName("/home/erika/Akten.vkp");
    child->OnCreateClient(tree, new QWidget);
    velk.Frame()->MdiArea()->addSubWindow(child);

    // What an earlier session stored stays as it was.
    WriteProfileString("Settings\\MDIClientArea", "Documents", "/home/erika/Vorher.vkp");
    // The value stored just before is the probe: had the list of open documents been written
    // before the answer was known, the new path would stand there instead.
    EXPECT_FALSE(velk.app.SaveAllModified());
    EXPECT_EQ(document.m_Questions, 1);
    EXPECT_EQ(GetProfileString("Settings\\MDIClientArea", "Documents", "<fehlt>").q(),
              "/home/erika/Vorher.vkp");

    // The same document now agrees, which shows that it was the answer alone that held back the
    // writing.
    document.m_Answer = TRUE;
    EXPECT_TRUE(velk.app.SaveAllModified());
    EXPECT_EQ(GetProfileString("Settings\\MDIClientArea", "Documents", "<fehlt>").q(),
              "/home/erika/Akten.vkp");
    // The document is declared after the application and so is destroyed first, while its view
    // still sits in the frame's child window. Detaching the view keeps the two from referring to
    // each other beyond that point.
    document.RemoveView(tree);
}

TEST(CmainAppTest, TheSwitchTestRunsTheSelfTestsDuringTheStartUpWithoutABox)
{
    ScriptedMessageBoxes boxes;
    // The counter is global and keeps its value between tests, so it starts from 0 here. It is not
    // reset before the second start, which therefore has to leave it at 1.
    g_markerRuns = 0;
    {
        RunningApplication velk("-test");
        ASSERT_TRUE(velk.Started());
    }
    EXPECT_EQ(g_markerRuns, 1);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();

    RunningApplication plain;
    EXPECT_EQ(g_markerRuns, 1) << "without the switch no test runs";
}

TEST(CmainAppTest, AMissingLanguageModuleIsReportedAndTheGermanTextsStay)
{
    ASSERT_FALSE(QFile::exists(GetProgramFolder().q() + "language/english.rcc"));
    COptions stored;
    stored.Sprache = 1; // "english"
    // The options must be in the registry, and the box recorder in place, before the application
    // starts, because the language is loaded and its absence reported during the start-up.
    ASSERT_TRUE(SaveOptionsToRegistry(stored));
    ScriptedMessageBoxes boxes;
    RunningApplication velk;
    ASSERT_TRUE(velk.Started());
    EXPECT_EQ(boxes.Texts(), QStringList("Languagemodule not found."));
    EXPECT_EQ(velk.Frame()->windowTitle(), "VELK-Dokumentenmanagement");
}

TEST(CmainAppTest, TheSwitchDokusizePlacesTheWindowAtTheOriginWith800By600)
{
    {
        RunningApplication velk;
        ASSERT_TRUE(velk.Started());
        // The first run is the control: a geometry set after the start survives the delayed part
        // of the start-up. The second run sets the same one, so the change to 800 by 600 at the
        // origin can only come from the switch.
        velk.Frame()->setGeometry(120, 80, 1000, 700);
        ASSERT_TRUE(velk.WaitForDelayedStartup());
        EXPECT_EQ(velk.Frame()->geometry(), QRect(120, 80, 1000, 700));
    }
    RunningApplication velk("-Dokusize");
    ASSERT_TRUE(velk.Started());
    velk.Frame()->setGeometry(120, 80, 1000, 700);
    ASSERT_TRUE(velk.WaitForDelayedStartup());
    EXPECT_EQ(velk.Frame()->pos(), QPoint(0, 0));
    EXPECT_EQ(velk.Frame()->size(), QSize(800, 600));
}

// Stands for a failed window creation by handing out no frame.
class FrameRefusingApp : public CmainApp
{
protected:
    CMainFrame* CreateMainFrame() override { return nullptr; }
};

TEST(CmainAppTest, AFrameThatCannotBeCreatedEndsTheProgramWithoutALoop)
{
    FrameRefusingApp velk;
    // Run is called directly, as there is no frame to wait for. If it entered the event loop in
    // spite of that, this call would not return.
    EXPECT_EQ(velk.Run(), 0);
    EXPECT_FALSE(velk.IsStartupComplete());
    EXPECT_EQ(velk.GetMainWnd(), nullptr);
}

} // namespace

// The standard dialogs of Qt (questions, the file chooser) speak German, as the program does, also for a
// user whose locale is English.
TEST(CmainAppTest, QtsOwnDialogsSpeakGermanWhateverTheLocaleSays)
{
    // The variables belong to the whole process, so they are put back by a scope guard, which also
    // runs when an ASSERT leaves the test early. They have to be changed before the application
    // starts, or the start-up would not meet the English locale.
    const QByteArray savedVariables[] = {qgetenv("VELK_LOCALE"), qgetenv("LC_ALL"), qgetenv("LANG")};
    qunsetenv("VELK_LOCALE");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    const auto restore = qScopeGuard([&] {
        const char* names[] = {"VELK_LOCALE", "LC_ALL", "LANG"};
        for (int i = 0; i < 3; ++i)
            qputenv(names[i], savedVariables[i]);
    });
    RunningApplication velk;
    ASSERT_TRUE(velk.Started());
    QMessageBox question;
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const QStringList buttons = {question.button(QMessageBox::Yes)->text(),
                                 question.button(QMessageBox::No)->text(),
                                 question.button(QMessageBox::Cancel)->text()};
    EXPECT_EQ(buttons, QStringList({"&Ja", "&Nein", "Abbrechen"}));
    QFileDialog chooser;
    // A native chooser has no Qt child widgets, so the label looked up below would not be found.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = chooser.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), "Suchen in:");
}

// SIGTERM and SIGINT end the program as "Beenden" does, but without a question: the modified project is
// neither saved nor asked about, the settings are written and the frame goes.
TEST(CmainAppTest, TheEndOnASignalAsksNothingSavesNoProjectAndWritesTheSettings)
{
    QTemporaryDir folder;
    const CString path(folder.filePath("signal.vkp"));
    {
        CVELK_Dokument document;
        document.GetProjekt()->SetBezeichnungText("Gespeichert");
        ASSERT_TRUE(document.OnSaveDocument(path));
    }
    QFile project(path.q());
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    // The bytes on disk are kept, so that the comparison at the end notices any rewriting of the
    // project, not just a changed title.
    const QByteArray before = project.readAll();
    project.close();
    GetProjectTemplate().SetMdiArea(nullptr);
    // With the value removed, one left by an earlier test cannot satisfy the check at the end.
    RegistryStore::DeleteValue(HKEY_CURRENT_USER, GetAppRegistryKeyPath() + "\\COptions", "Version");

    // The quotes keep a path with blanks together as one argument.
    RunningApplication velk("\"" + path.q() + "\"");
    ASSERT_TRUE(velk.Started());
    ASSERT_TRUE(velk.WaitForDelayedStartup());
    CVELK_Dokument* document = GetActiveProjectDocument();
    ASSERT_NE(document, nullptr);
    document->GetProjekt()->SetBezeichnungText("Ungespeichert");
    // An unsaved change is what would bring up the saving question on an ordinary close; without
    // it the count of 0 boxes would prove nothing.
    document->SetModifiedFlag(TRUE);
    QPointer<CMainFrame> frame = velk.Frame();
    ScriptedMessageBoxes boxes;
    velk.app.EndWithoutQuestions();
    // The pointer turns null by itself when the frame is destroyed. The wait keeps the event loop
    // running meanwhile, for at most 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&frame] { return frame.isNull(); }, 5000));
    EXPECT_EQ(boxes.Count(), 0);
    ASSERT_TRUE(project.open(QIODevice::ReadOnly));
    EXPECT_EQ(project.readAll(), before);
    const auto version =
        RegistryStore::GetValue(HKEY_CURRENT_USER, GetAppRegistryKeyPath() + "\\COptions", "Version");
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->ToText(), CString(ProgramVersionTag));
}

namespace {

QStringList KeptDamagedRegistryFiles()
{
    const QFileInfo store(RegistryStore::FilePath());
    // Gives bare file names without their directory, so a caller has to add the path before
    // touching such a file.
    return QDir(store.absolutePath()).entryList({store.fileName() + ".beschaedigt-*"}, QDir::Files);
}

} // namespace

TEST(CmainAppTest, ADamagedRegistryFileIsToldOnceWhenTheMainWindowIsUp)
{
    struct Box
    {
        QString text;
        bool windowShown;
    };
    std::vector<Box> boxes;
    // Puts the former answerer back on every way out of the test. It is declared after the list of
    // boxes and so is destroyed before it, which matters because the installed function writes
    // into that list by reference.
    struct Answerer
    {
        MessageBoxAnswerer previous;
        ~Answerer() { SetMessageBoxAnswerer(previous); }
    } answerer{SetMessageBoxAnswerer([&boxes](const MessageBoxRequest& request) {
        CmainApp* application = AfxGetApp();
        // A box may come before the application or its window exists, so each is checked before
        // the next is used; such a box is recorded as shown without a window.
        boxes.push_back({request.text.q(),
                         application && application->GetMainWnd() && application->GetMainWnd()->isVisible()});
        // Every box is answered at once with its default button, so none can hold up the start-up.
        return DefaultMessageBoxButton(request.type);
    })};
    const auto damagedBoxes = [&boxes] {
        int count = 0;
        for (const Box& box : boxes)
            count += box.text.contains("beschädigt") ? 1 : 0;
        return count;
    };

    // The settings are read at the start before any window exists: the store finds its file cut off.
    QDir().mkpath(QFileInfo(RegistryStore::FilePath()).absolutePath());
    QFile file(RegistryStore::FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text breaks off inside a string, so it cannot be read as complete JSON.
    file.write("{\"format\": 1, \"HKEY_CURRENT_USER\": {\"name\": \"HKEY_CURR");
    file.close();
    RegistryStore::Reload();
    // The damage is found by the reload, but at this point it must only be remembered: no window
    // is there yet to show it over.
    EXPECT_EQ(damagedBoxes(), 0);
    {
        RunningApplication velk;
        ASSERT_TRUE(velk.Started());
        ASSERT_TRUE(velk.WaitForDelayedStartup());
        EXPECT_TRUE(QTest::qWaitFor([&] { return damagedBoxes() > 0; }, 5000));
    }
    ASSERT_EQ(damagedBoxes(), 1);
    // The count of 1 asserted above guarantees a hit, so the iterator may be used without a check.
    const auto box = std::find_if(boxes.begin(), boxes.end(),
                                  [](const Box& shown) { return shown.text.contains("beschädigt"); });
    EXPECT_TRUE(box->windowShown);
    const QStringList kept = KeptDamagedRegistryFiles();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(box->text.contains(RegistryStore::FilePath())) << box->text.toStdString();
    EXPECT_TRUE(box->text.contains(kept.front()));

    // The next start reads the defaults the first one wrote; nothing more to tell.
    RegistryStore::Reload();
    {
        RunningApplication velk;
        ASSERT_TRUE(velk.Started());
        ASSERT_TRUE(velk.WaitForDelayedStartup());
        // Gives a box that is still waiting in the event queue the chance to appear before the
        // count is compared.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(damagedBoxes(), 1);
    EXPECT_EQ(KeptDamagedRegistryFiles(), kept);
    // A copy left behind would be counted in the next run of this test, which expects exactly one.
    QFile::remove(QFileInfo(RegistryStore::FilePath()).absolutePath() + "/" + kept.front());
}

// A signal while a dialog runs its own loop: the dialog ends first, its caller goes on with the frame
// still there, and only then the frame closes.
TEST(CmainAppTest, TheEndOnASignalLetsAnOpenDialogEndBeforeTheFrameCloses)
{
    RunningApplication velk;
    ASSERT_TRUE(velk.Started());
    ASSERT_TRUE(velk.WaitForDelayedStartup());
    QPointer<CMainFrame> frame = velk.Frame();
    bool dialogEnded = false;
    bool frameAfterTheDialog = false;
    // The lambda starts only once the wait below runs the event loop. Its dialog then opens a
    // nested loop, and the inner timer sends the end request after 50 ms, while exec has not yet
    // returned.
    QTimer::singleShot(0, [&] {
        // The dialog lives on the stack but has the frame as its parent. A frame destroyed first
        // would delete it as its child, so the order under test is also what keeps this block
        // valid.
        QDialog dialog(frame);
        QTimer::singleShot(50, [&velk] { velk.app.EndWithoutQuestions(); });
        dialog.exec();
        dialogEnded = true;
        frameAfterTheDialog = !frame.isNull();
    });
    // The lambdas refer to local variables, so the test must stay here until the frame is gone; by
    // then the dialog's caller has set both flags.
    ASSERT_TRUE(QTest::qWaitFor([&frame] { return frame.isNull(); }, 10000));
    EXPECT_TRUE(dialogEnded);
    EXPECT_TRUE(frameAfterTheDialog);
}
