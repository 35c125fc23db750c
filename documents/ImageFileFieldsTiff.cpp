// A TIFF's fields read by libtiff over the file's bytes in memory. libtiff's own messages go nowhere:
// a damaged directory ends the frames found, and the callers decide what that means.

#include "documents/ImageFileFields.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>

namespace {

constexpr double kCentimetresPerInch = 2.54;
// No single allocation for a directory's fields needs more than the file holds; a crafted count that
// claims more is refused before it is allocated.
constexpr tmsize_t kAllocationBeyondFile = 1 << 20;

struct TiffBytes
{
    const QByteArray& file;
    toff_t at = 0;
};

tmsize_t ReadTiff(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* bytes = static_cast<TiffBytes*>(handle);
    const toff_t length = toff_t(bytes->file.size());
    if (size <= 0 || bytes->at >= length)
        return 0;
    const tmsize_t count = tmsize_t(std::min<toff_t>(toff_t(size), length - bytes->at));
    std::copy_n(bytes->file.constData() + bytes->at, count, static_cast<char*>(buffer));
    bytes->at += toff_t(count);
    return count;
}

tmsize_t WriteTiff(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t SeekTiff(thandle_t handle, toff_t offset, int whence)
{
    auto* bytes = static_cast<TiffBytes*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = bytes->at;
    else if (whence == SEEK_END)
        base = toff_t(bytes->file.size());
    else if (whence != SEEK_SET)
        return toff_t(-1);
    // libtiff hands negative steps as the unsigned type's wrap-around.
    bytes->at = base + offset;
    return bytes->at;
}

int CloseTiff(thandle_t)
{
    return 0;
}

toff_t TiffSize(thandle_t handle)
{
    return toff_t(static_cast<TiffBytes*>(handle)->file.size());
}

int MapTiff(thandle_t, void**, toff_t*)
{
    return 0;
}

void UnmapTiff(thandle_t, void*, toff_t) {}

int IgnoreTiffMessage(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

ImageResolution FrameResolution(TIFF* tiff)
{
    float x = 0;
    float y = 0;
    uint16_t unit = RESUNIT_INCH;
    if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x))
        x = 0;
    if (!TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y))
        y = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit == RESUNIT_CENTIMETER)
        return {x * kCentimetresPerInch, y * kCentimetresPerInch};
    if (unit == RESUNIT_INCH)
        return {x, y};
    return {};
}

} // namespace

std::vector<ImageResolution> TiffResolutions(const QByteArray& file)
{
    std::vector<ImageResolution> frames;
    if (!file.startsWith(QByteArray("II*\0", 4)) && !file.startsWith(QByteArray("MM\0*", 4)))
        return frames;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return frames;
    TIFFOpenOptionsSetErrorHandlerExtR(options, IgnoreTiffMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreTiffMessage, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(file.size()) + kAllocationBeyondFile);
    TiffBytes bytes{file};
    // "m": no mapping, the bytes are only read; "O": strip and tile offsets are not loaded at all.
    TIFF* tiff = TIFFClientOpenExt("TIFF", "rmO", &bytes, ReadTiff, WriteTiff, SeekTiff, CloseTiff, TiffSize,
                                   MapTiff, UnmapTiff, options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return frames;
    do
        frames.push_back(FrameResolution(tiff));
    while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return frames;
}
