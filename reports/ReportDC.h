#pragma once
// The drawing target of reports and charts: a painter on a printer, a PDF writer, an image or a widget,
// with the device facts the layout asks for (resolution, page size in device pixels, whether it prints,
// the mapping mode) and the few drawing steps reports use. A target that is not on a page (the counting
// pass before the first page) measures like the device but puts nothing on it.
//
// The drawing steps are virtual so that a recording target can stand where a metafile would.

#include "platform/CString.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>

class QImage;
class QPainter;
class QPaintDevice;

enum class ReportMapMode
{
    Text,        // one unit is one device pixel
    LoMetric,    // one unit is a tenth of a millimetre, y still downwards
    Anisotropic, // a scaled preview: fonts use 96 dots per inch
};

class ReportDC
{
public:
    // painter may be null: a target without an attribute context, which measures nothing.
    ReportDC(QPainter* painter, bool printing);
    ReportDC(const ReportDC&) = delete;
    ReportDC& operator=(const ReportDC&) = delete;
    virtual ~ReportDC();

    QPainter* GetPainter() const { return m_Painter; }
    bool IsPrinting() const { return m_Printing; }
    bool HasAttributeContext() const;

    ReportMapMode GetMapMode() const { return m_MapMode; }
    void SetMapMode(ReportMapMode mode);

    int LogPixelsX() const;
    int LogPixelsY() const;
    // The page (printable area) in device pixels.
    int HorzRes() const;
    int VertRes() const;

    // While set, the drawing steps draw nothing; measuring still works.
    void SetDiscard(bool discard) { m_Discard = discard; }
    bool IsDiscarding() const { return m_Discard; }

    // Answers the font selected before.
    QFont SelectFont(const QFont& font);
    const QFont& GetFont() const { return m_Font; }
    QPen SelectPen(const QPen& pen);
    const QPen& GetPen() const { return m_Pen; }
    // Width and height (ascent plus descent) of the text on one line in the selected font.
    QSize TextExtent(const CString& text) const;

    // A HIMETRIC point (hundredths of a millimetre) in device units.
    QPoint HimetricToDevice(QPoint himetric) const;
    // Moves the origin; drawing coordinates are relative to it.
    void OffsetOrigin(int dx, int dy);

    // The text with its top at y, starting at x (left) or ending at x (Qt::AlignRight).
    virtual void TextOut(int x, int y, const CString& text, Qt::Alignment alignment = Qt::AlignLeft);
    virtual void Line(int x1, int y1, int x2, int y2);
    virtual void Polygon(const QPolygon& corners, const QColor& fill);
    virtual void Ellipse(const QRect& bounds);
    virtual void FillRect(const QRect& rect, const QColor& color);
    virtual void DrawImage(const QRect& target, const QImage& image);

private:
    bool CanDraw() const;

    QPainter* m_Painter;
    bool m_Printing;
    bool m_Discard = false;
    ReportMapMode m_MapMode = ReportMapMode::Text;
    QFont m_Font;
    QPen m_Pen;
};

// The pixel size of a font of the given point size on the target, by the rules of the report's drawing:
// on the screen rounded from the resolution, on a printer truncated, 96 dots per inch in a scaled
// preview, 0 without an attribute context (then the font keeps its default size).
int ReportFontPixelHeight(const ReportDC& dc, int points);
// The face at that point size on the target, with the weight (400 normal, 700 bold).
QFont ReportFont(const ReportDC& dc, const char* face, int points, int weight);
