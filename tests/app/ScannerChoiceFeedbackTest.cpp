// "Scanner auswählen" with WIA chosen: while the devices are asked the status bar says so under a busy
// cursor; afterwards the cursor is the normal one and the text has gone.

#include "app/CMainFrame.h"
#include "app/CScannerInterfaceDialog.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ShownStatus
{
    QString text;
    bool busy = false;
};

bool Busy()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

} // namespace

TEST(ScannerChoiceFeedbackTest, AskingForDevicesShowsABusyCursorAndTheStatusText)
{
    ScriptedMessageBoxes boxes;
    std::unique_ptr<CMainFrame> frame = MakeShownMainFrame();
    ASSERT_NE(frame, nullptr);
    std::vector<ShownStatus> shown;
    QObject::connect(frame->statusBar(), &QStatusBar::messageChanged, [&shown](const QString& text) {
        shown.push_back({text, Busy()});
    });
    WhenShown<CScannerInterfaceDialog> chooseWia([](CScannerInterfaceDialog& dialog) {
        QPushButton* wia = dialog.Button(102);
        if (!wia)
            return false;
        QTest::mouseClick(wia, Qt::LeftButton);
        return true;
    });
    // A device list, should this machine have a scanner: the cursor is the normal one by then.
    bool busyOverList = false;
    WhenShown<QDialog> list([&busyOverList](QDialog& dialog) {
        if (dynamic_cast<CScannerInterfaceDialog*>(&dialog))
            return false;
        busyOverList = Busy();
        dialog.reject();
        return true;
    });
    frame->RunCommand(6023);
    ASSERT_TRUE(chooseWia.Ran());

    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().text.toStdString(), "Die verfügbaren Scanner werden abgefragt ...");
    EXPECT_TRUE(shown.front().busy) << "the busy cursor is up while the devices are asked";
    EXPECT_FALSE(busyOverList);
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty())
        << frame->statusBar()->currentMessage().toStdString();
}
