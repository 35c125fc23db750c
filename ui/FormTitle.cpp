/*
 * Paints a title and its underline, shifted by the scroll position when the window is a scroll
 * area. The returned y contains that shift.
 */
#include "ui/FormTitle.h"

#include "platform/WinTypes.h"
#include "ui/LayoutGeometry.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <cmath>

int DrawFormTitle(QWidget* window, QPainter* painter, const CString& title)
{
    if (!window)
        return -1;
    if (!painter)
        return -1;
    QPaintDevice* device = painter->device();
    const int dpi = device ? device->logicalDpiY() : 96;
    QFont font(QStringList{"Verdana"});
    font.setWeight(QFont::Normal);
    // Both branches turn 10 points into device pixels, but the printer's division cuts while
    // MulDiv rounds: 100 dpi gives 13 on a printer and 14 elsewhere.
    if (device && device->devType() == QInternal::Printer)
        font.setPixelSize(std::max(1, dpi * 10 / 72));
    else
        font.setPixelSize(std::max(1, MulDiv(10, dpi, 72)));

    int h = 0;
    int v = 0;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(window)) {
        h = area->horizontalScrollBar()->value();
        v = area->verticalScrollBar()->value();
    }
    painter->save();
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(title.q());
    const int textHeight = metrics.height();
    // drawText takes the baseline, so adding the ascent puts the text's top at 9.
    painter->drawText(12 - h, 9 - v + metrics.ascent(), title.q());
    // A text 16 high ends at 25 unscrolled, and its underline lies at 29.
    const int y = 13 + textHeight - v;
    painter->setPen(QPen(QColor(81, 81, 209), 2));
    painter->drawLine(8 - h, y, 16 + textWidth - h, y);
    painter->restore();
    return y;
}
