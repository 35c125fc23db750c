#pragma once
// The operations on pictures that the viewer, the page store and the scanner connection share: loading
// one page of a file, copying to 24 or 32 bits, box blur, resizing, turning and mirroring, and saving
// through the encoder of a MIME type. Each answers whether it succeeded.

#include "platform/CString.h"
#include "platform/GdiplusBitmap.h"
#include "platform/WinTypes.h"

#include <QByteArray>

class CImage;

// Kept for the callers that start the graphics library before their first picture; Qt needs no start.
void EnsureGdiplusStarted();

// One page of the file into the target; a page index outside the file's pages loads the first page.
// Each output that is given receives the page count and the resolution (dots per inch, 0 gives 96).
bool LoadImagePage(CImage* target, const CString& fileName, int pageIndex, int* pageCount, double* dpiX,
                   double* dpiY);
// The picture of the program's resource ":/<type>/<id>.<type>" (type in lower case); a module names
// another resource root than the program's own (":/").
bool LoadGdiplusBitmapFromResource(CImage* target, UINT resourceId, const CString& resourceType,
                                   const CString& module = CString());
// The bitmap as 32 bits with alpha when it carries alpha, else as 24 bits.
bool CopyGdiplusBitmapToImage(GdiplusBitmap* bitmap, CImage* target, double* dpiX, double* dpiY);
// The source with at least 24 bits; a 32-bit source gives a 32-bit target with alpha.
bool CopyImageTrueColor(CImage* target, const CImage* source);
// A box blur in place over 2r+1 pixels each way (r the radius rounded, at least 1); the windows at the
// edges are shortened. A picture below 24 bits is 24 bits afterwards.
bool BlurImage(CImage* image, float radius);
// Smooth resizing; sizes below 1 are refused.
bool ResizeImage(CImage* image, int width, int height);
bool RotateFlipImage(CImage* image, RotateFlipType type);
// The encoder whose MIME type is exactly the given one (letter case included): its format name.
bool FindEncoderClsid(const CString& mimeType, QByteArray* encoder);
// Writes the bitmap through a temporary file that replaces the target only when complete; the status
// becomes the bitmap's last status. False when no encoder has the MIME type.
bool SaveImageWithEncoder(GdiplusBitmap* image, const CString& fileName, const CString& mimeType);
