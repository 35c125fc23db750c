/*
 * Supplies pictures with predictable pixels to the preview tests, as files on disk or as images in
 * memory. MakeImage and ImageBytes use the same order, top row first and without padding, so bytes
 * put in can be compared directly with bytes read out. Problems are reported through gtest checks
 * and count against the calling test.
 */
#include "tests/preview/PreviewTestImages.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>

void WriteMultiPageTiff(const QString& path, const std::vector<TiffPage>& pages)
{
    TIFF* tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    // ASSERT leaves only this function; the calling test is marked as failed but continues after
    // the call.
    ASSERT_NE(tiff, nullptr) << "libtiff cannot create " << path.toStdString();
    for (const TiffPage& page : pages) {
        // TIFFWriteDirectory starts an empty directory for the next page, so the tags have to be
        // set again for each one.
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, page.width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, page.height);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        // Puts the whole page into a single strip.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, page.height);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, page.resolution);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, page.resolution);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // One row serves the whole page because the page has one colour. Pixel x starts at byte x
        // * 3: a width of 2 needs 6 bytes, with the second pixel in bytes 3 to 5.
        std::vector<unsigned char> row(static_cast<size_t>(page.width) * 3);
        for (int x = 0; x < page.width; ++x) {
            row[x * 3] = static_cast<unsigned char>(page.color.red());
            row[x * 3 + 1] = static_cast<unsigned char>(page.color.green());
            row[x * 3 + 2] = static_cast<unsigned char>(page.color.blue());
        }
        for (int y = 0; y < page.height; ++y)
            ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), y, 0), 1);
        ASSERT_EQ(TIFFWriteDirectory(tiff), 1);
    }
    TIFFClose(tiff);
}

CImage MakeImage(int width, int height, int bitsPerPixel, const std::vector<int>& bytes)
{
    CImage image;
    EXPECT_TRUE(
        image.Create(width, height, bitsPerPixel, bitsPerPixel == 32 ? CImage::createAlphaChannel : 0));
    const int rowBytes = width * bitsPerPixel / 8;
    EXPECT_EQ(bytes.size(), static_cast<size_t>(rowBytes * height));
    for (int y = 0; y < height; ++y) {
        BYTE* row = image.GetPixelAddress(0, y);
        // A failed size check above does not stop the function, so the second condition keeps a
        // list that is too short from being read past its end.
        for (int index = 0; index < rowBytes && static_cast<size_t>(y * rowBytes + index) < bytes.size();
             ++index)
            row[index] = static_cast<BYTE>(bytes[y * rowBytes + index]);
    }
    return image;
}

std::vector<int> ImageBytes(const CImage& image)
{
    std::vector<int> bytes;
    const int rowBytes = image.GetWidth() * image.GetBPP() / 8;
    for (int y = 0; y < image.GetHeight(); ++y) {
        const BYTE* row = image.GetImage().constScanLine(y);
        // QImage pads scan lines to a multiple of 4 bytes. At 24 bits and width 3, the 9 pixel
        // bytes are copied and the 3 padding bytes left out.
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    return bytes;
}

std::vector<int> PixelBytes(const CImage& image, int x, int y)
{
    const int bytes = image.GetBPP() / 8;
    const BYTE* pixel = image.GetImage().constScanLine(y) + x * bytes;
    return std::vector<int>(pixel, pixel + bytes);
}

QString WritePicture(const QString& path, int width, int height, QColor color)
{
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(color);
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    return path;
}
