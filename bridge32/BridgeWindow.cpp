/*
 * Refuses each close request and reports it through onClose instead, and offers other events to
 * onEvent before Qt handles them.
 */
#include "bridge32/BridgeWindow.h"

#include <QEvent>

BridgeWindow::BridgeWindow()
{
    setObjectName("VelkTwain32BridgeWnd");
    setWindowTitle("VELK TWAIN 32");
    setGeometry(0, 0, 0, 0);
}

bool BridgeWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        event->ignore();
        if (onClose)
            onClose();
        return true;
    }
    if (onEvent && onEvent(event))
        return true;
    return QWidget::event(event);
}
