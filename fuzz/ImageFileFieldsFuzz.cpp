// The fields a PNG or JPEG file from outside says of itself, read from its bytes as the PDF writer reads
// them: the PNG density, the JFIF density and the JPEG frame's component count.

#include "documents/ImageFileFields.h"
#include "fuzz/FuzzInput.h"

#include <cmath>
#include <cstdlib>

namespace {

void Check(ImageResolution resolution)
{
    if (!(resolution.x >= 0 && resolution.y >= 0 && std::isfinite(resolution.x) &&
          std::isfinite(resolution.y)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file = FuzzInput::View(data, size);
    Check(PngResolution(file));
    Check(JpegResolution(file));
    const int components = JpegComponents(file);
    if (components < 0 || components > 255)
        std::abort();
    return 0;
}
