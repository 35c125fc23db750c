/*
 * Two scroll bars lie as children on top of the form and report their position through a callback.
 * SetRanges comes first, because it decides which bars show and bounds what SetPosition can set.
 * Both block the bars' signals, so the form can call them while it lays itself out without being
 * called back. Wheel events reach a bar through an event filter on the form.
 */
#include "ui/FormScrollBars.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

FormScrollBars::FormScrollBars(QWidget* form, std::function<void(const QPoint&)> scrolled)
    : m_Form(form), m_Scrolled(std::move(scrolled)), m_Horizontal(new QScrollBar(Qt::Horizontal, form)),
      m_Vertical(new QScrollBar(Qt::Vertical, form))
{
    for (QScrollBar* bar : {m_Horizontal, m_Vertical}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        // The lambda keeps a pointer to this object, which therefore has to live as long as the
        // bars can signal.
        QObject::connect(bar, &QScrollBar::valueChanged, form, [this] {
            if (m_Scrolled)
                m_Scrolled(Position());
        });
    }
    form->installEventFilter(this);
}

// The bars are children of the form, which deletes them.
FormScrollBars::~FormScrollBars() = default;

QPoint FormScrollBars::Position() const
{
    return QPoint(m_Horizontal->value(), m_Vertical->value());
}

void FormScrollBars::SetPosition(const QPoint& position)
{
    const QSignalBlocker blockH(m_Horizontal);
    const QSignalBlocker blockV(m_Vertical);
    m_Horizontal->setValue(position.x());
    m_Vertical->setValue(position.y());
}

// The form's size is read at the time of the call, so a resized form needs another call.
void FormScrollBars::SetRanges(const QSize& extent, const QSize& maximum)
{
    const struct
    {
        QScrollBar* bar;
        int extent;
        int maximum;
        int client;
    } directions[] = {{m_Horizontal, extent.width(), maximum.width(), m_Form->width()},
                      {m_Vertical, extent.height(), maximum.height(), m_Form->height()}};
    for (const auto& direction : directions) {
        // Narrowing the range can clamp the value, which would emit valueChanged. A caller that
        // must know the result reads Position afterwards.
        const QSignalBlocker blocker(direction.bar);
        direction.bar->setRange(0, std::max(0, direction.maximum));
        direction.bar->setPageStep(std::max(1, direction.client));
        // A form 405 pixels high scrolls by 40 a step; the lower bound of 1 keeps a tiny form
        // scrollable.
        direction.bar->setSingleStep(std::max(1, direction.client / 10));
        // A bar over a form that fits would only cover its controls.
        const bool shown = direction.extent > direction.client;
        if (!shown)
            direction.bar->setValue(0);
        direction.bar->setVisible(shown);
    }
    PlaceBars();
}

void FormScrollBars::PlaceBars()
{
    const int width = m_Form->width();
    const int height = m_Form->height();
    const int thickness = m_Vertical->sizeHint().width();
    const int depth = m_Horizontal->sizeHint().height();
    // isHidden tells the bar's own state; isVisible would be false for both bars as long as the
    // form itself is not shown.
    const bool both = !m_Horizontal->isHidden() && !m_Vertical->isHidden();
    // With both bars shown each leaves the corner free: a form 300 wide and a thickness of 16 give
    // a horizontal bar of 284.
    m_Horizontal->setGeometry(0, height - depth, std::max(0, width - (both ? thickness : 0)), depth);
    m_Vertical->setGeometry(width - thickness, 0, thickness, std::max(0, height - (both ? depth : 0)));
    // Controls created after the bars would otherwise lie above them.
    m_Horizontal->raise();
    m_Vertical->raise();
}

bool FormScrollBars::eventFilter(QObject* watched, QEvent* event)
{
    // With the flag set the wheel event has come back from a bar; sending it there again would
    // recurse without end.
    if (watched != m_Form || event->type() != QEvent::Wheel || m_ForwardingWheel)
        return false;
    QScrollBar* bar = !m_Vertical->isHidden()     ? m_Vertical
                      : !m_Horizontal->isHidden() ? m_Horizontal
                                                  : nullptr;
    if (!bar)
        return false;
    // A bar at the end of its range ignores the wheel, which then comes back up to the form.
    m_ForwardingWheel = true;
    QCoreApplication::sendEvent(bar, event);
    m_ForwardingWheel = false;
    // The wheel counts as handled even when the bar could not move, so it does not go on to the
    // form's parent.
    return true;
}
