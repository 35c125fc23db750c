/*
 * Turns image files into a PDF with one image per page. Loading fills PdfImagePage records: a JPG
 * goes in with its own bytes where possible, a plain PNG goes from its rows to a deflated stream,
 * and everything else is decoded by Qt and deflated. WriteImagesToPdf then writes the records
 * through PdfFileWriter, which notes the byte position of each object for the cross-reference
 * table. Object numbers follow a fixed scheme that the page list, the pages and the trailer must
 * share. Loading several images or frames is all or nothing.
 */
#include "documents/ImagePdfWriter.h"

#include "documents/ImageFileFields.h"
#include "documents/ParallelDeflate.h"
#include "documents/PngPixelRows.h"
#include "platform/AtomicSaveFile.h"
#include "platform/ClassicNumbers.h"
#include "text/ResourceText.h"
#include "ui/CFehlerFenster_Dialog.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

constexpr double kPointsPerInch = 72.2;
constexpr double kDefaultDpi = 72.0;
constexpr qint64 kMaxJpegBytes = (qint64(1) << 28) - 1;

QString Suffix(const CString& path)
{
    return QFileInfo(path.q()).suffix().toUpper();
}

bool IsConvertibleImage(const CString& path)
{
    const QString suffix = Suffix(path);
    return suffix == "TIF" || suffix == "PNG" || suffix == "JPG";
}

// Width and Height must be set before this call. Each axis falls back to the default on its own,
// which also keeps a missing resolution of 0 from becoming a divisor.
void SetPageSize(PdfImagePage& page, ImageResolution resolution)
{
    const double x = resolution.x > 0 ? resolution.x : kDefaultDpi;
    const double y = resolution.y > 0 ? resolution.y : kDefaultDpi;
    page.WidthPt = page.Width * kPointsPerInch / x;
    page.HeightPt = page.Height * kPointsPerInch / y;
}

// The frame's pixels as the zlib stream of 24-bit RGB rows; a gray frame is read as it is.
bool FillPixelData(PdfImagePage& page, const QImage& frame, bool sliced)
{
    // Gray rows keep one byte per pixel, and the flag passed below tells DeflateRgbRows so. The
    // page still counts as three components, since the stream holds RGB.
    const bool gray = frame.format() == QImage::Format_Grayscale8;
    const QImage rows = gray || frame.format() == QImage::Format_RGB888
                            ? frame
                            : frame.convertToFormat(QImage::Format_RGB888);
    if (rows.isNull())
        return false;
    page.Data = DeflateRgbRows(
        {rows.width(), rows.height(), gray, [&rows](int row) { return rows.constScanLine(row); }}, sliced);
    page.IsJpeg = false;
    page.Components = 3;
    return !page.Data.empty();
}

// A plain PNG is read without the image reader: its rows go from the file to the stream. The file's
// bytes are let go once its pixels are read, so that they are not held beside the pixels and the stream
// while it is deflated; when the page cannot be made they are read again for the image reader.
bool LoadPlainPngPage(QFile& source, QByteArray& file, PdfImagePage& page, bool sliced)
{
    PngPixels pixels;
    // On failure the bytes are still in place, so the caller can go on with the image reader.
    if (!ReadPlainPngPixels(file, pixels))
        return false;
    page.Width = pixels.Width;
    page.Height = pixels.Height;
    // The resolution comes from the file's bytes, so it has to be read before they are released on
    // the next line.
    SetPageSize(page, PngResolution(file));
    file = QByteArray();
    const auto readAgain = [&source, &file] {
        if (source.seek(0))
            file = source.readAll();
    };
    page.Data = DeflateRgbRows(
        {pixels.Width, pixels.Height, pixels.Gray, [&pixels](int row) { return pixels.Row(row); }}, sliced);
    page.IsJpeg = false;
    page.Components = 3;
    if (page.Data.empty())
        readAgain();
    return !page.Data.empty();
}

bool ReadWholeFile(const CString& path, QByteArray& bytes)
{
    QFile file(path.q());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // An empty file or one over the limit is refused here; LoadFrames then tries to decode the JPG
    // instead.
    if (size < 1 || size > kMaxJpegBytes)
        return false;
    bytes = file.readAll();
    // readAll reports no error of its own, so a read that broke off shows only in the differing
    // size.
    return bytes.size() == size;
}

// A JPEG goes in as it is: only its header is read, for the size, the density and the components.
bool LoadJpegPage(const CString& path, PdfImagePage& page)
{
    QByteArray file;
    if (!ReadWholeFile(path, file))
        return false;
    QBuffer buffer(&file);
    QImageReader reader(&buffer, "jpeg");
    // Asking for the size reads the header and leaves the pixels undecoded.
    const QSize size = reader.size();
    const int components = JpegComponents(file);
    if (!size.isValid() || size.width() < 1 || size.height() < 1)
        return false;
    // Only these counts have a colour space in PdfFileWriter; any other JPEG is left to the
    // decoding path.
    if (components != 1 && components != 3 && components != 4)
        return false;
    page.Width = size.width();
    page.Height = size.height();
    SetPageSize(page, JpegResolution(file));
    page.IsJpeg = true;
    page.Components = components;
    page.Data.assign(file.begin(), file.end());
    return true;
}

// Frames of the file from the first on; at most maxFrames (0: all).
bool LoadFrames(const CString& path, std::vector<PdfImagePage>& pages, int maxFrames, bool sliced)
{
    // A failure here is not final: the file falls through to the image reader below. A file ending
    // in "JPEG" does not match and is always decoded.
    if (Suffix(path) == "JPG") {
        PdfImagePage page;
        if (LoadJpegPage(path, page)) {
            pages.push_back(std::move(page));
            return true;
        }
    }
    QFile file(path.q());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    const QString suffix = Suffix(path);
    if (suffix == "PNG") {
        PdfImagePage page;
        // This may empty the bytes and read them again, so they are used below only after it has
        // returned.
        if (LoadPlainPngPage(file, bytes, page, sliced)) {
            pages.push_back(std::move(page));
            return true;
        }
    }
    std::vector<ImageResolution> resolutions;
    if (suffix == "TIF" || suffix == "TIFF")
        resolutions = TiffResolutions(bytes);
    else if (suffix == "PNG")
        resolutions.push_back(PngResolution(bytes));
    else
        resolutions.push_back(JpegResolution(bytes));
    // A TIFF's frames are its directories; each is read by a reader of its own, as Qt's TIFF reader
    // loses its place in a buffer after the first read.
    const int frames = resolutions.empty() ? 1 : int(resolutions.size());
    // Pages already in the vector belong to the caller; this mark separates them from the ones
    // added here.
    const size_t first = pages.size();
    for (int frame = 0; frame < frames && (maxFrames == 0 || frame < maxFrames); ++frame) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        PdfImagePage page;
        // The first frame is read without a jump, so formats whose reader cannot jump still work.
        const QImage image = frame == 0 || reader.jumpToImage(frame) ? reader.read() : QImage();
        page.Width = image.width();
        page.Height = image.height();
        // When no resolution was found the list is empty but one frame is still tried, so the
        // index needs this check.
        SetPageSize(page, frame < int(resolutions.size()) ? resolutions[frame] : ImageResolution{});
        // A frame that cannot be read fails the file: a PDF must not silently lack a page.
        if (image.isNull() || page.Width < 1 || page.Height < 1 || !FillPixelData(page, image, sliced)) {
            // Frames already added from this file are taken back, and the caller's earlier pages
            // stay.
            pages.resize(first);
            return false;
        }
        pages.push_back(std::move(page));
    }
    return pages.size() > first;
}

// Writes PDF syntax in sequence and counts the bytes itself. The first failed write turns all
// later ones into no-ops, so callers need to ask Ok only once, at the end.
class PdfFileWriter
{
public:
    explicit PdfFileWriter(QIODevice& file) : m_file(file) {}

    bool Ok() const { return m_ok; }

    void Write(const char* bytes, qint64 size)
    {
        if (!m_ok)
            return;
        m_ok = m_file.write(bytes, size) == size;
        m_position += size;
    }
    void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
    template <class... Args> void Format(const char* format, Args... args)
    {
        // The formatted text has to stay under 512 bytes, because snprintf answers the full length
        // even when it cuts the text. Only numbers and short fixed words are passed in.
        char text[512];
        const int length = std::snprintf(text, sizeof text, format, args...);
        Write(text, length);
    }

    void BeginPdfObject(int number)
    {
        // The vector is indexed by object number; slot 0 stays unused, as object 0 is the head of
        // the free list.
        if (int(m_positions.size()) < number + 1)
            m_positions.resize(number + 1);
        m_positions[number] = m_position;
        Format("%d 0 obj\n", number);
    }
    void EndPdfObject() { Write("\nendobj\n", 8); }

    // The four bytes above 127 in the second line mark the file as binary for programs that
    // transfer it.
    void WriteHeader() { Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 15); }

    void WritePage(int index, const PdfImagePage& page)
    {
        // Each page takes three objects in a row: page, image, content. Page index 0 has 3, 4 and
        // 5, index 1 has 6, 7 and 8.
        const int pageObject = 3 * index + 3;
        BeginPdfObject(pageObject);
        // The size is turned into text once and used for both the MediaBox and the image's
        // scaling, so the image fills the page exactly.
        const std::string width = ClassicDouble(page.WidthPt, 'f', {}, -1, 4);
        const std::string height = ClassicDouble(page.HeightPt, 'f', {}, -1, 4);
        Format("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %s %s] /Resources << /XObject << /Im0 %d 0 R "
               ">> >> /Contents %d 0 R >>",
               width.c_str(), height.c_str(), pageObject + 1, pageObject + 2);
        EndPdfObject();

        BeginPdfObject(pageObject + 1);
        Format("<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace %s /BitsPerComponent 8 "
               "/Filter %s /Length %zu >>\nstream\n",
               page.Width, page.Height, ColorSpace(page), page.IsJpeg ? "/DCTDecode" : "/FlateDecode",
               page.Data.size());
        // The stream's Length counts these bytes alone; the line break before "endstream" is not
        // part of it.
        Write(reinterpret_cast<const char*>(page.Data.data()), qint64(page.Data.size()));
        Write("\nendstream", 10);
        EndPdfObject();

        char content[128];
        // PDF draws an image into a unit square; the matrix stretches that square to the page's
        // width and height.
        const int length = std::snprintf(content, sizeof content, "q\n%s 0 0 %s 0 0 cm\n/Im0 Do\nQ\n",
                                         width.c_str(), height.c_str());
        BeginPdfObject(pageObject + 2);
        Format("<< /Length %d >>\nstream\n", length);
        Write(content, length);
        Write("\nendstream", 10);
        EndPdfObject();
    }

    // Every number from 1 to objectCount - 1 must have been begun before, since its position is
    // looked up here. objectCount includes the free object 0.
    void WriteCrossReferenceAndTrailer(int objectCount)
    {
        const qint64 table = m_position;
        // Each entry must be exactly 20 bytes long, as readers find entries by calculation; the
        // space before the line break is part of that.
        Format("xref\n0 %d\n0000000000 65535 f \n", objectCount);
        for (int object = 1; object < objectCount; ++object)
            Format("%010llu 00000 n \n", static_cast<unsigned long long>(m_positions[object]));
        Format("trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%llu\n%%%%EOF\n", objectCount,
               static_cast<unsigned long long>(table));
    }

private:
    static const char* ColorSpace(const PdfImagePage& page)
    {
        // Deflated pages are RGB even when the source was gray, so only a JPEG's component count
        // matters.
        if (!page.IsJpeg || page.Components == 3)
            return "/DeviceRGB";
        if (page.Components == 1)
            return "/DeviceGray";
        // Adobe writes CMYK JPEGs inverted.
        return "/DeviceCMYK /Decode [1 0 1 0 1 0 1 0]";
    }

    QIODevice& m_file;
    qint64 m_position = 0;
    std::vector<qint64> m_positions;
    bool m_ok = true;
};

} // namespace

// Takes the first frame only, and leaves the caller's page untouched on failure.
bool LoadImageForPdf(const CString& imagePath, PdfImagePage& page)
{
    std::vector<PdfImagePage> pages;
    if (!LoadFrames(imagePath, pages, 1, true))
        return false;
    page = std::move(pages.front());
    return true;
}

bool LoadImageFramesForPdf(const CString& imagePath, std::vector<PdfImagePage>& pages)
{
    return LoadFrames(imagePath, pages, 0, true);
}

bool LoadImagesForPdf(const QStringList& imagePaths, std::vector<PdfImagePage>& pages)
{
    // One page after the other, each deflated on all cores: only one decoded page is held at a time.
    std::vector<PdfImagePage> loaded;
    // The pages are gathered apart from the caller's vector, so one unreadable file leaves that
    // vector as it was. Only the first frame of each file is used.
    loaded.reserve(size_t(imagePaths.size()));
    for (const QString& path : imagePaths) {
        if (!LoadFrames(path, loaded, 1, true))
            return false;
    }
    for (PdfImagePage& page : loaded)
        pages.push_back(std::move(page));
    return true;
}

bool WriteImagesToPdf(const CString& path, const std::vector<PdfImagePage>& pages)
{
    // A PDF without pages is not written, and the target is not even opened.
    if (pages.empty())
        return false;
    AtomicSaveFile file(path.q());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    PdfFileWriter writer(file);
    const int count = int(pages.size());
    writer.WriteHeader();
    // The numbers 1 for the catalog and 2 for the page list are fixed, because the trailer and
    // every page refer to them.
    writer.BeginPdfObject(1);
    writer.Write("<< /Type /Catalog /Pages 2 0 R >>");
    writer.EndPdfObject();
    writer.BeginPdfObject(2);
    writer.Write("<< /Type /Pages /Kids [");
    // The numbers must follow the formula in WritePage: three pages are listed as 3, 6 and 9.
    for (int index = 0; index < count; ++index)
        writer.Format(" %d 0 R", 3 * index + 3);
    writer.Format(" ] /Count %d >>", count);
    writer.EndPdfObject();
    for (int index = 0; index < count; ++index)
        writer.WritePage(index, pages[index]);
    // Two pages give 9: the free object, the catalog, the page list and six page objects, numbered
    // 0 to 8.
    writer.WriteCrossReferenceAndTrailer(3 * count + 3);
    // Committing depends on every single write having succeeded; otherwise the output is given up.
    if (!writer.Ok()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool WriteImageFileAsPdf(const CString& imagePath, const CString& targetPath, CString* error)
{
    auto fail = [error](const CString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // The suffix is judged before the file is touched. "TIFF" and "JPEG" are refused here,
    // although LoadFrames itself could read them.
    if (!IsConvertibleImage(imagePath))
        return fail("Nur Bilder im Format TIF, PNG oder JPG werden umgewandelt: " + imagePath);
    std::vector<PdfImagePage> pages;
    // All frames are loaded before the target is opened, so an unreadable image does not touch an
    // existing target.
    if (!LoadImageFramesForPdf(imagePath, pages))
        return fail("Das Bild kann nicht gelesen werden: " + imagePath);
    if (!WriteImagesToPdf(targetPath, pages))
        return fail("Die Datei kann nicht geschrieben werden: " + targetPath);
    return true;
}

// Wraps WriteImageFileAsPdf for callers that leave reporting to it: 1 means written, 0 means
// failed after the reason, cut to 1024 characters, was shown.
int ConvertImageFileToPdf(const CString& imagePath, const CString& targetPath)
{
    CString error;
    if (WriteImageFileAsPdf(imagePath, targetPath, &error))
        return 1;
    ShowErrorWindow(error.Left(1024), LoadResString(12501), 1);
    return 0;
}
