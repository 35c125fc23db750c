#pragma once
// The scroll bars of a form whose controls lie in scrolled coordinates: the form moves its controls
// itself when told the new position. A bar shows only while the content is larger than the window; the
// bars keep to the right and bottom edges and take no keyboard focus. The mouse wheel over the form
// moves the vertical bar (the horizontal one when only that shows).

#include <QObject>
#include <QPoint>
#include <QSize>

#include <functional>

class QScrollBar;
class QWidget;

class FormScrollBars : public QObject
{
public:
    // `scrolled` runs with the new position whenever the user moves a bar.
    FormScrollBars(QWidget* form, std::function<void(const QPoint&)> scrolled);
    ~FormScrollBars() override;
    FormScrollBars(const FormScrollBars&) = delete;
    FormScrollBars& operator=(const FormScrollBars&) = delete;

    QScrollBar* Horizontal() const { return m_Horizontal; }
    QScrollBar* Vertical() const { return m_Vertical; }
    QPoint Position() const;
    // Moves the bars (within their ranges) without running `scrolled`.
    void SetPosition(const QPoint& position);
    // Each bar runs from 0 to its `maximum` with the window's size as its page. A bar shows only where
    // the content's `extent` is larger than the window; a hidden bar stands at 0. `scrolled` does not run.
    void SetRanges(const QSize& extent, const QSize& maximum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceBars();

    QWidget* m_Form;
    std::function<void(const QPoint&)> m_Scrolled;
    QScrollBar* m_Horizontal;
    QScrollBar* m_Vertical;
    bool m_ForwardingWheel = false;
};
