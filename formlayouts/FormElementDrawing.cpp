/*
 * Draws a text, a line or rectangle, or an image onto a drawing context. The three draw functions
 * place their element through CentimetresToDevice, which scales the centimetres and lets the
 * context map them to device units. Text and line drawing first select a font or pen and hand the
 * previous one back through a scope guard, so it returns even after an exception. A CException
 * thrown while a text or line is being drawn ends that element quietly.
 */
#include "formlayouts/FormElementDrawing.h"

#include "formlayouts/CDC.h"
#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "platform/CException.h"
#include "ui/LayoutGeometry.h"

#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPen>
#include <QScopeGuard>

namespace {

constexpr int kFaceNameLength = 31;

int Himetric(double centimetres)
{
    // The cast cuts toward zero: 2.5 becomes 2500, and 0.0129 becomes 12, not 13.
    return static_cast<int>(centimetres * 1000.0);
}

} // namespace

QPoint CentimetresToDevice(CDC* dc, double x, double y)
{
    QPoint point(Himetric(x), Himetric(y));
    dc->HIMETRICtoDP(point);
    return point;
}

int FormTextFontHeight(CDC* dc, int points)
{
    if (!dc->HasAttributeContext())
        return 0;
    // The printing branches divide integers and cut the fraction, while MulDiv rounds: 11 points
    // at 96 dots per inch are 1056 / 72 = 14.67, so -14 when printing and -15 otherwise. In
    // anisotropic mode the 96 is fixed and the device's resolution is not asked.
    if (dc->IsPrinting()) {
        if (dc->GetMapMode() == ReportMapMode::Anisotropic)
            return (points * -96) / 72;
        return (points * dc->GetDeviceCaps(LOGPIXELSY)) / -72;
    }
    return -MulDiv(points, dc->GetDeviceCaps(LOGPIXELSY), 72);
}

CString FormTextFaceName(const CString& face)
{
    return face.Left(kFaceNameLength);
}

void DrawFormText(CFormular_Text* text, CDC* dc)
{
    if (!text || !dc)
        return;
    const bool withFont = dc->HasAttributeContext();
    QFont previousFont;
    if (withFont) {
        QFont font = dc->GetFont();
        const CString face = FormTextFaceName(text->GetSchriftname());
        // An empty face name keeps the family of the context's current font.
        if (!face.IsEmpty())
            font.setFamily(face.q());
        const int height = FormTextFontHeight(dc, text->GetSchriftgroesse());
        // The height comes back negative and setPixelSize needs a positive value, so the sign is
        // turned; a height of 0 keeps the size of the current font.
        if (height < 0)
            font.setPixelSize(-height);
        font.setWeight(text->GetFett() ? QFont::Bold : QFont::Normal);
        font.setItalic(text->GetKursiv() != 0);
        font.setUnderline(false);
        previousFont = dc->SelectFont(font);
    }
    const auto restoreFont = qScopeGuard([&] {
        if (withFont)
            dc->SelectFont(previousFont);
    });
    try {
        const QPoint position = CentimetresToDevice(dc, text->GetX(), text->GetY());
        UINT previousAlign = TA_LEFT | TA_TOP;
        bool aligned = true;
        switch (text->GetAusrichtung()) {
        case 0:
            previousAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
            break;
        case 1:
            previousAlign = dc->SetTextAlign(TA_RIGHT | TA_TOP);
            break;
        case 2:
            previousAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
            break;
        // For any other value the text is drawn with whatever alignment the context has at the
        // moment, and left and top is set afterwards.
        default:
            aligned = false;
            break;
        }
        dc->TextOutAligned(position.x(), position.y(), text->GetResolvedText());
        dc->SetTextAlign(aligned ? previousAlign : TA_LEFT | TA_TOP);
    } catch (const CException&) {
    }
}

void DrawFormLine(CFormular_Linie* line, CDC* dc)
{
    if (!line || !dc)
        return;
    // Width 0 is a cosmetic pen of one pixel.
    QPen pen(Qt::black, line->GetStrichstaerke(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QPen previous = dc->SelectPen(pen);
    const auto restore = qScopeGuard([&] { dc->SelectPen(previous); });
    try {
        const QPoint p1 = CentimetresToDevice(dc, line->GetX(), line->GetY());
        const QPoint p2 = CentimetresToDevice(dc, line->GetX2(), line->GetY2());
        dc->MoveTo(p1.x(), p1.y());
        // The rectangle is an outline of four strokes that runs from the first point round the
        // corners and back to it; nothing is filled.
        if (line->GetRechteck()) {
            dc->LineTo(p2.x(), p1.y());
            dc->LineTo(p2.x(), p2.y());
            dc->LineTo(p1.x(), p2.y());
            dc->LineTo(p1.x(), p1.y());
        } else {
            dc->LineTo(p2.x(), p2.y());
        }
    } catch (const CException&) {
    }
}

void DrawFormBitmap(CFormular_Bitmap* bitmap, CDC* dc)
{
    if (!bitmap || !dc)
        return;
    const QPoint position = CentimetresToDevice(dc, bitmap->GetX(), bitmap->GetY());
    QImageReader reader(bitmap->GetDateiname().q());
    const QImage image = reader.read();
    // A file that cannot be read gives a null image and nothing is drawn; the width test also
    // protects the division below.
    if (image.isNull() || image.width() == 0)
        return;
    QPoint size = CentimetresToDevice(dc, bitmap->GetBreite(), bitmap->GetHoehe());
    // The height follows from the device width and the image's proportions, and the stored height
    // is ignored: an image of 400 by 200 pixels drawn 100 units wide becomes 50 units high.
    if (!bitmap->GetNichtIsometrisch())
        size.setY(static_cast<int>(image.height() * (static_cast<double>(size.x()) / image.width())));
    dc->StretchImage(QRect(position, QSize(size.x(), size.y())), image);
}
