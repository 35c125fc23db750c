// The main frame as the user meets it: the menu bar in its order, the accelerators reaching their
// commands, the toolbar, the nine panes, the caption bar, the delayed start-up and the routing of the
// registered messages while no project is open.

#include "app/CMainFrame.h"

#include "app/ApplicationHosts.h"
#include "app/CMainOp.h"
#include "app/MainWindowParts.h"
#include "app/PaneLayout.h"
#include "app/ScanInbox.h"
#include "capture/CScripte.h"
#include "files/CFileSystem.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "panes/CVerzeichnisbaum.h"
#include "platform/COleDateTime.h"
#include "platform/RegisteredMessage.h"
#include "platform/Registry.h"
#include "preview/CFoto_1.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "ui/CDockablePane.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a complete main frame through its public surface and compares menus, toolbar, panes and
// captions with fixed lists of command and pane numbers. The fixture builds and shows the frame
// and then waits for the delayed start-up, because several tests read what that start-up leaves
// behind: the background, the refresh count, the stored version and the scan folder. Commands
// enter in three ways, by key, by action or as a number given to OnCommand, and recording handlers
// or changed state show where they ended. Tests that destroy the frame themselves check that the
// free accessor functions then return null.
class CMainFrameTest : public testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can use m_Frame
    // without checking it. The start-up gets at most 2000 ms.
    void SetUp() override
    {
        RegistryStore::Reset();
        theOptions.ResetToDefaults();
        // The start-up installs them before the frame is made.
        InstallApplicationHosts();
        m_Frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_Frame->LoadFrame());
        m_Frame->resize(1000, 700);
        m_Frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Frame.get()));
        // The posted command runs the delayed start-up.
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_Frame->DelayedStartupDone(); }, 2000));
    }
    void TearDown() override
    {
        // After a test that has already reset the frame this does nothing. The job list is emptied
        // separately because it does not belong to the frame.
        m_Frame.reset();
        GetJobList().RemoveAll();
    }

    // The items of a menu: the command id, 0 for a separator, or "<title>" followed by its items.
    static QStringList Items(const QMenu* menu)
    {
        // The result is flat so that a whole menu compares as one string. A separator becomes "|",
        // and a submenu is walked by recursion and closed with "</>", as in "<&Layout> 6036 6065
        // </>".
        QStringList items;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                items << "|";
            else if (action->menu())
                items << "<" + action->menu()->title() + ">" << Items(action->menu()) << "</>";
            else
                items << QString::number(ActionCommandId(action));
        }
        return items;
    }

    std::unique_ptr<CMainFrame> m_Frame;
};

TEST_F(CMainFrameTest, MenuBarHoldsEveryPopupAndItemInOrder)
{
    const std::vector<std::pair<QString, QString>> expected{
        {"&Datei", "6001 6004 6008 6011 6015 | 6023 6028 6034 6042 57665 | 57616"},
        {"&Bearbeiten", "2000 | 6016 6021 6027 6031 | 6038 | 6045 6053 | 6057 6060"},
        {"&Erfassen", "6000 6007 6019 6025 6035 6046 6052 6056 6059 | 6062 | 6064"},
        {"&Index", "6003 6006"},
        {"&Extras", "6002 | 6012 6017 6069 6070 | <&Layout> 6036 6065 6066 6067 6068 6039 </>"},
        {"&Dokumentenansicht", "6005 6010 | 6018 6024 6032 | 6041 6044 | 6048 6051"},
        {"&Fenster", "6014 6022 6029 6037 6040 6043 6047 6050 6054"},
        {"&Hilfe", "6013 6020 6030"},
    };
    const QList<QAction*> popups = m_Frame->MainMenuBar()->actions();
    // The sizes must match before the loop, which indexes both lists with the same number.
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(expected.size()));
    for (size_t index = 0; index < expected.size(); ++index) {
        // A plain action placed directly in the bar would have no menu, and the lines below would
        // then use a null pointer.
        QMenu* menu = popups.at(static_cast<qsizetype>(index))->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), expected[index].first);
        EXPECT_EQ(Items(menu).join(' '), expected[index].second) << expected[index].first.toStdString();
    }
    // The menu items show the keys of their accelerators.
    EXPECT_EQ(m_Frame->CommandAction(6003)->text(), "&Index erneuern\tstrg + K");
    EXPECT_EQ(m_Frame->CommandAction(6028)->text(), "&Scannen\tF5");
    EXPECT_EQ(m_Frame->CommandAction(6064)->text(),
              "&Dokument ist Folgeseite zu vorherigem Dokument im Projektbaum\tstrg + F");
}

TEST_F(CMainFrameTest, AcceleratorsReachTheirCommands)
{
    std::vector<UINT> ran;
    const std::vector<std::tuple<Qt::Key, Qt::KeyboardModifiers, UINT>> keys{
        {Qt::Key_K, Qt::ControlModifier, 6003}, {Qt::Key_F8, Qt::NoModifier, 6000},
        {Qt::Key_F9, Qt::NoModifier, 6007},     {Qt::Key_I, Qt::ControlModifier, 6006},
        {Qt::Key_F1, Qt::NoModifier, 6013},     {Qt::Key_O, Qt::ControlModifier, 6019},
        {Qt::Key_F5, Qt::NoModifier, 6028},     {Qt::Key_F7, Qt::NoModifier, 6046},
        {Qt::Key_W, Qt::ControlModifier, 6045}, {Qt::Key_F2, Qt::NoModifier, 6052},
        {Qt::Key_F3, Qt::NoModifier, 6056},     {Qt::Key_D, Qt::ControlModifier, 6057},
        {Qt::Key_N, Qt::ControlModifier, 6060}, {Qt::Key_F, Qt::ControlModifier, 6064},
    };
    // The recorders take the place of the real work, so pressing F5 here notes 6028 and does not
    // scan. The number is captured by value because the loop variable is gone when the key
    // arrives.
    for (const auto& [key, modifiers, command] : keys)
        m_Frame->SetCommandHandler(command, [&ran, command = command] { ran.push_back(command); });

    // A text field of the frame has the focus: the accelerators come first, as on the frame itself.
    auto* field = new QLineEdit(m_Frame->MdiArea());
    field->show();
    field->setFocus();
    for (const auto& [key, modifiers, command] : keys) {
        ran.clear();
        QTest::keyClick(field, key, modifiers);
        // The comparison is with a list of exactly one entry, so a key that ran its command twice,
        // or ran a second command as well, would fail too.
        EXPECT_EQ(ran, std::vector<UINT>{command}) << command;
    }
    EXPECT_TRUE(field->text().isEmpty());

    // Ctrl+K is a control character: Shift does not change it, Alt does.
    ran.clear();
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ran, std::vector<UINT>{6003});
    ran.clear();
    // Neither of these two keys runs anything: Alt makes Ctrl+K a different key, and F5 with Shift
    // does not match the entry for F5 without modifiers.
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(field, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(ran.empty());

    // A dialog's keys are its own.
    QDialog dialog(m_Frame.get());
    auto* dialogField = new QLineEdit(&dialog);
    dialog.show();
    QTest::keyClick(dialogField, Qt::Key_F5);
    EXPECT_TRUE(ran.empty());
}

// Menu and toolbar share one action for a command, so a single handler counts both ways: 1 after
// the trigger and 2 after the click on the button.
TEST_F(CMainFrameTest, MenuItemAndToolbarButtonRunTheSameCommand)
{
    int runs = 0;
    m_Frame->SetCommandHandler(6028, [&runs] { ++runs; });
    m_Frame->CommandAction(6028)->trigger();
    EXPECT_EQ(runs, 1);

    QToolBar* toolbar = m_Frame->StandardToolBar();
    EXPECT_EQ(toolbar->windowTitle(), "Standard");
    QStringList buttons;
    for (QAction* action : toolbar->actions()) {
        buttons << (action->isSeparator() ? QString("|") : QString::number(ActionCommandId(action)));
        // Separators carry no icon and are left out of this check; a button without one would
        // appear empty.
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << ActionCommandId(action);
        }
    }
    EXPECT_EQ(buttons.join(' '),
              "6001 6004 6011 | 6028 6042 | 6016 6027 6031 | 6038 | 6045 6053 | 6057 6060 | "
              "6000 6007 6064 | 6014 6022 6029 6037 6040 6043 6047 6050 6054 | 6013");
    // widgetForAction returns null unless this very action is in the toolbar, so a second action
    // with the same number would not pass.
    QWidget* button = toolbar->widgetForAction(m_Frame->CommandAction(6028));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    // The toolbar cannot be hidden through the menu of panes.
    EXPECT_FALSE(toolbar->toggleViewAction()->isVisible());
}

TEST_F(CMainFrameTest, NinePanesWithIdsCaptionsAndIconsDockedAtTheBottom)
{
    // The order counts as well as the content, because each entry is compared with the pane number
    // at the same place in MainFramePaneIds().
    const std::vector<std::pair<int, QString>> panes{
        {1568, "Terminkalender"}, {1567, "Dokumentenansicht"}, {1545, "Verzeichnisbaum"}, {1546, "Preview"},
        {1591, "KI-Analysen"},    {1563, "Suchfenster"},       {1564, "Ordnerliste"},     {1565, "Index"},
        {1566, "Vorlagen"},
    };
    // Stops here if the counts differ, since the loop reads MainFramePaneIds() by index.
    ASSERT_EQ(MainFramePaneIds().size(), panes.size());
    for (size_t index = 0; index < panes.size(); ++index) {
        const auto& [id, caption] = panes[index];
        EXPECT_EQ(MainFramePaneIds()[index], id);
        CDockablePane* pane = m_Frame->PaneById(id);
        ASSERT_NE(pane, nullptr) << id;
        EXPECT_EQ(pane->windowTitle(), caption);
        EXPECT_EQ(pane->property("controlId").toInt(), id);
        EXPECT_FALSE(pane->windowIcon().isNull()) << id;
        EXPECT_EQ(m_Frame->PaneAlignment(pane), PaneAlignBottom) << id;
    }
    // An unknown number gives null instead of some other pane, so callers have to check the
    // result.
    EXPECT_EQ(m_Frame->PaneById(1234), nullptr);
    EXPECT_EQ(GetDocumentViewPane(), m_Frame->Foto());
    EXPECT_EQ(GetScanInboxPane(), m_Frame->Verzeichnisbaum());
    // The panes go with the frame. The free functions must then return null, or other code would
    // keep pointers to deleted widgets.
    m_Frame.reset();
    EXPECT_EQ(GetDocumentViewPane(), nullptr);
    EXPECT_EQ(GetMainFrame(), nullptr);
}

TEST_F(CMainFrameTest, TheWindowsPartsAreThereWhileTheWindowIs)
{
    EXPECT_EQ(GetMainWindow(), m_Frame.get());
    EXPECT_EQ(GetMainMdiArea(), m_Frame->MdiArea());
    // The frame has several base classes, and the address of a base part can differ from that of
    // the whole object. The cast gives the pointer to exactly that part.
    EXPECT_EQ(GetMainCommandHost(), static_cast<CommandHost*>(m_Frame.get()));
    EXPECT_EQ(GetMainWindowSettings(), static_cast<MainWindowSettings*>(m_Frame.get()));
    m_Frame.reset();
    EXPECT_EQ(GetMainWindow(), nullptr);
    EXPECT_EQ(GetMainMdiArea(), nullptr);
    EXPECT_EQ(GetMainCommandHost(), nullptr);
    EXPECT_EQ(GetMainWindowSettings(), nullptr);
}

// Text and date are kept apart: ShowCaptionText replaces the whole text and does not append, an
// empty text clears it, and the date comes from the frame without any call.
TEST_F(CMainFrameTest, CaptionTextIsReplacedAndClearedWhileTheDateStays)
{
    const CString today = FormatDate(COleDateTime::GetCurrentTime());
    EXPECT_EQ(m_Frame->GetCaptionDateText(), today);
    m_Frame->ShowCaptionText("Mail an Herrn Berger gesendet");
    EXPECT_EQ(m_Frame->GetCaptionText(), "Mail an Herrn Berger gesendet");
    m_Frame->ShowCaptionText("Ordner Rechnungen");
    EXPECT_EQ(m_Frame->GetCaptionText(), "Ordner Rechnungen");
    m_Frame->ShowCaptionText("");
    EXPECT_TRUE(m_Frame->GetCaptionText().IsEmpty());
    EXPECT_EQ(m_Frame->GetCaptionDateText(), today);
    EXPECT_EQ(m_Frame->CaptionBar()->property("controlId").toInt(), CaptionBarId);
}

TEST_F(CMainFrameTest, DelayedStartupRunsOnceAndTitlesTheBackground)
{
    EXPECT_EQ(m_Frame->BackgroundData().m_Heading, "VELK-Dokumentenmanagement Vers. [4.0.2]");
    EXPECT_NE(m_Frame->BackgroundData().m_Picture, nullptr);
    // The empty document area shows the picture on its grey background.
    const QImage background = m_Frame->MdiArea()->viewport()->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < std::min(background.height(), 120); y += 2)
        for (int x = 0; x < std::min(background.width(), 120); x += 2)
            colours.insert(background.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
    // Counts how often the script part was refreshed. The start-up does it once, which makes this
    // number the proof further down that it did not run again.
    EXPECT_EQ(m_Frame->Scripte()->GetRefreshCount(), 1);
    EXPECT_EQ(GetProfileString("COptions", "Version"), CString(ProgramVersionTag));

    // The start-up command again: the start-up does not run a second time.
    EXPECT_FALSE(m_Frame->OnCommand(RegisterWindowMessage("TORANPOSTCREATEWINDOW"), 0));
    EXPECT_EQ(m_Frame->Scripte()->GetRefreshCount(), 1);
}

TEST_F(CMainFrameTest, EveryRegisteredMessageIsHandledAndDoesNothingWithoutAProject)
{
    theOptions.Leertaste_im_Projektbaum_markiert_Dokument_Ordner = 1;
    // Remembered because the space message could switch the fitting. With the option on and no
    // project open it must leave it as it is.
    const bool fit = m_Frame->Foto()->IsFitToWindow();
    // The last two names repeat earlier ones in other letter case. Registered message names are
    // matched without regard to case, so these must reach the same handlers.
    for (const char* name : {"TORANCTRLSPACEPRESSED", "TORANDeletePressed", "TORANMARKEDTREEENTRYCHANGED",
                             "TORANReturnPressed", "TORANSELECTNEXT", "TORANSELECTPREV", "TORANSPACEPRESSED",
                             "toranctrlspacepressed", "TORANRETURNPRESSED"}) {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(m_Frame->OnCommand(RegisterWindowMessage(name), 0)) << name;
        EXPECT_EQ(boxes.Count(), 0) << name;
    }
    EXPECT_EQ(m_Frame->Foto()->IsFitToWindow(), fit);
    // Posted as the tree posts them, they arrive the same way.
    EXPECT_TRUE(PostCommand(m_Frame.get(), RegisterWindowMessage("TORANSPACEPRESSED")));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_Frame->Foto()->IsFitToWindow(), fit);

    // With the space option off the space key switches the document view's fitting instead.
    theOptions.Leertaste_im_Projektbaum_markiert_Dokument_Ordner = 0;
    EXPECT_TRUE(m_Frame->OnCommand(RegisterWindowMessage("TORANSPACEPRESSED"), 0));
    // One message switches the fitting once, so it must now be the opposite of the remembered
    // value.
    EXPECT_NE(m_Frame->Foto()->IsFitToWindow(), fit);

    // A command without a handler and without a project window is not handled.
    EXPECT_FALSE(m_Frame->OnCommand(5999, 0));
    // The frame's own commands do nothing without a project.
    EXPECT_TRUE(m_Frame->OnCommand(6016, 0));
    EXPECT_TRUE(m_Frame->OnCommand(6038, 0));
}

TEST_F(CMainFrameTest, NewFileInTheDocumentViewClearsThePreviewMark)
{
    // Compared with the count before the call, since the start-up may already have cleared the
    // mark.
    const int before = m_Frame->Verzeichnisbaum()->GetClearPreviewMarkCount();
    // The test creates no such file. The mark is cleared because the shown path changes, and the
    // second call with the same path must not count.
    m_Frame->Foto()->ShowFile("/tmp/Rechnung.pdf");
    EXPECT_EQ(m_Frame->Verzeichnisbaum()->GetClearPreviewMarkCount(), before + 1);
    // An unchanged file is only refreshed.
    m_Frame->Foto()->ShowFile("/tmp/Rechnung.pdf");
    EXPECT_EQ(m_Frame->Verzeichnisbaum()->GetClearPreviewMarkCount(), before + 1);
}

TEST_F(CMainFrameTest, TimerStepsTheJobList)
{
    bool ran = false;
    // Adding a job only queues it, which is why ran is still false on the next line.
    AddJob(
        300, [&ran] { ran = true; }, "FrameTimerJob");
    EXPECT_FALSE(ran);
    // qWaitFor keeps the event loop running, so the frame's timer can fire and step the list.
    // Nothing in the test steps it directly.
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 3000));
}

TEST_F(CMainFrameTest, ScanInboxIsMadeSilentlyAtStartAndAnnouncedWhenAsked)
{
    // The fixture's start-up has already made this folder and entered it both in the options and
    // in the registry.
    const CString inbox = BuildFilename(GetPersonalFolder(), "Scaneinang");
    EXPECT_TRUE(PathExists(inbox));
    EXPECT_EQ(theOptions.Eingangsverzeichnis, inbox);
    EXPECT_EQ(GetProfileString("COptions", "Eingangsverzeichnis"), inbox);

    // The configured folder exists: nothing happens.
    {
        ScriptedMessageBoxes boxes;
        EnsureScanInbox(true);
        EXPECT_EQ(boxes.Count(), 0);
    }
    // It went missing: made again, with the message when asked.
    QDir(inbox).removeRecursively();
    // The configured path now lies inside a folder that was just deleted. EnsureScanInbox does not
    // create that path: it makes the default folder again and sets the option back to it.
    theOptions.Eingangsverzeichnis = inbox + "/weg";
    ScriptedMessageBoxes boxes;
    EnsureScanInbox(true);
    EXPECT_TRUE(PathExists(inbox));
    EXPECT_EQ(theOptions.Eingangsverzeichnis, inbox);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Texts().first(), "Eingangsverzeichnis wurde auf " + inbox.q() + " gesetzt.");
}

// An open source manager and an available source are separate states: IsDsmOpen() is true while
// OpenSource() still fails.
TEST_F(CMainFrameTest, ScannerConnectionHasNoSourceWithoutAScannerAndTheProgramsIdentity)
{
    // The window opens the source manager when it is made; the test environment has no scanner.
    EXPECT_TRUE(m_Frame->IsDsmOpen());
    EXPECT_FALSE(m_Frame->OpenSource());
    m_Frame->InitAppIdentity();
    const TwainIdentity& identity = m_Frame->AppIdentity();
    // The number repeats the first part of the version text "4.0.2" checked below, so both have to
    // change together.
    EXPECT_EQ(identity.majorVersion, 4);
    EXPECT_EQ(identity.language, 6);
    EXPECT_EQ(identity.country, 49);
    EXPECT_EQ(identity.versionInfo, "4.0.2");
    EXPECT_EQ(identity.manufacturer, "Toran");
    EXPECT_EQ(identity.productFamily, "VELK");
    EXPECT_EQ(identity.productName, "TORAN-VELK");
}

} // namespace
