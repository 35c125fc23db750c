/*
 * Builds scanner frames by hand, has PackedDibFromFrames turn them into a packed bitmap in memory,
 * and checks the result in two ways: field by field in its header and bytes, and by reading it
 * back through ImageFromDib. A packed bitmap is one block of header, palette and rows, so the
 * helpers find the palette and the rows by offset alone. Frames that cannot make a page must give
 * an empty block. The last test feeds ImageFromDib a handmade header to cover layouts the frame
 * tests do not produce.
 */
#include "platform/SaneDib.h"
#include "platform/DibHeader.h"
#include "platform/DibImage.h"

#include <QByteArray>
#include <QImage>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The reference points into the bytes of `dib`, so it is valid only while that array lives
// unchanged.
const BITMAPINFOHEADER& HeaderOf(const QByteArray& dib)
{
    return *reinterpret_cast<const BITMAPINFOHEADER*>(dib.constData());
}

QImage Read(const QByteArray& dib)
{
    const BITMAPINFOHEADER& header = HeaderOf(dib);
    // Up to 8 bits a pixel the rows follow a palette of 4-byte entries, deeper bitmaps have none
    // here. For 8-bit gray the rows begin at 40 + 256 * 4 = 1064, for 24-bit colour at 40.
    const std::size_t colors = header.biBitCount <= 8 ? header.biClrUsed : 0;
    const std::size_t offset = header.biSize + colors * 4;
    return ImageFromDib(&header, dib.constData() + offset, static_cast<std::size_t>(dib.size()) - offset);
}

// With `lines` left at -1 the height is not announced and has to come from the data: 6 bytes at 3
// bytes per line make 2 rows.
ScanFrame Frame(ScanFrame::Kind kind, int width, int bytesPerLine, int depth, QByteArray data, int lines = -1)
{
    ScanFrame frame;
    frame.kind = kind;
    frame.pixelsPerLine = width;
    frame.bytesPerLine = bytesPerLine;
    frame.depth = depth;
    frame.lines = lines;
    frame.data = std::move(data);
    return frame;
}

// Stores the samples in the machine's own byte order, which is how SANE delivers 16-bit data.
QByteArray Words16(std::initializer_list<std::uint16_t> values)
{
    QByteArray bytes;
    for (std::uint16_t value : values)
        bytes.append(reinterpret_cast<const char*>(&value), 2);
    return bytes;
}

} // namespace

// Two rows each; the first row scanned is the top row of the picture.
TEST(SaneDib, FramesBecomePackedBitmaps)
{
    struct Case
    {
        const char* name;
        std::vector<ScanFrame> frames;
        int bitCount;
        // Palette entries expected in biClrUsed; 0 for 24-bit rows, which hold their colours
        // directly.
        DWORD colors;
        QRgb topLeft;
        QRgb bottomRight;
    };
    const std::vector<Case> cases = {
        // A set bit is black; 10 pixels need 2 bytes of a row, 4 with the padding.
        {"gray 1 bit",
         {Frame(ScanFrame::Gray, 10, 2, 1, QByteArray("\x80\x00\x00\x40", 4), 2)},
         1,
         2,
         qRgb(0, 0, 0),
         qRgb(0, 0, 0)},
        {"gray 8 bits",
         {Frame(ScanFrame::Gray, 3, 3, 8, QByteArray("\x10\x20\x30\x40\x50\x60", 6))},
         8,
         256,
         qRgb(0x10, 0x10, 0x10),
         qRgb(0x60, 0x60, 0x60)},
        {"gray 16 bits reduced",
         {Frame(ScanFrame::Gray, 1, 2, 16, Words16({0x1234, 0xABCD}))},
         8,
         256,
         qRgb(0x12, 0x12, 0x12),
         qRgb(0xAB, 0xAB, 0xAB)},
        {"colour 8 bits",
         {Frame(ScanFrame::Rgb, 1, 3, 8, QByteArray("\x01\x02\x03\x04\x05\x06", 6))},
         24,
         0,
         qRgb(1, 2, 3),
         qRgb(4, 5, 6)},
        {"colour 16 bits",
         {Frame(ScanFrame::Rgb, 1, 6, 16, Words16({0x0100, 0x0200, 0x0300, 0xF000, 0xE000, 0xD000}))},
         24,
         0,
         qRgb(1, 2, 3),
         qRgb(0xF0, 0xE0, 0xD0)},
        {"colour in three passes",
         {Frame(ScanFrame::Red, 1, 1, 8, QByteArray("\x0A\x0B", 2)),
          Frame(ScanFrame::Green, 1, 1, 8, QByteArray("\x1A\x1B", 2)),
          Frame(ScanFrame::Blue, 1, 1, 8, QByteArray("\x2A\x2B", 2))},
         24,
         0,
         qRgb(0x0A, 0x1A, 0x2A),
         qRgb(0x0B, 0x1B, 0x2B)},
    };
    // The corners tell a swapped row order or channel order apart. In the 1-bit case 0x80 sets
    // pixel 0 of the top row, and 0x40 in the second byte of the bottom row sets pixel 8 + 1 = 9,
    // the last of 10.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QByteArray dib = PackedDibFromFrames(testCase.frames, 300.0);
        ASSERT_FALSE(dib.isEmpty());
        const BITMAPINFOHEADER& header = HeaderOf(dib);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biBitCount, testCase.bitCount);
        EXPECT_EQ(header.biClrUsed, testCase.colors);
        EXPECT_EQ(header.biHeight, 2);
        // 300 dpi in pixels per metre: 300 / 0.0254 = 11811.02, rounded.
        EXPECT_EQ(header.biXPelsPerMeter, 11811);
        const int stride = DibStride(header.biWidth, header.biBitCount);
        EXPECT_EQ(stride % 4, 0);
        EXPECT_EQ(static_cast<int>(header.biSizeImage), stride * 2);
        // Nothing may follow the rows: 8-bit gray, 3 pixels wide, has a stride of 4 and takes 40 +
        // 1024 + 8 = 1072 bytes.
        EXPECT_EQ(dib.size(), static_cast<qsizetype>(40 + testCase.colors * 4 + header.biSizeImage));
        const QImage image = Read(dib);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(0, 0), testCase.topLeft);
        EXPECT_EQ(image.pixel(image.width() - 1, 1), testCase.bottomRight);
    }
}

// Looks at the raw bytes, since an image read back would look the same if palette and bits were
// both inverted.
TEST(SaneDib, OneBitPaletteIsWhiteThenBlackAndRowsAreStoredBottomUp)
{
    const QByteArray dib =
        PackedDibFromFrames({Frame(ScanFrame::Gray, 8, 1, 1, QByteArray("\xFF\x00", 2), 2)}, 150.0);
    ASSERT_FALSE(dib.isEmpty());
    const auto* palette = reinterpret_cast<const unsigned char*>(dib.constData()) + 40;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(palette), 8),
              QByteArray("\xFF\xFF\xFF\x00\x00\x00\x00\x00", 8));
    // The stored first row is the bottom row of the scan (all white), padded to 4 bytes.
    EXPECT_EQ(QByteArray(dib.constData() + 48, 8), QByteArray("\x00\x00\x00\x00\xFF\x00\x00\x00", 8));
}

TEST(SaneDib, FramesThatMakeNoPageGiveNothing)
{
    EXPECT_TRUE(PackedDibFromFrames({}, 100).isEmpty());
    EXPECT_TRUE(PackedDibFromFrames({Frame(ScanFrame::Gray, 4, 4, 8, QByteArray())}, 100).isEmpty());
    // Four pixels of 4 bits do fit into 2 bytes, so the depth is the only thing wrong here.
    EXPECT_TRUE(PackedDibFromFrames({Frame(ScanFrame::Gray, 4, 2, 4, QByteArray(4, 'x'))}, 100).isEmpty());
    // Rows shorter than the pixels they claim.
    EXPECT_TRUE(PackedDibFromFrames({Frame(ScanFrame::Rgb, 4, 3, 8, QByteArray(6, 'x'))}, 100).isEmpty());
    // Three-pass colour needs its blue frame too; red and green alone make no picture.
    EXPECT_TRUE(
        PackedDibFromFrames({Frame(ScanFrame::Red, 1, 1, 8, "a"), Frame(ScanFrame::Green, 1, 1, 8, "b")}, 100)
            .isEmpty());
}

TEST(DibImage, TopDownBitfieldsAndShortBlocks)
{
    // The three colour masks must lie directly behind the 40-byte header, because ImageFromDib
    // gets only the header's address and no separate pointer to them.
    struct
    {
        BITMAPINFOHEADER header;
        DWORD masks[3];
        WORD pixels[2];
    } dib{};
    dib.header.biSize = 40;
    dib.header.biWidth = 1;
    // A negative height marks rows stored from the top down.
    dib.header.biHeight = -2;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 16;
    dib.header.biCompression = BI_BITFIELDS;
    dib.masks[0] = 0xF800;
    dib.masks[1] = 0x07E0;
    dib.masks[2] = 0x001F;
    // Rows of 4 bytes: one 5-6-5 pixel and padding each; the first row is the top one.
    WORD rows[4] = {0xF800, 0, 0x001F, 0};
    const QImage image = ImageFromDib(&dib.header, rows, sizeof rows);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
    // Two rows need 8 bytes; with 4 the block is refused as a whole instead of giving a picture of
    // one row.
    EXPECT_TRUE(ImageFromDib(&dib.header, rows, 4).isNull());
    dib.header.biCompression = 1; // run-length coded rows are not read
    EXPECT_TRUE(ImageFromDib(&dib.header, rows, sizeof rows).isNull());
}
