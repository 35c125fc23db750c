/*
 * Translates between the settings, file extensions and ScanPageFormat values. New pages follow the
 * options and re-scans the existing extension. The format choice treats only 1 bit as black and
 * white, the naming rule everything below 3 bits, so a 2-bit page can be named by one option and
 * written by another; the caller has to bring name and format together.
 */
#include "capture/ScanPageFormat.h"

#include "capture/ScanFormatExtension.h"
#include "options/COptions.h"

namespace {

ScanPageFormat FromListIndex(int index)
{
    switch (index) {
    case 0:
        return ScanPageFormat::Jpeg;
    case 1:
        return ScanPageFormat::Tiff;
    case 2:
        return ScanPageFormat::PdfThroughJpeg;
    default:
        return ScanPageFormat::Png;
    }
}

} // namespace

ScanPageFormat NewScanPageFormat(int bitsPerPixel, bool grayscale)
{
    if (bitsPerPixel == 1)
        return theOptions.Speichern_als == 1 ? ScanPageFormat::PdfThroughTiff : ScanPageFormat::Tiff;
    return FromListIndex(grayscale ? theOptions.Graustufen_Speichern_als : theOptions.Farbe_Speichern_als);
}

bool RescanPageFormat(const CString& extension, int bitsPerPixel, ScanPageFormat* format)
{
    // Lower case makes ".TIF" and ".tif" equal. On an unknown extension *format is left untouched.
    const QString lower = extension.q().toLower();
    if (lower == ".pdf")
        *format = bitsPerPixel == 1 ? ScanPageFormat::PdfThroughTiff : ScanPageFormat::PdfThroughJpeg;
    else if (lower == ".tif" || lower == ".tiff")
        *format = ScanPageFormat::Tiff;
    else if (lower == ".jpg" || lower == ".jpeg")
        *format = ScanPageFormat::Jpeg;
    else if (lower == ".png")
        *format = ScanPageFormat::Png;
    else
        return false;
    return true;
}

CString ScanPageFormatExtension(ScanPageFormat format)
{
    switch (format) {
    case ScanPageFormat::Tiff:
        return "tif";
    case ScanPageFormat::Jpeg:
        return "jpg";
    case ScanPageFormat::Png:
        return "png";
    case ScanPageFormat::PdfThroughTiff:
    case ScanPageFormat::PdfThroughJpeg:
        return "pdf";
    }
    // Reached only by a value outside the enumeration.
    return "tif";
}

CString NewScanNameExtension(int bitsPerPixel, bool grayscale)
{
    // Speichern_als starts with TIFF at 0, the list of ScanFormatExtension with JPG, so one is
    // added: 0 becomes 1 and gives ".TIF", 1 becomes 2 and gives ".PDF".
    if (bitsPerPixel < 3)
        return ScanFormatExtension(theOptions.Speichern_als + 1);
    if (grayscale)
        return ScanFormatExtension(theOptions.Graustufen_Speichern_als);
    return ScanFormatExtension(theOptions.Farbe_Speichern_als);
}
