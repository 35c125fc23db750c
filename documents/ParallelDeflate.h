#pragma once
// Deflating a picture's pixels as the 24-bit RGB rows of a PDF image stream, on several cores: the rows
// are cut into slices, each slice becomes deflate blocks ended on a byte boundary, and the slices joined
// behind one zlib header with the combined Adler-32 make one zlib stream that any inflater reads.

#include <functional>
#include <vector>

// Runs work(0) ... work(count - 1) on the caller's thread and up to threads - 1 threads of the shared pool
// (0: one thread per core) and returns when all are done; with one thread or one item on the caller's
// thread only.
void RunSideBySide(int count, const std::function<void(int)>& work, int threads = 0);

// Rows of a picture, read from the top; a gray row holds one byte a pixel, which stands for red, green
// and blue alike, an RGB row three.
struct PixelRows
{
    int Width = 0;
    int Height = 0;
    bool Gray = false;
    std::function<const unsigned char*(int row)> Row;
};

// The rows as a zlib stream of RGB pixels, Width × 3 bytes a row; in slices side by side when sliced
// is set. Empty for a picture without pixels.
std::vector<unsigned char> DeflateRgbRows(const PixelRows& rows, bool sliced);
