#pragma once
// Stands in for the main frame: registers itself as the target of the main frame's message receiver
// and keeps every message it gets, taking the records that come with them.

#include "capture/KiResult.h"
#include "platform/RegisteredMessage.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

struct RecordedMessage
{
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // The text record of WM_OCRFINISHED and WM_KISTATUS.
    std::optional<CString> text;
    std::optional<KiResult> result;
};

class CaptureMessageRecorder : public QObject
{
public:
    // With notifyWindow, the AI client's status messages come here too.
    explicit CaptureMessageRecorder(bool notifyWindow = true);
    ~CaptureMessageRecorder() override;

    QList<RecordedMessage> Messages(UINT message) const;
    const QList<RecordedMessage>& AllMessages() const { return m_messages; }
    // Processes events until the condition holds; false after the time.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);
    bool WaitForCount(UINT message, int count, int timeoutMs);

protected:
    bool event(QEvent* event) override;

private:
    QList<RecordedMessage> m_messages;
};
