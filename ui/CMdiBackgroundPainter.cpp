/*
 * Fills a rectangle with the background colour, then draws the picture, if there is one, and the
 * heading on top. Places are counted from the rectangle's top-left corner. The data is copied at
 * construction, so later changes to the caller's object do not show, but the picture is only
 * pointed to and must outlive its use here.
 */
#include "ui/CMdiBackgroundPainter.h"

#include "ui/DialogFont.h"
#include "ui/SystemColors.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRect>

namespace {

constexpr COLORREF kBackground = 0xD2D2D2;
constexpr int kMargin = 10;
constexpr int kHeadingLeft = 150;

} // namespace

void CMdiBackgroundPainter::Paint(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, ColorFromRef(kBackground));
    if (m_Data.m_Picture && !m_Data.m_Picture->isNull())
        painter.drawPixmap(rect.left() + kMargin, rect.top() + kMargin, *m_Data.m_Picture);
    DrawTexts(painter, rect);
}

void CMdiBackgroundPainter::DrawPicture(QPainter& painter, const QRect& rect, int& bottom)
{
    // Set before the test, so the caller has a valid value without a picture too. With top 0 and a
    // picture 50 high the result is 50 + 20 = 70.
    bottom = rect.top() + kMargin;
    if (!m_Data.m_Picture || m_Data.m_Picture->isNull())
        return;
    painter.drawPixmap(rect.left() + kMargin, rect.top() + kMargin, *m_Data.m_Picture);
    bottom = rect.top() + m_Data.m_Picture->height() + 2 * kMargin;
}

void CMdiBackgroundPainter::DrawTexts(QPainter& painter, const QRect& rect)
{
    const int height = static_cast<int>(GetDefaultGuiFontHeight() * 1.25);
    painter.save();
    QFont font("Verdana");
    if (height > 0)
        font.setPixelSize(height);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QPoint origin(rect.left() + kHeadingLeft, rect.top() + kMargin);
    // QRect::right() is left + width - 1, hence the + 1: a rectangle 400 wide from 0 leaves 399 -
    // 150 + 1 = 250. One too narrow for the heading gives width 0, not a negative one.
    painter.drawText(QRect(origin, QSize(qMax(0, rect.right() - origin.x() + 1), qMax(height, 1) * 2)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_Data.m_Heading);
    painter.restore();
}
