/*
 * Checks the pixel work behind the preview on images small enough to work out by hand: blurring,
 * turning, resizing, loading single pages, and saving through an encoder chosen by MIME type.
 * Images are made from flat lists of channel values and read back the same way, row by row. Blur,
 * turn and resize change the image they are given, so a test that compares keeps an untouched
 * source. Tests that need files write them into the temporary folder of the test run.
 */
#include "preview/PixelOperations.h"

#include "platform/CImage.h"
#include "platform/GdiplusBitmap.h"
#include "tests/preview/PreviewTestImages.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

QString TempPath(const QString& name)
{
    return QDir(TestEnvironment::TemporaryRoot()).filePath(name);
}

// One blur with its input and result as channel values; expectedBits differs from bits where the
// blur changes the depth.
struct BlurCase
{
    const char* name;
    int width;
    int height;
    int bits;
    std::vector<int> bytes;
    float radius;
    int expectedBits;
    std::vector<int> expected;
};

// Each channel is averaged over the pixels of the window that lie inside the image, and the
// fraction is cut off. For 0, 31, 90 with radius 1 the left edge gives 31 / 2 = 15, the middle 121
// / 3 = 40 and the right edge 121 / 2 = 60. With radius 2 every window covers all three pixels,
// hence 40 throughout. Alpha is treated alike: (0 + 255) / 2 = 127.
TEST(PixelOperationsTest, BlurAveragesOverShortenedWindowsAndTruncates)
{
    const std::vector<BlurCase> cases = {
        // 0.4 rounds to 0 and is raised to 1: three pixels in the middle, two at the edges.
        {"radius 0.4 is a 3-pixel box",
         3,
         1,
         24,
         {0, 0, 0, 31, 31, 31, 90, 90, 90},
         0.4f,
         24,
         {15, 15, 15, 40, 40, 40, 60, 60, 60}},
        {"radius 1.6 rounds to 2",
         3,
         1,
         24,
         {0, 0, 0, 31, 31, 31, 90, 90, 90},
         1.6f,
         24,
         {40, 40, 40, 40, 40, 40, 40, 40, 40}},
        {"the vertical pass over a column",
         1,
         3,
         24,
         {0, 10, 20, 31, 40, 50, 90, 70, 80},
         1.0f,
         24,
         {15, 25, 35, 40, 40, 50, 60, 55, 65}},
        {"a 1 x 1 image stays", 1, 1, 24, {7, 8, 9}, 3.0f, 24, {7, 8, 9}},
        {"alpha is one more channel",
         2,
         1,
         32,
         {10, 20, 30, 0, 20, 40, 60, 255},
         1.0f,
         32,
         {15, 30, 45, 127, 15, 30, 45, 127}},
        {"8 bits become 24 bits", 2, 1, 8, {0, 101}, 1.0f, 24, {50, 50, 50, 50, 50, 50}},
    };
    for (const BlurCase& test : cases) {
        SCOPED_TRACE(test.name);
        CImage image = MakeImage(test.width, test.height, test.bits, test.bytes);
        ASSERT_TRUE(BlurImage(&image, test.radius));
        EXPECT_EQ(image.GetBPP(), test.expectedBits);
        EXPECT_EQ(ImageBytes(image), test.expected);
    }
    CImage empty;
    // An image without pixels is refused, not taken as blurred.
    EXPECT_FALSE(BlurImage(&empty, 1.0f));
}

// An 8-bit image without a colour table has no palette to look its values up in, so each value is
// taken as the gray level itself: 30 becomes 30, 30, 30 in the true-colour copy.
TEST(PixelOperationsTest, GrayscaleWithoutColourTableCountsAsGrayPalette)
{
    QImage gray(2, 1, QImage::Format_Grayscale8);
    gray.scanLine(0)[0] = 30;
    gray.scanLine(0)[1] = 200;
    CImage source;
    source.Attach(gray);
    EXPECT_EQ(source.GetBPP(), 8);

    CImage target;
    ASSERT_TRUE(CopyImageTrueColor(&target, &source));
    EXPECT_EQ(target.GetBPP(), 24);
    EXPECT_EQ(ImageBytes(target), (std::vector<int>{30, 30, 30, 200, 200, 200}));
}

// A 5 x 3 image whose pixel (x, y) holds the bytes x, y and 100.
CImage Numbered(int width, int height, int bits = 24)
{
    std::vector<int> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A channel holds 0 to 255, so the remainder keeps larger coordinates in range. Up to
            // 256 pixels a side each pixel is still unique, and any pixel that lands in the wrong
            // place is noticed.
            bytes.push_back(x % 256);
            bytes.push_back(y % 256);
            bytes.push_back(100);
            if (bits == 32)
                bytes.push_back(255);
        }
    }
    return MakeImage(width, height, bits, bytes);
}

struct TurnCase
{
    const char* name;
    RotateFlipType type;
    int width;
    int height;
    int expectedWidth;
    int expectedHeight;
    // Target pixel (x, y) holds the source pixel (sx, sy).
    std::vector<std::array<int, 4>> pixels;
};

// For a source of 5 x 3 the clockwise turn fills target (x, y) from source (y, 2 - x): target (2,
// 4) gets (4, 0). The counter-clockwise turn takes (4 - y, x), so target (2, 0) gets (4, 2). Turn
// and mirror together take (y, x). Quarter turns swap width and height, the others keep them.
TEST(PixelOperationsTest, TurnsAndMirrorsMovePixels)
{
    const std::vector<TurnCase> cases = {
        {"quarter turn clockwise: top-left is the bottom-left",
         Rotate90FlipNone,
         5,
         3,
         3,
         5,
         {{0, 0, 0, 2}, {2, 0, 0, 0}, {0, 4, 4, 2}, {2, 4, 4, 0}}},
        {"quarter turn counter-clockwise: top-left is the top-right",
         Rotate270FlipNone,
         5,
         3,
         3,
         5,
         {{0, 0, 4, 0}, {0, 4, 0, 0}, {2, 4, 0, 2}, {2, 0, 4, 2}}},
        {"half turn with an odd height mirrors the middle row",
         Rotate180FlipNone,
         3,
         3,
         3,
         3,
         {{0, 0, 2, 2}, {0, 1, 2, 1}, {1, 1, 1, 1}, {2, 1, 0, 1}, {2, 2, 0, 0}}},
        {"left-right mirror", RotateNoneFlipX, 5, 3, 5, 3, {{0, 0, 4, 0}, {1, 2, 3, 2}, {2, 1, 2, 1}}},
        {"upside down", Rotate180FlipX, 5, 3, 5, 3, {{0, 0, 0, 2}, {4, 1, 4, 1}, {3, 2, 3, 0}}},
        {"other values through the bitmap: turn and mirror is a transpose",
         Rotate90FlipX,
         5,
         3,
         3,
         5,
         {{0, 0, 0, 0}, {2, 0, 0, 2}, {0, 4, 4, 0}, {1, 3, 3, 1}}},
    };
    for (const TurnCase& test : cases) {
        SCOPED_TRACE(test.name);
        const CImage source = Numbered(test.width, test.height);
        // The copy is turned in place while the source stays as the reference, so the operation
        // must not write into pixels the two might share.
        CImage image = source;
        ASSERT_TRUE(RotateFlipImage(&image, test.type));
        ASSERT_EQ(image.GetWidth(), test.expectedWidth);
        ASSERT_EQ(image.GetHeight(), test.expectedHeight);
        for (const auto& [x, y, sx, sy] : test.pixels)
            EXPECT_EQ(PixelBytes(image, x, y), PixelBytes(source, sx, sy)) << "at " << x << "," << y;
    }
}

TEST(PixelOperationsTest, QuarterTurnsOfImagesLargerThanOneTileGoBackExactly)
{
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        // The sides differ and are larger than in the table above, so rows and columns mixed up
        // between blocks of pixels would show.
        const CImage source = Numbered(70, 41, bits);
        CImage image = source;
        ASSERT_TRUE(RotateFlipImage(&image, Rotate90FlipNone));
        // The clockwise turn gives 41 x 70, whose bottom-right pixel (40, 69) comes from the
        // top-right of the source, (69, 0).
        EXPECT_EQ(PixelBytes(image, 40, 69), PixelBytes(source, 69, 0));
        ASSERT_TRUE(RotateFlipImage(&image, Rotate270FlipNone));
        EXPECT_EQ(ImageBytes(image), ImageBytes(source));
        // Four quarter turns make a full one, so every byte must be back in place, alpha included.
        for (int turn = 0; turn < 4; ++turn)
            ASSERT_TRUE(RotateFlipImage(&image, Rotate270FlipNone));
        EXPECT_EQ(ImageBytes(image), ImageBytes(source));
        EXPECT_EQ(image.HasAlpha(), bits == 32);
    }
    CImage empty;
    EXPECT_FALSE(RotateFlipImage(&empty, Rotate90FlipNone));
}

// A refused size leaves the image as it was. An accepted one may enlarge as well as shrink, and an
// 8-bit image comes out with 24 bits.
TEST(PixelOperationsTest, ResizeRefusesSizesBelowOne)
{
    CImage image = Numbered(4, 2);
    EXPECT_FALSE(ResizeImage(&image, 0, 2));
    EXPECT_FALSE(ResizeImage(&image, 4, 0));
    EXPECT_FALSE(ResizeImage(&image, -3, 2));
    EXPECT_EQ(image.GetWidth(), 4);

    CImage gray = MakeImage(4, 2, 8, {0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(ResizeImage(&gray, 9, 5));
    EXPECT_EQ(gray.GetWidth(), 9);
    EXPECT_EQ(gray.GetHeight(), 5);
    EXPECT_EQ(gray.GetBPP(), 24);
}

// The two pages differ in size, colour and resolution, so a wrong page would show in each of
// these. The first pixel is listed as red, green, blue. The page count is 2 for every index, also
// for one outside the pages.
TEST(PixelOperationsTest, LoadsThePagesOfAMultiPageTiff)
{
    const QString path = TempPath("zwei-seiten.tif");
    WriteMultiPageTiff(path, {{6, 4, Qt::red, 300.0f}, {3, 5, Qt::blue, 0.0f}});

    struct Case
    {
        int pageIndex;
        int width;
        int height;
        std::vector<int> firstPixel;
        double dpi;
    };
    const std::vector<Case> cases = {
        {0, 6, 4, {255, 0, 0}, 300.0},
        {1, 3, 5, {0, 0, 255}, 96.0},  // a resolution of 0 is reported as 96
        {2, 6, 4, {255, 0, 0}, 300.0}, // outside the pages: the first page
        {-1, 6, 4, {255, 0, 0}, 300.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pageIndex);
        CImage image;
        int pageCount = 0;
        double dpiX = 0;
        double dpiY = 0;
        ASSERT_TRUE(LoadImagePage(&image, path, test.pageIndex, &pageCount, &dpiX, &dpiY));
        EXPECT_EQ(pageCount, 2);
        EXPECT_EQ(image.GetWidth(), test.width);
        EXPECT_EQ(image.GetHeight(), test.height);
        EXPECT_EQ(image.GetBPP(), 24);
        EXPECT_EQ(PixelBytes(image, 0, 0), test.firstPixel);
        EXPECT_EQ(dpiX, test.dpi);
        EXPECT_EQ(dpiY, test.dpi);
    }
}

// The image of 2 x 2 and the count 7 are markers: after an empty path, a file that is no picture
// and a missing file, both must be unchanged. The resolution pointers may be null when the caller
// does not want them.
TEST(PixelOperationsTest, LoadFailuresLeaveTheOutputsAlone)
{
    const QString notAPicture = TempPath("kein-bild.tif");
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("das ist kein Bild");
    file.close();

    for (const QString& path : {QString(), notAPicture, TempPath("fehlt.png")}) {
        SCOPED_TRACE(path.toStdString());
        CImage image = Numbered(2, 2);
        int pageCount = 7;
        EXPECT_FALSE(LoadImagePage(&image, path, 0, &pageCount, nullptr, nullptr));
        EXPECT_EQ(pageCount, 7);
        EXPECT_EQ(image.GetWidth(), 2);
    }
}

// The first pixel has alpha 40, which a load into 24 bits would lose; reading it back shows that
// the channel holds the stored value and was not just filled up.
TEST(PixelOperationsTest, AlphaPicturesLoadAsThirtyTwoBits)
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(10, 20, 30, 40));
    picture.setPixel(1, 0, qRgba(50, 60, 70, 255));
    const QString path = TempPath("alpha.png");
    ASSERT_TRUE(picture.save(path, "PNG"));

    CImage image;
    int pageCount = 0;
    ASSERT_TRUE(LoadImagePage(&image, path, 0, &pageCount, nullptr, nullptr));
    EXPECT_EQ(pageCount, 1);
    EXPECT_EQ(image.GetBPP(), 32);
    EXPECT_TRUE(image.HasAlpha());
    EXPECT_EQ(qAlpha(image.GetImage().pixel(0, 0)), 40);
}

TEST(PixelOperationsTest, EncodersMatchTheMimeTypeExactly)
{
    QByteArray encoder;
    EXPECT_TRUE(FindEncoderClsid("image/png", &encoder));
    EXPECT_EQ(encoder, "png");
    EXPECT_TRUE(FindEncoderClsid("image/jpeg", &encoder));
    EXPECT_TRUE(FindEncoderClsid("image/tiff", &encoder));
    // Emptied first, so that the check below proves the failed lookups wrote nothing into it.
    encoder.clear();
    EXPECT_FALSE(FindEncoderClsid("image/PNG", &encoder));
    EXPECT_FALSE(FindEncoderClsid("Image/png", &encoder));
    EXPECT_TRUE(encoder.isEmpty());
    EXPECT_FALSE(FindEncoderClsid("", &encoder));
    // Without a place for the result the lookup fails even for a known type.
    EXPECT_FALSE(FindEncoderClsid("image/png", nullptr));
}

TEST(PixelOperationsTest, SavingThroughAnEncoderKeepsTheStatus)
{
    QImage pixels(3, 2, QImage::Format_RGB888);
    pixels.fill(QColor(1, 2, 3));
    GdiplusBitmap bitmap(pixels);

    const QString png = TempPath("gespeichert.png");
    ASSERT_TRUE(SaveImageWithEncoder(&bitmap, png, "image/png"));
    EXPECT_EQ(bitmap.GetLastStatus(), GdiplusStatus::Ok);
    EXPECT_EQ(QImageReader(png).format(), "png");
    EXPECT_EQ(QImage(png).pixelColor(2, 1), QColor(1, 2, 3));

    const QString other = TempPath("anders.png");
    // An unknown MIME type fails before anything is written, so no empty file is left behind.
    EXPECT_FALSE(SaveImageWithEncoder(&bitmap, other, "image/PNG"));
    EXPECT_FALSE(QFile::exists(other));

    // Here the type is known but the folder does not exist, so the failure comes from the writing
    // and is kept as the status of the bitmap.
    const QString unwritable = TempPath("fehlt/bild.png");
    EXPECT_FALSE(SaveImageWithEncoder(&bitmap, unwritable, "image/png"));
    // The first read returns the failure and sets the status back to Ok, so the order of these two
    // checks matters; code that needs the status twice has to store it.
    EXPECT_NE(bitmap.GetLastStatus(), GdiplusStatus::Ok);
    EXPECT_EQ(bitmap.GetLastStatus(), GdiplusStatus::Ok) << "reading the status resets it";
}

// The size is left open and only a filled image of at least 24 bits is asked for. An unknown
// number fails, and so does a known number under a resource prefix that does not exist.
TEST(PixelOperationsTest, PicturesFromTheProgramsResources)
{
    CImage image;
    ASSERT_TRUE(LoadGdiplusBitmapFromResource(&image, 235, "SVG"));
    EXPECT_GT(image.GetWidth(), 0);
    EXPECT_GE(image.GetBPP(), 24);
    EXPECT_FALSE(LoadGdiplusBitmapFromResource(&image, 1, "SVG"));
    EXPECT_FALSE(LoadGdiplusBitmapFromResource(&image, 235, "SVG", ":/kein-modul/"));
}

} // namespace
