/*
 * Builds one in-memory bitmap from scanner frames: header, palette if needed, then the pixel rows.
 * PackedDibFromFrames checks depth, width, rows and line length of each frame first, and the
 * helpers rely on it, since they index rows without testing lengths. A single gray frame goes to
 * GrayDib, everything else to ColorDib, which answers empty when the colours are incomplete. Both
 * take the height from RowCount, so missing rows shorten the page.
 */
#include "platform/SaneDib.h"

#include "platform/DibHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The smaller of announced and delivered rows; the division drops a partial last row. With 100
// bytes per line and 950 bytes of data, 9 rows are available, so both an announced 10 and an
// announced -1 give 9.
int RowCount(const ScanFrame& frame)
{
    if (frame.bytesPerLine <= 0)
        return 0;
    const int available = static_cast<int>(frame.data.size() / frame.bytesPerLine);
    return frame.lines < 0 ? available : std::min(frame.lines, available);
}

// The sample of channel `channel` of `channels` at pixel x of a row, reduced to 8 bits.
int Sample(const uchar* row, int x, int channel, int channels, int depth)
{
    // Counts samples, not bytes, across interleaved channels: pixel 2, channel 1 of 3 is sample 7.
    const int index = x * channels + channel;
    switch (depth) {
    case 1:
        // The leftmost pixel is the highest bit: sample 10 is bit 5 of byte 1.
        return (row[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 8:
        return row[index];
    case 16: {
        std::uint16_t value = 0;
        // Copied rather than read through a cast pointer, as the row need not be aligned for
        // 16-bit access. The value is in the host's byte order, and the shift keeps its high byte:
        // 0x1234 becomes 0x12.
        std::memcpy(&value, row + index * 2, sizeof value);
        return value >> 8;
    }
    default:
        return 0;
    }
}

QByteArray Header(int width, int height, int bitCount, int colors, double dotsPerInch)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    // A positive height declares the rows bottom-up, so the callers must store the first scanned
    // row last.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(DibStride(width, bitCount) * height);
    // An inch is 0.0254 m, so 300 dpi becomes 11811 per metre; a resolution of zero or less is
    // stored as 0.
    const LONG perMetre = dotsPerInch > 0 ? static_cast<LONG>(std::lround(dotsPerInch / 0.0254)) : 0;
    header.biXPelsPerMeter = perMetre;
    header.biYPelsPerMeter = perMetre;
    header.biClrUsed = static_cast<DWORD>(colors);
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (int i = 0; i < colors; ++i) {
        // Two colours: white, then black, so that a set bit is black; otherwise a gray ramp.
        const int gray = colors == 2 ? (i == 0 ? 255 : 0) : i;
        const char entry[4] = {static_cast<char>(gray), static_cast<char>(gray), static_cast<char>(gray), 0};
        bytes.append(entry, 4);
    }
    return bytes;
}

QByteArray GrayDib(const ScanFrame& frame, double dotsPerInch)
{
    const int width = frame.pixelsPerLine;
    const int height = RowCount(frame);
    const int bitCount = frame.depth == 1 ? 1 : 8;
    const int stride = DibStride(width, bitCount);
    QByteArray dib = Header(width, height, bitCount, bitCount == 1 ? 2 : 256, dotsPerInch);
    const qsizetype start = dib.size();
    dib.append(QByteArray(static_cast<qsizetype>(stride) * height, '\0'));
    // Taken only after the append, which may move the buffer; the offset saved before it stays
    // valid.
    auto* rows = reinterpret_cast<uchar*>(dib.data() + start);
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const uchar*>(frame.data.constData()) +
                             static_cast<qsizetype>(y) * frame.bytesPerLine;
        // Flips the page: with 3 rows, source row 0 lands in target row 2.
        uchar* target = rows + static_cast<qsizetype>(height - 1 - y) * stride;
        if (bitCount == 1) {
            // Bits can be copied unchanged because both sides put the leftmost pixel in the
            // highest bit and the palette makes a set bit black. 10 pixels take 2 bytes; the rest
            // of the stride stays zero.
            std::memcpy(target, source, static_cast<std::size_t>((width + 7) / 8));
            continue;
        }
        for (int x = 0; x < width; ++x)
            target[x] = static_cast<uchar>(Sample(source, x, 0, 1, frame.depth));
    }
    return dib;
}

// Colour from one RGB frame or from three single-colour frames.
QByteArray ColorDib(const std::vector<ScanFrame>& frames, double dotsPerInch)
{
    const ScanFrame* planes[3] = {nullptr, nullptr, nullptr};
    // Planes are found by kind, so the frames may arrive in any order; of two frames of one colour
    // the later counts.
    for (const ScanFrame& frame : frames) {
        if (frame.kind == ScanFrame::Red)
            planes[0] = &frame;
        else if (frame.kind == ScanFrame::Green)
            planes[1] = &frame;
        else if (frame.kind == ScanFrame::Blue)
            planes[2] = &frame;
    }
    const bool interleaved = frames.size() == 1 && frames.front().kind == ScanFrame::Rgb;
    if (!interleaved && !(planes[0] && planes[1] && planes[2]))
        return QByteArray();
    const ScanFrame& first = interleaved ? frames.front() : *planes[0];
    const int width = first.pixelsPerLine;
    int height = RowCount(first);
    // The shortest plane limits the page: 100, 100 and 98 rows give 98, so that each row has all
    // three colours.
    if (!interleaved)
        height = std::min({height, RowCount(*planes[1]), RowCount(*planes[2])});
    const int stride = DibStride(width, 24);
    QByteArray dib = Header(width, height, 24, 0, dotsPerInch);
    const qsizetype start = dib.size();
    dib.append(QByteArray(static_cast<qsizetype>(stride) * height, '\0'));
    auto* rows = reinterpret_cast<uchar*>(dib.data() + start);
    for (int y = 0; y < height; ++y) {
        uchar* target = rows + static_cast<qsizetype>(height - 1 - y) * stride;
        for (int channel = 0; channel < 3; ++channel) {
            const ScanFrame& frame = interleaved ? first : *planes[channel];
            const auto* source = reinterpret_cast<const uchar*>(frame.data.constData()) +
                                 static_cast<qsizetype>(y) * frame.bytesPerLine;
            // The bitmap stores blue, green, red, hence 2 - channel: for pixel 5, red goes to byte
            // 17 and blue to byte 15. A separate plane has one sample per pixel, so it is read as
            // channel 0 of 1.
            for (int x = 0; x < width; ++x)
                target[x * 3 + (2 - channel)] = static_cast<uchar>(
                    Sample(source, x, interleaved ? channel : 0, interleaved ? 3 : 1, frame.depth));
        }
    }
    return dib;
}

} // namespace

QByteArray PackedDibFromFrames(const std::vector<ScanFrame>& frames, double dotsPerInch)
{
    if (frames.empty())
        return QByteArray();
    for (const ScanFrame& frame : frames) {
        if (frame.depth != 1 && frame.depth != 8 && frame.depth != 16)
            return QByteArray();
        if (frame.pixelsPerLine <= 0 || RowCount(frame) <= 0)
            return QByteArray();
        const int channels = frame.kind == ScanFrame::Rgb ? 3 : 1;
        // Compared in bits to avoid rounding: 10 pixels at 1 bit need 2 bytes, and a line of 1
        // byte is refused because 8 is less than 10.
        if (frame.bytesPerLine * 8 < frame.pixelsPerLine * channels * frame.depth)
            return QByteArray();
    }
    if (frames.size() == 1 && frames.front().kind == ScanFrame::Gray)
        return GrayDib(frames.front(), dotsPerInch);
    return ColorDib(frames, dotsPerInch);
}
