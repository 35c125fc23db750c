#pragma once
// Pictures for the preview tests: tiny images with known bytes, picture files written into the test's
// folder, and a multi-page TIFF written with libtiff (Qt writes single-page TIFF only).

#include "platform/CImage.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

struct TiffPage
{
    int width;
    int height;
    QColor color;
    // Dots per inch stored in the page; 0 stores a resolution of 0.
    float resolution = 72.0f;
};

// Writes the pages as one RGB TIFF; fails the current test when libtiff cannot.
void WriteMultiPageTiff(const QString& path, const std::vector<TiffPage>& pages);

// An image of that size and bit count (8, 24, 32) whose rows are the given bytes, row after row.
CImage MakeImage(int width, int height, int bitsPerPixel, const std::vector<int>& bytes);
// The image's bytes, row after row, without row padding.
std::vector<int> ImageBytes(const CImage& image);
// The bytes of one pixel.
std::vector<int> PixelBytes(const CImage& image, int x, int y);

// A picture of that size in one colour, saved as PNG; fails the current test when Qt cannot.
QString WritePicture(const QString& path, int width, int height, QColor color = Qt::red);
