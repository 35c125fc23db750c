/*
 * Passes a beep to the listener if one is set, otherwise to Qt.
 */
#include "ui/MessageBeep.h"

#include <QApplication>

namespace {

std::function<void(UINT)>& Listener()
{
    // Being local to the function, the listener is constructed at its first use, whichever caller
    // comes first.
    static std::function<void(UINT)> listener;
    return listener;
}

} // namespace

void MessageBeep(UINT type)
{
    if (Listener()) {
        Listener()(type);
        return;
    }
    QApplication::beep();
}

std::function<void(UINT)> SetMessageBeepListener(std::function<void(UINT)> listener)
{
    std::function<void(UINT)> previous = std::move(Listener());
    Listener() = std::move(listener);
    return previous;
}
