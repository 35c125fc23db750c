/*
 * Gives message names process-wide numbers and carries messages as Qt events, queued by
 * PostMessage or delivered at once by SendMessage.
 */
#include "platform/RegisteredMessage.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>

#include <mutex>

namespace {

std::mutex g_namesMutex;

QHash<QString, UINT>& Names()
{
    static QHash<QString, UINT> names;
    return names;
}

} // namespace

UINT RegisterWindowMessage(const CString& name)
{
    // Held over lookup and insertion, so two threads naming the same new message cannot draw
    // different numbers.
    std::lock_guard<std::mutex> lock(g_namesMutex);
    // Windows compares message names without regard to case.
    const QString key = name.q().toUpper();
    auto found = Names().constFind(key);
    if (found != Names().constEnd())
        return found.value();
    // Qt hands out event types not yet registered, so the number can serve directly as the event's
    // type.
    const UINT number = static_cast<UINT>(QEvent::registerEventType());
    Names().insert(key, number);
    return number;
}

QEvent::Type MessageEventType(UINT number)
{
    return static_cast<QEvent::Type>(number);
}

CMessageEvent::CMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
    : QEvent(MessageEventType(message == WM_COMMAND ? static_cast<UINT>(wParam) : message)),
      m_Message(message), m_WParam(wParam), m_LParam(lParam)
{
}

bool PostMessage(QObject* receiver, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!receiver)
        return false;
    // The event must be on the heap, because Qt's queue takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(receiver, new CMessageEvent(message, wParam, lParam));
    return true;
}

bool SendMessage(QObject* receiver, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!receiver)
        return false;
    // sendEvent returns after delivery and does not delete the event, so it can live on the stack.
    CMessageEvent event(message, wParam, lParam);
    return QCoreApplication::sendEvent(receiver, &event);
}

bool PostCommand(QObject* receiver, UINT command, LPARAM lParam)
{
    return PostMessage(receiver, WM_COMMAND, command, lParam);
}
