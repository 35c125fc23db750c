#pragma once
// Runs the settings dialog modally as the program does and lets a test act inside the run: the body
// runs once the dialog shows; a dialog still open afterwards is cancelled.

#include "options/COptions_Dialog.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

// The settings dialog that shows now, or null.
inline COptions_Dialog* ShownOptionsDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<COptions_Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

inline void WhenOptionsDialogShows(std::function<void(COptions_Dialog&)> body)
{
    QTimer::singleShot(0, [body] {
        COptions_Dialog* dialog = ShownOptionsDialog();
        if (!dialog)
            return;
        body(*dialog);
        if (dialog->isVisible())
            dialog->OnCancel();
    });
}

// Runs ShowOptionsDialog over the settings with the body inside the run.
inline bool RunOptionsDialog(COptions& options, std::function<void(COptions_Dialog&)> body)
{
    WhenOptionsDialogShows(std::move(body));
    return ShowOptionsDialog(options);
}

template <typename Control> Control* DialogControl(COptions_Dialog& dialog, int controlId)
{
    return dynamic_cast<Control*>(dialog.GetDlgItem(controlId));
}

inline void Click(COptions_Dialog& dialog, int controlId)
{
    if (auto* button = DialogControl<QAbstractButton>(dialog, controlId))
        button->click();
}

// Lets the dialog's event loop run until the answer to "Prüfen / Laden" has arrived; false when it
// did not come within a minute.
inline bool WaitForModelList(COptions_Dialog& dialog)
{
    QDeadlineTimer deadline(60000);
    while (dialog.IsLoadingModels() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !dialog.IsLoadingModels();
}

// The text colour a status label shows.
inline COLORREF ShownTextColour(COptions_Dialog& dialog, int controlId)
{
    const QColor colour = dialog.GetDlgItem(controlId)->palette().color(QPalette::WindowText);
    return RGB(colour.red(), colour.green(), colour.blue());
}
