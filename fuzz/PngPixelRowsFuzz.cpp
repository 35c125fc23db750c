// A PNG from outside read straight from its bytes as the PDF writer reads a plain one. Each input is read
// as it is and once more with every chunk's checksum made right, so that a changed chunk gets past the
// checksum test to the header, the inflate and the row filters. Every row of a picture it takes is read
// to its last byte.

#include "documents/PngPixelRows.h"
#include "fuzz/FuzzInput.h"

#include <zlib.h>

#include <cstdlib>
#include <vector>

namespace {

void Read(const QByteArray& file)
{
    PngPixels pixels;
    if (!ReadPlainPngPixels(file, pixels))
        return;
    if (pixels.Width < 1 || pixels.Height < 1 ||
        pixels.Rows.size() != size_t(pixels.Stride()) * size_t(pixels.Height))
        std::abort();
    unsigned sum = 0;
    const int rowBytes = pixels.Stride() - 1;
    for (int row = 0; row < pixels.Height; ++row)
        sum += pixels.Row(row)[0] + pixels.Row(row)[rowBytes - 1];
    volatile unsigned kept = sum;
    (void)kept;
}

// Computes every chunk's checksum anew; the chunk lengths stay as they are. False when none changed.
bool MendChecksums(std::vector<unsigned char>& file)
{
    bool changed = false;
    const size_t size = file.size();
    for (size_t at = 8; at + 12 <= size;) {
        const unsigned char* bytes = file.data() + at;
        const quint32 length =
            quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
        if (length > size - at - 12)
            break;
        const quint32 crc = quint32(crc32(crc32(0L, Z_NULL, 0), bytes + 4, uInt(length + 4)));
        unsigned char* stored = file.data() + at + 8 + length;
        const unsigned char right[4] = {
            static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
            static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
        for (int index = 0; index < 4; ++index) {
            changed = changed || stored[index] != right[index];
            stored[index] = right[index];
        }
        at += 12 + size_t(length);
    }
    return changed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Read(FuzzInput::View(data, size));
    // A buffer of the input's own size, so that a read past its end is seen here too.
    std::vector<unsigned char> mended(data, data + size);
    if (MendChecksums(mended))
        Read(FuzzInput::View(mended.data(), mended.size()));
    return 0;
}
