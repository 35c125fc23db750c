#pragma once
// What the scanner tests share: waiting while the window handles its events, and the source's window
// that is open.

#include "platform/TwainSourceDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <functional>

// Handles events until the condition holds; false when it still does not after the time.
inline bool WaitForCondition(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The visible window of an enabled source, or null.
inline TwainSourceDialog* VisibleSourceDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<TwainSourceDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
