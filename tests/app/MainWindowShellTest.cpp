// The widgets the main window is made of work offscreen: a main window with a multi-document area
// and a docking pane shows its parts and paints them.

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

TEST(MainWindowShellTest, MainWindowWithMdiAreaAndDockShowsItsParts)
{
    QMainWindow window;
    window.setWindowTitle("Velk");
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* child = area->addSubWindow(new QLabel("Projekt"));
    child->setWindowTitle("Projekt.vkp");
    auto* dock = new QDockWidget("Kalender");
    dock->setObjectName("Kalender");
    dock->setWidget(new QLabel("Dezember 2026"));
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.windowTitle(), "Velk");
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(window.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().first()->windowTitle(), "Projekt.vkp");
    EXPECT_GT(dock->width(), 0);

    const QImage picture = window.grab().toImage();
    EXPECT_EQ(picture.size(), window.size() * window.devicePixelRatio());

    // The saved layout restores the pane's place.
    const QByteArray state = window.saveState();
    window.removeDockWidget(dock);
    EXPECT_TRUE(window.restoreState(state));
    EXPECT_EQ(window.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
}
