// The frame's own menu commands as the user meets them: which items are enabled and checked, the pane
// toggles with their extra actions, "Parameter" with a language whose module is missing, the reset of
// the window settings, the maker's web page and the about box.

#include "app/CAboutbox.h"
#include "app/CAboutbox_Dialog.h"
#include "app/CMainFrame.h"
#include "app/CMainOp.h"
#include "app/MakerWebPage.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/ProjectFileCommands.h"
#include "capture/CScripte.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "panes/CIndex.h"
#include "panes/COrdnerListctrl.h"
#include "panes/COrdnerliste.h"
#include "panes/CTerminListctrl.h"
#include "panes/CTerminkalender.h"
#include "panes/CjbOrdnerSuchen.h"
#include "preview/CFoto_1.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"
#include "tree/CTreeEntry.h"
#include "tree/CvgJob.h"
#include "ui/CDockablePane.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A fixture around a real, shown main frame that is built anew for each test. The tests drive it
// through RunCommand with the command numbers of the menu and read the result back from the menu's
// actions, the panes, the job list or theOptions. The job list and the options belong to the whole
// process and outlive the frame, so whatever a test leaves in them has to be cleared in TearDown.
class FrameMenuCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = MakeShownMainFrame();
        // A fatal failure here makes gtest skip the test body, so the tests use m_Frame without
        // checking it. TearDown still runs, and resetting an empty pointer does no harm.
        ASSERT_NE(m_Frame, nullptr);
    }
    void TearDown() override
    {
        // The frame goes first, so that it is destroyed with the jobs and options the test ran
        // with; after that nothing of it is left to notice that both are cleared.
        m_Frame.reset();
        GetJobList().RemoveAll();
        theOptions.ResetToDefaults();
    }

    // The item's state as the menu shows it: enabled, and checked ("-" when it shows no check mark).
    QString State(UINT command)
    {
        QAction* action = m_Frame->CommandAction(command);
        if (!action)
            return "missing";
        // The check marks and enabled states are computed on demand, so the update is run over all
        // top-level menus before the action is read. Without it the answer would be the state of
        // some earlier update.
        for (QAction* top : m_Frame->MainMenuBar()->actions())
            m_Frame->UpdateCommandStates(top->menu());
        const QString check = action->isCheckable() ? (action->isChecked() ? "x" : "o") : "-";
        // The QString in the middle makes this a string concatenation, since both branches of the
        // condition are plain character pointers. An enabled and checked item gives "on x", a
        // disabled one that cannot be checked gives "off -".
        return (action->isEnabled() ? "on" : "off") + QString(" ") + check;
    }

    // Hides the pane of the command through the command itself when it is shown.
    void Hide(UINT command)
    {
        // The command is a toggle: run on a hidden pane it would show it, hence the test for
        // visibility first.
        if (m_Frame->PaneOfCommand(command)->isVisible())
            m_Frame->RunCommand(command);
        // A fatal assertion leaves this helper but not the test that called it; the test is marked
        // as failed and goes on.
        ASSERT_FALSE(m_Frame->PaneOfCommand(command)->isVisible());
    }

    std::unique_ptr<CMainFrame> m_Frame;
};

// A queued job that can take any name. Planted under the name of a real job, it shows whether that
// job was replaced, because a dynamic_cast to the real class fails for it. The tests keep no
// pointer to it after handing it to the job list.
class NamedJob : public CvgJob
{
public:
    explicit NamedJob(const CString& name) : m_Name(name) {}
    CString GetJobName() const override { return m_Name; }
    ULONGLONG GetDelay() const override { return 60000; }

private:
    CString m_Name;
};

} // namespace

TEST_F(FrameMenuCommandsTest, UpdateRulesFollowTheDocumentViewTheProjectThemeAndPanes)
{
    const QString noFile = "off -";
    struct Row
    {
        UINT command;
        QString expected;
    };
    // These are the states right after start. 6036 and 6065 are the two theme items, and the first
    // of them begins as the checked one.
    for (const Row& row : std::initializer_list<Row>{{6005, noFile},
                                                     {6010, noFile},
                                                     {6018, noFile},
                                                     {6024, noFile},
                                                     {6032, noFile},
                                                     {6041, noFile},
                                                     {6044, noFile},
                                                     {6048, noFile},
                                                     {6051, noFile},
                                                     {6015, "off -"},
                                                     {6036, "on x"},
                                                     {6065, "on o"}}) {
        EXPECT_EQ(State(row.command), row.expected) << "without a file, command " << row.command;
    }

    // A single-page picture: the view commands work, paging does not.
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/view-XXXXXX");
    const QString picture = folder.filePath("seite.png");
    // QImage leaves its pixels uninitialised, so the picture is filled before it is saved.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture));
    m_Frame->Foto()->ShowFile(CString(picture));
    // Makes sure the view really took the picture; otherwise the states below would be checked
    // against a view without a file.
    ASSERT_EQ(m_Frame->Foto()->GetCurrentFile(), CString(picture));
    for (UINT command : {6005, 6010, 6018, 6024, 6032, 6041, 6044})
        EXPECT_EQ(State(command), "on -") << command;
    EXPECT_EQ(State(6048), "off -");
    EXPECT_EQ(State(6051), "off -");
    // A file deleted behind the view's back disables them again.
    QFile::remove(picture);
    // No ShowFile comes between the removal and this line, so the state can change only if the
    // update rule looks at the disk again instead of trusting the file name the view was given.
    EXPECT_EQ(State(6005), "off -");

    // The two theme items exclude each other: 6036 goes from "on x" to "on o" while 6065 goes the
    // other way.
    m_Frame->ApplyTheme(6065);
    EXPECT_EQ(State(6036), "on o");
    EXPECT_EQ(State(6065), "on x");

    // The pane items carry the pane's visibility.
    Hide(6014);
    EXPECT_EQ(State(6014), "on o");
    m_Frame->RunCommand(6014);
    EXPECT_EQ(State(6014), "on x");
    // Asks the pane itself, so that a check mark which merely flips with each run of the command
    // would not be enough.
    EXPECT_TRUE(m_Frame->Foto()->isVisible());
}

TEST_F(FrameMenuCommandsTest, MenuTextsShowTheirShortcutWithoutBindingIt)
{
    QAction* scan = m_Frame->CommandAction(6028);
    ASSERT_NE(scan, nullptr);
    // Qt draws the text behind the tab in the shortcut column of the menu. It is a label only: the
    // action's own shortcut stays empty, so the QAction does not react to the key.
    EXPECT_EQ(scan->text(), "&Scannen\tF5");
    EXPECT_TRUE(scan->shortcut().isEmpty());
    QAction* follow = m_Frame->CommandAction(6064);
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(follow->text().endsWith("\tstrg + F"));
    EXPECT_TRUE(follow->shortcut().isEmpty());
}

TEST_F(FrameMenuCommandsTest, PaneTogglesRunTheirExtraActions)
{
    // "Index" shown renews the whole index; hidden again, nothing more happens.
    int renewals = 0;
    // The counter takes the place of the real handler of 6003, which shows that the pane toggle
    // renews the index by way of that command. The handler refers to a local variable, so 6003
    // must not run any more once the test body has ended.
    m_Frame->SetCommandHandler(6003, [&renewals] { ++renewals; });
    Hide(6050);
    m_Frame->RunCommand(6050);
    EXPECT_TRUE(m_Frame->Index()->isVisible());
    EXPECT_EQ(renewals, 1);
    m_Frame->RunCommand(6050);
    EXPECT_FALSE(m_Frame->Index()->isVisible());
    EXPECT_EQ(renewals, 1);

    // "KI-Analysen" refills its list in both directions.
    CScripte* scripts = m_Frame->Scripte();
    // The count is taken relative to this value, because building the frame may already have
    // filled the list.
    const int before = scripts->GetRefreshCount();
    // Two runs in a row cover showing and hiding whichever state the pane starts in, so no Hide is
    // needed; a rise by 2 means that both directions refilled the list.
    m_Frame->RunCommand(6054);
    m_Frame->RunCommand(6054);
    EXPECT_EQ(scripts->GetRefreshCount(), before + 2);

    // "Ordnerliste" shown restarts its filter job in place of the queued one; hidden leaves it alone.
    auto filterJobs = [] {
        QStringList kinds;
        for (int index = 0; index < GetJobList().GetCount(); ++index)
            if (CvgJob* job = GetJobList().GetAt(index); job && job->GetJobName() == "jbOrdnerSuchen")
                kinds << (dynamic_cast<CjbOrdnerSuchen*>(job) ? "Filter" : "alt");
        return kinds;
    };
    Hide(6040);
    // Cleared after hiding and before planting, so that the planted job is the only one in the
    // queue when the pane is shown.
    GetJobList().RemoveAll();
    GetJobList().AddOrReschedule(new NamedJob("jbOrdnerSuchen"));
    m_Frame->RunCommand(6040);
    EXPECT_EQ(filterJobs(), QStringList({"Filter"}));
    GetJobList().RemoveAll();
    GetJobList().AddOrReschedule(new NamedJob("jbOrdnerSuchen"));
    // The pane is visible from the run before, so this one hides it and the planted job has to
    // survive.
    m_Frame->RunCommand(6040);
    EXPECT_EQ(filterJobs(), QStringList({"alt"}));
    GetJobList().RemoveAll();

    // "Terminkalender" shown fills its days again.
    Hide(6043);
    // The calendar is emptied while its pane is hidden, so rows found afterwards can only come
    // from showing it.
    m_Frame->Terminkalender()->ResetCalendar();
    m_Frame->Terminkalender()->GetList()->DeleteAllItems();
    m_Frame->RunCommand(6043);
    EXPECT_GT(m_Frame->Terminkalender()->GetList()->GetItemCount(), 0);

    // Every toggle leaves the pane's caption in place.
    for (UINT command : {6014, 6022, 6029, 6037, 6040, 6043, 6047, 6050, 6054}) {
        CDockablePane* pane = m_Frame->PaneOfCommand(command);
        ASSERT_NE(pane, nullptr) << command;
        const QString caption = pane->windowTitle();
        const bool shown = pane->isVisible();
        m_Frame->RunCommand(command);
        EXPECT_EQ(pane->isVisible(), !shown) << command;
        EXPECT_EQ(pane->windowTitle(), caption) << command;
        EXPECT_FALSE(caption.isEmpty()) << command;
    }
}

TEST_F(FrameMenuCommandsTest, RefreshWidensTheCalendarAndFiltersTheFolderListAgain)
{
    // 6040 toggles, so it is run only when the pane is hidden.
    if (!m_Frame->Ordnerliste()->isVisible())
        m_Frame->RunCommand(6040);
    ASSERT_TRUE(m_Frame->Ordnerliste()->isVisible());
    // Showing the pane queues a filter job of its own. It is removed here, or it could clear the
    // planted row before the refresh has done anything.
    GetJobList().RemoveAll();
    // A row left over from an earlier filter; without a project the new filter finds no folder.
    m_Frame->Ordnerliste()->GetList()->InsertItem(0, "Alt");
    // Serves only as an address that differs from null. The refresh must have dropped it from the
    // calendar before this local object goes out of scope.
    CTreeEntry marked;
    m_Frame->Terminkalender()->SetStartEntry(&marked);

    m_Frame->RunCommand(6038);
    EXPECT_EQ(m_Frame->Terminkalender()->GetStartEntry(), nullptr);
    // The wait keeps the event loop running so that the queued filter job gets its turn; an empty
    // queue within 2000 ms means that it is through, and only then is the row count meaningful.
    ASSERT_TRUE(QTest::qWaitFor([] { return GetJobList().GetCount() == 0; }, 2000));
    EXPECT_EQ(m_Frame->Ordnerliste()->GetList()->GetItemCount(), 0);
}

TEST_F(FrameMenuCommandsTest, ChangedLanguageWithoutItsModuleKeepsTheBuiltInTexts)
{
    // A wrong caption is planted so that finding "Index" again later proves that the texts were
    // really set once more and not just left alone.
    m_Frame->Index()->SetCaption("alt");
    ScriptedMessageBoxes boxes;
    // Builds the callback that operates the language dialog: it picks the entry with the given
    // index and presses OK. It returns false when one of the two controls is not found instead of
    // using a null pointer.
    auto choose = [](int language) {
        return [language](QDialog& dialog) {
            auto* box = dynamic_cast<QComboBox*>(GetDlgItem(&dialog, 1001));
            auto* ok = dynamic_cast<QAbstractButton*>(GetDlgItem(&dialog, 1099));
            if (!box || !ok)
                return false;
            box->setCurrentIndex(language);
            ok->click();
            return true;
        };
    };
    {
        // The watcher has to exist before the command runs, because it must act while the dialog
        // is open.
        WhenShown<QDialog> dialog(choose(1));
        m_Frame->RunCommand(6002);
        ASSERT_TRUE(dialog.Ran());
    }
    // The choice is stored although its module is missing; only the texts fall back to the
    // built-in table.
    EXPECT_EQ(theOptions.Sprache, 1);
    ASSERT_EQ(boxes.Texts(), QStringList({"Languagemodule not found."}));
    // The texts were set again, from the built-in table.
    EXPECT_EQ(m_Frame->Index()->windowTitle(), "Index");
    EXPECT_EQ(m_Frame->MainMenuBar()->actions().value(0)->text(), "&Datei");
    ASSERT_NE(m_Frame->CommandAction(6028), nullptr);
    EXPECT_EQ(m_Frame->CommandAction(6028)->text(), "&Scannen\tF5");
    EXPECT_FALSE(m_Frame->StandardToolBar()->actions().isEmpty());
    // The rebuilt menu still carries its commands.
    int renewals = 0;
    m_Frame->SetCommandHandler(6003, [&renewals] { ++renewals; });
    // Triggered through the action of the menu and not through RunCommand, which checks that the
    // new action is connected to its command.
    m_Frame->CommandAction(6003)->trigger();
    EXPECT_EQ(renewals, 1);

    // Back to the built-in language: no message.
    boxes.Clear();
    {
        WhenShown<QDialog> dialog(choose(0));
        m_Frame->RunCommand(6002);
        ASSERT_TRUE(dialog.Ran());
    }
    EXPECT_EQ(theOptions.Sprache, 0);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(FrameMenuCommandsTest, ResettingTheWindowSettingsAnsweredNoChangesNothing)
{
    // saveState covers the tool bars and docked panes but not the place of the window itself, so
    // the geometry is kept separately.
    const QByteArray layout = m_Frame->saveState();
    const QRect placement = m_Frame->geometry();
    ScriptedMessageBoxes boxes{IDNO};
    m_Frame->RunCommand(6070);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().first().startsWith("Möchten Sie nur die Fenstereinstellungen"));
    // The type also carries flags for the icon and the default button, so the bits of MB_YESNO are
    // masked out before comparing.
    EXPECT_EQ(boxes.Shown().front().type & MB_YESNO, UINT(MB_YESNO));
    EXPECT_EQ(m_Frame->saveState(), layout);
    EXPECT_EQ(m_Frame->geometry(), placement);
}

TEST_F(FrameMenuCommandsTest, OnlyWebAddressesAreOpenedAsTheMakersPage)
{
    // Installed before the first address is tried, so the record covers the refused addresses as
    // well as the accepted one.
    const QString record = InstallRecordingHandler({"x-scheme-handler/https", "x-scheme-handler/http"});
    for (const char* address :
         {"file:///bin/sh", "/usr/bin/xterm", "javascript:alert(1)", "ftp://example.org/", "https://",
          "mailto:info@example.org", "C:\\Windows\\notepad.exe"}) {
        WriteProfileString("COptions", "Internetadresse", address);
        // New for each address, so the count of 1 belongs to this address alone.
        ScriptedMessageBoxes boxes;
        m_Frame->RunCommand(6020);
        ASSERT_EQ(boxes.Count(), 1) << address;
        EXPECT_TRUE(boxes.Texts().first().contains(address)) << address;
        EXPECT_TRUE(boxes.Texts().first().contains("\"http:\" oder \"https:\"")) << address;
    }
    WriteProfileString("COptions", "Internetadresse", "https://www.example.org/velk");
    ScriptedMessageBoxes boxes;
    m_Frame->RunCommand(6020);
    EXPECT_EQ(boxes.Count(), 0);
    // The whole list is compared: the one entry must be the address from the last run.
    EXPECT_EQ(RecordedPaths(record, 1), QStringList({"https://www.example.org/velk"}));
}

TEST_F(FrameMenuCommandsTest, AboutBoxShowsVersionAndBuildDate)
{
    // The arguments have the form of the compiler's __DATE__ and __TIME__, which pads a one-digit
    // day with a space. Day and month come out without leading zeros, so "Feb  3 2027" becomes
    // "3.2.2027", while the time is taken over unchanged.
    EXPECT_EQ(BuildDateTimeText("Nov 20 2026", "10:26:30"), "20.11.2026 10:26:30");
    EXPECT_EQ(BuildDateTimeText("Feb  3 2027", "08:05:00"), "3.2.2027 08:05:00");

    QString version;
    QString date;
    QString caption;
    // The texts are copied into the locals while the dialog is open, since its controls cannot be
    // relied on once the command has returned. OnOK then closes the dialog so that the command can
    // come to its end.
    WhenShown<CAboutbox_Dialog> dialog([&](CAboutbox_Dialog& shown) {
        auto* versionEdit =
            dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(&shown, CAboutbox_Dialog::IDC_VERSION));
        auto* dateEdit = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(&shown, CAboutbox_Dialog::IDC_DATUM));
        if (!versionEdit || !dateEdit)
            return false;
        caption = shown.windowTitle();
        version = versionEdit->GetWindowText();
        date = dateEdit->GetWindowText();
        EXPECT_EQ(versionEdit->objectName(), "CAboutbox_VERSION");
        EXPECT_EQ(dateEdit->objectName(), "CAboutbox_DATUM");
        shown.OnOK();
        return true;
    });
    m_Frame->RunCommand(6030);
    ASSERT_TRUE(dialog.Ran());
    EXPECT_EQ(caption, "Über...");
    EXPECT_EQ(version, ProgramVersionText().q());
    // The date changes with every build, so its shape is checked here and its value is compared
    // below with the one CAboutbox computes.
    EXPECT_TRUE(
        QRegularExpression("^\\d{1,2}\\.\\d{1,2}\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(date).hasMatch())
        << date.toStdString();
    EXPECT_EQ(date, CAboutbox().GetDatum().q());
}

// "Datei" lists the recent projects; opening it rebuilds their items while the frame goes through the
// menu's items, whatever the user did before: typed into a field, or opened and left the menu and
// closed the project.
TEST_F(FrameMenuCommandsTest, DateiOpensAgainAndAgainWithSeveralRecentProjects)
{
    // The list belongs to the project template and not to the frame, and TearDown does not touch
    // it. That is why the test empties it both before filling it and at its end.
    CRecentFileList& recent = GetProjectTemplate().GetRecentFiles();
    recent.Clear();
    for (const char* name : {"/eins.vkp", "/zwei.vkp", "/drei.vkp"})
        recent.Add(CString(TestEnvironment::TemporaryRoot() + name));
    UpdateRecentFileMenu(m_Frame.get());
    QMenuBar* bar = m_Frame->MainMenuBar();
    QMenu* datei = bar->actions().first()->menu();
    ASSERT_NE(datei, nullptr);
    auto open = [&] {
        // A real click on the first item of the bar, so that the menu opens the way it does for
        // the user, including the rebuilding of its items.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
        EXPECT_TRUE(QTest::qWaitFor([datei] { return datei->isVisible(); }));
    };
    auto leave = [&] {
        // The first Escape closes the menu, the second takes the keyboard focus away from the bar;
        // pending events are then handled before the menu is opened again.
        QTest::keyClick(datei, Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        QApplication::processEvents();
    };

    auto* field = m_Frame->findChild<CNotifyChangeEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, "Kommentar");
    open();
    leave();
    open();
    leave();
    open();
    QAction* close = m_Frame->CommandAction(6008);
    ASSERT_NE(close, nullptr);
    // Triggering the action directly does not close the open menu as a click would, so it is
    // hidden by hand before the next opening.
    close->trigger();
    datei->hide();
    open();
    const QStringList items = [datei] {
        QStringList texts;
        for (QAction* action : datei->actions())
            texts << action->text();
        return texts;
    }();
    // Matches an ampersand, one digit and a space at the start, as in "&1 ", so items such as
    // "&Scannen" do not count. Three files were added and the list is not doubled by the repeated
    // opening.
    EXPECT_EQ(items.filter(QRegularExpression("^&\\d ")).size(), 3) << items.join(" | ").toStdString();
    datei->hide();
    recent.Clear();
}
