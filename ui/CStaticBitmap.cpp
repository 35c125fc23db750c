/*
 * Loads the picture anew on each paint, fits it to the control's width and lets the callback paint
 * last.
 */
#include "ui/CStaticBitmap.h"

#include "ui/ResourcePictures.h"

#include <QPainter>

CStaticBitmap::CStaticBitmap(QWidget* parent) : QWidget(parent) {}

void CStaticBitmap::SetResourceId(int id)
{
    m_ResourceId = id;
    update();
}

QRect CStaticBitmap::TargetRect(const QRect& itemRect, const QSize& picture)
{
    if (picture.width() <= 0)
        return QRect();
    // The item's height sets no limit: a 200 by 100 picture in an item 300 wide becomes 150 high.
    const int height =
        static_cast<int>(double(picture.height()) / double(picture.width()) * itemRect.width());
    return QRect(itemRect.left(), itemRect.top(), itemRect.width(), height);
}

void CStaticBitmap::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect itemRect = rect();
    QImage picture;
    if (LoadPngResource(m_ResourceId, picture) && picture.width() > 0) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(TargetRect(itemRect, picture.size()), picture);
    }
    // Runs even when no picture could be loaded.
    if (m_DrawCallback)
        m_DrawCallback(&painter, itemRect);
}
