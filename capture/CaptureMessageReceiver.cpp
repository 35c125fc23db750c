#include "capture/CaptureMessageReceiver.h"

#include <QCoreApplication>

CaptureMessageReceiver* CaptureMessageReceiver::MainFrame()
{
    // Never deleted: a worker that ends after the main frame may still post to it.
    static CaptureMessageReceiver* const receiver = [] {
        auto* made = new CaptureMessageReceiver;
        if (QCoreApplication* application = QCoreApplication::instance())
            made->moveToThread(application->thread());
        return made;
    }();
    return receiver;
}

void CaptureMessageReceiver::SetTarget(QObject* target)
{
    if (m_targetGone)
        disconnect(m_targetGone);
    m_target = target;
    m_hasTarget = target != nullptr;
    if (target)
        m_targetGone = connect(
            target, &QObject::destroyed, this, [this] { m_hasTarget = false; }, Qt::DirectConnection);
}

bool CaptureMessageReceiver::event(QEvent* event)
{
    auto* message = dynamic_cast<CMessageEvent*>(event);
    if (!message)
        return QObject::event(event);
    // The target takes the record it wants out of the event; what is left goes with the event.
    if (QObject* target = m_target.data())
        QCoreApplication::sendEvent(target, message);
    return true;
}

bool IsCaptureWindow(const CaptureMessageReceiver* receiver)
{
    return receiver && receiver->HasTarget();
}

bool PostCaptureMessage(CaptureMessageReceiver* receiver, std::unique_ptr<CMessageEvent> event)
{
    if (!IsCaptureWindow(receiver))
        return false;
    QCoreApplication::postEvent(receiver, event.release());
    return true;
}

bool PostCaptureMessage(CaptureMessageReceiver* receiver, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsCaptureWindow(receiver))
        return false;
    return PostCaptureMessage(receiver, std::make_unique<CMessageEvent>(message, wParam, lParam));
}
