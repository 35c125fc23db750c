#pragma once
// Window messages between the program's windows. A message is a Qt event posted to (or sent to) the
// receiving object; its event type is the message number. A registered message name ("TORAN...",
// "DUDEROVIDERAR") gets one number per process, the same for every caller that names it.
//
// A command posted as WM_COMMAND with the command number in wParam (the edits post their registered
// messages so) arrives as an event whose type is the command number; Message() then answers WM_COMMAND.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QEvent>

class QObject;

inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_APP = 0x8000;

// The number of the message of that name: the same for every call with that name in this process.
UINT RegisterWindowMessage(const CString& name);

class CMessageEvent : public QEvent
{
public:
    // The event type is the message number, or for WM_COMMAND the command number in wParam.
    CMessageEvent(UINT message, WPARAM wParam, LPARAM lParam);

    UINT Message() const { return m_Message; }
    WPARAM WParam() const { return m_WParam; }
    LPARAM LParam() const { return m_LParam; }
    // The command number of a WM_COMMAND, else 0.
    UINT Command() const { return m_Message == WM_COMMAND ? static_cast<UINT>(m_WParam) : 0; }

private:
    UINT m_Message;
    WPARAM m_WParam;
    LPARAM m_LParam;
};

// The event type a message or command number arrives as.
QEvent::Type MessageEventType(UINT number);

// Queues the message for the receiver; false for a null receiver.
bool PostMessage(QObject* receiver, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers the message at once; answers whether the receiver took it.
bool SendMessage(QObject* receiver, UINT message, WPARAM wParam, LPARAM lParam);
// A WM_COMMAND with the command number in wParam.
bool PostCommand(QObject* receiver, UINT command, LPARAM lParam = 0);
