// The shared main operations: the settings file picked by the user (a name without extension means
// ".json"), the restart offered for a loaded layout with panes at other edges, the version tag and the
// empty document shown after the start.

#include "app/CMainOp.h"

#include "app/CMainFrame.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "options/SettingsFile.h"
#include "platform/Registry.h"
#include "preview/CFoto_1.h"
#include "tests/app/RunningApplication.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "ui/CDockablePane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The folder name is a random UUID, so files left by one test cannot satisfy another. The returned
// path ends in "/", which lets callers append a bare file name.
QString NewFolder()
{
    const QString folder =
        TestEnvironment::TemporaryRoot() + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + "/";
    QDir().mkpath(folder);
    return folder;
}

// Registry store and options outlive a single test, so both are reset before and after it; a value
// written by one test must not become the starting point of the next.
class CMainOpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::Reset();
        theOptions.ResetToDefaults();
    }
    void TearDown() override
    {
        theOptions.ResetToDefaults();
        RegistryStore::Reset();
    }
};

// Types the name into the next file dialog that opens and presses Return, as the user does; an empty
// name cancels it. Any other window that opens meanwhile is closed, so the test never waits for it.
void AnswerNextFileDialog(const QString& name)
{
    // The timer has no parent and deletes itself once the dialog has ended. It has to be started
    // before the call that opens the dialog, because that call returns only after the dialog is
    // closed, and the ticks arrive in the event loop that runs meanwhile.
    auto* timer = new QTimer;
    // Remembers across ticks which dialog was answered. The state is shared because it must
    // outlive this function and the lambda cannot change its own copies; the QPointer turns null
    // when the dialog is destroyed.
    auto answered = std::make_shared<QPointer<QFileDialog>>();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, answered] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // After closing a foreign window the timer keeps running, so a file dialog that opens
        // later is still answered.
        if (modal && !dialog) {
            ADD_FAILURE() << "unexpected window " << modal->metaObject()->className();
            modal->close();
            return;
        }
        // Reaching this with the answered dialog still on top means Return did not accept the
        // name, for example because the file does not exist. Rejecting it lets the waiting call
        // return, and the test fails instead of hanging.
        if (!answered->isNull()) {
            if (dialog != answered->data())
                return;
            ADD_FAILURE() << "the file dialog did not take " << name.toStdString();
            dialog->reject();
            return;
        }
        if (!dialog)
            return;
        *answered = dialog;
        // Covers a dialog that is deleted without finishing. Both handlers use deleteLater because
        // the key press below can finish the dialog while the timer's own lambda is still running;
        // a direct delete would destroy that lambda under its feet.
        QObject::connect(dialog, &QObject::destroyed, timer, [timer] {
            timer->stop();
            timer->deleteLater();
        });
        QObject::connect(dialog, &QDialog::finished, timer, [timer] {
            timer->stop();
            timer->deleteLater();
        });
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        // A failed assertion leaves just this lambda. The dialog is already noted as answered, so
        // the next tick reports it and rejects it.
        ASSERT_NE(edit, nullptr);
        // The name is typed into the dialog's folder; no completion list takes the Return key.
        dialog->setDirectory(QFileInfo(name).absolutePath());
        edit->setCompleter(nullptr);
        edit->setText(QFileInfo(name).fileName());
        QTest::keyClick(edit, Qt::Key_Return);
    });
    timer->start(20);
}

TEST_F(CMainOpTest, ANameWithoutExtensionGetsJson)
{
    // The rows fix what counts as an extension: an existing one is kept whatever it is and however
    // it is written, a dot in a folder name such as "akten.2026" does not count, and an empty name
    // stays empty instead of becoming ".json".
    const struct
    {
        const char* chosen;
        const char* used;
    } rows[] = {
        {"/home/erika/sicherung", "/home/erika/sicherung.json"},
        {"/home/erika/sicherung.json", "/home/erika/sicherung.json"},
        {"/home/erika/alt.JSON", "/home/erika/alt.JSON"},
        {"/home/erika/akten.2026/sicherung", "/home/erika/akten.2026/sicherung.json"},
        {"/home/erika/sicherung.txt", "/home/erika/sicherung.txt"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WithJsonExtension(row.chosen).q(), row.used) << row.chosen;
}

TEST_F(CMainOpTest, WithoutAMainWindowSettingsAreOnlyWrittenAndReadBack)
{
    const QString folder = NewFolder();
    theOptions.Bearbeiter = "Erika Muster";
    ScriptedMessageBoxes boxes;
    theMainOp.SaveSettingsToFile(folder + "sicherung");
    ASSERT_TRUE(QFile::exists(folder + "sicherung.json"));
    EXPECT_FALSE(QFile::exists(folder + "sicherung"));
    // Saving also leaves the tree width in the profile, 300 when no window has set another. The
    // default of -1 would come back as a huge unsigned number, so a missing value cannot pass for
    // 300.
    EXPECT_EQ(GetProfileInt("MainFrame", "ProjektTreeSizeX", -1), 300u);

    // With the store emptied and the field overwritten, "Erika Muster" can come back from the file
    // alone. The load gets the name without extension too, so it must add ".json" just as the save
    // did.
    RegistryStore::Reset();
    theOptions.Bearbeiter = "Max";
    theMainOp.LoadSettingsFromFile(folder + "sicherung");
    EXPECT_EQ(theOptions.Bearbeiter.q(), "Erika Muster");
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();
}

TEST_F(CMainOpTest, AFileThatCannotBeLoadedIsReportedAndChangesNothing)
{
    theOptions.Bearbeiter = "Max";
    ScriptedMessageBoxes boxes;
    // The folder was made a moment ago and is empty, so neither "fehlt" nor "fehlt.json" exists.
    theMainOp.LoadSettingsFromFile(NewFolder() + "fehlt");
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_FALSE(boxes.Texts().first().isEmpty());
    // The mask leaves the icon bits, so the check does not depend on the buttons of the box.
    EXPECT_EQ(boxes.Shown().front().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(theOptions.Bearbeiter.q(), "Max");
}

TEST_F(CMainOpTest, TheCommandsAskForTheFileAndASavedNameWithoutExtensionGetsJson)
{
    const QString folder = NewFolder();
    theOptions.Bearbeiter = "Erika Muster";
    AnswerNextFileDialog(folder + "auswahl");
    theMainOp.SaveSettingsToJson();
    ASSERT_TRUE(QFile::exists(folder + "auswahl.json"));

    theOptions.Bearbeiter = "Max";
    ScriptedMessageBoxes boxes;
    // A null string is empty as well, so this cancels the dialog.
    AnswerNextFileDialog(QString());
    theMainOp.LoadSettingsFromJson();
    EXPECT_EQ(theOptions.Bearbeiter.q(), "Max") << "a cancelled dialog loads nothing";

    // The open dialog takes only a file that exists.
    AnswerNextFileDialog(folder + "auswahl.json");
    theMainOp.LoadSettingsFromJson();
    EXPECT_EQ(theOptions.Bearbeiter.q(), "Erika Muster");
    EXPECT_EQ(boxes.Count(), 0);
}

// A settings file whose tree width is 640 and whose calendar pane was docked at the given edge.
QString SettingsFileWithCalendarAt(int alignment)
{
    // The values go through the live profile because the export takes them from there. Afterwards
    // the width is set to 300 again, so a later 640 must come from loading the file; the alignment
    // is left in the profile as written.
    WriteProfileInt("MainFrame", "ProjektTreeSizeX", 640);
    WriteProfileInt("Settings\\Pane-1568", "RecentFrameAlignment", alignment);
    const QString path = NewFolder() + "layout.json";
    CString error;
    EXPECT_TRUE(ExportSettingsToJsonFile(path, &error)) << error.q().toStdString();
    WriteProfileInt("MainFrame", "ProjektTreeSizeX", 300);
    return path;
}

TEST_F(CMainOpTest, ALayoutWithAPaneAtAnotherEdgeOffersTheRestartAndNoKeepsTheLoadedTreeWidth)
{
    // Differs from 0x8000, the value used below for the bottom edge where the calendar pane starts
    // out. That difference is what triggers the question.
    constexpr int Left = 0x1000;
    {
        RunningApplication velk;
        ASSERT_TRUE(velk.WaitForDelayedStartup());
        ASSERT_EQ(velk.Frame()->dockWidgetArea(velk.Frame()->PaneById(1568)), Qt::BottomDockWidgetArea);
        const QString path = SettingsFileWithCalendarAt(Left);
        // The scripted answer No declines the restart, so the program goes on running with the
        // loaded settings.
        ScriptedMessageBoxes boxes{IDNO};
        theMainOp.LoadSettingsFromFile(path.chopped(5)); // chosen without ".json"
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts().first().startsWith("Die Einstellungen wurden geladen.\n\nEinige Panels "
                                                     "sind darin an einer anderen Seite angedockt"));
        EXPECT_EQ(boxes.Shown().front().type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(velk.Frame()->GetProjectTreeWidth(), 640);
        // The user drags the divider before closing; the loaded width still wins.
        SetProcessProjectTreeWidth(900);
        // Closing stores the window's values in the profile, so it has to come before the width is
        // read below. Here 640 was loaded and 900 dragged, and 640 must remain.
        ASSERT_TRUE(velk.CloseFrame());
    }
    EXPECT_EQ(GetProfileInt("MainFrame", "ProjektTreeSizeX", -1), 640u);

    {
        RunningApplication velk;
        ASSERT_TRUE(velk.WaitForDelayedStartup());
        const QString path = SettingsFileWithCalendarAt(0x8000); // where it is docked now
        // With the pane at the same edge there is nothing to ask, just the plain notice. The
        // loaded width then has no lasting priority: the 900 set afterwards is what closing
        // stores.
        ScriptedMessageBoxes boxes;
        theMainOp.LoadSettingsFromFile(path);
        EXPECT_EQ(boxes.Texts(), QStringList("Die Einstellungen wurden geladen."));
        SetProcessProjectTreeWidth(900);
        ASSERT_TRUE(velk.CloseFrame());
    }
    EXPECT_EQ(GetProfileInt("MainFrame", "ProjektTreeSizeX", -1), 900u);
}

TEST_F(CMainOpTest, AnOtherStoredVersionReloadsThePaneCaptionsOnceThenTheTagsAreEqual)
{
    RunningApplication velk;
    ASSERT_TRUE(velk.WaitForDelayedStartup());
    CDockablePane* calendar = velk.Frame()->PaneById(1568);
    ASSERT_NE(calendar, nullptr);
    const CString caption = calendar->GetCaption();
    // No tag, an older tag and the right tag with a trailing blank all count as another version,
    // so the comparison is exact and trims nothing.
    for (const char* stored : {"", "4.0.1", "4.0.2 "}) {
        WriteProfileString("COptions", "Version", stored);
        // The stale caption works as a probe: if it is replaced, the captions were reloaded; if it
        // survives, they were not.
        calendar->SetCaption("veraltet");
        theMainOp.CheckVersionChange();
        EXPECT_EQ(calendar->GetCaption(), caption) << '"' << stored << '"';

        theMainOp.StoreVersionTag();
        EXPECT_EQ(GetProfileString("COptions", "Version").q(), "4.0.2");
        calendar->SetCaption("veraltet");
        theMainOp.CheckVersionChange();
        EXPECT_EQ(calendar->GetCaption().q(), "veraltet") << "equal tags change nothing";
    }
}

TEST_F(CMainOpTest, AfterTheStartTheDocumentViewShowsTheProgramsEmptyDocument)
{
    const CString emptyDocument = BuildFilename(GetProgramFolder(), "empty.pdf");
    ASSERT_TRUE(QFile::exists(emptyDocument.q())) << "the build puts empty.pdf beside the program";
    RunningApplication velk;
    ASSERT_TRUE(velk.WaitForDelayedStartup());
    CFoto_1* view = GetDocumentViewPane();
    ASSERT_NE(view, nullptr);
    // The view may take up the file a little after the delayed startup is over, so events are
    // processed for up to three seconds until the path matches.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->GetCurrentFile() == emptyDocument; }, 3000))
        << view->GetCurrentFile().q().toStdString();
    EXPECT_EQ(view->GetLabelText().q(), "-") << "the program's own path is not shown";
}

} // namespace
