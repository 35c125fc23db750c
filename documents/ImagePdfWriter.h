#pragma once
// Scanned images as PDF 1.4 files of our own making, one page per image, each page the size of its image
// at the image's resolution. A JPEG goes in as the file itself; every other image as its pixels in 24-bit
// RGB, deflated with zlib (large pictures in slices side by side, which gives one valid zlib stream).
// Loading and writing run on any thread; ConvertImageFileToPdf shows its error window and belongs to the
// user-interface thread.

#include "platform/CString.h"

#include <QStringList>

#include <vector>

struct PdfImagePage
{
    int Width = 0;
    int Height = 0;
    // Pixels × 72.2 / resolution (72 dpi when the file gives none).
    double WidthPt = 0;
    double HeightPt = 0;
    // Data is the whole JPEG file ("/DCTDecode"), else a zlib stream of RGB pixels ("/FlateDecode").
    bool IsJpeg = false;
    // Colour components of a JPEG: 1 gray, 3 RGB, 4 CMYK (Adobe's inverted form). The pixel form is RGB.
    int Components = 3;
    std::vector<unsigned char> Data;
};

// The page of the image's first frame; false for an image that cannot be read or is empty.
bool LoadImageForPdf(const CString& imagePath, PdfImagePage& page);
// Every frame of the image in order (a multi-page TIFF gives one page a frame).
bool LoadImageFramesForPdf(const CString& imagePath, std::vector<PdfImagePage>& pages);
// The first frame of each file, loaded side by side, in the order of the list; false when one fails.
bool LoadImagesForPdf(const QStringList& imagePaths, std::vector<PdfImagePage>& pages);

// Writes the pages through a temporary file beside the path that replaces the path when complete; false
// for an empty list or a file that cannot be written (the old file then stays).
bool WriteImagesToPdf(const CString& path, const std::vector<PdfImagePage>& pages);

// An image file ("tif", "png" or "jpg") as a PDF of all its frames at the target path. False with the
// reason in error (when given) and nothing at the target; never shows a window.
bool WriteImageFileAsPdf(const CString& imagePath, const CString& targetPath, CString* error = nullptr);
// The same for the user: 1 when the PDF is at the target, else 0 after the error window
// "Fehler beim Erstellen der PDF-Datei" with the reason.
int ConvertImageFileToPdf(const CString& imagePath, const CString& targetPath);
