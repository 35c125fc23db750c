#include "capture/IsGrayscalePalette.h"

#include "platform/GdiplusBitmap.h"

bool IsGrayscalePalette(const GdiplusBitmap* image)
{
    if (!image || image->GetImage().isNull())
        return false;
    const QImage& picture = image->GetImage();
    // Qt's 8-bit gray format is a gray palette of 256 entries without a table of its own.
    if (picture.format() == QImage::Format_Grayscale8)
        return true;
    if (picture.format() != QImage::Format_Indexed8 && picture.format() != QImage::Format_Mono &&
        picture.format() != QImage::Format_MonoLSB)
        return false;
    for (const QRgb color : picture.colorTable()) {
        if (qRed(color) != qGreen(color) || qGreen(color) != qBlue(color))
            return false;
    }
    return true;
}
