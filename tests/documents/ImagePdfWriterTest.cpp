// The image-to-PDF writer: the bytes of the file it writes, the page sizes from the image's own
// resolution fields, the two stream forms, every frame of a TIFF, and each file opening in QtPdf.

#include "documents/ImagePdfWriter.h"

#include "ui/CFehlerFenster.h"
#include "ui/CFehlerFenster_Dialog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>
#include <zlib.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty one; the checks on the
// content then fail.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT needs a function returning void and leaves only this one, so Save still returns the
// path after a failed write.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A white picture with a blue block over its middle half: at 100 x 50 the block starts at (25, 12)
// and measures 50 x 25. The gray JPEG test relies on that dark middle.
QImage Picture(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(width / 4, height / 4, width / 2, height / 2, QColor(30, 90, 200));
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, "Rechnung");
    return image;
}

QByteArray Encoded(const QImage& image, const char* format, int dpi)
{
    // The resolution is set on a copy, so one picture can be encoded at several resolutions
    // without changing the caller's image.
    QImage copy = image;
    // Qt keeps whole dots per metre: 300 dpi is 11811.02 and is stored as 11811, 150 dpi is
    // 5905.51 and becomes 5906. Page sizes computed from such a file are therefore slightly off.
    copy.setDotsPerMeterX(qRound(dpi / 0.0254));
    copy.setDotsPerMeterY(qRound(dpi / 0.0254));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(copy)) << writer.errorString().toStdString();
    return bytes;
}

// Qt writes a resolution into every PNG; a scanner's file may have none.
QByteArray WithoutPngResolution(QByteArray png)
{
    const qsizetype type = png.indexOf("pHYs");
    // The chunk starts four bytes before its type, with its length. Length, type, 9 bytes of data
    // and checksum are removed together, 21 bytes in all, so the chunks around it stay intact. A
    // PNG without the chunk comes back unchanged.
    if (type >= 4)
        png.remove(type - 4, 4 + 4 + 9 + 4);
    return png;
}

// JFIF units 0: the density is only an aspect ratio.
QByteArray WithoutJpegDensity(QByteArray jpeg)
{
    const qsizetype jfif = jpeg.indexOf(QByteArray("JFIF\0", 5));
    // The units byte follows the five bytes of the marker text and two version bytes, hence the
    // offset 7. The density numbers themselves stay in the file, and a reader must not take them
    // for dpi.
    if (jfif > 0)
        jpeg[jfif + 7] = 0;
    return jpeg;
}

// A TIFF whose frames have the given widths (height 20), all at the resolution.
void WriteFramedTiff(const QString& path, const std::vector<int>& widths, float dpi)
{
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    ASSERT_NE(tiff, nullptr);
    const uint32_t height = 20;
    for (size_t frame = 0; frame < widths.size(); ++frame) {
        const uint32_t width = widths[frame];
        // One row serves for all lines of the frame. The shade rises by 40 per frame, and it is
        // the widths that let a test tell the pages apart.
        std::vector<unsigned char> row(width * 3, static_cast<unsigned char>(40 * frame));
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, dpi);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, dpi);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        for (uint32_t line = 0; line < height; ++line)
            TIFFWriteScanline(tiff, row.data(), line, 0);
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
}

// The objects of a written PDF, checked against its cross-reference table on the way.
struct ParsedPdf
{
    QByteArray bytes;
    // The number from the trailer, which counts the unused object 0 too: five real objects give 6.
    int size = 0;
    std::vector<QByteArray> objects; // index = object number
};

// Reads the file the way a PDF reader does, from the trailer to the table and from there to each
// object, so that a wrong offset fails here. Without a matching trailer the result has size 0 and
// no objects, which is why the tests assert the size before they index the objects.
ParsedPdf ParsePdf(const QByteArray& bytes)
{
    ParsedPdf pdf;
    pdf.bytes = bytes;
    const QRegularExpression trailer(
        "trailer\\n<< /Size (\\d+) /Root 1 0 R >>\\nstartxref\\n(\\d+)\\n%%EOF\\n$");
    // Latin-1 turns each byte into exactly one character, so binary stream data passes through the
    // match without being altered or rejected.
    const auto match = trailer.match(QString::fromLatin1(bytes));
    EXPECT_TRUE(match.hasMatch()) << "trailer";
    if (!match.hasMatch())
        return pdf;
    pdf.size = match.captured(1).toInt();
    const qsizetype table = match.captured(2).toLongLong();
    // The table's heading and its entry for object 0, which is free and has no body. objects[0]
    // stays empty for the same reason.
    const QByteArray head = QString("xref\n0 %1\n0000000000 65535 f \n").arg(pdf.size).toLatin1();
    EXPECT_EQ(bytes.mid(table, head.size()), head);
    pdf.objects.resize(pdf.size);
    for (int object = 1; object < pdf.size; ++object) {
        // Each entry is exactly 20 bytes long, so the position can be computed: object 3 lies 40
        // bytes after the heading.
        const QByteArray line = bytes.mid(table + head.size() + 20 * (object - 1), 20);
        EXPECT_TRUE(line.endsWith(" 00000 n \n")) << line.constData();
        const qsizetype at = line.left(10).toLongLong();
        // The offset has to point at the first digit of the object's own number, not merely
        // somewhere near the object.
        const QByteArray objectLine = QByteArray::number(object) + " 0 obj\n";
        EXPECT_EQ(bytes.mid(at, objectLine.size()), objectLine) << "object " << object;
        const qsizetype end = bytes.indexOf("\nendobj\n", at);
        // Keeps only what lies between the object line and the closing word, so the tests can
        // compare bodies without the numbering.
        pdf.objects[object] = bytes.mid(at + objectLine.size(), end - at - objectLine.size());
    }
    return pdf;
}

QByteArray StreamOf(const QByteArray& object)
{
    // The marker searched for is 10 bytes long, so the data starts right behind it.
    const qsizetype start = object.indexOf(">>\nstream\n") + 10;
    // Searched from the end, because compressed data could contain the same bytes by chance.
    const qsizetype end = object.lastIndexOf("\nendstream");
    return object.mid(start, end - start);
}

// Gives each test a temporary directory of its own, so equal file names in different tests do not
// meet, and the files go away with the fixture.
class ImagePdfWriterTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Writes the bytes and returns the full path, so that a test can create an input file inside
    // an expression.
    QString Save(const QString& name, const QByteArray& bytes)
    {
        WriteAll(Path(name), bytes);
        return Path(name);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ImagePdfWriterTest, OnePageFileHasTheExactObjectsCrossReferenceAndTrailer)
{
    const QString jpg = Save("Seite.jpg", Encoded(Picture(100, 50), "jpeg", 300));
    ASSERT_EQ(ConvertImageFileToPdf(jpg, Path("Seite.pdf")), 1);
    const ParsedPdf pdf = ParsePdf(ReadAll(Path("Seite.pdf")));
    // These 15 bytes are the version line and a comment with four bytes above 127, which shows
    // tools that the file is binary.
    EXPECT_EQ(pdf.bytes.left(15), QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    // Objects 1 to 5 are the catalog, the page list, the page, the image and the page content;
    // with object 0 that makes 6.
    ASSERT_EQ(pdf.size, 6);
    EXPECT_EQ(pdf.objects[1], "<< /Type /Catalog /Pages 2 0 R >>");
    EXPECT_EQ(pdf.objects[2], "<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>");
    // A page measures pixels * 72.2 / dpi points: 100 * 72.2 / 300 = 24.0667 and 50 * 72.2 / 300 =
    // 12.0333. The page content below scales the image to the same two numbers, so it fills the
    // page.
    EXPECT_EQ(pdf.objects[3], "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 24.0667 12.0333] /Resources << "
                              "/XObject << /Im0 4 0 R >> >> /Contents 5 0 R >>");
    const QByteArray content = "q\n24.0667 0 0 12.0333 0 0 cm\n/Im0 Do\nQ\n";
    // The length counts the content with its own final newline, but not the further newline that
    // stands before the closing word.
    EXPECT_EQ(pdf.objects[5],
              "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
}

TEST_F(ImagePdfWriterTest, PageSizeComesFromThePixelsAndTheFilesOwnResolution)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        double widthPt;
        double heightPt;
    };
    const QImage a4 = Picture(2480, 3508);
    const QImage small = Picture(100, 50);
    // At 300 dpi, 2480 pixels give 2480 * 72.2 / 300 = 596.8533 points. Files without a usable
    // resolution are taken as 72 dpi, so 100 pixels give 100 * 72.2 / 72 = 100.2778.
    const Case cases[] = {
        {"A4.jpg", Encoded(a4, "jpeg", 300), 596.8533, 844.2587},
        {"A4.png", Encoded(a4, "png", 300), 596.8533, 844.2587},
        {"Ohne.png", WithoutPngResolution(Encoded(small, "png", 300)), 100.2778, 50.1389},
        {"Ohne.jpg", WithoutJpegDensity(Encoded(small, "jpeg", 300)), 100.2778, 50.1389},
        {"Grob.png", Encoded(small, "png", 150), 48.1333, 24.0667},
    };
    PdfImagePage a4Page;
    ASSERT_TRUE(LoadImageForPdf(Save("Exakt.jpg", cases[0].bytes), a4Page));
    // The JPEG has to match to four decimals; only the loop below allows a tolerance.
    EXPECT_EQ(QString::asprintf("%.4f %.4f", a4Page.WidthPt, a4Page.HeightPt), "596.8533 844.2587");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfImagePage page;
        ASSERT_TRUE(LoadImageForPdf(Save(c.name, c.bytes), page));
        // A PNG keeps dots per metre, so 300 dpi come back as 299.9994.
        EXPECT_NEAR(page.WidthPt, c.widthPt, 0.005);
        // The widest gap is the 150 dpi PNG: 5906 dots per metre are 150.0124 dpi, so its width
        // comes out near 48.129 instead of 48.1333, still within 0.005.
        EXPECT_NEAR(page.HeightPt, c.heightPt, 0.005);
    }
}

TEST_F(ImagePdfWriterTest, PngBecomesAZlibStreamOfRgbAndJpgGoesInAsTheFile)
{
    const QImage image = Picture(64, 48);
    const QString png = Save("Bild.png", Encoded(image, "png", 200));
    const QByteArray jpegBytes = Encoded(image, "jpeg", 200);
    const QString jpg = Save("Bild.jpg", jpegBytes);
    ASSERT_EQ(ConvertImageFileToPdf(png, Path("png.pdf")), 1);
    ASSERT_EQ(ConvertImageFileToPdf(jpg, Path("jpg.pdf")), 1);

    const ParsedPdf fromPng = ParsePdf(ReadAll(Path("png.pdf")));
    ASSERT_EQ(fromPng.size, 6);
    // The declared length is compared with the bytes found between the stream markers, so a wrong
    // length fails even if the data itself unpacks.
    const QByteArray pngStream = StreamOf(fromPng.objects[4]);
    EXPECT_TRUE(fromPng.objects[4].startsWith("<< /Type /XObject /Subtype /Image /Width 64 /Height 48 "
                                              "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter "
                                              "/FlateDecode /Length " +
                                              QByteArray::number(pngStream.size()) + " >>\nstream\n"));
    ASSERT_GE(pngStream.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(pngStream[0]), 0x78) << "zlib header";
    std::vector<unsigned char> pixels(64 * 48 * 3);
    // Holds the room in the buffer on entry and the number of bytes unpacked on return. The buffer
    // fits three bytes per pixel exactly, so a longer stream makes uncompress fail.
    uLongf length = uLongf(pixels.size());
    ASSERT_EQ(uncompress(pixels.data(), &length, reinterpret_cast<const Bytef*>(pngStream.constData()),
                         uLong(pngStream.size())),
              Z_OK);
    EXPECT_EQ(length, pixels.size());
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Only the first row is compared: 64 pixels of three bytes. It would differ if the rows ran
    // bottom up.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pixels.data()), 64 * 3),
              QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(0)), 64 * 3))
        << "top row first, red green blue";

    // A large picture is deflated in slices side by side; the slices must make one stream.
    const QImage large = Picture(1500, 1200).convertToFormat(QImage::Format_RGB888);
    PdfImagePage largePage;
    ASSERT_TRUE(LoadImageForPdf(Save("Gross.png", Encoded(large, "png", 300)), largePage));
    // The spare byte leaves room for a stream that is one byte too long, which then shows in the
    // length check below.
    std::vector<unsigned char> largePixels(1500 * 1200 * 3 + 1);
    uLongf largeLength = uLongf(largePixels.size());
    ASSERT_EQ(
        uncompress(largePixels.data(), &largeLength, largePage.Data.data(), uLong(largePage.Data.size())),
        Z_OK);
    ASSERT_EQ(largeLength, 1500u * 1200u * 3u);
    // The whole picture can be compared as one block because a row of 1500 * 3 = 4500 bytes is a
    // multiple of four, so QImage adds no padding between rows.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(largePixels.data()), qsizetype(largeLength)),
              QByteArray(reinterpret_cast<const char*>(large.constBits()), large.sizeInBytes()));

    const ParsedPdf fromJpg = ParsePdf(ReadAll(Path("jpg.pdf")));
    ASSERT_EQ(fromJpg.size, 6);
    EXPECT_TRUE(fromJpg.objects[4].contains("/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode"));
    // The JPEG must arrive byte for byte, which shows that it was not decoded and compressed
    // again.
    EXPECT_EQ(StreamOf(fromJpg.objects[4]), jpegBytes);
}

TEST_F(ImagePdfWriterTest, GrayJpegIsDeclaredGrayAndOpensInQtPdf)
{
    // The colour space has to follow from the JPEG itself: with one channel declared as RGB, a
    // viewer would read the pixels wrongly.
    const QByteArray gray = Encoded(Picture(300, 200, QImage::Format_Grayscale8), "jpeg", 100);
    const QString jpg = Save("Grau.jpg", gray);
    ASSERT_EQ(ConvertImageFileToPdf(jpg, Path("Grau.pdf")), 1);
    const ParsedPdf pdf = ParsePdf(ReadAll(Path("Grau.pdf")));
    ASSERT_EQ(pdf.size, 6);
    EXPECT_TRUE(pdf.objects[4].contains("/ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode"));
    EXPECT_EQ(StreamOf(pdf.objects[4]), gray);
    QPdfDocument document;
    ASSERT_EQ(document.load(Path("Grau.pdf")), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 1);
    // 300 pixels at 100 dpi give 300 * 72.2 / 100 = 216.6 points.
    EXPECT_NEAR(document.pagePointSize(0).width(), 300 * 72.2 / 100, 0.01);
    const QImage rendered = document.render(0, QSize(150, 100));
    // (75, 50) is the centre of the rendered 150 x 100 image. Blank paper would give 255, while
    // the block's colour has a gray value of about 86.
    EXPECT_LT(qGray(rendered.pixel(75, 50)), 200) << "the dark middle of the picture is drawn";
}

TEST_F(ImagePdfWriterTest, EveryTiffFrameBecomesAPageInOrderWhileLoadingOneTakesTheFirst)
{
    const QString tif = Path("Akte.tif");
    // Three widths make each page recognizable by its size, so the test also notices pages in the
    // wrong order.
    WriteFramedTiff(tif, {30, 40, 50}, 200);
    PdfImagePage first;
    ASSERT_TRUE(LoadImageForPdf(tif, first));
    EXPECT_EQ(first.Width, 30);

    // The answer is 1 for success, not the number of pages, which is 3 here.
    ASSERT_EQ(ConvertImageFileToPdf(tif, Path("Akte.pdf")), 1);
    const ParsedPdf pdf = ParsePdf(ReadAll(Path("Akte.pdf")));
    // Each page takes three objects: page, image and content. Object 0, the catalog and the page
    // list add three more, so the pages themselves are objects 3, 6 and 9.
    ASSERT_EQ(pdf.size, 3 * 3 + 3);
    EXPECT_EQ(pdf.objects[2], "<< /Type /Pages /Kids [ 3 0 R 6 0 R 9 0 R ] /Count 3 >>");
    QPdfDocument document;
    ASSERT_EQ(document.load(Path("Akte.pdf")), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 3);
    for (int page = 0; page < 3; ++page)
        EXPECT_NEAR(document.pagePointSize(page).width(), (30 + 10 * page) * 72.2 / 200, 0.01) << page;
}

TEST_F(ImagePdfWriterTest, EachFormatOpensInQtPdfAtItsSize)
{
    const QImage image = Picture(400, 300);
    const QString files[] = {Save("a.png", Encoded(image, "png", 100)),
                             Save("b.jpg", Encoded(image, "jpeg", 100)),
                             Save("c.tif", Encoded(image, "tiff", 100))};
    std::vector<PdfImagePage> pages;
    for (const QString& file : files) {
        PdfImagePage page;
        ASSERT_TRUE(LoadImageForPdf(file, page)) << file.toStdString();
        // The page is moved into the list, which saves copying its image data; it is not used
        // again afterwards.
        pages.push_back(std::move(page));
    }
    // Pages from three different formats go into one file, so both stream forms have to work side
    // by side.
    ASSERT_TRUE(WriteImagesToPdf(Path("alle.pdf"), pages));
    QPdfDocument document;
    ASSERT_EQ(document.load(Path("alle.pdf")), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        // 400 pixels at 100 dpi are 288.8 points, and 300 are 216.6. The tolerance covers the
        // rounding to whole dots per metre.
        EXPECT_NEAR(document.pagePointSize(page).width(), 400 * 0.722, 0.01) << page;
        EXPECT_NEAR(document.pagePointSize(page).height(), 300 * 0.722, 0.01) << page;
    }
    // An empty list is refused before a file appears, since a PDF without pages would be of no
    // use.
    EXPECT_FALSE(WriteImagesToPdf(Path("leer.pdf"), {}));
    EXPECT_FALSE(QFile::exists(Path("leer.pdf")));
}

TEST_F(ImagePdfWriterTest, EveryFailureAnswersZeroWithTheErrorWindowAndLeavesNoTarget)
{
    QStringList captions;
    // The answerer stands in for the error window and notes its text. It refers to the local list,
    // so the previous one must be put back before the test ends.
    const ErrorWindowAnswerer previous = SetErrorWindowAnswerer([&](CFehlerFenster& record) {
        captions << (record.GetCaption() + "|" + record.GetDescription()).q();
        return true;
    });
    const QByteArray png = Encoded(Picture(20, 20), "png", 72);
    const QString picture = Save("Bild.png", png);
    struct Case
    {
        QString image;
        QString target;
    };
    // The first two images hold valid data and fail because of their endings; the same formats are
    // accepted as .jpg and .tif. The third has a proper ending but no image data, and the fourth
    // is a good picture whose target folder does not exist.
    const Case cases[] = {
        {Save("Bild.jpeg", Encoded(Picture(20, 20), "jpeg", 72)), Path("jpeg.pdf")},
        {Save("Bild.tiff", Encoded(Picture(20, 20), "tiff", 72)), Path("tiff.pdf")},
        {Save("Kaputt.png", "keine Bilddaten"), Path("kaputt.pdf")},
        {picture, Path("fehlt/Bild.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image.toStdString());
        EXPECT_EQ(ConvertImageFileToPdf(c.image, c.target), 0);
        EXPECT_FALSE(QFile::exists(c.target));
    }
    SetErrorWindowAnswerer(previous);
    // Four failures give four entries, so each one showed the window exactly once.
    ASSERT_EQ(captions.size(), 4);
    for (const QString& caption : captions)
        EXPECT_TRUE(caption.contains("Fehler beim Erstellen der PDF-Datei")) << caption.toStdString();

    // A PDF already at the target stays as it was when the new one cannot be made.
    WriteAll(Path("alt.pdf"), "alt");
    SetErrorWindowAnswerer([](CFehlerFenster&) { return true; });
    // Kaputt.png was saved above with plain text as its content, so the conversion fails while a
    // file already stands at the target.
    EXPECT_EQ(ConvertImageFileToPdf(Path("Kaputt.png"), Path("alt.pdf")), 0);
    SetErrorWindowAnswerer(previous);
    EXPECT_EQ(ReadAll(Path("alt.pdf")), "alt");
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.pdf"}, QDir::Files), QStringList{"alt.pdf"})
        << "no temporary file is left behind";
}
