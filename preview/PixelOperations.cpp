/*
 * Loads, converts, changes and saves pictures, with pixel rows copied between CImage, QImage and
 * GdiplusBitmap. Loading from a file or a resource ends in CopyGdiplusBitmapToImage, which settles
 * the depth as 24 or 32 bits. Blurring and turning first raise a picture to that depth, because
 * their loops work on whole bytes per pixel. Steps that change the size build a second image and
 * move it over the first at the end. Saving finds the encoder's format name first and then writes
 * through an atomic file.
 */
#include "preview/PixelOperations.h"

#include "platform/AtomicSaveFile.h"
#include "platform/CImage.h"

#include <QFile>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Gives 3 or 4 once EnsureTrueColor has run, which the callers here rely on; a picture of 1 bit
// would give 0 and the loops would move nothing.
int BytesPerPixel(const CImage& image)
{
    return image.GetBPP() / 8;
}

// Pictures below 24 bits become 24 bits; a failed conversion leaves them as they are.
bool EnsureTrueColor(CImage* image)
{
    if (image->GetBPP() == 24 || image->GetBPP() == 32)
        return true;
    CImage converted;
    if (!CopyImageTrueColor(&converted, image))
        return false;
    *image = std::move(converted);
    return true;
}

void SwapPixels(BYTE* first, BYTE* second, int bytes)
{
    for (int index = 0; index < bytes; ++index)
        std::swap(first[index], second[index]);
}

void MirrorRow(BYTE* row, int width, int bytes)
{
    // Half the width is enough, since each step settles two pixels: with a width of 5, pixels 0
    // and 4 and then 1 and 3 are exchanged, and pixel 2 stays.
    for (int x = 0; x < width / 2; ++x)
        SwapPixels(row + x * bytes, row + (width - 1 - x) * bytes, bytes);
}

bool RotateQuarter(CImage* image, bool clockwise)
{
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const int bytes = BytesPerPixel(*image);
    CImage turned;
    // Width and height change places, so a quarter turn cannot be done within the old picture.
    if (!turned.Create(height, width, image->GetBPP(), image->HasAlpha() ? CImage::createAlphaChannel : 0))
        return false;
    // Working in tiles of 32 by 32 pixels keeps the target rows in use close together in the
    // cache; a walk along full source rows would jump to another target row at every pixel.
    constexpr int tile = 32;
    for (int tileY = 0; tileY < height; tileY += tile) {
        for (int tileX = 0; tileX < width; tileX += tile) {
            const int endY = std::min(height, tileY + tile);
            const int endX = std::min(width, tileX + tile);
            for (int y = tileY; y < endY; ++y) {
                const BYTE* source = image->GetPixelAddress(0, y);
                for (int x = tileX; x < endX; ++x) {
                    // In a picture 4 wide and 3 high, the pixel at column 0, row 0 goes to column
                    // 2, row 0 clockwise, and to column 0, row 3 the other way.
                    BYTE* target = clockwise ? turned.GetPixelAddress(height - 1 - y, x)
                                             : turned.GetPixelAddress(y, width - 1 - x);
                    std::memcpy(target, source + x * bytes, static_cast<size_t>(bytes));
                }
            }
        }
    }
    *image = std::move(turned);
    return true;
}

bool RotateThroughBitmap(CImage* image, RotateFlipType type)
{
    const QImage::Format format = image->GetBPP() == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB888;
    QImage pixels(image->GetWidth(), image->GetHeight(), format);
    if (pixels.isNull())
        return false;
    // Rows are copied one by one because QImage pads its scan lines to multiples of four bytes:
    // three pixels of 24 bits fill 9 bytes of a 12-byte line.
    const size_t rowBytes = static_cast<size_t>(image->GetWidth()) * BytesPerPixel(*image);
    for (int y = 0; y < image->GetHeight(); ++y)
        std::memcpy(pixels.scanLine(y), image->GetPixelAddress(0, y), rowBytes);
    GdiplusBitmap bitmap(std::move(pixels));
    bitmap.RotateFlip(type);
    // The bitmap holds its own copy of the pixels by now, so the image can serve as the target,
    // which is destroyed before it is filled.
    return CopyGdiplusBitmapToImage(&bitmap, image, nullptr, nullptr);
}

} // namespace

void EnsureGdiplusStarted() {}

bool LoadImagePage(CImage* target, const CString& fileName, int pageIndex, int* pageCount, double* dpiX,
                   double* dpiY)
{
    EnsureGdiplusStarted();
    if (!target || fileName.IsEmpty())
        return false;
    std::unique_ptr<GdiplusBitmap> bitmap = GdiplusBitmap::FromFile(fileName);
    if (bitmap->GetLastStatus() != GdiplusStatus::Ok)
        return false;
    // A frame count below 1 is taken as a single page.
    const int count = std::max(1, bitmap->GetFrameCount());
    // With three pages, the indexes 1 and 2 select a frame; 0, 3 and -1 leave the bitmap at the
    // frame it was opened with.
    if (pageIndex >= 0 && pageIndex < count && count > 1 && pageIndex > 0)
        bitmap->SelectActiveFrame(pageIndex);
    // Written before the copy, so the caller has the page count even when the copy fails.
    if (pageCount)
        *pageCount = count;
    return CopyGdiplusBitmapToImage(bitmap.get(), target, dpiX, dpiY);
}

bool LoadGdiplusBitmapFromResource(CImage* target, UINT resourceId, const CString& resourceType,
                                   const CString& module)
{
    EnsureGdiplusStarted();
    if (!target)
        return false;
    const QString type = QString(resourceType).toLower();
    QString root = module.IsEmpty() ? QString(":/") : QString(module);
    if (!root.endsWith('/'))
        root += '/';
    // Type "PNG" and id 12 without a module give ":/png/12.png"; the type is both the folder and
    // the file extension.
    QFile resource(QString("%1%2/%3.%2").arg(root, type).arg(resourceId));
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    std::unique_ptr<GdiplusBitmap> bitmap = GdiplusBitmap::FromData(resource.readAll());
    // Data that could not be decoded is refused there by the bitmap's status.
    return CopyGdiplusBitmapToImage(bitmap.get(), target, nullptr, nullptr);
}

bool CopyGdiplusBitmapToImage(GdiplusBitmap* bitmap, CImage* target, double* dpiX, double* dpiY)
{
    if (!bitmap || !target)
        return false;
    if (bitmap->GetLastStatus() != GdiplusStatus::Ok)
        return false;
    if (bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0)
        return false;
    // A refused bitmap has returned by now and left both outputs untouched; from here on they are
    // set even if the copy fails.
    if (dpiX)
        *dpiX = bitmap->GetHorizontalResolution() > 0 ? bitmap->GetHorizontalResolution() : 96.0;
    if (dpiY)
        *dpiY = bitmap->GetVerticalResolution() > 0 ? bitmap->GetVerticalResolution() : 96.0;
    // Up to this point a failure keeps the target's old picture; after it a failure leaves the
    // target empty.
    target->Destroy();
    const bool alpha = bitmap->HasAlpha();
    const QImage pixels =
        bitmap->GetImage().convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (pixels.isNull() || !target->Create(pixels.width(), pixels.height(), alpha ? 32 : 24,
                                           alpha ? CImage::createAlphaChannel : 0)) {
        target->Destroy();
        return false;
    }
    // Counts the pixels of a row without the padding that either side may have at its end.
    const size_t rowBytes = static_cast<size_t>(pixels.width()) * (alpha ? 4 : 3);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(target->GetPixelAddress(0, y), pixels.constScanLine(y), rowBytes);
    return true;
}

bool CopyImageTrueColor(CImage* target, const CImage* source)
{
    if (!target || !source || source->IsNull())
        return false;
    // Depths of 1, 8 and 16 bits become 24, while 24 and 32 stay as they are.
    const int bits = std::max(24, source->GetBPP());
    const QImage pixels =
        source->GetImage().convertToFormat(bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    const int width = source->GetWidth();
    const int height = source->GetHeight();
    target->Destroy();
    if (pixels.isNull() || !target->Create(width, height, bits, bits == 32 ? CImage::createAlphaChannel : 0))
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * (bits / 8);
    for (int y = 0; y < height; ++y)
        std::memcpy(target->GetPixelAddress(0, y), pixels.constScanLine(y), rowBytes);
    return true;
}

bool BlurImage(CImage* image, float radius)
{
    if (!image || image->IsNull())
        return false;
    // A radius of 0.4 rounds to 0 and is raised to 1; 2.5 becomes 3 and gives windows of 7 pixels.
    const int r = std::max(1, static_cast<int>(std::lround(radius)));
    if (!EnsureTrueColor(image))
        return false;
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const int bytes = BytesPerPixel(*image);
    const size_t rowBytes = static_cast<size_t>(width) * bytes;
    // The first pass writes its row averages here and the second averages them by column back into
    // the image, so neither pass reads values it has already changed. Two passes read 2(2r+1)
    // values per byte instead of the (2r+1) squared of a direct box.
    std::vector<BYTE> buffer(rowBytes * height, 0);

    for (int y = 0; y < height; ++y) {
        const BYTE* row = image->GetPixelAddress(0, y);
        BYTE* out = buffer.data() + rowBytes * y;
        for (int x = 0; x < width; ++x) {
            // At the edge the sum is divided by the pixels really read, which keeps the border
            // from darkening: with r = 2 and x = 0, the values 10, 20 and 30 give 60 / 3 = 20.
            const int first = std::max(0, x - r);
            const int last = std::min(width - 1, x + r);
            for (int channel = 0; channel < bytes; ++channel) {
                int sum = 0;
                for (int other = first; other <= last; ++other)
                    sum += row[other * bytes + channel];
                out[x * bytes + channel] = static_cast<BYTE>(sum / (last - first + 1));
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        const int first = std::max(0, y - r);
        const int last = std::min(height - 1, y + r);
        BYTE* row = image->GetPixelAddress(0, y);
        // No channel loop is needed here, because the byte at the same index in another row
        // belongs to the same channel.
        for (size_t index = 0; index < rowBytes; ++index) {
            int sum = 0;
            for (int other = first; other <= last; ++other)
                sum += buffer[rowBytes * other + index];
            row[index] = static_cast<BYTE>(sum / (last - first + 1));
        }
    }
    return true;
}

bool ResizeImage(CImage* image, int width, int height)
{
    if (!image || image->IsNull() || width < 1 || height < 1)
        return false;
    const int bits = std::max(24, image->GetBPP());
    const QImage::Format format = bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB888;
    // Converting first lets the smoothing mix true colours instead of palette entries; converting
    // again gives the byte layout the row copy expects, whatever format the scaling returned.
    const QImage scaled = image->GetImage()
                              .convertToFormat(format)
                              .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(format);
    // Filled completely before it replaces the picture, so a failed resize leaves the original as
    // it was.
    CImage resized;
    if (scaled.isNull() || !resized.Create(width, height, bits, bits == 32 ? CImage::createAlphaChannel : 0))
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * (bits / 8);
    for (int y = 0; y < height; ++y)
        std::memcpy(resized.GetPixelAddress(0, y), scaled.constScanLine(y), rowBytes);
    *image = std::move(resized);
    return true;
}

bool RotateFlipImage(CImage* image, RotateFlipType type)
{
    if (!image || image->IsNull() || !image->GetBits())
        return false;
    if (!EnsureTrueColor(image))
        return false;
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const int bytes = BytesPerPixel(*image);
    const size_t rowBytes = static_cast<size_t>(width) * bytes;
    switch (type) {
    // A half turn followed by a left-right mirror equals a top-bottom mirror, so whole rows change
    // places through a one-row buffer; the middle row of an odd height stays.
    case Rotate180FlipX: {
        std::vector<BYTE> row(rowBytes);
        for (int y = 0; y < height / 2; ++y) {
            BYTE* top = image->GetPixelAddress(0, y);
            BYTE* bottom = image->GetPixelAddress(0, height - 1 - y);
            std::memcpy(row.data(), top, rowBytes);
            std::memcpy(top, bottom, rowBytes);
            std::memcpy(bottom, row.data(), rowBytes);
        }
        return true;
    }
    case RotateNoneFlipX:
        for (int y = 0; y < height; ++y)
            MirrorRow(image->GetPixelAddress(0, y), width, bytes);
        return true;
    case Rotate180FlipNone:
        // Each pixel changes places with its point-symmetric partner: in a picture 4 wide and 3
        // high, column 0, row 0 goes with column 3, row 2. Going past half the height would undo
        // the swaps.
        for (int y = 0; y < height / 2; ++y) {
            BYTE* top = image->GetPixelAddress(0, y);
            BYTE* bottom = image->GetPixelAddress(0, height - 1 - y);
            for (int x = 0; x < width; ++x)
                SwapPixels(top + x * bytes, bottom + (width - 1 - x) * bytes, bytes);
        }
        // The middle row is its own partner, for example row 1 of 3, and therefore is mirrored in
        // itself.
        if (height % 2 == 1)
            MirrorRow(image->GetPixelAddress(0, height / 2), width, bytes);
        return true;
    case Rotate90FlipNone:
        return RotateQuarter(image, true);
    case Rotate270FlipNone:
        return RotateQuarter(image, false);
    // The other types take the detour through a bitmap, and its alpha decides the depth of the
    // result.
    default:
        return RotateThroughBitmap(image, type);
    }
}

bool FindEncoderClsid(const CString& mimeType, QByteArray* encoder)
{
    EnsureGdiplusStarted();
    if (mimeType.IsEmpty() || !encoder)
        return false;
    const QByteArray wanted = QString(mimeType).toUtf8();
    for (const QByteArray& supported : QImageWriter::supportedMimeTypes()) {
        if (supported != wanted)
            continue;
        // The writer is opened by format name, not by MIME type; the first name listed for the
        // type is taken, and a type without one counts as not found.
        const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(supported);
        if (formats.isEmpty())
            return false;
        *encoder = formats.first();
        return true;
    }
    return false;
}

bool SaveImageWithEncoder(GdiplusBitmap* image, const CString& fileName, const CString& mimeType)
{
    EnsureGdiplusStarted();
    QByteArray format;
    // A return here leaves the bitmap's last status as it was; the failures below are recorded in
    // it.
    if (!image || !FindEncoderClsid(mimeType, &format))
        return false;
    GdiplusStatus status = GdiplusStatus::Ok;
    AtomicSaveFile file(fileName);
    if (image->GetImage().isNull()) {
        status = GdiplusStatus::InvalidParameter;
    } else if (!file.open(QIODevice::WriteOnly)) {
        status = GdiplusStatus::Win32Error;
    } else {
        QImageWriter writer(&file, format);
        if (!writer.write(image->GetImage())) {
            // Drops the half-written data, so that an existing target file keeps its content.
            file.cancelWriting();
            status = GdiplusStatus::GenericError;
        } else if (!file.commit()) {
            status = GdiplusStatus::Win32Error;
        }
    }
    image->SetLastStatus(status);
    return status == GdiplusStatus::Ok;
}
