/*
 * Answers the bridge's dialogs from an environment variable. A selection answer is installed as a
 * callback that returns an index; a scan answer starts a timer that looks for the visible source
 * dialog and clicks its buttons, paced by the bridge's page counter.
 */
#include "bridge32/BridgeTestAnswers.h"

#include "platform/TwainSelectionDialog.h"
#include "platform/TwainSourceDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

TwainSourceDialog* OpenSourceDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<TwainSourceDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

void DriveSourceDialog(int scans, bool stay, const std::function<int()>& pages)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    auto pressed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, scans, stay, pages, pressed] {
        TwainSourceDialog* dialog = OpenSourceDialog();
        // Waits for the next tick while the dialog is missing, busy or behind: after the second
        // click pressed is 2, so nothing happens until pages() reaches 2.
        if (!dialog || !dialog->ScanButton()->isEnabled() || pages() < *pressed)
            return;
        if (*pressed < scans) {
            // Counted before the click, so a tick during the click's handling already sees it.
            ++*pressed;
            dialog->ScanButton()->click();
            return;
        }
        timer->stop();
        if (!stay)
            dialog->CloseButton()->click();
    });
    timer->start(20);
}

} // namespace

void InstallBridgeTestAnswers(const std::function<int()>& pages)
{
    const QString answer = qEnvironmentVariable("VELK_TWAIN32_TEST_ANSWER");
    if (answer.startsWith("select=")) {
        const QString choice = answer.mid(7);
        SetTwainSelectionAnswerer([choice](const QStringList&, int current) {
            if (choice == "cancel")
                return -1;
            if (choice == "current")
                return current;
            return choice.toInt();
        });
    } else if (answer.startsWith("scan=")) {
        // "scan=3,stay" gives the parts "3" and "stay"; a count that is no number becomes 0, which
        // closes the dialog without a scan.
        const QStringList parts = answer.mid(5).split(',');
        DriveSourceDialog(parts.value(0).toInt(), parts.contains("stay"), pages);
    }
}
