/*
 * Checks a vertical tab bar by painting it into an image and reading pixels at known places. The
 * fixture fixes size, row height and font, so that the positions hold for each test. Paint
 * delivers the image, Row gives the part of it that belongs to a tab, and HasText and
 * FirstTextColumn find captions by their darkness, because the exact pixels of letters depend on
 * font rendering. Further tests select tabs by mouse and key and load icons for different
 * resolutions.
 */
#include "ui/CVerticalIconTabCtrl.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QRgb background = qRgb(243, 243, 243);
const QRgb panelFill = qRgb(255, 255, 255);
const QRgb panelFrame = qRgb(224, 224, 224);
const QRgb selectedFill = qRgb(230, 238, 248);
const QRgb accent = qRgb(0, 103, 192);
const QRgb iconColour = qRgb(200, 20, 20);

// The icon size at 144 DPI: 18 * 144 / 96.
const int iconSizeAt144Dpi = 27;

QImage Paint(CVerticalIconTabCtrl& control)
{
    // The format without transparency gives each pixel full alpha, as qRgb does, so colours can be
    // compared directly.
    return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// One flat colour lets the tests find the icon's edges to the pixel.
QImage SolidIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgb(iconColour));
    return image;
}

// Whether the part of the row holds a pixel clearly darker than the row's fill: caption text.
bool HasText(const QImage& image, int fromX, int toX, int top, int bottom)
{
    // The right and bottom limits are exclusive. The accent and icon colours both have a grey
    // value of 81 and would pass for text, so the columns given must leave out the accent bar and
    // any icon.
    for (int y = top; y < bottom; ++y)
        for (int x = fromX; x < toX; ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
    return false;
}

// The leftmost column of caption text in the row, -1 when there is none.
int FirstTextColumn(const QImage& image, int fromX, int toX, int top, int bottom)
{
    // Searches strips one pixel wide from left to right, so the first hit is the left edge of the
    // text.
    for (int x = fromX; x < toX; ++x)
        if (HasText(image, x, x + 1, top, bottom))
            return x;
    return -1;
}

class TabControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        control.resize(600, 400);
        // The first number is the row height, 38, and the second the width of the tab column, 204;
        // the panel starts four pixels behind it, at 208.
        control.SetItemSize(38, 204);
        // A named font with a size in pixels keeps the captions independent of the desktop's
        // default font.
        QFont font("DejaVu Sans");
        font.setPixelSize(13);
        control.setFont(font);
    }

    // The first and last pixel rows of a tab's row.
    std::pair<int, int> Row(int index) const
    {
        const QRect item = control.tabRect(index);
        // Leaves out two pixels above and below: a tab at y 0 with height 38 gives 2 and 36. The
        // second value is used as an exclusive end, which makes 34 rows.
        return {item.y() + 2, item.y() + item.height() - 2};
    }

    CVerticalIconTabCtrl control;
};

} // namespace

TEST_F(TabControl, WithoutItemsPaintsBackgroundAndPanel)
{
    const QImage image = Paint(control);
    EXPECT_EQ(image.pixel(100, 100), background);
    // Column 207 is the last of the background and 208 the first of the panel; the frame also lies
    // on the outermost row and column of the control.
    EXPECT_EQ(image.pixel(207, 100), background);
    EXPECT_EQ(image.pixel(208, 100), panelFrame);
    EXPECT_EQ(image.pixel(400, 0), panelFrame);
    EXPECT_EQ(image.pixel(400, 399), panelFrame);
    EXPECT_EQ(image.pixel(599, 200), panelFrame);
    EXPECT_EQ(image.pixel(300, 200), panelFill);
}

TEST_F(TabControl, TooSmallForAPanelPaintsNone)
{
    // At width 212 only four columns are left from 208 on, and the second size is only four pixels
    // high. In both cases not a single frame pixel may appear.
    const QSize sizes[] = {{212, 300}, {600, 4}};
    for (const QSize& size : sizes) {
        control.resize(size);
        const QImage image = Paint(control);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), background)
                    << size.width() << "x" << size.height() << " at " << x << "," << y;
    }
}

TEST_F(TabControl, RowsAt144DpiShowIconsCaptionsAndTheSelection)
{
    std::vector<QImage> icons(3, SolidIcon(iconSizeAt144Dpi));
    control.SetIconBitmaps(icons, iconSizeAt144Dpi);
    control.InsertItem(0, "Allgemein", 0);
    control.InsertItem(1, "Ansicht", 1);
    // No icon is asked for here, while index 7 in the next row points past the three icons that
    // were set. Both must paint the caption alone.
    control.InsertItem(2, "Ohne Bild", -1);
    control.InsertItem(3, "Bild fehlt", 7);
    control.setCurrentIndex(0);
    const QImage image = Paint(control);

    const auto [top0, bottom0] = Row(0);
    EXPECT_EQ(bottom0 - top0, 34);
    // The selected row: its fill, its frame and the accent bar.
    EXPECT_EQ(image.pixel(190, top0 + 3), selectedFill);
    // The frame of the selected row at its right edge, halfway down.
    EXPECT_EQ(image.pixel(197, top0 + 17), qRgb(210, 225, 242));
    EXPECT_EQ(image.pixel(6, top0 + 7), accent);
    EXPECT_EQ(image.pixel(7, bottom0 - 8), accent);
    // The accent bar starts seven rows below the top of the row, so the row just above it must not
    // have its colour.
    EXPECT_NE(image.pixel(6, top0 + 6), accent);
    // The icon, 27 pixels square, from L + 16, centred in the row.
    const int iconTop = top0 + (bottom0 - top0 - iconSizeAt144Dpi) / 2;
    // In a row of 34 the icon starts at (34 - 27) / 2 = 3. It covers columns 16 to 42, so column
    // 43 and the row above it must be free of its colour.
    EXPECT_EQ(image.pixel(16, iconTop), iconColour);
    EXPECT_EQ(image.pixel(42, iconTop + 26), iconColour);
    EXPECT_NE(image.pixel(43, iconTop + 10), iconColour);
    EXPECT_NE(image.pixel(16, iconTop - 1), iconColour);
    // Captions start at L + 27 + 26 = L + 53 behind an icon.
    const int captionStart = FirstTextColumn(image, 43, 192, top0, bottom0);
    EXPECT_GE(captionStart, 53);
    // The few columns of tolerance allow for the empty space a font leaves before its first
    // letter.
    EXPECT_LE(captionStart, 56);

    // The other rows: no highlight, no accent.
    const auto [top1, bottom1] = Row(1);
    EXPECT_EQ(image.pixel(190, top1 + 3), background);
    EXPECT_EQ(image.pixel(6, top1 + 10), background);
    EXPECT_EQ(image.pixel(16, top1 + (bottom1 - top1 - iconSizeAt144Dpi) / 2), iconColour);

    // Without an icon, or with an index that has no bitmap, the caption starts at L + 16.
    for (int index : {2, 3}) {
        const auto [top, bottom] = Row(index);
        // Column 0 can be included here because these rows have neither an accent bar nor an icon.
        const int start = FirstTextColumn(image, 0, 192, top, bottom);
        EXPECT_GE(start, 16) << index;
        EXPECT_LE(start, 19) << index;
        EXPECT_FALSE(HasText(image, 0, 16, top, bottom)) << index;
    }
}

TEST_F(TabControl, OnlyTheSelectedCaptionIsSemiboldAndColoured)
{
    // Both rows carry the same caption, so a difference in dark pixels can only come from how it
    // is drawn.
    control.InsertItem(0, "Texterkennung", -1);
    control.InsertItem(1, "Texterkennung", -1);
    control.setCurrentIndex(0);
    const QImage image = Paint(control);
    auto darkPixels = [&](int index, bool& blue) {
        const auto [top, bottom] = Row(index);
        int dark = 0;
        int darkest = 255;
        QRgb darkestPixel = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 16; x < 192; ++x) {
                const QRgb pixel = image.pixel(x, y);
                dark += qGray(pixel) < 160 ? 1 : 0;
                if (qGray(pixel) < darkest) {
                    darkest = qGray(pixel);
                    darkestPixel = pixel;
                }
            }
        // The darkest pixel is nearest to the pure text colour. The accent, with blue 192 and red
        // 0, clears the margin of 40; a grey has equal parts and does not.
        blue = qBlue(darkestPixel) > qRed(darkestPixel) + 40;
        return dark;
    };
    bool selectedBlue = false;
    bool otherBlue = true;
    const int selectedDark = darkPixels(0, selectedBlue);
    const int otherDark = darkPixels(1, otherBlue);
    EXPECT_GT(selectedDark, otherDark);
    EXPECT_TRUE(selectedBlue);
    EXPECT_FALSE(otherBlue);
}

TEST_F(TabControl, LongCaptionStopsBeforeThePanel)
{
    control.InsertItem(0, "Eine Beschriftung, die viel zu lang für die Zeile der Registerkarte ist", -1);
    control.InsertItem(1, "Noch eine Beschriftung, die viel zu lang für die Zeile der Registerkarte ist", -1);
    control.setCurrentIndex(0);
    const QImage image = Paint(control);
    for (int index : {0, 1}) {
        const auto [top, bottom] = Row(index);
        // Text has to reach the last columns before 192, so the caption is not cut too early, and
        // none may lie beyond, where the panel's own colours are too light to count as text.
        EXPECT_TRUE(HasText(image, 150, 192, top, bottom)) << index;
        EXPECT_FALSE(HasText(image, 192, 600, top, bottom)) << index;
    }
}

TEST_F(TabControl, SelectionFollowsClicksAndKeysAsAStandardTabControl)
{
    for (int index = 0; index < 3; ++index)
        control.InsertItem(index, QString("Seite %1").arg(index), -1);
    control.setCurrentIndex(0);
    control.show();
    // The window has to be on screen before mouse and key events are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    // Created after the first selection, so the count of 2 covers just the click and the key.
    QSignalSpy changes(&control, &QTabBar::currentChanged);

    QTest::mouseClick(&control, Qt::LeftButton, {}, control.tabRect(2).center());
    EXPECT_EQ(control.currentIndex(), 2);
    control.setFocus();
    // The left arrow goes one tab back, from 2 to 1, although the tabs stand one above the other.
    QTest::keyClick(&control, Qt::Key_Left);
    EXPECT_EQ(control.currentIndex(), 1);
    EXPECT_EQ(changes.count(), 2);

    // Painted again to show that the accent bar has moved with the selection and left the row
    // clicked before.
    const QImage image = Paint(control);
    const auto [top1, bottom1] = Row(1);
    const auto [top2, bottom2] = Row(2);
    EXPECT_EQ(image.pixel(6, top1 + 10), accent);
    EXPECT_EQ(image.pixel(6, top2 + 10), background);
    (void)bottom1;
    (void)bottom2;
}

TEST_F(TabControl, LoadsThePageIconsScaledToTheResolution)
{
    EXPECT_EQ(control.GetIconSize(), 18);
    // Eight icons with a base size of 18 at 144 DPI come out at 18 * 144 / 96 = 27 pixels; at 96
    // DPI the size stays 18.
    ASSERT_TRUE(control.LoadIconsAtDpi(40200, 8, 18, 144));
    EXPECT_EQ(control.GetIconSize(), iconSizeAt144Dpi);
    ASSERT_EQ(control.GetIconBitmaps().size(), 8u);
    for (const QImage& icon : control.GetIconBitmaps())
        EXPECT_EQ(icon.size(), QSize(iconSizeAt144Dpi, iconSizeAt144Dpi));

    // Loading again replaces the icons.
    ASSERT_TRUE(control.LoadIconsAtDpi(40200, 2, 18, 96));
    EXPECT_EQ(control.GetIconSize(), 18);
    EXPECT_EQ(control.GetIconBitmaps().size(), 2u);
    // Asking for no icons answers false, yet the icons loaded before are dropped all the same.
    EXPECT_FALSE(control.LoadIconsAtDpi(40200, 0, 18, 96));
    EXPECT_TRUE(control.GetIconBitmaps().empty());
}
