/*
 * Centres the dialog over the main window's frame or, without a main window, over the free area of
 * the primary screen.
 */
#include "ui/DialogPlacement.h"

#include "ui/WindowFunctions.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void PlaceOverMainWindow(QWidget* dialog)
{
    QRect over;
    if (QWidget* mainWindow = GetMainWindow())
        over = mainWindow->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    const int right = over.x() + over.width();
    const int bottom = over.y() + over.height();
    // Uses the size from before setGeometry: over a frame from 100 to 1100 a dialog 400 wide
    // starts at 400.
    const int left = (over.left() + right - dialog->width()) / 2;
    const int top = (over.top() + bottom - dialog->height()) / 2;
    dialog->setGeometry(left, top, 200, 24);
}
