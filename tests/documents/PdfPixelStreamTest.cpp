// The pixel stream of a PDF image: rows of every shape deflated in slices side by side come back
// byte for byte as RGB through a plain zlib inflate, and a plain PNG read straight from its file gives
// the pixels the image reader gives, while every other PNG is left to the image reader.

#include "documents/ParallelDeflate.h"
#include "documents/PngPixelRows.h"
#include "platform/SharedThreadPool.h"
#include "tests/tree/FixtureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QThreadPool>

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>

namespace {

// Inflates a zlib stream and returns an empty vector when zlib reports an error. The buffer has
// room for one byte more than expected, so a stream that is a byte too long shows up as a longer
// result, and one longer still fails for want of room.
std::vector<unsigned char> Inflate(const std::vector<unsigned char>& stream, size_t size)
{
    std::vector<unsigned char> pixels(size + 1);
    uLongf length = uLongf(pixels.size());
    if (uncompress(pixels.data(), &length, stream.data(), uLong(stream.size())) != Z_OK)
        return {};
    pixels.resize(length);
    return pixels;
}

// Makes a repeatable test page: white, with coloured dots on every third row and text across the
// middle. The same seed gives the same dots, so the rows neither compress to almost nothing nor
// change between runs.
QImage Scan(int width, int height, QImage::Format format, unsigned seed)
{
    QImage image(width, height, format);
    image.fill(Qt::white);
    std::mt19937 random(seed);
    for (int y = 0; y < height; y += 3) {
        // The first dot shifts from row to row (column 0 in row 0, 1 in row 3, 2 in row 6), and
        // the gaps between dots vary from one to four pixels.
        for (int x = (y * 7) % 5; x < width; x += 1 + int(random() % 4))
            image.setPixelColor(x, y, QColor(int(random() % 256), int(random() % 256), int(random() % 256)));
    }
    QPainter painter(&image);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, "Rechnung Nr. 4711");
    return image;
}

// The format of the image decides the form of the PNG, which is how the tests below obtain gray,
// palette, alpha and one-bit files.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QImageWriter(&buffer, "png").write(image));
    return bytes;
}

std::vector<unsigned char> RgbBytes(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> bytes;
    // Copies width times three bytes per row and leaves out the padding with which QImage fills
    // each scan line to a multiple of four: a row one pixel wide takes 3 of its 4 bytes.
    for (int y = 0; y < rgb.height(); ++y)
        bytes.insert(bytes.end(), rgb.constScanLine(y), rgb.constScanLine(y) + rgb.width() * 3);
    return bytes;
}

} // namespace

// Gray rows are handed over with one byte per pixel but are expected back with three, since the
// stream is RGB in either case.
TEST(PdfPixelStreamTest, RowsOfEveryShapeInflateToTheirRgbBytes)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        QImage::Format format;
    };
    // The page sizes give about 6.5 million RGB bytes, enough for many slices. A row of 12000
    // pixels is 36000 bytes, more than the 32768 that deflate can look back.
    const Case cases[] = {
        {"one pixel", 1, 1, QImage::Format_Grayscale8},
        {"gray page in many slices", 1240, 1754, QImage::Format_Grayscale8},
        {"colour page in many slices", 1240, 1754, QImage::Format_RGB888},
        {"rows wider than the deflate window", 12000, 40, QImage::Format_Grayscale8},
        {"one column", 1, 5000, QImage::Format_RGB888},
    };
    for (const Case& test : cases) {
        const QImage image = Scan(test.width, test.height, test.format, unsigned(test.width));
        const bool gray = test.format == QImage::Format_Grayscale8;
        // The callback returns pointers into the image, so the image has to outlive the rows. It
        // uses constScanLine because the non-const access could detach the image while several
        // threads read it.
        const PixelRows rows{image.width(), image.height(), gray,
                             [&](int row) { return image.constScanLine(row); }};
        const std::vector<unsigned char> expected = RgbBytes(image);
        // The compressed bytes may differ between the two ways; what has to agree is the inflated
        // result.
        for (const bool sliced : {false, true}) {
            const std::vector<unsigned char> stream = DeflateRgbRows(rows, sliced);
            // Two bytes of zlib header and four of checksum are the least a stream can have.
            // Asserting it also keeps the next line from reading an empty vector.
            ASSERT_GE(stream.size(), 6u) << test.name;
            // The zlib header byte for deflate with a 32 KB window.
            EXPECT_EQ(stream[0], 0x78) << test.name;
            EXPECT_EQ(Inflate(stream, expected.size()), expected) << test.name << (sliced ? ", sliced" : "");
        }
    }
}

// With every thread of the shared pool held elsewhere, and from inside side-by-side work, the caller's
// thread does the work itself instead of waiting for the pool.
TEST(PdfPixelStreamTest, SideBySideWorkEndsWhileThePoolIsBusyAndWhenNested)
{
    std::mutex mutex;
    std::condition_variable changed;
    int begun = 0;
    bool released = false;
    const int threads = SharedThreadPool().maxThreadCount();
    PoolRuns busy;
    // Starts one run per pool thread. Each reports that it has begun and then sleeps until
    // released is set, which keeps its thread occupied.
    busy.Start(threads, [&] {
        std::unique_lock lock(mutex);
        ++begun;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    {
        std::unique_lock lock(mutex);
        // Without this wait some pool threads could still be free when the deflating starts, and
        // the test would prove nothing.
        changed.wait(lock, [&] { return begun == threads; });
    }
    const QImage image = Scan(1240, 1754, QImage::Format_RGB888, 7);
    const PixelRows rows{image.width(), image.height(), false,
                         [&](int row) { return image.constScanLine(row); }};
    // Runs while released is still false: if the call waited for a pool thread, it would not come
    // back, as the release follows below.
    EXPECT_EQ(Inflate(DeflateRgbRows(rows, true), size_t(image.width()) * 3 * image.height()),
              RgbBytes(image));
    {
        std::lock_guard lock(mutex);
        // Set under the mutex, so that a run between testing the condition and going to sleep
        // cannot miss the notification.
        released = true;
    }
    changed.notify_all();
    // The runs use the mutex, the condition and both variables by reference, so they have to end
    // before these go out of scope. It also frees the pool for the nested part.
    busy.Join();

    // One counter per pair, found at outer * 40 + inner: outer 2 and inner 5 count in item 85. A
    // value of 1 everywhere shows that no pair was skipped or run twice.
    std::vector<std::atomic<int>> done(40 * 40);
    RunSideBySide(40, [&](int outer) {
        RunSideBySide(40, [&](int inner) { ++done[size_t(outer) * 40 + size_t(inner)]; });
    });
    for (size_t item = 0; item < done.size(); ++item)
        EXPECT_EQ(done[item].load(), 1) << item;
}

TEST(PdfPixelStreamTest, PlainPngGivesTheReadersPixelsAndOtherFormsAreLeftToTheReader)
{
    // These two formats are written as 8-bit gray and 8-bit RGB without alpha, the forms that the
    // direct reading accepts.
    for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB32}) {
        const QImage image = Scan(700, 500, format, 7);
        const QByteArray file = Png(image);
        PngPixels pixels;
        ASSERT_TRUE(ReadPlainPngPixels(file, pixels)) << int(format);
        const QImage read = QImage::fromData(file, "png");
        EXPECT_EQ(pixels.Gray, format == QImage::Format_Grayscale8);
        // Asserted rather than expected, because the row comparison below would run past the
        // smaller image if the sizes differed.
        ASSERT_EQ(pixels.Width, read.width());
        ASSERT_EQ(pixels.Height, read.height());
        const QImage expected = pixels.Gray ? read.convertToFormat(QImage::Format_Grayscale8)
                                            : read.convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < read.height(); ++y) {
            // The stride includes the filter byte that a PNG keeps with every row, so one less is
            // compared: 2100 bytes for 700 RGB pixels.
            ASSERT_EQ(0, std::memcmp(pixels.Row(y), expected.constScanLine(y), size_t(pixels.Stride() - 1)))
                << "row " << y << " of format " << int(format);
        }
    }

    QByteArray damaged = Png(Scan(300, 200, QImage::Format_Grayscale8, 3));
    // Changes a byte in the middle, far behind the header, so that the refusal has to come from
    // the image data.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5a);
    // The first four are valid PNGs in a form other than 8-bit gray or RGB; the last two are
    // refused for their content.
    const std::pair<const char*, QByteArray> others[] = {
        {"16-bit gray", Png(Scan(60, 40, QImage::Format_Grayscale16, 1))},
        {"palette", Png(Scan(60, 40, QImage::Format_RGB32, 1).convertToFormat(QImage::Format_Indexed8))},
        {"alpha", Png(Scan(60, 40, QImage::Format_ARGB32, 1))},
        {"one bit", Png(Scan(60, 40, QImage::Format_Grayscale8, 1).convertToFormat(QImage::Format_Mono))},
        {"damaged", damaged},
        {"not a PNG", QByteArray("GIF89a and more bytes than a PNG header holds")},
    };
    for (const auto& [name, file] : others) {
        PngPixels pixels;
        EXPECT_FALSE(ReadPlainPngPixels(file, pixels)) << name;
    }
}

TEST(PdfPixelStreamTest, PlainPngsWhoseRowsDoNotFitAreLeftToTheReader)
{
    // Headers of a few bytes that name rows past what an int holds: one beyond it, one whose row size
    // wraps round to nothing, so that an empty stream would have filled it.
    for (const char* name :
         {"png-rgb-row-wider-than-an-int.png", "png-rgb-width-that-wraps-the-row-to-nothing.png"}) {
        const QByteArray file = FixtureBytes(name);
        // An empty file would be refused as well, so a missing fixture would otherwise pass for a
        // success.
        ASSERT_FALSE(file.isEmpty()) << name;
        PngPixels pixels;
        EXPECT_FALSE(ReadPlainPngPixels(file, pixels)) << name;
    }
}

namespace {

// Appends one PNG chunk: length, type, data and CRC, with both numbers in big-endian order. The
// length counts the data alone, while the CRC covers type and data. As the CRC is computed afresh,
// a chunk built from damaged image data is still a correct chunk, and a refusal has to come from
// the zlib stream inside it.
void AppendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    const auto big32 = [&png](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.append(static_cast<char>((value >> shift) & 0xff));
    };
    big32(quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    png += typed;
    big32(quint32(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

// The PNG with its image data in chunks of the given sizes (the rest in the last), changed by edit,
// with more chunks behind it.
QByteArray Rechunked(const QByteArray& file, const std::vector<int>& sizes,
                     const std::function<void(QByteArray&)>& edit = {}, const QByteArray& behind = {})
{
    // Takes every chunk other than IDAT and IEND unchanged, with its own length and CRC.
    QByteArray header;
    QByteArray data;
    // Starts behind the 8-byte signature. Each chunk has 12 bytes besides its data: 4 each for
    // length, type and CRC.
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData()) + at;
        // The top byte is widened before the shift, since shifting it by 24 as an int could reach
        // the sign bit.
        const qsizetype length = qsizetype(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
        const QByteArray type = file.mid(at + 4, 4);
        if (type == "IDAT")
            data += file.mid(at + 8, length);
        else if (type != "IEND")
            header += file.mid(at, length + 12);
        at += length + 12;
    }
    // Edits the joined stream before it is cut, so the sizes count in the changed data.
    if (edit)
        edit(data);
    QByteArray png = file.left(8) + header;
    qsizetype at = 0;
    for (const int size : sizes) {
        AppendChunk(png, "IDAT", data.mid(at, size));
        at += size;
    }
    // Holds whatever the sizes left over: with no sizes it is the whole stream, with {1}
    // everything after the first byte.
    AppendChunk(png, "IDAT", data.mid(at));
    if (!behind.isEmpty())
        AppendChunk(png, "IDAT", behind);
    AppendChunk(png, "IEND", {});
    return png;
}

} // namespace

// The image data is inflated chunk by chunk where it stands in the file: however it is cut into chunks
// (a chunk of one byte, an empty one, the checksum across two) the pixels are those of the file in one
// chunk, and a damaged, short or long stream is refused as when it was inflated whole.
TEST(PdfPixelStreamTest, PlainPngInAnyChunksGivesThePixelsOfOneChunk)
{
    for (const QImage::Format format : {QImage::Format_Grayscale8, QImage::Format_RGB32}) {
        const QByteArray file = Png(Scan(333, 211, format, 11));
        PngPixels whole;
        // The reference for all cases below is the same file with its image data in a single
        // chunk.
        ASSERT_TRUE(ReadPlainPngPixels(Rechunked(file, {}), whole));
        // The last byte belongs to the four-byte checksum at the end of the stream, so all pixels
        // still inflate but the check fails.
        const auto flipLast = [](QByteArray& data) { data[data.size() - 1] = char(data.back() ^ 0x5a); };
        // Leaves one of the four checksum bytes, with the pixel data complete.
        const auto cutEnd = [](QByteArray& data) { data.chop(3); };
        // Removes the checksum and the end of the compressed pixels as well.
        const auto cutMore = [](QByteArray& data) { data.chop(200); };
        // Puts an uncompressed block of two bytes behind the two-byte zlib header. The blocks stay
        // well formed, but they now yield two bytes more than the rows can take.
        const auto addBlock = [](QByteArray& data) {
            data.insert(2, QByteArray("\x00\x02\x00\xfd\xffzz", 7));
        };
        const struct
        {
            const char* name;
            QByteArray png;
            bool read;
        } cases[] = {
            {"as written", file, true},
            {"one byte, then the rest", Rechunked(file, {1}), true},
            {"two bytes at a time", Rechunked(file, std::vector<int>(200, 2)), true},
            {"an empty chunk among them", Rechunked(file, {100, 0, 7}), true},
            {"the checksum across two chunks", Rechunked(file, {int(whole.Rows.size() / 1000 + 1)}), true},
            {"data behind the stream", Rechunked(file, {50}, {}, QByteArray(40, 'x')), true},
            {"wrong checksum", Rechunked(file, {50}, flipLast), false},
            {"checksum cut short", Rechunked(file, {50}, cutEnd), false},
            {"stream cut short", Rechunked(file, {50}, cutMore), false},
            {"more pixels than the rows hold", Rechunked(file, {}, addBlock), false},
        };
        for (const auto& test : cases) {
            PngPixels pixels;
            ASSERT_EQ(ReadPlainPngPixels(test.png, pixels), test.read) << test.name;
            if (test.read) {
                EXPECT_EQ(pixels.Rows, whole.Rows) << test.name;
            }
        }
    }
}
