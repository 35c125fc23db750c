#pragma once
// The packed device-independent bitmap of one scanned page, made from the frames a scanner delivered:
// gray at 1 bit with a two-entry palette (a set bit is black), gray at 8 bits with a gray palette, and
// colour as 24-bit BGR; 16-bit samples are reduced to 8. Rows bottom-up, padded to 4 bytes; pixels per
// metre from the resolution.

#include <QByteArray>
#include <vector>

struct ScanFrame
{
    enum Kind
    {
        Gray,
        Rgb,
        Red,
        Green,
        Blue
    };
    Kind kind = Gray;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    // Negative: not known in advance; the rows the data hold count.
    int lines = 0;
    // Bits per sample: 1, 8 or 16.
    int depth = 8;
    QByteArray data;
};

// Empty when the frames do not make a page (no rows, an unknown depth, a missing colour).
QByteArray PackedDibFromFrames(const std::vector<ScanFrame>& frames, double dotsPerInch);
