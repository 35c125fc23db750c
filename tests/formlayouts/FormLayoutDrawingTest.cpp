// Drawing form layouts onto an image of 100 dots per inch (pixels read back) and into a PDF file
// through the printer (read back with QtPdf).

#include "tests/formlayouts/LayoutTestProject.h"

#include "formlayouts/CDC.h"
#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/CspFormularZeichnen.h"
#include "formlayouts/FormElementDrawing.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// 100 dots per inch in Qt's unit: 100 / 0.0254 = 3937.0 dots per metre. One centimetre is
// therefore about 39.37 pixels on the test page.
constexpr int kDotsPerMetre100Dpi = 3937;

// At 100 dpi the 800 by 600 pixels cover about 20.3 by 15.2 cm, which bounds the positions a test
// may use. Another resolution changes only the scale, not the number of pixels.
QImage Page(int dotsPerMetre = kDotsPerMetre100Dpi)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage holds uninitialised pixels, and without the white ground BoundingBox and Ink
    // would count them.
    image.fill(Qt::white);
    return image;
}

// Draws the layout onto the image through the drawing visitor.
void Draw(CFormularlayout& layout, QImage& image, bool printing = false)
{
    // The three objects go in reverse order on return, so the painter has ended before the caller
    // reads the image.
    QPainter painter(&image);
    CDC dc(&painter, printing);
    CspFormularZeichnen visitor(&dc);
    layout.Accept(&visitor);
}

// Fills a local element and returns the entry that AddChild hands back. The local one dies here,
// so only the returned pointer, which belongs to the layout, may be used afterwards.
template <class Element> Element* AddTo(CFormularlayout& layout, const std::function<void(Element&)>& set)
{
    Element element;
    set(element);
    return static_cast<Element*>(layout.AddChild(&element));
}

// The smallest rectangle holding every pixel that matches.
QRect BoundingBox(const QImage& image, const std::function<bool(QRgb)>& matches)
{
    // United with a null rectangle, a pixel gives just itself, so no match leaves the box empty.
    // QRect's right and bottom are inclusive, which is why the tests can name the outermost pixels
    // themselves.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (matches(image.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// Half grey is the limit, so the pale pixels of smoothed edges do not count. Pure red has grey
// value 87 and counts as dark too.
bool Dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

int Ink(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += Dark(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// BMP keeps each colour exactly, so the tests can compare pixels with it. The file lives only as
// long as the folder object, which must outlast the drawing.
QString WriteBitmap(const QTemporaryDir& folder, const QString& name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

} // namespace

TEST(FormLayoutDrawingTest, LinesAndRectanglesAreTrueToScaleWhicheverCornerComesFirst)
{
    const struct
    {
        // The same rectangle twice, the second time from its lower right corner to its upper left
        // one.
        double x, y, x2, y2;
    } corners[] = {{1.0, 1.0, 3.0, 3.0}, {3.0, 3.0, 1.0, 1.0}};
    for (const auto& c : corners) {
        CFormularlayout layout;
        AddTo<CFormular_Linie>(layout, [&](CFormular_Linie& line) {
            line.SetX(c.x);
            line.SetY(c.y);
            line.SetX2(c.x2);
            line.SetY2(c.y2);
            line.SetRechteck(1);
            line.SetStrichstaerke(1);
        });
        QImage image = Page();
        Draw(layout, image);
        // 1 cm and 3 cm at 100 dpi: MulDiv(1000, 100, 2540) = 39 and 118.
        EXPECT_EQ(BoundingBox(image, Dark), QRect(QPoint(39, 39), QPoint(118, 118)));
        // (78, 78) is the middle of the rectangle and must stay white: only the outline is drawn.
        EXPECT_FALSE(Dark(image.pixel(78, 78)));
        // One point on each side: a diagonal from corner to corner would have the same bounding
        // box.
        for (QPoint edge : {QPoint(78, 39), QPoint(118, 78), QPoint(78, 118), QPoint(39, 78)})
            EXPECT_TRUE(Dark(image.pixel(edge)));
    }
    CFormularlayout layout;
    AddTo<CFormular_Linie>(layout, [](CFormular_Linie& line) {
        line.SetX(1.0);
        line.SetY(2.0);
        line.SetX2(5.0);
        line.SetY2(2.0);
    });
    // 2 cm gives MulDiv(2000, 100, 2540) = 79 and 5 cm gives 197. The end point itself is expected
    // to be painted.
    QImage image = Page();
    Draw(layout, image);
    // Width 0 is a cosmetic pen of one pixel.
    EXPECT_EQ(BoundingBox(image, Dark), QRect(QPoint(39, 79), QPoint(197, 79)));
}

TEST(FormLayoutDrawingTest, BitmapsKeepTheirProportionsUnlessNotIsometric)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = WriteBitmap(folder, "logo.bmp", QSize(400, 300), Qt::red);
    // The limits leave room for colours changed a little by scaling.
    const auto red = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60; };
    const struct
    {
        int notIsometric;
        // 10 cm are 394 pixels. Keeping 4:3 the height follows from the width, 394 * 3 / 4 =
        // 295.5, cut to 295, and the height of 2 cm has no effect. Not isometric, the 2 cm count
        // and give 79.
        QSize expected;
    } cases[] = {{0, QSize(394, 295)}, {1, QSize(394, 79)}};
    for (const auto& c : cases) {
        CFormularlayout layout;
        AddTo<CFormular_Bitmap>(layout, [&](CFormular_Bitmap& bitmap) {
            bitmap.SetDateiname(path);
            bitmap.SetX(1.0);
            bitmap.SetY(0.5);
            bitmap.SetBreite(10.0);
            bitmap.SetHoehe(2.0);
            bitmap.SetNichtIsometrisch(c.notIsometric);
        });
        QImage image = Page();
        Draw(layout, image);
        EXPECT_EQ(BoundingBox(image, red), QRect(QPoint(39, 20), c.expected));
    }
    CFormularlayout missing;
    // A file that does not exist must leave the page blank and not end the drawing with an error.
    AddTo<CFormular_Bitmap>(missing, [&](CFormular_Bitmap& bitmap) {
        bitmap.SetDateiname(folder.filePath("fehlt.bmp"));
        bitmap.SetBreite(5.0);
    });
    QImage image = Page();
    Draw(missing, image);
    EXPECT_EQ(Ink(image), 0);
}

TEST(FormLayoutDrawingTest, LaterElementsPaintOverEarlierOnes)
{
    QTemporaryDir folder;
    const QString red = WriteBitmap(folder, "rot.bmp", QSize(10, 10), Qt::red);
    const QString blue = WriteBitmap(folder, "blau.bmp", QSize(10, 10), Qt::blue);
    CFormularlayout layout;
    // AddChild puts each element first: blue is added first and so drawn last.
    for (const QString& path : {blue, red})
        AddTo<CFormular_Bitmap>(layout, [&](CFormular_Bitmap& bitmap) {
            bitmap.SetDateiname(path);
            // Red reaches from 1 to 4 cm (39 to 157 pixels) and blue from 2 to 5 cm (79 to 197),
            // so they overlap between 79 and 157.
            bitmap.SetX(path == red ? 1.0 : 2.0);
            bitmap.SetY(1.0);
            bitmap.SetBreite(3.0);
        });
    QImage image = Page();
    Draw(layout, image);
    // x = 100 lies in both bitmaps and shows which was painted last; x = 45 lies in red alone and
    // shows that red was painted at all.
    EXPECT_EQ(QColor(image.pixel(100, 60)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(45, 60)), QColor(Qt::red));
}

TEST(FormLayoutDrawingTest, AlignmentsPlaceTheTextByItsBoundingBox)
{
    const int x = 197; // 5 cm at 100 dpi
    const struct
    {
        int alignment;
        // The point of the text's box that the alignment must hold at x: 0 the left edge, 1 the
        // right edge, 2 the middle.
        std::function<int(const QRect&)> anchor;
    } cases[] = {
        {0, [](const QRect& box) { return box.left(); }},
        {1, [](const QRect& box) { return box.right(); }},
        {2, [](const QRect& box) { return box.center().x(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        CFormularlayout layout;
        AddTo<CFormular_Text>(layout, [&](CFormular_Text& text) {
            text.SetText("Rechnung");
            text.SetSchriftname("DejaVu Sans");
            text.SetSchriftgroesse(20);
            text.SetX(5.0);
            text.SetY(2.0);
            text.SetAusrichtung(c.alignment);
        });
        QImage image = Page();
        Draw(layout, image);
        const QRect box = BoundingBox(image, Dark);
        ASSERT_FALSE(box.isEmpty());
        // Glyphs keep a little free space at their sides, so the ink may miss the anchor by a few
        // pixels.
        EXPECT_NEAR(c.anchor(box), x, 4);
        // TA_TOP: the text starts below y (79), not above it.
        EXPECT_GE(box.top(), 79);
        // 20 points are about 28 pixels here, and the ink of a capital starts somewhat below the
        // top of its line. The limit allows 12 pixels for that.
        EXPECT_LE(box.top(), 79 + 12);
    }
}

TEST(FormLayoutDrawingTest, BoldAddsInkAndItalicSlants)
{
    const auto draw = [](int bold, int italic) {
        CFormularlayout layout;
        AddTo<CFormular_Text>(layout, [&](CFormular_Text& text) {
            // A row of upright strokes: bold shows as more ink and a slant as more width, with no
            // round shapes to blur the result.
            text.SetText("IIIIIIII");
            text.SetSchriftname("DejaVu Sans");
            text.SetSchriftgroesse(24);
            text.SetX(1.0);
            text.SetY(1.0);
            text.SetFett(bold);
            text.SetKursiv(italic);
        });
        QImage image = Page();
        Draw(layout, image);
        return image;
    };
    const QImage normal = draw(0, 0);
    const QImage bold = draw(1, 0);
    const QImage italic = draw(0, 1);
    // Bold must exceed the normal ink by more than a quarter: with 400 dark pixels, more than 500.
    // Italic may differ by at most a quarter either way, since slanting moves ink but hardly adds
    // any.
    EXPECT_GT(Ink(bold), Ink(normal) * 5 / 4);
    EXPECT_NEAR(Ink(italic), Ink(normal), Ink(normal) / 4);
    // A slanted upright stroke reaches further right at its top than at its bottom.
    const QRect upright = BoundingBox(normal, Dark);
    const QRect slanted = BoundingBox(italic, Dark);
    EXPECT_EQ(upright.height(), slanted.height());
    EXPECT_GT(slanted.width(), upright.width());
}

TEST(FormLayoutDrawingTest, FontHeightFollowsTheContextAndItsResolution)
{
    // The height is points * dpi / 72, negative as in GDI, where that means the character height
    // without the leading. At 300 dpi 10 points give 41.67, which is 42 on a screen and 41 in
    // print. The anisotropic case ignores the device's 300 dpi and gives 10 * 96 / 72 = 13.3, so
    // 13.
    const struct
    {
        int dotsPerMetre;
        bool printing;
        ReportMapMode mode;
        int points;
        int height;
    } cases[] = {
        {3780, false, ReportMapMode::Text, 10, -13},        // 96 dpi screen: -MulDiv(10, 96, 72)
        {3937, false, ReportMapMode::Text, 10, -14},        // 100 dpi: 13.9 rounds
        {3937, true, ReportMapMode::Text, 10, -13},         // printing truncates
        {11811, true, ReportMapMode::Text, 10, -41},        // 300 dpi printer
        {11811, false, ReportMapMode::Text, 10, -42},       // 300 dpi screen
        {11811, true, ReportMapMode::Anisotropic, 10, -13}, // a scaled preview uses 96 dpi
    };
    for (const auto& c : cases) {
        QImage image = Page(c.dotsPerMetre);
        QPainter painter(&image);
        CDC dc(&painter, c.printing);
        // The map mode must be set before the height is asked for, as the function reads it from
        // the context.
        dc.SetMapMode(c.mode);
        EXPECT_EQ(FormTextFontHeight(&dc, c.points), c.height);
    }
    QImage screen = Page();
    QPainter onImage(&screen);
    // Without the second argument the context judges by the painter's device: an image is no
    // printer, while the PDF test below expects a QPrinter to be one.
    EXPECT_FALSE(CDC(&onImage).IsPrinting());
    // With no painter there is no resolution to work with, so the height is 0 even when the
    // context is marked as printing.
    CDC none(nullptr, true);
    EXPECT_EQ(FormTextFontHeight(&none, 10), 0);
    // A GDI face name has 32 places including the closing zero, so 31 of the 40 letters remain.
    EXPECT_EQ(FormTextFaceName(CString(QString(40, 'A'))).GetLength(), 31);
}

TEST(FormLayoutDrawingTest, AGroupWhoseConditionFailsDrawsNothingAfterTestingAllAndItsSiblingIsDrawn)
{
    TestLayoutProject project;
    project.m_Root->m_Values["A"] = "1";
    project.m_Root->m_Values["B"] = "2";
    project.m_Root->m_Values["C"] = "3";
    auto* layout = project.m_Root->Add(new CFormularlayout);
    // The sibling first in the list is added last.
    AddTo<CFormular_Linie>(*layout, [](CFormular_Linie& line) {
        line.SetX(1.0);
        line.SetY(4.0);
        line.SetX2(3.0);
        line.SetY2(4.0);
    });
    CFormular_Zeichenelementgruppe source;
    // Each condition compares a placeholder's value with a text. B has the value 2 in the root and
    // is compared with another word, so it alone fails.
    for (const auto& [name, value] : {std::pair{"[C]", "3"}, {"[B]", "falsch"}, {"[A]", "1"}}) {
        CFormularbedingung condition;
        condition.SetText1(name);
        condition.SetText2(value);
        source.AddChild(&condition);
    }
    CFormular_Linie inGroup;
    inGroup.SetX(1.0);
    inGroup.SetY(1.0);
    inGroup.SetX2(3.0);
    inGroup.SetY2(1.0);
    source.AddChild(&inGroup);
    auto* group = static_cast<CFormular_Zeichenelementgruppe*>(layout->AddChild(&source));
    // The group was filled before AddChild took it over, so this also shows that its conditions
    // came along.
    ASSERT_EQ(group->GetConditions()->GetSize(), 3);

    QImage image = Page();
    // Setting up the entries may already have asked for values; only the questions of this drawing
    // shall count.
    project.m_Root->m_Asked.clear();
    Draw(*layout, image);
    // A and C are asked as often as the failing B, so the test does not stop at the first failure,
    // wherever that stands in the list.
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(project.m_Root->m_Asked[name], 2) << name;
    // 4 cm are 157 pixels: only the sibling's line is there, and nothing at 39, where the group's
    // line would be.
    EXPECT_EQ(BoundingBox(image, Dark), QRect(QPoint(39, 157), QPoint(118, 157)));

    // All conditions hold: the group's line is drawn too.
    static_cast<CFormularbedingung*>(group->GetConditions()->GetAt(1))->SetText2("2");
    image = Page();
    Draw(*layout, image);
    EXPECT_TRUE(Dark(image.pixel(60, 39)));
}

TEST(FormLayoutDrawingTest, APdfPageHoldsTheScaledRectangleAndTheText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("formular.pdf");
    CFormularlayout layout;
    AddTo<CFormular_Linie>(layout, [](CFormular_Linie& line) {
        line.SetX(2.0);
        line.SetY(2.0);
        line.SetX2(7.0);
        line.SetY2(5.0);
        line.SetRechteck(1);
        line.SetStrichstaerke(8);
    });
    AddTo<CFormular_Text>(layout, [](CFormular_Text& text) {
        text.SetText("Rechnung 4711");
        text.SetSchriftname("DejaVu Sans");
        text.SetSchriftgroesse(12);
        text.SetX(2.5);
        text.SetY(3.0);
    });
    {
        // The inner block matters: at its end the painter is destroyed before the printer, which
        // finishes the PDF file. Only then can it be loaded below.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // With the full page the origin is the corner of the paper. Otherwise the page margins
        // would shift the rectangle away from its 2 cm.
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&printer);
        CDC dc(&painter);
        EXPECT_TRUE(dc.IsPrinting());
        CspFormularZeichnen visitor(&dc);
        layout.Accept(&visitor);
    }
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    // The words can be read back, so they stand in the file as text and not as a picture.
    EXPECT_TRUE(pdf.getAllText(0).text().contains("Rechnung 4711"));
    // Rendered at 100 dpi, the rectangle's corners stand at 2 cm and 7 cm (79 and 276 pixels).
    const QSizeF points = pdf.pagePointSize(0);
    // PDF sizes are in points, 72 to the inch: a width of 595 points gives 595 * 100 / 72 = 826
    // pixels.
    const QImage rendered =
        pdf.render(0, QSize(qRound(points.width() * 100 / 72), qRound(points.height() * 100 / 72)));
    // The rendered page can have transparent pixels, and Dark looks only at the colour, so
    // transparent black would count as ink. Painting it onto white first prevents that.
    QImage page(rendered.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, rendered);
    const QRect box = BoundingBox(page, Dark);
    // The tolerance leaves room for the pen's width and for smoothed edges; 5 cm, the lower edge,
    // are 197 pixels.
    EXPECT_NEAR(box.left(), 79, 3);
    EXPECT_NEAR(box.top(), 79, 3);
    EXPECT_NEAR(box.right(), 276, 3);
    EXPECT_NEAR(box.bottom(), 197, 3);
}
