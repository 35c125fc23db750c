#pragma once
// The pixels of a plain PNG (8 bits, gray or RGB, not interlaced, no transparency) read straight from
// its file: the common form of a scanned page. Any other PNG is left to the image reader.

#include <QByteArray>

#include <vector>

struct PngPixels
{
    int Width = 0;
    int Height = 0;
    bool Gray = false;
    // Each row's filter byte, then its pixels: a row starts at Stride() × row + 1.
    std::vector<unsigned char> Rows;

    int Stride() const { return Width * (Gray ? 1 : 3) + 1; }
    const unsigned char* Row(int row) const { return Rows.data() + size_t(Stride()) * row + 1; }
};

// False for a PNG of another form and for a damaged one.
bool ReadPlainPngPixels(const QByteArray& file, PngPixels& pixels);
