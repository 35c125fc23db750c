#pragma once
// What an image file says of itself in its own fields, read from the bytes: Qt fills in a screen
// resolution where a file has none, and a PDF page must not take that for the scanner's.

#include <QByteArray>

#include <vector>

struct ImageResolution
{
    // Dots per inch; 0 where the file gives none.
    double x = 0;
    double y = 0;
};

// PNG "pHYs" in dots per metre; 0 for none or an aspect ratio only.
ImageResolution PngResolution(const QByteArray& file);
// JFIF density in dots per inch or per centimetre; 0 for none or an aspect ratio only.
ImageResolution JpegResolution(const QByteArray& file);
// XResolution and YResolution of every frame of a TIFF in order, by its ResolutionUnit (inch when not
// given; 0 for "no unit").
std::vector<ImageResolution> TiffResolutions(const QByteArray& file);
// The component count of the JPEG's frame header; 0 when there is none.
int JpegComponents(const QByteArray& file);
