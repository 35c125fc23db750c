/*
 * Writes the bridge's results: a text file, and page files made of a 14-byte bitmap file header
 * followed by the source's memory block unchanged.
 */
#include "bridge32/BridgeFiles.h"

#include "platform/AtomicSaveFile.h"
#include "platform/DibHeader.h"

#include <QtEndian>
#include <cstring>

void WriteInfoFile(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return;
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (!text.isEmpty())
        file.write(text.toUtf8());
    file.commit();
}

// The block must hold at least a whole BITMAPINFOHEADER. Up to 8 bits per pixel, a biClrUsed of 0
// means the full table: 8 bits give 256 entries.
unsigned ColorTableEntries(const void* block)
{
    BITMAPINFOHEADER header;
    std::memcpy(&header, block, sizeof header);
    if (header.biBitCount > 8)
        return header.biCompression == BI_BITFIELDS ? 3U : 0U;
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    return 1U << header.biBitCount;
}

QByteArray BitmapFileHeader(const void* block, std::size_t size)
{
    BITMAPINFOHEADER header;
    std::memcpy(&header, block, sizeof header);
    QByteArray bytes(14, '\0');
    char* out = bytes.data();
    qToLittleEndian<quint16>(0x4D42, out);
    qToLittleEndian<quint32>(static_cast<quint32>(size + 14), out + 2);
    // The offset of the pixels: a 40-byte header with 256 colours gives 40 + 4 * 256 + 14 = 1078,
    // a 24-bit image without a table 54.
    qToLittleEndian<quint32>(static_cast<quint32>(header.biSize + 4U * ColorTableEntries(block) + 14U),
                             out + 10);
    return bytes;
}

bool WritePageFile(const QString& path, const void* block, std::size_t size)
{
    if (!block || size < sizeof(BITMAPINFOHEADER))
        return false;
    AtomicSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray header = BitmapFileHeader(block, size);
    const auto blockSize = static_cast<qint64>(size);
    if (file.write(header) != header.size() ||
        file.write(static_cast<const char*>(block), blockSize) != blockSize) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString PageFilePath(const QString& folder, int page)
{
    // Page 7 becomes page_0007.bmp; numbers above 9999 just grow longer.
    return folder + QString("/page_%1.bmp").arg(page, 4, 10, QChar('0'));
}
