/*
 * Wraps a painter it does not own and passes on drawing steps, measurements and selected
 * attributes. Font and pen are kept here as well as in the painter, so text can be measured with
 * the selected font and the previous one handed back. Each drawing step asks CanDraw first, while
 * measuring needs only a device, which lets a discarding target lay out like a real one.
 */
#include "reports/ReportDC.h"

#include "ui/LayoutGeometry.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

ReportDC::ReportDC(QPainter* painter, bool printing) : m_Painter(painter), m_Printing(printing)
{
    // Starts from the painter's own font and pen, so the first selection answers what the painter
    // had before.
    if (m_Painter) {
        m_Font = m_Painter->font();
        m_Pen = m_Painter->pen();
    }
}

ReportDC::~ReportDC() = default;

bool ReportDC::HasAttributeContext() const
{
    return m_Painter && m_Painter->device();
}

void ReportDC::SetMapMode(ReportMapMode mode)
{
    // Scaling multiplies onto the painter's transform, so a repeated mode must not scale again,
    // and leaving LoMetric applies the inverse factor.
    if (m_Painter && mode != m_MapMode) {
        // An inch has 254 tenths of a millimetre; 600 dpi gives about 2.36 pixels per unit.
        const double unitsPerPixel = LogPixelsY() / 254.0;
        if (mode == ReportMapMode::LoMetric)
            m_Painter->scale(unitsPerPixel, unitsPerPixel);
        else if (m_MapMode == ReportMapMode::LoMetric)
            m_Painter->scale(1.0 / unitsPerPixel, 1.0 / unitsPerPixel);
    }
    m_MapMode = mode;
}

int ReportDC::LogPixelsX() const
{
    return HasAttributeContext() ? m_Painter->device()->logicalDpiX() : 96;
}

int ReportDC::LogPixelsY() const
{
    return HasAttributeContext() ? m_Painter->device()->logicalDpiY() : 96;
}

int ReportDC::HorzRes() const
{
    return HasAttributeContext() ? m_Painter->device()->width() : 0;
}

int ReportDC::VertRes() const
{
    return HasAttributeContext() ? m_Painter->device()->height() : 0;
}

QFont ReportDC::SelectFont(const QFont& font)
{
    QFont previous = m_Font;
    m_Font = font;
    if (m_Painter)
        m_Painter->setFont(font);
    return previous;
}

QPen ReportDC::SelectPen(const QPen& pen)
{
    QPen previous = m_Pen;
    m_Pen = pen;
    if (m_Painter)
        m_Painter->setPen(pen);
    return previous;
}

QSize ReportDC::TextExtent(const CString& text) const
{
    if (!HasAttributeContext())
        return QSize(0, 0);
    const QFontMetrics metrics(m_Font, m_Painter->device());
    return QSize(metrics.horizontalAdvance(text.q()), metrics.height());
}

QPoint ReportDC::HimetricToDevice(QPoint himetric) const
{
    // An inch is 2540 HIMETRIC units and MulDiv rounds: 1000 at 96 dpi is 37.8 and becomes 38.
    return QPoint(MulDiv(himetric.x(), LogPixelsX(), 2540), MulDiv(himetric.y(), LogPixelsY(), 2540));
}

void ReportDC::OffsetOrigin(int dx, int dy)
{
    // Moves add up, count in the units of the current mapping mode and also take effect while
    // discarding.
    if (m_Painter)
        m_Painter->translate(dx, dy);
}

bool ReportDC::CanDraw() const
{
    return !m_Discard && HasAttributeContext();
}

void ReportDC::TextOut(int x, int y, const CString& text, Qt::Alignment alignment)
{
    if (!CanDraw() || text.IsEmpty())
        return;
    const QFontMetrics metrics(m_Font, m_Painter->device());
    const int left = alignment.testFlag(Qt::AlignRight) ? x - metrics.horizontalAdvance(text.q()) : x;
    // drawText places the baseline, so the ascent is added to bring the top of the text to y.
    m_Painter->drawText(QPoint(left, y + metrics.ascent()), text.q());
}

void ReportDC::Line(int x1, int y1, int x2, int y2)
{
    if (CanDraw())
        m_Painter->drawLine(x1, y1, x2, y2);
}

void ReportDC::Polygon(const QPolygon& corners, const QColor& fill)
{
    if (!CanDraw())
        return;
    // Save and restore keep the fill brush out of later steps; the outline uses the selected pen.
    m_Painter->save();
    m_Painter->setBrush(fill);
    m_Painter->drawPolygon(corners);
    m_Painter->restore();
}

void ReportDC::Ellipse(const QRect& bounds)
{
    if (!CanDraw())
        return;
    m_Painter->save();
    m_Painter->setBrush(Qt::NoBrush);
    m_Painter->drawEllipse(bounds);
    m_Painter->restore();
}

void ReportDC::FillRect(const QRect& rect, const QColor& color)
{
    if (CanDraw())
        m_Painter->fillRect(rect, color);
}

void ReportDC::DrawImage(const QRect& target, const QImage& image)
{
    if (CanDraw())
        m_Painter->drawImage(target, image);
}

int ReportFontPixelHeight(const ReportDC& dc, int points)
{
    if (!dc.HasAttributeContext())
        return 0;
    // 11 points at 96 dpi are 14.67 pixels: 15 on the screen, 14 on a printer.
    if (!dc.IsPrinting())
        return MulDiv(points, dc.LogPixelsY(), 72);
    if (dc.GetMapMode() == ReportMapMode::Anisotropic)
        return points * 96 / 72;
    return points * dc.LogPixelsY() / 72;
}

QFont ReportFont(const ReportDC& dc, const char* face, int points, int weight)
{
    QFont font{QString::fromLatin1(face)};
    font.setItalic(false);
    font.setUnderline(false);
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    const int height = ReportFontPixelHeight(dc, points);
    // A pixel size must be above 0, so without a device the font keeps its default size.
    if (height > 0)
        font.setPixelSize(height);
    return font;
}
