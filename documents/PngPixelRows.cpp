/*
 * Walks the PNG's chunks once, checking each CRC, taking size and colour from the header chunk and
 * noting where the image data lies. The noted pieces are then inflated as one zlib stream straight
 * into the caller's row buffer, and the row filters are undone there in place. A refusal at any
 * step returns false and can leave the output partly filled, so it may be used only after true.
 */
#include "documents/PngPixelRows.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Larger pictures go through the image reader and its allocation limit.
constexpr long long kMaxPixelBytes = 1LL << 29;

quint32 Big32(const unsigned char* bytes)
{
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
}

inline int Paeth(int left, int up, int upLeft)
{
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    const int nearer = toUp <= toUpLeft ? up : upLeft;
    // Ties go to left, then up, then upLeft, the order PNG prescribes; another order would decode
    // wrong pixels. With left 50, up 60 and upLeft 55 the distances are 5, 5 and 0, so 55 is the
    // prediction.
    return toLeft <= toUp && toLeft <= toUpLeft ? left : nearer;
}

// Undoes one row's filter in place; the row above is all zeros for the first row. False for an unknown
// filter.
template <int PixelBytes>
bool UnfilterRow(int filter, unsigned char* row, const unsigned char* above, int rowBytes)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (int at = PixelBytes; at < rowBytes; ++at)
            row[at] = static_cast<unsigned char>(row[at] + row[at - PixelBytes]);
        return true;
    case 2:
        if (above) {
            for (int at = 0; at < rowBytes; ++at)
                row[at] = static_cast<unsigned char>(row[at] + above[at]);
        }
        return true;
    case 3:
        for (int at = 0; at < PixelBytes && at < rowBytes; ++at)
            row[at] = static_cast<unsigned char>(row[at] + ((above ? above[at] : 0) >> 1));
        // The sum is an int, so it is halved before anything wraps to a byte: left 100 and above
        // 51 give 151 >> 1 = 75, and a stored 10 becomes 85.
        for (int at = PixelBytes; at < rowBytes; ++at)
            row[at] =
                static_cast<unsigned char>(row[at] + ((row[at - PixelBytes] + (above ? above[at] : 0)) >> 1));
        return true;
    case 4:
        if (!above) {
            // With nothing above, the prediction is the byte on the left.
            for (int at = PixelBytes; at < rowBytes; ++at)
                row[at] = static_cast<unsigned char>(row[at] + row[at - PixelBytes]);
            return true;
        }
        // The first pixel has zeros at its left and upper left, for which Paeth yields the byte
        // above.
        for (int at = 0; at < PixelBytes && at < rowBytes; ++at)
            row[at] = static_cast<unsigned char>(row[at] + above[at]);
        // Left to right, since each prediction needs the restored pixel before it. The row length
        // is a multiple of PixelBytes, so the inner loop stays inside the row.
        for (int at = PixelBytes; at < rowBytes; at += PixelBytes) {
            for (int channel = 0; channel < PixelBytes; ++channel) {
                const int index = at + channel;
                row[index] = static_cast<unsigned char>(
                    row[index] + Paeth(row[index - PixelBytes], above[index], above[index - PixelBytes]));
            }
        }
        return true;
    default:
        return false;
    }
}

bool Unfilter(PngPixels& pixels)
{
    const int rowBytes = pixels.Stride() - 1;
    const unsigned char* above = nullptr;
    for (int index = 0; index < pixels.Height; ++index) {
        unsigned char* line = pixels.Rows.data() + size_t(pixels.Stride()) * index;
        unsigned char* row = line + 1;
        const bool ok = pixels.Gray ? UnfilterRow<1>(line[0], row, above, rowBytes)
                                    : UnfilterRow<3>(line[0], row, above, rowBytes);
        if (!ok)
            return false;
        // The next row is predicted from restored bytes, so rows must be handled from the top
        // down.
        above = row;
    }
    return true;
}

} // namespace

bool ReadPlainPngPixels(const QByteArray& file, PngPixels& pixels)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData());
    const qsizetype size = file.size();
    // The signature takes 8 bytes and the header chunk 25: length, type, 13 data bytes and CRC.
    if (size < 8 + 25 || std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) != 0)
        return false;
    // The image data, inflated from the file's chunks where they stand: no copy of them is made.
    std::vector<std::pair<const unsigned char*, quint32>> compressed;
    bool header = false;
    bool end = false;
    for (qsizetype at = 8; at + 12 <= size && !end;) {
        const quint32 length = Big32(bytes + at);
        // The loop condition leaves at least 12 bytes here, so the subtraction cannot go below
        // zero.
        if (length > quint32(size - at - 12))
            return false;
        const unsigned char* type = bytes + at + 4;
        const unsigned char* data = type + 4;
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // from type.
        if (Big32(data + length) != crc32(crc32(0L, Z_NULL, 0), type, uInt(length + 4)))
            return false;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length != 13 || header)
                return false;
            pixels.Width = int(Big32(data));
            pixels.Height = int(Big32(data + 4));
            const int depth = data[8];
            const int colour = data[9];
            // The size is tested unsigned as well, because a value above 0x7fffffff does not fit
            // the int fields.
            if (Big32(data) > 0x7fffffffu || Big32(data + 4) > 0x7fffffffu || pixels.Width < 1 ||
                pixels.Height < 1 || depth != 8 || (colour != 0 && colour != 2) || data[10] != 0 ||
                data[11] != 0 || data[12] != 0)
                return false;
            pixels.Gray = colour == 0;
            header = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0) {
            return false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (!header)
                return false;
            if (length > 0)
                compressed.emplace_back(data, length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            end = true;
        }
        // Chunks of other types are passed over once their CRC matches. The header chunk moves the
        // position from 8 to 33.
        at += 12 + qsizetype(length);
    }
    if (!header || !end || compressed.empty())
        return false;
    // In 64 bits: the row of a wide picture does not fit an int.
    const long long stride = (long long)(pixels.Width) * (pixels.Gray ? 1 : 3) + 1;
    // Testing the stride alone first keeps the product within 64 bits. Passing both tests also
    // means that Stride() fits its int and the total fits the inflater's 32-bit count.
    if (stride > kMaxPixelBytes || stride * pixels.Height > kMaxPixelBytes)
        return false;
    const long long total = stride * pixels.Height;
    pixels.Rows.resize(size_t(total));
    inflate_state inflater;
    isal_inflate_init(&inflater);
    inflater.crc_flag = ISAL_ZLIB;
    inflater.next_out = pixels.Rows.data();
    inflater.avail_out = uint32_t(pixels.Rows.size());
    // The pieces may be cut anywhere in the stream, so one inflater state carries on through all
    // of them.
    for (const auto& [data, length] : compressed) {
        inflater.next_in = const_cast<unsigned char*>(data);
        inflater.avail_in = length;
        while (inflater.avail_in > 0 && inflater.block_state != ISAL_BLOCK_FINISH) {
            const quint32 before = inflater.avail_in;
            const uint32_t room = inflater.avail_out;
            if (isal_inflate(&inflater) != ISAL_DECOMP_OK)
                return false;
            // More pixels than the rows hold, or a stream that takes nothing more.
            if (inflater.avail_in == before && inflater.avail_out == room)
                return false;
        }
        if (inflater.block_state == ISAL_BLOCK_FINISH)
            break;
    }
    // The stream must end exactly when the rows are full; space left over means missing pixels.
    if (inflater.block_state != ISAL_BLOCK_FINISH || inflater.avail_out != 0)
        return false;
    return Unfilter(pixels);
}
