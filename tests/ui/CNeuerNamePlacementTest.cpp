// "Neuer Name" opens over the middle of the main window, not somewhere on the screen.

#include "ui/CNeuerName.h"
#include "ui/CNeuerName_Dialog.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(CNeuerNamePlacementTest, TheDialogOpensCentredOnTheMainWindow)
{
    QMainWindow mainWindow;
    mainWindow.setGeometry(300, 200, 1000, 700);
    mainWindow.show();
    QApplication::processEvents();
    const QRect main = mainWindow.frameGeometry();

    QRect placed;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        CNeuerName_Dialog* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = dynamic_cast<CNeuerName_Dialog*>(window); found && found->isVisible())
                dialog = found;
        }
        if (!dialog)
            return;
        poll.stop();
        QTest::qWait(50);
        placed = dialog->geometry();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start(2);

    CNeuerName object;
    object.SetName("Angebot");
    EXPECT_FALSE(CNeuerName::Edit(&object));
    ASSERT_TRUE(placed.isValid());
    EXPECT_TRUE(main.contains(placed)) << "the dialog lies over the main window";
    // Its corner is put where the dialog, at its size before the first layout, stands centred: in the
    // upper left quarter of the window, not at the window's or the screen's corner.
    EXPECT_GT(placed.left(), main.left());
    EXPECT_LT(placed.left(), main.center().x());
    EXPECT_GT(placed.top(), main.top());
    EXPECT_LT(placed.top(), main.center().y());
}
