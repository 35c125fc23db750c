#pragma once
// The header of a device-independent bitmap as a packed DIB starts with it: the header, the colour
// table (or the three masks of BI_BITFIELDS) and the rows, each padded to 4 bytes, bottom row first
// when the height is positive.

#include "platform/WinTypes.h"

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;

#pragma pack(push, 2)
struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
#pragma pack(pop)

static_assert(sizeof(BITMAPINFOHEADER) == 40, "bitmap header layout");

// Bytes of one row of the width at the bit count, padded to 4 bytes.
constexpr int DibStride(int width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}
