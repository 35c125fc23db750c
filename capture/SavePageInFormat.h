#pragma once
// Writing one scanned page in its format. TIFF, PNG and JPEG are written by the encoders straight to
// the target (through a temporary file that replaces it only when complete); a JPEG the encoder
// refuses as it is goes through a 24-bit copy. A PDF is made by the document files' image-to-PDF writer
// from a temporary TIFF or JPEG into a temporary file beside the target, which then replaces it, so a
// failed write keeps an old page. The temporary image stays for text recognition only when the PDF was
// written and an OCR program is found.

#include "capture/ScanPageFormat.h"
#include "platform/CString.h"

#include <functional>

class GdiplusBitmap;

struct SavedPage
{
    bool written = false;
    // The file text recognition reads; empty when there is none.
    CString ocrSource;
    bool ocrSourceTemporary = false;
};

SavedPage SavePageInFormat(GdiplusBitmap* image, ScanPageFormat format, const CString& target);

// The encoder call; tests replace it to see an encoder refuse a picture as it is. Null restores the
// real one.
using ScanImageSaver =
    std::function<bool(GdiplusBitmap* image, const CString& path, const CString& mimeType)>;
void SetScanImageSaver(ScanImageSaver saver);
