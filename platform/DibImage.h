#pragma once
// A picture made from a device-independent bitmap's header, colour table and pixel rows, as the
// graphics library builds a bitmap from them.

#include "platform/DibHeader.h"

#include <QImage>
#include <cstddef>

// The colour table follows the header (biSize bytes after its start). Bit counts 1, 4 and 8 with a
// colour table, 16 (5-5-5, or 5-6-5 masks with BI_BITFIELDS), 24 and 32; a positive height is stored
// bottom row first. bitsSize, when not 0, is how many bytes the rows may take. A null image for a
// header it cannot read or rows that do not fit.
QImage ImageFromDib(const BITMAPINFOHEADER* header, const void* bits, std::size_t bitsSize = 0);
