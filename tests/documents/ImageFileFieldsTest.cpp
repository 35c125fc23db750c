// The resolution and frame count a TIFF gives of itself: TIFFs of one frame and several, in both byte
// orders, in strips and in tiles, and with a damaged directory chain, written here with libtiff.

#include "documents/ImageFileFields.h"

#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdio>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

struct Frame
{
    // Dots per unit across and down; they may differ, as the second and third of kThreeFrames do.
    float x;
    float y;
    // RESUNIT_NONE, RESUNIT_INCH or RESUNIT_CENTIMETER; 0 leaves the field out (inch by default).
    int unit;
};

// How the pixels of a frame are stored. Strips hold 8 rows, so a frame has four; tiles are 16 x
// 16, which also gives four.
enum class Layout
{
    strips,
    tiles
};

// A TIFF of 32 × 32 RGB frames; "b" in the mode writes it big-endian.
QByteArray WriteTiff(const std::vector<Frame>& frames, const char* mode, Layout layout)
{
    static int counter = 0;
    // The counter gives each TIFF its own name, so no call writes over the file of an earlier one.
    const QString path = TestEnvironment::TemporaryRoot() + QString("/fields-%1.tif").arg(++counter);
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), mode);
    EXPECT_NE(tiff, nullptr);
    if (!tiff)
        return {};
    constexpr uint32_t side = 32;
    for (size_t index = 0; index < frames.size(); ++index) {
        const Frame& frame = frames[index];
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, side);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, side);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, frame.x);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, frame.y);
        // With unit 0 the tag stays out of the file, so the reader under test has to apply the
        // default itself.
        if (frame.unit)
            TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, frame.unit);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        if (layout == Layout::tiles) {
            TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
            TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
            // Each frame gets its own shade: 0, 50 and 100 for three frames.
            std::vector<unsigned char> tile(16 * 16 * 3, static_cast<unsigned char>(50 * index));
            // Two tiles across and two down cover the 32 x 32 pixels.
            for (uint32_t tileIndex = 0; tileIndex < 4; ++tileIndex)
                EXPECT_GT(TIFFWriteEncodedTile(tiff, tileIndex, tile.data(), tmsize_t(tile.size())), 0);
        } else {
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8);
            std::vector<unsigned char> row(side * 3, static_cast<unsigned char>(50 * index));
            for (uint32_t line = 0; line < side; ++line)
                EXPECT_EQ(TIFFWriteScanline(tiff, row.data(), line, 0), 1);
        }
        EXPECT_EQ(TIFFWriteDirectory(tiff), 1);
    }
    TIFFClose(tiff);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The directories of a little-endian TIFF as the fixtures' damage needs them.
quint32 Little32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Writes the lowest byte first: 0x01020304 becomes 04 03 02 01. It overwrites four existing bytes,
// so the size of the file and all other offsets stay as they are.
void PutLittle32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes[at + shift / 8] = char((value >> shift) & 0xff);
}

// Gives the position of the link to the next directory, which follows a two-byte entry count and
// twelve bytes per entry. A directory at 100 with 10 entries has its link at 100 + 2 + 120 = 222.
qsizetype NextLink(const QByteArray& bytes, qsizetype directory)
{
    return directory + 2 + 12 * (quint8(bytes[directory]) | (quint8(bytes[directory + 1]) << 8));
}

// Follows the chain from the header's link at byte 4 until a link is 0. The limit of 16 ends the
// walk even if the links form a circle. It expects an undamaged file, so the rows call it before
// they change any bytes.
std::vector<qsizetype> DirectoryOffsets(const QByteArray& bytes)
{
    std::vector<qsizetype> offsets;
    for (quint32 at = Little32(bytes, 4); at && offsets.size() < 16;
         at = Little32(bytes, NextLink(bytes, at)))
        offsets.push_back(at);
    return offsets;
}

// One frame for each way of giving the unit: inch, left out, and centimetre. The expected values
// in the test follow this order.
const std::vector<Frame> kThreeFrames = {
    {300, 300, RESUNIT_INCH}, {200, 150, 0}, {100, 40, RESUNIT_CENTIMETER}};

struct Row
{
    const char* name;
    // A function rather than the bytes, so that each file is made inside the test's loop, when
    // standard error is already captured.
    std::function<QByteArray()> file;
    std::vector<ImageResolution> expected;
};

} // namespace

TEST(ImageFileFieldsTest, TiffResolutionsGiveEveryFrameByItsUnit)
{
    // Everything is expected in dots per inch. The frame without a unit keeps its 200 and 150; the
    // one in centimetres is multiplied by 2.54, so 100 and 40 become 254 and 101.6.
    const std::vector<ImageResolution> three = {{300, 300}, {200, 150}, {254, 101.6}};
    const Row rows[] = {
        {"one frame",
         [] {
             return WriteTiff({{300, 300, RESUNIT_INCH}}, "w", Layout::strips);
         },
         {{300, 300}}},
        {"one frame without a unit",
         [] {
             // RESUNIT_NONE gives no real size, so the frame is still counted but its resolution
             // is 0 by 0.
             return WriteTiff({{300, 300, RESUNIT_NONE}}, "w", Layout::strips);
         },
         {{0, 0}}},
        {"three frames little-endian", [] { return WriteTiff(kThreeFrames, "wl", Layout::strips); }, three},
        {"three frames big-endian", [] { return WriteTiff(kThreeFrames, "wb", Layout::strips); }, three},
        {"three tiled frames big-endian", [] { return WriteTiff(kThreeFrames, "wb", Layout::tiles); }, three},
        {"two tiled frames little-endian",
         [] {
             return WriteTiff({{72, 72, RESUNIT_INCH}, {600, 600, RESUNIT_INCH}}, "wl", Layout::tiles);
         },
         {{72, 72}, {600, 600}}},
        {"the second directory links beyond the end",
         [] {
             QByteArray bytes = WriteTiff(kThreeFrames, "wl", Layout::strips);
             // The link is set 100 bytes past the end. The third frame can no longer be reached,
             // but the two before it must still be reported.
             PutLittle32(bytes, NextLink(bytes, DirectoryOffsets(bytes).at(1)), quint32(bytes.size() + 100));
             return bytes;
         },
         {{300, 300}, {200, 150}}},
        {"the second directory links back to the first",
         [] {
             QByteArray bytes = WriteTiff(kThreeFrames, "wl", Layout::strips);
             const std::vector<qsizetype> offsets = DirectoryOffsets(bytes);
             // The chain now runs in a circle. The reader has to stop when it comes back to a
             // directory it has seen, and give each frame once.
             PutLittle32(bytes, NextLink(bytes, offsets.at(1)), quint32(offsets.at(0)));
             return bytes;
         },
         {{300, 300}, {200, 150}}},
        {"the last directory is cut off",
         [] {
             QByteArray bytes = WriteTiff(kThreeFrames, "wl", Layout::strips);
             // 30 bytes leave the entry count, two whole entries of 12 bytes and 4 bytes of the
             // third entry. A directory cut short like this must add no frame.
             bytes.truncate(DirectoryOffsets(bytes).at(2) + 30);
             return bytes;
         },
         {{300, 300}, {200, 150}}},
        {"the second directory claims more entries than the file holds",
         [] {
             QByteArray bytes = WriteTiff(kThreeFrames, "wl", Layout::strips);
             const qsizetype second = DirectoryOffsets(bytes).at(1);
             // Both count bytes become 0xff, which claims 65535 entries or 786420 bytes, far more
             // than the file has. The second frame is dropped, and the third with it, because its
             // link would come after those entries.
             bytes[second] = char(0xff);
             bytes[second + 1] = char(0xff);
             return bytes;
         },
         {{300, 300}}},
        {"the first directory lies beyond the end",
         [] {
             QByteArray bytes = WriteTiff(kThreeFrames, "wl", Layout::strips);
             // Byte 4 of the header holds the offset of the first directory. With that beyond the
             // end, no frame is found at all.
             PutLittle32(bytes, 4, quint32(bytes.size() + 8));
             return bytes;
         },
         {}},
        {"a header only", [] { return QByteArray("II*\0\0\0\0\0", 8); }, {}},
        {"no TIFF", [] { return QByteArray("\x89PNG\r\n\x1a\n0000", 12); }, {}},
        {"empty", [] { return QByteArray(); }, {}},
    };
    // libtiff's complaints about the damaged files must not reach the program's standard error.
    const QString errors = TestEnvironment::TemporaryRoot() + "/fields-stderr.txt";
    // Text already buffered goes out to the real standard error before the descriptor is switched.
    std::fflush(stderr);
    // Keeps a second descriptor for the real standard error, from which number 2 is restored after
    // the loop.
    const int savedError = ::dup(2);
    std::FILE* capture = std::fopen(errors.toLocal8Bit().constData(), "w");
    ASSERT_NE(capture, nullptr);
    ::dup2(::fileno(capture), 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray file = row.file();
        const std::vector<ImageResolution> frames = TiffResolutions(file);
        EXPECT_EQ(frames.size(), row.expected.size());
        // Bounded by both sizes: a wrong number of frames is reported by the check above and does
        // not lead to reading past the shorter list.
        for (size_t index = 0; index < frames.size() && index < row.expected.size(); ++index) {
            EXPECT_NEAR(frames[index].x, row.expected[index].x, 1e-9) << "frame " << index;
            EXPECT_NEAR(frames[index].y, row.expected[index].y, 1e-9) << "frame " << index;
        }
    }
    // Flushed before descriptor 2 is switched back, so that buffered complaints land in the
    // captured file and are noticed below.
    std::fflush(stderr);
    ::dup2(savedError, 2);
    ::close(savedError);
    std::fclose(capture);
    QFile written(errors);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Any output during the loop fails the test, whether it came from reading the damaged files or
    // from writing the good ones.
    EXPECT_EQ(written.readAll().toStdString(), "");
}
