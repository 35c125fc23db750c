#pragma once
// The drawing context of form layouts: the report drawing target (a painter on an image, a printer or
// a PDF writer, its resolution, whether it prints and its mapping mode) with what the layout elements
// add: the text-align state, a current position for lines, and HIMETRIC lengths in device units.

#include "platform/WinTypes.h"
#include "reports/ReportDC.h"

#include <QPoint>

class QImage;

constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

class CDC : public ReportDC
{
public:
    CDC(QPainter* painter, bool printing);
    // Printing exactly when the painter paints on a printer (a PDF writer included).
    explicit CDC(QPainter* painter);

    // LOGPIXELSX or LOGPIXELSY: the logical resolution of the device; 0 for any other index.
    int GetDeviceCaps(int index) const;
    // A HIMETRIC length (hundredths of a millimetre) in device units: with a fixed metric mapping by the
    // device's physical resolution, otherwise by its logical one.
    void HIMETRICtoDP(QPoint& point) const;

    // Answers the alignment set before.
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_TextAlign; }
    // The text on one line, its top at y; x is its left end, right end or centre by the alignment.
    void TextOutAligned(int x, int y, const CString& text);

    QPoint MoveTo(int x, int y);
    void LineTo(int x, int y);
    // The image scaled into the rectangle without smoothing.
    void StretchImage(const QRect& target, const QImage& image);

private:
    UINT m_TextAlign = TA_LEFT | TA_TOP;
    QPoint m_Position;
};
