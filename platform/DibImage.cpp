/*
 * Turns a packed bitmap of header, colour table and pixel rows into a QImage with pixels of its
 * own. ImageFromDib checks the header, picks the QImage format from the bit count, then copies row
 * by row, turning bottom-up rows into QImage's top-down order. Up to 8 bits the pixels stay
 * indexes into the colour table; 16 and 24 bits become RGB888 and 32 bits RGB32.
 */
#include "platform/DibImage.h"

#include <cstring>

namespace {

// An entry is four bytes, blue first, and the fourth is left out. A biClrUsed of 0 means a full
// table, so 8 bits give 256 entries; a larger biClrUsed is cut to that number.
QList<QRgb> ColorTable(const BITMAPINFOHEADER* header)
{
    const int bitCount = header->biBitCount;
    const int entries = header->biClrUsed ? static_cast<int>(header->biClrUsed) : 1 << bitCount;
    const auto* table = reinterpret_cast<const BYTE*>(header) + header->biSize;
    QList<QRgb> colors;
    for (int i = 0; i < entries && i < (1 << bitCount); ++i)
        colors.append(qRgb(table[i * 4 + 2], table[i * 4 + 1], table[i * 4]));
    return colors;
}

QImage::Format FormatOf(const BITMAPINFOHEADER* header)
{
    switch (header->biBitCount) {
    case 1:
        return QImage::Format_Mono;
    case 4:
    // QImage has no 4-bit format, so CopyRow widens those pixels to one index per byte.
    case 8:
        return QImage::Format_Indexed8;
    case 16:
    case 24:
        return QImage::Format_RGB888;
    case 32:
        return QImage::Format_RGB32;
    default:
        return QImage::Format_Invalid;
    }
}

void CopyRow(QImage& image, int y, const BYTE* row, const BITMAPINFOHEADER* header, bool rgb565)
{
    const int width = image.width();
    uchar* target = image.scanLine(y);
    switch (header->biBitCount) {
    case 1:
        std::memcpy(target, row, static_cast<std::size_t>((width + 7) / 8));
        break;
    case 4:
        // The high half of a byte is the left pixel: 0x3A gives index 3, then 10.
        for (int x = 0; x < width; ++x)
            target[x] = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
        break;
    case 8:
        std::memcpy(target, row, static_cast<std::size_t>(width));
        break;
    case 16:
        for (int x = 0; x < width; ++x) {
            const unsigned value = row[x * 2] | (row[x * 2 + 1] << 8);
            // The steps 0..31 and 0..63 are stretched to 0..255. 0x07E0 is (0, 255, 0) in 5-6-5
            // but (8, 255, 0) in 5-5-5.
            const unsigned red = rgb565 ? (value >> 11) & 0x1F : (value >> 10) & 0x1F;
            const unsigned green =
                rgb565 ? ((value >> 5) & 0x3F) * 255 / 63 : ((value >> 5) & 0x1F) * 255 / 31;
            target[x * 3] = static_cast<uchar>(red * 255 / 31);
            target[x * 3 + 1] = static_cast<uchar>(green);
            target[x * 3 + 2] = static_cast<uchar>((value & 0x1F) * 255 / 31);
        }
        break;
    case 24:
        for (int x = 0; x < width; ++x) {
            target[x * 3] = row[x * 3 + 2];
            target[x * 3 + 1] = row[x * 3 + 1];
            target[x * 3 + 2] = row[x * 3];
        }
        break;
    case 32: {
        auto* pixels = reinterpret_cast<QRgb*>(target);
        for (int x = 0; x < width; ++x)
            pixels[x] = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
        break;
    }
    }
}

} // namespace

QImage ImageFromDib(const BITMAPINFOHEADER* header, const void* bits, std::size_t bitsSize)
{
    if (!header || !bits || header->biSize < sizeof(BITMAPINFOHEADER) || header->biWidth <= 0 ||
        header->biHeight == 0 || header->biPlanes != 1)
        return QImage();
    if (header->biCompression != BI_RGB && header->biCompression != BI_BITFIELDS)
        return QImage();
    const QImage::Format format = FormatOf(header);
    if (format == QImage::Format_Invalid)
        return QImage();
    const int width = header->biWidth;
    const bool bottomUp = header->biHeight > 0;
    const int height = bottomUp ? header->biHeight : -header->biHeight;
    const int stride = DibStride(width, header->biBitCount);
    // A width of 5 at 24 bits has a stride of 16, so 3 rows need 48 bytes; a bitsSize of 0 skips
    // the check.
    if (bitsSize != 0 && static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) > bitsSize)
        return QImage();
    bool rgb565 = false;
    if (header->biBitCount == 16 && header->biCompression == BI_BITFIELDS) {
        DWORD redMask = 0;
        std::memcpy(&redMask, reinterpret_cast<const BYTE*>(header) + header->biSize, sizeof redMask);
        rgb565 = redMask == 0xF800;
    }

    QImage image(width, height, format);
    if (image.isNull())
        return QImage();
    if (header->biBitCount <= 8)
        image.setColorTable(ColorTable(header));
    const auto* rows = static_cast<const BYTE*>(bits);
    for (int y = 0; y < height; ++y) {
        // With 3 rows stored bottom-up, y 0 reads row 2 and y 2 reads row 0.
        const int sourceRow = bottomUp ? height - 1 - y : y;
        CopyRow(image, y, rows + static_cast<std::ptrdiff_t>(sourceRow) * stride, header, rgb565);
    }
    if (header->biXPelsPerMeter > 0)
        image.setDotsPerMeterX(header->biXPelsPerMeter);
    if (header->biYPelsPerMeter > 0)
        image.setDotsPerMeterY(header->biYPelsPerMeter);
    return image;
}
