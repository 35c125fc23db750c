// The search pane keeps all its buttons in sight when the main window comes back with the layout it
// was closed with: at 1600 x 1000 no button lies below the pane's edge or under the tab bar of the
// panes docked with it. Under X: SearchPaneAfterRestartTest.steps.

#include "app/CMainFrame.h"

#include "app/TreeHostInstall.h"
#include "options/COptions.h"
#include "options/StdConfig.h"
#include "panes/CSuchfenster.h"
#include "platform/Registry.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Text(const QRect& rect)
{
    return QString("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toStdString();
}

class SearchPaneAfterRestartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::Reset();
        theOptions.ResetToDefaults();
        // As at the program's first start: the standard settings bring the panes' first layout.
        ASSERT_EQ(EnsureStdConfigInRegistry(), 1);
        InstallTreeHost();
    }
    void TearDown() override
    {
        m_Frame.reset();
        GetJobList().RemoveAll();
    }

    // The frame made and shown as at a start of the program; the size only when given.
    void Start(QSize size = QSize())
    {
        m_Frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_Frame->LoadFrame());
        if (size.isValid())
            m_Frame->resize(size);
        m_Frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Frame.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_Frame->DelayedStartupDone(); }, 2000));
    }

    // The window closed as the user ends the program: its layout is stored.
    void End()
    {
        m_Frame->close();
        m_Frame.reset();
        RegistryStore::Reload();
    }

    // The search pane brought to the front of its tab group, as a click on its tab does.
    CSuchfenster* ShowSearchPane()
    {
        CSuchfenster* pane = m_Frame->Suchfenster();
        if (!pane)
            return nullptr;
        pane->show();
        pane->raise();
        QApplication::processEvents();
        return pane;
    }

    // Every button of the pane wholly inside the pane's visible content and the frame, and clear of the
    // frame's pane tab bars.
    void ExpectButtonsInSight(CSuchfenster* pane)
    {
        QWidget* content = pane->widget();
        ASSERT_NE(content, nullptr);
        const QRect contentArea(content->mapTo(m_Frame.get(), QPoint(0, 0)), content->size());
        const QList<QPushButton*> buttons = content->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 7);
        for (QPushButton* button : buttons) {
            const QString name =
                button->text().isEmpty() ? button->toolTip().section('\n', 0, 0) : button->text();
            const QRect area(button->mapTo(m_Frame.get(), QPoint(0, 0)), button->size());
            EXPECT_TRUE(button->isVisible()) << name.toStdString();
            EXPECT_TRUE(contentArea.contains(area)) << name.toStdString() << " lies at " << Text(area)
                                                    << ", the pane's content at " << Text(contentArea);
            EXPECT_TRUE(m_Frame->rect().contains(area)) << name.toStdString();
            for (QTabBar* tabs : m_Frame->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
                if (!tabs->isVisible())
                    continue;
                const QRect tabArea(tabs->mapTo(m_Frame.get(), QPoint(0, 0)), tabs->size());
                EXPECT_FALSE(tabArea.intersects(area)) << name.toStdString() << " lies under a tab bar";
            }
        }
    }

    ScriptedMessageBoxes boxes;
    std::unique_ptr<CMainFrame> m_Frame;
};

} // namespace

TEST_F(SearchPaneAfterRestartTest, ButtonsStayInSightWithTheStoredLayout)
{
    Start(QSize(1600, 1000));
    ASSERT_NE(ShowSearchPane(), nullptr);
    End();

    Start();
    ASSERT_EQ(m_Frame->size(), QSize(1600, 1000)) << "the stored window size came back";
    CSuchfenster* pane = ShowSearchPane();
    ASSERT_NE(pane, nullptr);
    ExpectButtonsInSight(pane);
}
