// The window state the main frame keeps itself: the project-tree width, the panes' stored sizes and
// edges, the colour themes, the reaction to a new program version, the loaded settings with the offered
// restart, and what the close leaves in the registry.

#include "app/CMainFrame.h"

#include "app/ApplicationHosts.h"
#include "app/CMainOp.h"
#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/PaneLayout.h"
#include "app/ProgramStarter.h"
#include "app/ProjectFileCommands.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "ui/CDockablePane.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Prepares stored window values in the registry, lets a main frame load or apply them and checks
// the resulting sizes, edges, colours and question boxes, or works the other way and checks what a
// closed frame has written. The free helpers at the top build and read these values under the
// program's registry key. The fixture does not create a frame in SetUp, because many tests must
// write their values first and call MakeFrame afterwards. A recording program starter stands in
// for real restarts. The frame, the stored profile and the process-wide tree width are three
// separate places, and the tests compare them after each step.
CString ProfilePath(const CString& section)
{
    return GetAppRegistryKeyPath() + "\\" + section;
}

// Four 32-bit numbers in the order left, top, right, bottom make 16 bytes, the layout of a Windows
// RECT. With (10, 10, 31, 31) the stored rectangle is 21 pixels wide and 21 high.
QByteArray RectBytes(int left, int top, int right, int bottom)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // QDataStream writes the high byte first by default. Without this line a reader expecting the
    // low byte first would see 300 as a huge number.
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << qint32(left) << qint32(top) << qint32(right) << qint32(bottom);
    return bytes;
}

// Writes directly into the registry store, past the frame, so a test can set up values as an
// earlier session or a settings file would leave them.
void WritePaneValue(int paneId, const char* name, const RegistryValue& value)
{
    RegistryStore::SetValue(HKEY_CURRENT_USER, ProfilePath(QString("Settings\\Pane-%1").arg(paneId)), name,
                            value);
}

// An empty result means that the value is missing, which keeps "not stored" apart from a stored 0.
std::optional<RegistryValue> ReadValue(const CString& section, const char* name)
{
    return RegistryStore::GetValue(HKEY_CURRENT_USER, ProfilePath(section), name);
}

class CMainFrameWindowStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::Reset();
        theOptions.ResetToDefaults();
        // The start-up installs them before the frame is made.
        InstallApplicationHosts();
        // No test may start a second program.
        SetProgramStarter([this](const QString& program, const QStringList& arguments) {
            m_Started.push_back(program + " " + arguments.join(' '));
            // Read when the starter is called and not when it is installed, so a test can make a
            // later start fail by changing the member.
            return m_StartSucceeds;
        });
    }
    void TearDown() override
    {
        m_Frame.reset();
        // The installed starter holds a pointer to this fixture. It is taken out after the frame
        // is gone and before the fixture itself is destroyed.
        SetProgramStarter({});
        GetJobList().RemoveAll();
    }

    // To be called after the stored values are in place, since the frame reads them while it loads
    // and starts up. On a second call the new frame is constructed before the assignment destroys
    // the old one.
    void MakeFrame()
    {
        m_Frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_Frame->LoadFrame());
        m_Frame->resize(1100, 800);
        m_Frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Frame.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_Frame->DelayedStartupDone(); }, 2000));
    }

    // Finds the menu through one of its items. An action knows the objects it was added to, which
    // may be other widgets too, so the first QMenu among them is taken; null means that the action
    // is in no menu.
    QMenu* LayoutMenu() const
    {
        QAction* action = m_Frame->CommandAction(6036);
        for (QObject* object : action->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(object))
                return menu;
        return nullptr;
    }

    std::unique_ptr<CMainFrame> m_Frame;
    // One entry for each start that was requested: the program and its arguments joined with
    // spaces.
    std::vector<QString> m_Started;
    bool m_StartSucceeds = true;
};

// The two limits act differently. A width below 50 counts as unusable and becomes the default 300,
// so 49 gives 300 and not 50, while a width above 2000 is cut to 2000. A missing value also gives
// 300.
TEST_F(CMainFrameWindowStateTest, StoredTreeWidthIsClamped)
{
    MakeFrame();
    const std::vector<std::pair<int, int>> cases{{49, 300},    {50, 50}, {2000, 2000},
                                                 {2001, 2000}, {0, 300}, {-5, 300}};
    for (const auto& [stored, expected] : cases) {
        WriteProfileInt("MainFrame", "ProjektTreeSizeX", stored);
        m_Frame->LoadProjectTreeWidth();
        EXPECT_EQ(GetProcessProjectTreeWidth(), expected) << stored;
        // Without a project window the stored width is the current one.
        EXPECT_EQ(m_Frame->GetProjectTreeWidth(), expected) << stored;
    }
    RegistryStore::DeleteValue(HKEY_CURRENT_USER, ProfilePath("MainFrame"), "ProjektTreeSizeX");
    m_Frame->LoadProjectTreeWidth();
    EXPECT_EQ(GetProcessProjectTreeWidth(), 300);
}

// The offset is the stored size minus the current one, measured across the edge: 300 - 250 = 50 at
// the left and 200 - 180 = 20 at the top. At the right and bottom the pane grows towards the other
// side, so the sign turns. Without an edge it is 0.
TEST_F(CMainFrameWindowStateTest, DividerOffsetFollowsTheDockingEdge)
{
    const QSize current(250, 180);
    const QSize stored(300, 200);
    const std::vector<std::pair<int, int>> cases{
        {PaneAlignLeft, 50}, {PaneAlignRight, -50}, {PaneAlignTop, 20}, {PaneAlignBottom, -20}, {0, 0}};
    for (const auto& [edge, offset] : cases)
        EXPECT_EQ(PaneDividerOffset(edge, current, stored), offset) << edge;

    // Only exactly 16 bytes with both sides above 20 pixels count.
    EXPECT_EQ(StoredDockedSize(RectBytes(0, 0, 20, 300)), QSize());
    EXPECT_EQ(StoredDockedSize(RectBytes(0, 0, 300, 20)), QSize());
    EXPECT_EQ(StoredDockedSize(RectBytes(10, 10, 31, 31)), QSize(21, 21));
    // One byte short gives 15 bytes, and the line below makes 17; neither is read as a rectangle.
    EXPECT_EQ(StoredDockedSize(RectBytes(0, 0, 300, 300).left(15)), QSize());
    EXPECT_EQ(StoredDockedSize(RectBytes(0, 0, 300, 300) + "x"), QSize());
}

TEST_F(CMainFrameWindowStateTest, StoredPaneSizesAreAppliedAtTheirEdges)
{
    MakeFrame();
    CDockablePane* calendar = m_Frame->PaneById(1568);
    m_Frame->addDockWidget(Qt::LeftDockWidgetArea, calendar);
    // Starts from a width that differs from the stored 300, so that restoring has something to
    // move. The layout settles only when the events have been processed.
    m_Frame->resizeDocks({calendar}, {250}, Qt::Horizontal);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_Frame->PaneAlignment(calendar), PaneAlignLeft);

    // Too small a stored rectangle changes nothing.
    WritePaneValue(1568, "RectRecentDocked", RegistryValue::Binary(RectBytes(0, 0, 20, 300)));
    const int before = calendar->width();
    // False means that no pane was moved.
    EXPECT_FALSE(m_Frame->RestorePaneSizes());
    EXPECT_EQ(calendar->width(), before);

    // The rectangle is 300 wide and 500 high, and its position plays no part. For a pane at the
    // left edge the width is what gets applied.
    WritePaneValue(1568, "RectRecentDocked", RegistryValue::Binary(RectBytes(0, 60, 300 + 0, 560)));
    EXPECT_TRUE(m_Frame->RestorePaneSizes());
    QCoreApplication::processEvents();
    // Two pixels of tolerance, because the dock layout has the last word on how space is divided.
    EXPECT_NEAR(calendar->width(), 300, 2);

    // The same size again moves nothing.
    WritePaneValue(1568, "RectRecentDocked", RegistryValue::Binary(RectBytes(0, 0, calendar->width(), 500)));
    EXPECT_FALSE(m_Frame->RestorePaneSizes());
}

TEST_F(CMainFrameWindowStateTest, StoredLayoutDiffersOnlyForAVisiblePaneAtAnotherEdgeOrFloating)
{
    MakeFrame();
    CDockablePane* search = m_Frame->PaneById(1563);
    ASSERT_EQ(m_Frame->PaneAlignment(search), PaneAlignBottom);
    // Nothing is stored yet, and missing values do not count as a different layout.
    EXPECT_FALSE(m_Frame->StoredPaneLayoutDiffers());

    // The first three members are the stored edge, the stored floating flag and whether the pane
    // is visible now; the last is the expected answer.
    struct Case
    {
        int alignment;
        int floating;
        bool visible;
        bool differs;
    };
    const std::vector<Case> cases{
        {PaneAlignBottom, 0, true, false},
        {PaneAlignBottom | 0x0100, 0, true, false}, // only the edge bits count
        {0, 0, true, false},                        // nothing stored
        {PaneAlignLeft, 0, true, true},
        {PaneAlignRight, 0, false, false}, // a hidden pane does not count
        {PaneAlignBottom, 1, true, true},
    };
    // Each row overwrites both values of the row before, so the rows do not depend on each other.
    // The pane itself stays docked at the bottom; what changes is the stored side and its
    // visibility.
    for (const Case& row : cases) {
        WritePaneValue(1563, "RecentFrameAlignment", RegistryValue::Dword(row.alignment));
        WritePaneValue(1563, "IsFloating", RegistryValue::Dword(row.floating));
        search->setVisible(row.visible);
        EXPECT_EQ(m_Frame->StoredPaneLayoutDiffers(), row.differs) << row.alignment << " " << row.floating;
    }
}

TEST_F(CMainFrameWindowStateTest, ThemesAreStoredWithTheirCheckMarks)
{
    MakeFrame();
    QMenu* layout = LayoutMenu();
    ASSERT_NE(layout, nullptr);
    // Each theme has to appear in three places: the registry, the frame and the check marks. The
    // menu holds just these six items, so the inner loop also proves that the previous mark is
    // gone.
    for (UINT theme : {6065u, 6066u, 6067u, 6068u, 6039u, 6036u}) {
        m_Frame->CommandAction(theme)->trigger();
        EXPECT_EQ(GetProfileInt("Settings", "ApplicationLook", 0), theme);
        EXPECT_EQ(m_Frame->GetApplicationLook(), static_cast<int>(theme));
        m_Frame->UpdateCommandStates(layout);
        for (QAction* action : layout->actions())
            EXPECT_EQ(action->isChecked(), ActionCommandId(action) == theme)
                << theme << " " << ActionCommandId(action);
    }
    m_Frame->ApplyTheme(6039);
    EXPECT_LT(m_Frame->MainMenuBar()->palette().color(QPalette::Window).lightness(), 100);
    // The dark theme is active at this point. An unknown number therefore cannot pass by leaving
    // things unchanged: it must switch to 6036 and store that.
    m_Frame->ApplyTheme(1234);
    EXPECT_EQ(GetProfileInt("Settings", "ApplicationLook", 0), 6036u);
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 200);
}

namespace {

// The colour a widget is drawn on: its own background when it fills it (a toolbar always does), else
// its parent's.
QColor BackgroundOf(const QWidget* widget)
{
    // Most labels do not paint a ground of their own, so their own palette would give the wrong
    // colour. The walk goes up to the first widget that fills its area and ends at the window at
    // the latest.
    for (const QWidget* at = widget; at; at = at->parentWidget())
        if (at->autoFillBackground() || at->isWindow() || qobject_cast<const QToolBar*>(at))
            return at->palette().color(at->backgroundRole());
    return QColor();
}

// The visible texts of labels and check boxes drawn in nearly their background's colour.
QStringList UnreadableTexts(const QWidget* frame)
{
    QStringList unreadable;
    for (const QWidget* widget : frame->findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* box = qobject_cast<const QCheckBox*>(widget))
            text = box->text();
        // Widgets that are neither labels nor check boxes leave text empty and drop out here, as
        // do hidden ones.
        if (text.trimmed().isEmpty() || !widget->isVisible())
            continue;
        const int ink = widget->palette().color(widget->foregroundRole()).lightness();
        // Lightness runs from 0 to 255. White text at 255 on a ground of 240 differs by 15 and is
        // reported; black at 0 on the same ground differs by 240 and passes.
        if (std::abs(ink - BackgroundOf(widget).lightness()) < 100)
            unreadable << text;
    }
    return unreadable;
}

QStringList DarkFields(const QWidget* frame)
{
    QStringList dark;
    // Base is the colour an input field is filled with. A value under 200 after the return to the
    // light theme would be a remainder of the black one.
    for (const QLineEdit* field : frame->findChildren<QLineEdit*>())
        if (field->isVisible() && field->palette().color(QPalette::Base).lightness() < 200)
            dark << field->text();
    return dark;
}

} // namespace

// The black theme keeps the texts of forms and panes readable, and the light one afterwards has
// light fields again.
TEST_F(CMainFrameWindowStateTest, TheBlackThemeIsReadableAndTheLightOneComesBackWhole)
{
    MakeFrame();
    // The template must know the document area before OnFileNew, which opens the new project's
    // window there.
    GetProjectTemplate().SetMdiArea(m_Frame->MdiArea());
    OnFileNew();
    auto* tree = m_Frame->findChild<CProjectTree*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // Selects the first entry below the root if there is one, so that a form with labels and input
    // fields is on screen for the checks.
    tree->setCurrentItem(root->childCount() > 0 ? root->child(0) : root);
    QApplication::processEvents();
    // Without any input field the colour checks below would pass with nothing to look at.
    ASSERT_FALSE(m_Frame->findChildren<QLineEdit*>().isEmpty());

    m_Frame->ApplyTheme(6039);
    QApplication::processEvents();
    // The texts are joined and compared with an empty string, so a failure prints the very labels
    // that cannot be read.
    EXPECT_EQ(UnreadableTexts(m_Frame.get()).join(" | ").toStdString(), "");
    m_Frame->ApplyTheme(6036);
    QApplication::processEvents();
    EXPECT_EQ(UnreadableTexts(m_Frame.get()).join(" | ").toStdString(), "");
    EXPECT_EQ(DarkFields(m_Frame.get()).join(" | ").toStdString(), "");

    for (CVELK_Dokument* document : GetProjectTemplate().GetDocuments())
        GetProjectTemplate().CloseDocument(document, false);
    // Carries out pending deleteLater calls now, so windows of the closed documents are gone
    // before the area is taken from the template.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The template outlives the frame and would otherwise keep a pointer to an area that TearDown
    // deletes.
    GetProjectTemplate().SetMdiArea(nullptr);
}

TEST_F(CMainFrameWindowStateTest, UnknownStoredThemeBecomesTheLightOne)
{
    // Written before the frame is made. The frame corrects the number it uses and also the one in
    // the registry.
    WriteProfileInt("Settings", "ApplicationLook", 7777);
    MakeFrame();
    EXPECT_EQ(m_Frame->GetApplicationLook(), 6036);
    EXPECT_EQ(GetProfileInt("Settings", "ApplicationLook", 0), 6036u);
}

TEST_F(CMainFrameWindowStateTest, NewVersionResetsThePaneCaptionsOnceThenFindsThemEqual)
{
    WriteProfileString("COptions", "Version", "3.9.1");
    m_Frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(m_Frame->LoadFrame());
    // The caption is spoiled between LoadFrame and the delayed start-up, which is when the version
    // is compared. MakeFrame waits for that start-up and would leave no room for this, so the
    // steps are written out here.
    m_Frame->PaneById(1565)->setWindowTitle("veraltet");
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_Frame->DelayedStartupDone(); }, 2000));
    EXPECT_EQ(m_Frame->PaneById(1565)->windowTitle(), "Index");
    EXPECT_EQ(GetProfileString("COptions", "Version"), CString(ProgramVersionTag));
    m_Frame.reset();

    // The next start finds the version equal and leaves the captions alone.
    m_Frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(m_Frame->LoadFrame());
    m_Frame->PaneById(1565)->setWindowTitle("veraltet");
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_Frame->DelayedStartupDone(); }, 2000));
    EXPECT_EQ(m_Frame->PaneById(1565)->windowTitle(), "veraltet");
}

TEST_F(CMainFrameWindowStateTest, CloseStoresTreeWidthVersionThemeAndPaneValues)
{
    WriteProfileInt("MainFrame", "ProjektTreeSizeX", 420);
    MakeFrame();
    m_Frame->ApplyTheme(6066);
    m_Frame->PaneById(1564)->hide();
    // The frame loaded 420. With 380 set afterwards, the check below can tell that the close
    // writes the current width and not the loaded one.
    SetProcessProjectTreeWidth(380);
    m_Frame->close();
    m_Frame.reset();
    RegistryStore::Reload();

    EXPECT_EQ(GetProfileInt("MainFrame", "ProjektTreeSizeX", 0), 380u);
    EXPECT_EQ(GetProfileString("COptions", "Version"), CString(ProgramVersionTag));
    EXPECT_EQ(GetProfileInt("Settings", "ApplicationLook", 0), 6066u);
    const auto state = ReadValue("Settings\\DockingManager-150", "MainWindowState");
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->type, static_cast<DWORD>(REG_BINARY));
    ASSERT_TRUE(ReadValue("Settings\\WindowPlacement", "MainWindowRect").has_value());
    EXPECT_EQ(ReadValue("Settings\\WindowPlacement", "MainWindowRect")->data.size(), 16);
    for (int paneId : MainFramePaneIds()) {
        const CString base = QString("Settings\\BasePane-%1").arg(paneId);
        const CString pane = QString("Settings\\Pane-%1").arg(paneId);
        // Checked first, since the next line reads the value without testing that it exists.
        ASSERT_TRUE(ReadValue(base, "IsVisible").has_value()) << paneId;
        EXPECT_EQ(ReadValue(base, "IsVisible")->ToDword(), paneId == 1564 ? 0u : 1u) << paneId;
        // Holds for the hidden pane as well: it keeps its edge and does not count as floating.
        EXPECT_EQ(ReadValue(pane, "RecentFrameAlignment")->ToDword(), static_cast<DWORD>(PaneAlignBottom))
            << paneId;
        EXPECT_EQ(ReadValue(pane, "IsFloating")->ToDword(), 0u) << paneId;
    }
    EXPECT_EQ(ReadValue("Settings\\Pane-1568", "RectRecentDocked")->data.size(), 16);
    // A hidden pane stores no docked rectangle, while the visible one above stores the 16 bytes of
    // four 32-bit numbers.
    EXPECT_FALSE(ReadValue("Settings\\Pane-1564", "RectRecentDocked").has_value());

    // The next frame brings the layout back: the hidden pane stays hidden.
    MakeFrame();
    EXPECT_FALSE(m_Frame->PaneById(1564)->isVisible());
    EXPECT_TRUE(m_Frame->PaneById(1565)->isVisible());
    EXPECT_EQ(GetProcessProjectTreeWidth(), 380);
}

TEST_F(CMainFrameWindowStateTest, LoadedLayoutAtAnotherEdgeOffersTheRestartAndNoKeepsTheLoadedWidth)
{
    MakeFrame();
    // These values are written while the frame is already running, as they are when settings are
    // loaded into the open program.
    WriteProfileInt("MainFrame", "ProjektTreeSizeX", 640);
    // The pane is docked now but stored as floating. This difference cannot be applied to the
    // running window and leads to the question.
    WritePaneValue(1567, "IsFloating", RegistryValue::Dword(1));
    {
        ScriptedMessageBoxes boxes{IDNO};
        m_Frame->ApplyLoadedWindowSettings("Die Einstellungen wurden geladen.");
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(
            boxes.Texts().first(),
            "Die Einstellungen wurden geladen.\n\nEinige Panels sind darin an einer anderen Seite angedockt; "
            "das wird erst nach einem Neustart uebernommen.\n\nMoechten Sie VELK jetzt neu starten?");
        // The mask removes the bits for the icon and the default button, so only the choice of
        // buttons is compared.
        EXPECT_EQ(boxes.Shown().front().type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    }
    EXPECT_TRUE(m_Started.empty());
    // After No the loaded values wait for the next start. The frame must therefore not save its
    // own layout when it closes, although the loaded tree width takes effect at once.
    EXPECT_TRUE(m_Frame->KeepsLoadedLayout());
    EXPECT_FALSE(m_Frame->SavesStateAtClose());
    EXPECT_EQ(GetProcessProjectTreeWidth(), 640);

    // A later change in the running program must not win: the close has to leave the loaded 640 in
    // the registry and not this 410.
    SetProcessProjectTreeWidth(410);
    m_Frame->close();
    m_Frame.reset();
    RegistryStore::Reload();
    EXPECT_EQ(GetProfileInt("MainFrame", "ProjektTreeSizeX", 0), 640u);
    // The loaded pane values are not overwritten by the closing layout either.
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, ProfilePath("Settings\\Pane-1567"), "IsFloating")
                  ->ToDword(),
              1u);
}

TEST_F(CMainFrameWindowStateTest, RestartStartsTheProgramAndCloses)
{
    MakeFrame();
    WritePaneValue(1566, "RecentFrameAlignment", RegistryValue::Dword(PaneAlignRight));
    {
        ScriptedMessageBoxes boxes{IDYES};
        m_Frame->ApplyLoadedWindowSettings("Die Fenstereinstellungen wurden wiederhergestellt.");
        EXPECT_EQ(boxes.Count(), 1);
    }
    ASSERT_EQ(m_Started.size(), 1u);
    // The window closes through the event loop and not inside the call, so the test has to wait
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_Frame->isVisible(); }, 2000));

    // A start that fails keeps the program running with the warning.
    MakeFrame();
    m_StartSucceeds = false;
    ScriptedMessageBoxes boxes{IDYES};
    m_Frame->ApplyLoadedWindowSettings("Die Einstellungen wurden geladen.");
    // The first box is the question, answered with Yes, and the second is the warning about the
    // failed start.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Texts().at(1),
              "Der Neustart konnte nicht ausgefuehrt werden. Die Einstellungen werden beim "
              "naechsten Programmstart vollstaendig uebernommen.");
    // Gives a close that was wrongly queued time to arrive; checking at once would miss it.
    QTest::qWait(50);
    EXPECT_TRUE(m_Frame->isVisible());
}

TEST_F(CMainFrameWindowStateTest, ResetToStandardSettingsAsksFirst)
{
    MakeFrame();
    // A width unlike the default 300, so it can be seen whether the reset touched it: No leaves
    // 777 and Yes brings 300.
    WriteProfileInt("MainFrame", "ProjektTreeSizeX", 777);
    {
        ScriptedMessageBoxes boxes{IDNO};
        m_Frame->RunCommand(6069);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Texts().first(),
                  "Möchten Sie die Einstellungen (Fensterlayout, Fensterposition und Parameter) "
                  "auf die Standardeinstellungen zurücksetzen?");
    }
    EXPECT_EQ(GetProfileInt("MainFrame", "ProjektTreeSizeX", 0), 777u);

    ScriptedMessageBoxes boxes{IDYES};
    m_Frame->RunCommand(6069);
    // Question and confirmation. The reset changes both the stored width and the one in use and
    // starts no second program.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Texts().at(1), "Die Standardeinstellungen wurden wiederhergestellt.");
    EXPECT_EQ(GetProfileInt("MainFrame", "ProjektTreeSizeX", 0), 300u);
    EXPECT_EQ(GetProcessProjectTreeWidth(), 300);
    EXPECT_TRUE(m_Started.empty());
}

} // namespace
