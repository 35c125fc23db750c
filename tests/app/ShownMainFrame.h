#pragma once
// Parts of the tests that drive the main frame's commands: the frame created, shown offscreen and past
// its delayed start-up, and a poller that answers a dialog once it shows.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class CMainFrame;

// The registry and the options at their defaults, then the frame loaded, shown and started; null (with
// a test failure) when that did not work.
std::unique_ptr<CMainFrame> MakeShownMainFrame();

// Runs the script on the first visible top-level window of that class, on every poll until it answers
// true; the polling lasts as long as the object.
template <class Dialog> class WhenShown
{
public:
    using Script = std::function<bool(Dialog& dialog)>;

    explicit WhenShown(Script script) : m_Script(std::move(script))
    {
        QObject::connect(&m_Poll, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = dynamic_cast<Dialog*>(widget);
                if (dialog && dialog->isVisible() && m_Script(*dialog)) {
                    m_Poll.stop();
                    m_Ran = true;
                    return;
                }
            }
        });
        m_Poll.start(5);
    }
    bool Ran() const { return m_Ran; }

private:
    Script m_Script;
    QTimer m_Poll;
    bool m_Ran = false;
};
