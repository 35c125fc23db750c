// The frame of the search, folder-list and index panes: their picture buttons carry their pictures,
// and the caption strip alone offers the pane's menu and floats or docks it on a double click.

#include "panes/CIndex.h"
#include "panes/COrdnerliste.h"
#include "panes/CSuchfenster.h"
#include "tests/support/TestPaneFolderHost.h"
#include "ui/CDockablePane.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A separator becomes "-", so one list comparison checks the texts, their order and where the
// separator stands.
QStringList ActionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QString("-") : action->text());
    return texts;
}

// A right click as the user gives it: to the widget under the point, passed up while ignored.
QMenu* RightClick(QWidget* pane, QPoint at)
{
    // childAt gives null where no child widget covers the point; the pane itself then takes the
    // click.
    QWidget* target = pane->childAt(at);
    if (!target)
        target = pane;
    // The event carries the point in the target's own coordinates, while the global position is
    // mapped from the pane. Both must describe the same spot, or a handler that uses one would
    // judge another place than a handler that uses the other.
    QContextMenuEvent event(QContextMenuEvent::Mouse, target->mapFrom(pane, at), pane->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // The event is delivered before sendEvent returns, so a menu opened by it is already the
    // active popup here. Without a popup the answer is null.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Takes null as well, so a caller can hand over the result of a click that opened no menu.
void CloseMenu(QMenu* menu)
{
    if (menu)
        menu->close();
    QApplication::processEvents();
}

class PaneFrameTest : public ::testing::Test
{
protected:
    TestPaneFolderHost m_FolderHost;

    void SetUp() override
    {
        m_Window.resize(900, 700);
        // The window is the parent and deletes the pane, so the fixture keeps a plain pointer.
        m_Pane = new CSuchfenster(&m_Window);
        m_Window.addDockWidget(Qt::LeftDockWidgetArea, m_Pane);
        m_Window.show();
        // A fatal failure in SetUp keeps the test body from running, so no test clicks on a window
        // that is not shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Window));
    }
    QMainWindow m_Window;
    CSuchfenster* m_Pane = nullptr;
};

} // namespace

TEST(PanePicturesTest, PictureButtonsOfTheThreePanesCarryTheirPictures)
{
    CSuchfenster search;
    COrdnerliste folders;
    CIndex index;
    // The same constant name occurs in two panes, so each number is kept with the pane in which it
    // is looked up.
    const struct
    {
        QWidget* pane;
        int control;
    } buttons[] = {
        {&search, CSuchfenster::IDC_SEARCH},
        {&search, CSuchfenster::IDC_CLEAR_AND_SEARCH},
        {&search, CSuchfenster::IDC_COPY_TO_DIRECTORY},
        {&search, CSuchfenster::IDC_COPY_TO_CLIPBOARD},
        {&folders, COrdnerliste::IDC_LIST_NOW},
        {&folders, COrdnerliste::IDC_CLEAR_AND_LIST},
        {&index, CIndex::IDC_COPY_TO_DIRECTORY},
        {&index, CIndex::IDC_COPY_TO_CLIPBOARD},
    };
    for (const auto& button : buttons) {
        auto* push = qobject_cast<QPushButton*>(GetDlgItem(button.pane, button.control));
        ASSERT_NE(push, nullptr) << button.control;
        EXPECT_FALSE(push->icon().isNull())
            << button.pane->objectName().toStdString() << " " << button.control;
        // An icon made from a file name can be non-null although the picture cannot be loaded;
        // only asking for a pixmap shows that.
        EXPECT_FALSE(push->icon().pixmap(16, 16).isNull()) << button.control;
    }
}

TEST_F(PaneFrameTest, CaptionStripAloneOffersThePaneMenu)
{
    QMenu* menu = RightClick(m_Pane, QPoint(30, 5));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ActionTexts(menu), QStringList({"Unverankert", "Andocken", "-", "Ausblenden"}));
    // The pane starts docked, so "Andocken" bears the check mark and "Unverankert" does not.
    EXPECT_FALSE(menu->actions().at(0)->isChecked());
    EXPECT_TRUE(menu->actions().at(1)->isChecked());
    // The action is triggered while the menu is still open; after CloseMenu the pointer is not
    // used again, and the next click fetches a new one.
    menu->actions().at(0)->trigger();
    CloseMenu(menu);
    EXPECT_TRUE(m_Pane->isFloating());

    menu = RightClick(m_Pane, QPoint(30, 5));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    menu->actions().at(1)->trigger();
    CloseMenu(menu);
    EXPECT_FALSE(m_Pane->isFloating());

    // Below the strip (on the list, the pane's empty ground and the bottom buttons' row) no menu at all,
    // neither the pane's nor the main window's.
    for (const QPoint at : {QPoint(30, CDockablePane::CaptionStripHeight), QPoint(60, m_Pane->height() / 2),
                            QPoint(m_Pane->width() - 3, m_Pane->height() - 3)}) {
        menu = RightClick(m_Pane, at);
        EXPECT_EQ(menu, nullptr) << at.x() << "," << at.y();
        CloseMenu(menu);
    }

    menu = RightClick(m_Pane, QPoint(30, 5));
    ASSERT_NE(menu, nullptr);
    // The separator counts as an action too, which puts "Ausblenden" at index 3.
    menu->actions().at(3)->trigger();
    CloseMenu(menu);
    EXPECT_FALSE(m_Pane->isVisible());
}

TEST_F(PaneFrameTest, DoubleClickFloatsThePaneOnlyOnTheCaptionStrip)
{
    QWidget* ground = m_Pane->widget();
    ASSERT_NE(ground, nullptr);
    // mouseDClick wants a point in the coordinates of the widget it is sent to, here the content
    // widget, not the pane.
    const QPoint below = ground->mapFrom(m_Pane, QPoint(m_Pane->width() - 3, m_Pane->height() - 3));
    QTest::mouseDClick(ground, Qt::LeftButton, {}, below);
    EXPECT_FALSE(m_Pane->isFloating());

    QTest::mouseDClick(m_Pane, Qt::LeftButton, {}, QPoint(30, 5));
    EXPECT_TRUE(m_Pane->isFloating());
}
