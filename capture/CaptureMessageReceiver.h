#pragma once
// Where the workers of scanning, text recognition and AI analysis post their messages: a receiver that
// lives as long as the process, so that a worker can always post to it, while the window that handles
// the messages (the main frame) comes and goes. The window registers itself as the target; each
// message is handed to the target that is registered when it arrives, and a message that finds none is
// deleted with the record it owns.

#include "platform/RegisteredMessage.h"

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

class CaptureMessageReceiver : public QObject
{
public:
    // The receiver of the main frame: made on first use on the user-interface thread's side and never
    // destroyed.
    static CaptureMessageReceiver* MainFrame();

    // User-interface thread. The target gets every message from now on; null: none. A destroyed target
    // is forgotten by itself.
    void SetTarget(QObject* target);
    QObject* Target() const { return m_target.data(); }
    // Any thread: whether a target is registered, the check a worker makes before it builds a message.
    bool HasTarget() const { return m_hasTarget.load(); }

protected:
    bool event(QEvent* event) override;

private:
    CaptureMessageReceiver() = default;

    QPointer<QObject> m_target;
    std::atomic<bool> m_hasTarget{false};
    QMetaObject::Connection m_targetGone;
};

// The receiver has a target: the counterpart of asking whether a window still exists. False for null.
bool IsCaptureWindow(const CaptureMessageReceiver* receiver);
// Posts the message when the receiver has a target; otherwise the event is deleted with its record at
// once. Whether it was posted. Any thread.
bool PostCaptureMessage(CaptureMessageReceiver* receiver, std::unique_ptr<CMessageEvent> event);
bool PostCaptureMessage(CaptureMessageReceiver* receiver, UINT message, WPARAM wParam, LPARAM lParam);
