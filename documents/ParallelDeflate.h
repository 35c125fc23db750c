#pragma once
// Deflating a picture's pixels on several cores: the rows are cut into slices, each slice becomes raw
// deflate blocks ended on a byte boundary, and the slices joined behind one zlib header with the
// combined Adler-32 make one zlib stream that any inflater reads.

#include <functional>
#include <vector>

class QImage;

// Runs work(0) ... work(count - 1) on up to threads threads (0: one per core) and returns when all are
// done; with one thread or one item on the caller's thread.
void RunSideBySide(int count, const std::function<void(int)>& work, int threads = 0);

// The pixels of an RGB888 image, Width × 3 bytes a row from the top, as a zlib stream at the level; in
// slices side by side when sliced is set. Empty when zlib fails.
std::vector<unsigned char> DeflateRgbRows(const QImage& image, int level, bool sliced);
