/*
 * Reads resolution and component count straight from PNG chunks and JPEG segments without decoding
 * pixels. Each function checks the signature, then steps from block to block by the stored length
 * until it finds its field, reaches the image data or runs out of bytes. Every read is preceded by
 * a size check, and a missing field gives zeros.
 */
#include "documents/ImageFileFields.h"

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kCentimetresPerInch = 2.54;

// The caller must have checked that four bytes exist at the position. The bytes 00 00 2E 23 give
// 11811.
quint32 Big32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint16 Big16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint16((p[0] << 8) | p[1]);
}

} // namespace

ImageResolution PngResolution(const QByteArray& file)
{
    if (!file.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    qsizetype at = 8;
    while (at + 8 <= file.size()) {
        const quint32 length = Big32(file, at);
        const QByteArray type = file.mid(at + 4, 4);
        if (type == "IDAT" || type == "IEND")
            break;
        // The chunk's data starts 8 bytes in: two four-byte densities, then the unit byte at 16.
        // With unit 1, 11811 dots per metre become about 300 dpi.
        if (type == "pHYs" && length >= 9 && at + 8 + 9 <= file.size()) {
            if (static_cast<unsigned char>(file.at(at + 16)) != 1)
                return {};
            return {Big32(file, at + 8) * kMetresPerInch, Big32(file, at + 12) * kMetresPerInch};
        }
        // Length, type and checksum take 12 bytes beside the data: a 13-byte IHDR at 8 leads on to
        // 33.
        at += 12 + qsizetype(length);
    }
    return {};
}

ImageResolution JpegResolution(const QByteArray& file)
{
    if (!file.startsWith("\xff\xd8"))
        return {};
    qsizetype at = 2;
    while (at + 4 <= file.size() && static_cast<unsigned char>(file.at(at)) == 0xff) {
        const auto marker = static_cast<unsigned char>(file.at(at + 1));
        // Scan data and the end marker finish the walk, as no further length-prefixed header is
        // looked for behind them.
        if (marker == 0xda || marker == 0xd9)
            break;
        const quint16 length = Big16(file, at + 2);
        if (marker == 0xe0 && length >= 14 && at + 2 + 14 <= file.size() &&
            file.mid(at + 4, 5) == QByteArray("JFIF\0", 5)) {
            const auto units = static_cast<unsigned char>(file.at(at + 11));
            const double x = Big16(file, at + 12);
            const double y = Big16(file, at + 14);
            if (units == 1)
                return {x, y};
            // 118 dots per centimetre become about 299.7 dpi.
            if (units == 2)
                return {x * kCentimetresPerInch, y * kCentimetresPerInch};
            return {};
        }
        // The stored length includes its own two bytes but not the marker's, hence 2 more.
        at += 2 + length;
    }
    return {};
}

int JpegComponents(const QByteArray& file)
{
    if (!file.startsWith("\xff\xd8"))
        return 0;
    qsizetype at = 2;
    while (at + 4 <= file.size() && static_cast<unsigned char>(file.at(at)) == 0xff) {
        const auto marker = static_cast<unsigned char>(file.at(at + 1));
        if (marker == 0xda || marker == 0xd9)
            break;
        const quint16 length = Big16(file, at + 2);
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame.
        const bool frameHeader =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        // Marker, length, precision, height and width fill the first nine bytes, so the component
        // count is at offset 9.
        if (frameHeader && at + 10 <= file.size())
            return static_cast<unsigned char>(file.at(at + 9));
        at += 2 + length;
    }
    return 0;
}
