/*
 * Writes a scanned page in the chosen format and names the image that text recognition should
 * read. TIFF, PNG and JPEG are saved straight to the target, which is then also the recognition
 * source. A PDF is made from a temporary image by the capture host, and that image is handed on
 * for recognition or deleted.
 */
#include "capture/SavePageInFormat.h"

#include "capture/CaptureHost.h"
#include "capture/FindTesseract.h"
#include "files/CFileSystem.h"
#include "platform/FileSystemLayer.h"
#include "platform/GdiplusBitmap.h"
#include "platform/ProgramTemporaryName.h"
#include "preview/PixelOperations.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

ScanImageSaver& Saver()
{
    static ScanImageSaver saver;
    return saver;
}

// An empty saver, the initial state, means the real encoder.
bool Save(GdiplusBitmap* image, const CString& path, const CString& mimeType)
{
    return Saver() ? Saver()(image, path, mimeType) : SaveImageWithEncoder(image, path, mimeType);
}

// When the image cannot be saved as it is, a second try uses a copy with 24-bit RGB pixels; the
// caller's image stays unchanged.
bool SaveJpeg(GdiplusBitmap* image, const CString& path)
{
    if (Save(image, path, "image/jpeg"))
        return true;
    GdiplusBitmap copy(image->GetImage().convertToFormat(QImage::Format_RGB888));
    return !copy.GetImage().isNull() && Save(&copy, path, "image/jpeg");
}

// The writer makes the PDF under a temporary name beside the target; only a complete PDF replaces it.
bool ConvertToPdf(const CString& source, const CString& target)
{
    CaptureHost* host = GetCaptureHost();
    if (!host)
        return false;
    const QString targetPath = FsPathForCreate(target);
    // The program's own temporary name: what a killed scan leaves is swept like every other.
    QString partialPath;
    for (int attempt = 0; attempt < 16 && partialPath.isEmpty(); ++attempt) {
        const QString candidate = ProgramTemporaryFor(targetPath);
        // O_EXCL creates the file and so reserves the name. A name already taken leads to the next
        // of 16 tries; other errors end the attempt.
        const int handle =
            ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (handle >= 0) {
            ::close(handle);
            partialPath = candidate;
        } else if (errno != EEXIST) {
            return false;
        }
    }
    if (partialPath.isEmpty())
        return false;
    // The rename runs only after a successful conversion, so an existing target survives a failed
    // one.
    const bool converted = host->ConvertImageFileToPdf(source, CString(partialPath)) == 1 &&
                           std::rename(QFile::encodeName(partialPath).constData(),
                                       QFile::encodeName(targetPath).constData()) == 0;
    if (!converted)
        QFile::remove(partialPath);
    return converted;
}

SavedPage SavePdf(GdiplusBitmap* image, bool throughTiff, const CString& target)
{
    SavedPage page;
    const CString temporary = CFileSystem().GetTempFileName(throughTiff ? "tif" : "jpg");
    const bool saved = throughTiff ? Save(image, temporary, "image/tiff") : SaveJpeg(image, temporary);
    page.written = saved && ConvertToPdf(temporary, target);
    if (page.written && !FindTesseract().IsEmpty()) {
        // From here the caller owns the temporary image and must see to its deletion.
        page.ocrSource = temporary;
        page.ocrSourceTemporary = true;
        return page;
    }
    FsDeleteFile(temporary);
    return page;
}

} // namespace

void SetScanImageSaver(ScanImageSaver saver)
{
    Saver() = std::move(saver);
}

SavedPage SavePageInFormat(GdiplusBitmap* image, ScanPageFormat format, const CString& target)
{
    SavedPage page;
    switch (format) {
    case ScanPageFormat::Tiff:
        page.written = Save(image, target, "image/tiff");
        break;
    case ScanPageFormat::Png:
        page.written = Save(image, target, "image/png");
        break;
    case ScanPageFormat::Jpeg:
        page.written = SaveJpeg(image, target);
        break;
    case ScanPageFormat::PdfThroughTiff:
        return SavePdf(image, true, target);
    case ScanPageFormat::PdfThroughJpeg:
        return SavePdf(image, false, target);
    }
    // After a failed save the source stays empty.
    if (page.written)
        page.ocrSource = target;
    return page;
}
