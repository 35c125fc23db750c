// The desktop's keys on the main frame's commands that the accelerator table leaves free: shown in the
// menu texts and taken by the frame, with Shift telling "Speichern unter" from "Speichern".

#include "app/CMainFrame.h"
#include "tests/app/RunningApplication.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

TEST(DesktopKeysTest, TheFileMenuShowsTheKeysAndCtrlQEnds)
{
    RunningApplication velk;
    ASSERT_TRUE(velk.Started());
    ASSERT_TRUE(velk.WaitForDelayedStartup());
    QMenu* file = nullptr;
    for (QAction* top : velk.Frame()->menuBar()->actions())
        if (top->text() == "&Datei")
            file = top->menu();
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* action : file->actions())
        texts << action->text();
    for (const char* shown : {"&Speichern\tstrg + S", "Speichern &unter...\tstrg + umschalt + S",
                              "Drucken...\tstrg + P", "&Beenden\tstrg + Q"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown << "\n"
                                                              << texts.join('|').toStdString();

    QPointer<CMainFrame> frame = velk.Frame();
    QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&frame] { return frame.isNull(); }, 5000))
        << "Ctrl+Q ends as \"Beenden\" does";
}
