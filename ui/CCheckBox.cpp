/*
 * Draws a check box with its caption and signals changes made by the user. The base button does
 * the toggling; event compares the state before and after it and emits the change signal when they
 * differ. paintEvent also measures the caption and keeps its size and rectangle, which
 * DrawFocusRect then uses, so the focus frame is drawn last.
 */
#include "ui/CCheckBox.h"

#include "ui/SystemColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CCheckBox::CCheckBox(QWidget* parent) : QAbstractButton(parent)
{
    // Without this the base button would not toggle and isChecked would stay false.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
}

void CCheckBox::SetBackgroundColor(COLORREF color)
{
    m_BackgroundColor = color;
    update();
}

void CCheckBox::NotifyChange()
{
    // Emits without comparing states, unlike event.
    EmitChangeSignal();
}

int CCheckBox::BoxSizeForHeight(int height)
{
    // From 20 pixels on the box stays at 18; below that it keeps 2 pixels free, so 18 gives 16. It
    // never falls under 14, even when the widget is lower than that.
    if (height >= 20)
        return 18;
    return qMax(14, height - 2);
}

QSize CCheckBox::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Left inset, largest box, gap to the text, the text and 4 pixels spare: the same distances
    // paintEvent uses.
    return QSize(2 + 18 + 10 + metrics.horizontalAdvance(text()) + 4, 20);
}

void CCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    m_TextSize = QSize(metrics.horizontalAdvance(text()), metrics.height());

    const QRect client = rect();
    painter.fillRect(client, ColorFromRef(m_BackgroundColor));

    const bool checked = isChecked();
    const bool enabled = isEnabled();
    const int height = client.height();
    const int boxSize = BoxSizeForHeight(height);
    const int boxLeft = client.left() + 2;
    const int boxTop = client.top() + (height - boxSize) / 2;

    // These colours have blue in the high byte: 0xC06700 is red 0, green 0x67, blue 0xC0.
    COLORREF fill = 0xFFFFFF;
    COLORREF border = enabled ? 0x868686 : 0xBEBEBE;
    if (checked) {
        fill = enabled ? 0xC06700 : 0xA0A0A0;
        border = fill;
    }
    painter.setPen(QPen(ColorFromRef(border), 1));
    painter.setBrush(ColorFromRef(fill));
    painter.drawRoundedRect(QRect(boxLeft, boxTop, boxSize - 1, boxSize - 1), 2.5, 2.5);

    if (checked) {
        const int width = boxSize;
        // The corners are percentages of the box, so the tick scales with it. An 18-pixel box at
        // 2, 1 gives the points 6, 10 and 9, 13 and 15, 6.
        const QPoint tick[3] = {
            QPoint(boxLeft + width * 24 / 100, boxTop + boxSize * 52 / 100),
            QPoint(boxLeft + width * 43 / 100, boxTop + boxSize * 72 / 100),
            QPoint(boxLeft + width * 77 / 100, boxTop + boxSize * 30 / 100),
        };
        // Keeps the smoothing and the thick white pen limited to the tick.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(tick, 3);
        painter.restore();
    }

    const int textLeft = boxLeft + boxSize + 10;
    QRect textArea = client;
    textArea.setLeft(textLeft);
    painter.setPen(ColorFromRef(enabled ? 0x1B1B1B : 0x8C8C8C));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text(), Qt::ElideRight, textArea.width()));

    const int textTop = client.top() + (height - m_TextSize.height()) / 2;
    const int textBottom = client.top() + (height + m_TextSize.height()) / 2;
    m_TextRect = QRect(textLeft, textTop, m_TextSize.width(), textBottom - textTop);

    if (hasFocus())
        DrawFocusRect(painter);
}

void CCheckBox::DrawFocusRect(QPainter& painter)
{
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRect(m_TextRect.left() - 1, m_TextRect.top() - 1, m_TextSize.width() + 1, m_TextSize.height()));
}

bool CCheckBox::event(QEvent* event)
{
    const bool watched = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                         (event->type() == QEvent::MouseButtonRelease &&
                          static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
    if (!watched)
        return QAbstractButton::event(event);
    // Keys and the left button's release can toggle the box, so the state is taken before the base
    // class acts. A setChecked call from code outside these events sends no change signal from
    // here.
    const bool before = isChecked();
    const bool handled = QAbstractButton::event(event);
    if (isChecked() != before)
        EmitChangeSignal();
    return handled;
}
