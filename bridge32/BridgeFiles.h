#pragma once
// The files the bridge leaves for its caller: the result file with one UTF-8 text, and the page files,
// each a 14-byte bitmap file header followed by the native transfer's block exactly as the source
// delivered it. Both are written through a temporary file and a rename, so that a file the caller sees
// is complete.

#include <QByteArray>
#include <QString>
#include <cstddef>

// Nothing when the path is empty; the file is made anew and holds the text (empty when the text is).
// Failures are silent.
void WriteInfoFile(const QString& path, const QString& text);

// The colour-table entries of the packed bitmap whose header the block starts with: above 8 bits 3
// for BI_BITFIELDS, else 0; otherwise biClrUsed, or 2 to the bit count when that is 0.
unsigned ColorTableEntries(const void* block);
// The file header for a block of that size (at least 40 bytes).
QByteArray BitmapFileHeader(const void* block, std::size_t size);
// Writes "page_NNNN.bmp" for a block of at least 40 bytes; false (and no file) otherwise.
bool WritePageFile(const QString& path, const void* block, std::size_t size);
// "<folder>/page_0001.bmp" and on, at least four digits; no length limit.
QString PageFilePath(const QString& folder, int page);
