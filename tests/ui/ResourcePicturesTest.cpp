// SVG icons drawn at the screen's resolution, PNG pictures scaled to their control, and the labels.

#include "ui/ResourcePictures.h"
#include "tests/support/TestEnvironment.h"
#include "ui/CStaticBitmap.h"
#include "ui/CTransparentStatic.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QToolBar>

namespace {

// A file that cannot be opened gives an empty array, so the error shows up in the test that uses
// the data.
QByteArray Fixture(const char* name)
{
    QFile file(TestEnvironment::DataFolder() + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The size grows with the resolution against 96 dpi: 32 * 144 / 96 = 48. The eight pictures come
// from consecutive ids starting at 40200.
TEST(ResourcePicturesTest, SvgAt144DpiIsDrawnAtOneAndAHalfTimesItsSize)
{
    std::vector<QImage> bitmaps;
    int scaledSize = 0;
    ASSERT_TRUE(LoadDpiScaledBitmapsAtDpi(bitmaps, scaledSize, 40200, 8, 32, 144));
    EXPECT_EQ(48, scaledSize);
    ASSERT_EQ(8u, bitmaps.size());
    for (const QImage& bitmap : bitmaps) {
        EXPECT_EQ(QSize(48, 48), bitmap.size());
        EXPECT_TRUE(bitmap.hasAlphaChannel());
    }

    // The drawing follows the size: the left half of a 32-unit picture ends at pixel 24 of 48.
    QImage half;
    ASSERT_TRUE(RenderSvgData(Fixture("svg-left-half-red.svg"), 48, half));
    EXPECT_EQ(QColor(Qt::red), half.pixelColor(10, 24));
    // Columns 23 and 25 enclose the edge at 24, where the red must end and full transparency
    // begin.
    EXPECT_EQ(QColor(Qt::red), half.pixelColor(23, 24));
    EXPECT_EQ(0, half.pixelColor(25, 24).alpha());
}

TEST(ResourcePicturesTest, FailuresGiveFalseAndEmptyLists)
{
    // Starts with three images and a size of 7, so that the test can see both being reset on
    // failure.
    std::vector<QImage> bitmaps(3);
    int scaledSize = 7;
    EXPECT_FALSE(LoadDpiScaledBitmaps(bitmaps, scaledSize, 40200, 0, 32, nullptr));
    EXPECT_TRUE(bitmaps.empty());
    EXPECT_EQ(0, scaledSize);

    // A missing id stops the list after the pictures rendered so far.
    EXPECT_FALSE(LoadDpiScaledBitmapsAtDpi(bitmaps, scaledSize, 40206, 4, 16, 96));
    // 40206 and 40207 are rendered and 40208 is missing. The call reports failure but leaves these
    // two in the list, so a false result does not mean an empty list.
    EXPECT_EQ(2u, bitmaps.size());

    QImage bitmap;
    EXPECT_FALSE(RenderSvgResource(40200, 0, bitmap));
    EXPECT_FALSE(RenderSvgData("<svg", 16, bitmap));
    EXPECT_TRUE(bitmap.isNull());
    EXPECT_EQ(96, WindowDpi(nullptr));
}

TEST(ResourcePicturesTest, ToolbarButtonsGetTheirPictures)
{
    QToolBar toolbar;
    QAction* first = toolbar.addAction("Neu");
    // A separator is an action in the toolbar's list as well. With two pictures for the two
    // buttons, the second button gets its own only if the separator is passed over.
    toolbar.addSeparator();
    QAction* second = toolbar.addAction("Öffnen");
    ASSERT_TRUE(SetToolbarImagesDpi(&toolbar, 40200, 2, 32));
    const int size = 32 * WindowDpi(&toolbar) / 96;
    EXPECT_EQ(QSize(size, size), toolbar.iconSize());
    EXPECT_FALSE(first->icon().isNull());
    EXPECT_FALSE(second->icon().isNull());
    EXPECT_FALSE(SetToolbarImagesDpi(&toolbar, 40200, 0, 32));
}

TEST(ResourcePicturesTest, StaticBitmapFillsTheWidthAndAlwaysCallsItsCallback)
{
    // The picture fills the width and keeps its proportions: 100 by 50 becomes 200 by 100, even
    // though the control is just 30 high. A picture without width gives an empty rectangle instead
    // of a division by zero.
    EXPECT_EQ(QRect(0, 0, 200, 100), CStaticBitmap::TargetRect(QRect(0, 0, 200, 30), QSize(100, 50)));
    EXPECT_EQ(QRect(), CStaticBitmap::TargetRect(QRect(0, 0, 200, 30), QSize(0, 50)));

    CStaticBitmap bitmap;
    bitmap.resize(200, 30);
    bitmap.SetResourceId(4711);
    int calls = 0;
    QRect passed;
    bitmap.SetDrawCallback([&](QPainter*, const QRect& rect) {
        ++calls;
        passed = rect;
    });
    // Grabbing paints the widget at once without showing it, which is what runs the callback. The
    // callback gets the rectangle of the whole control.
    bitmap.grab();
    EXPECT_EQ(1, calls);
    EXPECT_EQ(QRect(0, 0, 200, 30), passed);
    EXPECT_EQ(0xFFFFFFu, bitmap.GetBackgroundColor());
}

TEST(ResourcePicturesTest, TransparentStaticRepaintsOverALongerText)
{
    QWidget dialog;
    CTransparentStatic* label =
        CTransparentStatic::CreateText(&dialog, 1002, "Ein recht langer Text", false, false);
    label->SetBackgroundColor(RGB(0, 0, 255));
    label->setGeometry(0, 0, 200, 20);
    label->SetWindowText("Kurz");
    const QImage image = label->grab().toImage();
    // This pixel is near the right edge at half height, beyond the short text, so it must show the
    // plain background. The position is taken from the image, whose size can differ from the
    // widget's on a scaled screen.
    EXPECT_EQ(QColor(0, 0, 255), image.pixelColor(image.width() - 2, image.height() / 2));
    EXPECT_EQ(CString("Kurz"), CString(label->text()));
}

} // namespace
