/*
 * Gives layout items their defaults (nothing serialized, no window contained, no frame drawn) and
 * narrows rectangles with the top left corner held in place.
 */
#include "ui/CLayoutItem.h"

IMPLEMENT_DYNAMIC(CLayoutItem, CObject)

void CLayoutItem::Serialize(CArchive& /*archive*/) {}

bool CLayoutItem::ContainsWnd(const QWidget* /*window*/) const
{
    return false;
}

void CLayoutItem::DrawFrame(QPainter* /*painter*/, int /*dx*/, int /*dy*/) {}

void NarrowRectToMaximum(RECT& rect, int maxWidth, int maxHeight)
{
    if (RectWidth(rect) > maxWidth)
        rect.right = rect.left + maxWidth;
    if (RectHeight(rect) > maxHeight)
        rect.bottom = rect.top + maxHeight;
}
