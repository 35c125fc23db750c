#pragma once
// The bridge's hidden window "VELK TWAIN 32": never shown, the parent of the source manager and of the
// source's window. The source's events reach it first; closing it ends the run like "close".

#include <QWidget>
#include <functional>

class BridgeWindow : public QWidget
{
public:
    BridgeWindow();

    // True when the event was the source's and is handled.
    std::function<bool(QEvent* event)> onEvent;
    std::function<void()> onClose;

protected:
    bool event(QEvent* event) override;
};
