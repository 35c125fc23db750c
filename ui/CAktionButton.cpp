/*
 * Paints a button as an underlined link with a dot, choosing the weight from the mouse position at
 * each paint; the enter and leave handlers request the repaint that makes the change visible.
 */
#include "ui/CAktionButton.h"

#include "ui/SystemColors.h"

#include <QApplication>
#include <QPainter>

CAktionButton::CAktionButton(QWidget* parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

QSize CAktionButton::sizeHint() const
{
    const QFontMetrics metrics(QApplication::font());
    // The 12 pixels cover the 6 in front of the text and 6 spare; the text is measured in the
    // normal weight.
    return QSize(metrics.horizontalAdvance(text()) + 12, qMax(20, metrics.height() + 4));
}

void CAktionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor blue = ColorFromRef(0xFF0000);
    const QRect item = rect();

    painter.setPen(QPen(blue, 1));
    painter.setBrush(blue);
    painter.drawEllipse(QRect(item.left(), item.top() + 8, 4, 4).adjusted(0, 0, -1, -1));

    QRect textRect = item;
    textRect.setLeft(item.left() + 6);
    // The fill starts right of the dot, so it cannot erase it.
    painter.fillRect(textRect, ColorFromRef(GetSysColor(COLOR_BTNFACE)));

    QFont font = QApplication::font();
    font.setUnderline(true);
    font.setWeight(underMouse() ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(blue);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void CAktionButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // Without this repaint the caption would not turn bold on entry.
    update();
}

void CAktionButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}
