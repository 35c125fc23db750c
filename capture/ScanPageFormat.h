#pragma once
// The file formats a scanned page is written in, and how the settings and a page's colour choose one.

#include "platform/CString.h"

enum class ScanPageFormat
{
    Tiff,
    Jpeg,
    Png,
    PdfThroughTiff,
    PdfThroughJpeg,
};

// The format of a new page: 1 bit by "Speichern_als" (1 PDF through TIFF, else TIFF); a grayscale page
// by "Graustufen_Speichern_als", any other by "Farbe_Speichern_als" (0 JPEG, 1 TIFF, 2 PDF through
// JPEG, else PNG). Read from the settings at the call.
ScanPageFormat NewScanPageFormat(int bitsPerPixel, bool grayscale);
// The format of a re-scan by the extension of the page's file (".pdf" through TIFF at 1 bit, else
// through JPEG); false for an extension the scan does not write.
bool RescanPageFormat(const CString& extension, int bitsPerPixel, ScanPageFormat* format);
// The extension a written file of the format gets, without ".": "tif", "jpg", "png", "pdf".
CString ScanPageFormatExtension(ScanPageFormat format);
// The extension of a newly named page by the naming rule (below 3 bits the black-and-white option,
// then the grayscale flag), with its leading "." in upper case.
CString NewScanNameExtension(int bitsPerPixel, bool grayscale);
