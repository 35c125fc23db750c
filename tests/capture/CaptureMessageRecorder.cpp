/*
 * Collects the messages that reach the main frame's receiver, so that a test can wait for them and
 * inspect them later. The constructor makes the recorder the receiver's target and the destructor
 * clears it. In between, messages come in through event() while the event loop runs, so the
 * waiting methods process events themselves.
 */
#include "tests/capture/CaptureMessageRecorder.h"

#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/OllamaClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

CaptureMessageRecorder::CaptureMessageRecorder(bool notifyWindow)
{
    CaptureMessageReceiver::MainFrame()->SetTarget(this);
    SetOllamaNotifyWindow(notifyWindow ? CaptureMessageReceiver::MainFrame() : nullptr);
}

CaptureMessageRecorder::~CaptureMessageRecorder()
{
    // Clears the registrations whoever holds them: of two recorders alive, the later one gets the
    // messages, and after either is destroyed neither does.
    SetOllamaNotifyWindow(nullptr);
    CaptureMessageReceiver::MainFrame()->SetTarget(nullptr);
}

QList<RecordedMessage> CaptureMessageRecorder::Messages(UINT message) const
{
    QList<RecordedMessage> found;
    for (const RecordedMessage& recorded : m_messages) {
        if (recorded.message == message)
            found.append(recorded);
    }
    return found;
}

bool CaptureMessageRecorder::WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // With no events pending, processEvents returns at once; the sleep keeps the loop from
        // spinning.
        QThread::msleep(2);
    }
    return true;
}

bool CaptureMessageRecorder::WaitForCount(UINT message, int count, int timeoutMs)
{
    return WaitUntil([&] { return Messages(message).size() >= count; }, timeoutMs);
}

bool CaptureMessageRecorder::event(QEvent* event)
{
    auto* message = dynamic_cast<CMessageEvent*>(event);
    if (!message)
        return QObject::event(event);
    RecordedMessage recorded;
    recorded.message = message->Message();
    recorded.wParam = message->WParam();
    recorded.lParam = message->LParam();
    if (auto* withText = dynamic_cast<CRecordMessageEvent<CString>*>(message)) {
        if (auto text = withText->TakeRecord())
            recorded.text = *text;
    }
    if (auto* withResult = dynamic_cast<CRecordMessageEvent<KiResult>*>(message)) {
        if (auto result = withResult->TakeRecord())
            recorded.result = *result;
    }
    m_messages.append(recorded);
    return true;
}
