/*
 * Adds text alignment, a pen position and length conversion to the report drawing target, with
 * painter, font and resolution coming from ReportDC. SetTextAlign and MoveTo only store state,
 * which TextOutAligned and LineTo use later, so they must be called before the drawing they are
 * meant for. Text and images are skipped while output is discarded or no attribute context exists.
 */
#include "formlayouts/CDC.h"

#include "ui/LayoutGeometry.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr int kHimetricPerInch = 2540;

} // namespace

CDC::CDC(QPainter* painter, bool printing) : ReportDC(painter, printing) {}

// The checks run left to right, so a null painter or one without a device counts as not printing
// and devType() is not reached.
CDC::CDC(QPainter* painter)
    : ReportDC(painter, painter && painter->device() && painter->device()->devType() == QInternal::Printer)
{
}

int CDC::GetDeviceCaps(int index) const
{
    if (index == LOGPIXELSX)
        return LogPixelsX();
    if (index == LOGPIXELSY)
        return LogPixelsY();
    return 0;
}

// Converts in place, each axis with its own resolution. 1000 HIMETRIC at 96 dots per inch gives
// 1000 * 96 / 2540 = 37.8, which MulDiv rounds to 38.
void CDC::HIMETRICtoDP(QPoint& point) const
{
    int perInchX = LogPixelsX();
    int perInchY = LogPixelsY();
    // The painter's device is touched only after HasAttributeContext(); without a context the
    // logical resolution stays in use.
    if (GetMapMode() == ReportMapMode::LoMetric && HasAttributeContext()) {
        perInchX = GetPainter()->device()->physicalDpiX();
        perInchY = GetPainter()->device()->physicalDpiY();
    }
    point =
        QPoint(MulDiv(point.x(), perInchX, kHimetricPerInch), MulDiv(point.y(), perInchY, kHimetricPerInch));
}

UINT CDC::SetTextAlign(UINT align)
{
    const UINT previous = m_TextAlign;
    m_TextAlign = align;
    return previous;
}

void CDC::TextOutAligned(int x, int y, const CString& text)
{
    if (IsDiscarding() || !HasAttributeContext() || text.IsEmpty())
        return;
    QPainter* painter = GetPainter();
    const QFontMetrics metrics(GetFont(), painter->device());
    const int advance = metrics.horizontalAdvance(text.q());
    int left = x;
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so the whole mask is compared and centring is
    // tested first; otherwise centred text would be set flush right. With x = 100 and an advance
    // of 51, centred text starts at 75 and right-aligned text at 49.
    if ((m_TextAlign & TA_CENTER) == TA_CENTER)
        left = x - advance / 2;
    else if (m_TextAlign & TA_RIGHT)
        left = x - advance;
    // drawText takes the baseline, so the ascent is added to make y the top of the text.
    painter->drawText(QPoint(left, y + metrics.ascent()), text.q());
}

QPoint CDC::MoveTo(int x, int y)
{
    const QPoint previous = m_Position;
    m_Position = QPoint(x, y);
    return previous;
}

// The end point becomes the new position, so successive calls draw a connected line from one
// MoveTo.
void CDC::LineTo(int x, int y)
{
    Line(m_Position.x(), m_Position.y(), x, y);
    m_Position = QPoint(x, y);
}

void CDC::StretchImage(const QRect& target, const QImage& image)
{
    if (IsDiscarding() || !HasAttributeContext())
        return;
    QPainter* painter = GetPainter();
    // Save and restore keep the changed smoothing hint from reaching later drawing on the same
    // painter.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(target, image);
    painter->restore();
}
