#include "documents/ParallelDeflate.h"

#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Slices smaller than this cost more in threads than they win.
constexpr qsizetype kMinSliceBytes = 1 << 20;

struct Slice
{
    std::vector<unsigned char> data;
    uLong adler = 0;
    uLong length = 0;
    bool ok = false;
};

// Raw deflate of the rows [first, last); the last slice finishes the stream, the others end with a
// sync flush so that the next slice's blocks can follow them.
Slice DeflateSlice(const QImage& image, int first, int last, int level, bool finish)
{
    Slice slice;
    const uInt rowBytes = uInt(image.width()) * 3;
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return slice;
    const uLong input = uLong(rowBytes) * uLong(last - first);
    slice.data.resize(deflateBound(&stream, input) + 16);
    stream.next_out = slice.data.data();
    stream.avail_out = uInt(slice.data.size());
    slice.adler = adler32(0L, Z_NULL, 0);
    bool ok = true;
    for (int row = first; row < last && ok; ++row) {
        auto* line = const_cast<Bytef*>(image.constScanLine(row));
        slice.adler = adler32(slice.adler, line, rowBytes);
        stream.next_in = line;
        stream.avail_in = rowBytes;
        const bool lastRow = row + 1 == last;
        const int flush = lastRow ? (finish ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
        const int result = deflate(&stream, flush);
        ok = (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR) && stream.avail_in == 0;
        if (lastRow && finish)
            ok = ok && result == Z_STREAM_END;
    }
    slice.data.resize(slice.data.size() - stream.avail_out);
    slice.length = input;
    slice.ok = ok;
    deflateEnd(&stream);
    return slice;
}

} // namespace

void RunSideBySide(int count, const std::function<void(int)>& work, int threads)
{
    if (count <= 0)
        return;
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, count);
    if (threads == 1) {
        for (int index = 0; index < count; ++index)
            work(index);
        return;
    }
    std::atomic<int> next{0};
    auto run = [&] {
        for (int index = next++; index < count; index = next++)
            work(index);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (int thread = 1; thread < threads; ++thread)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
}

std::vector<unsigned char> DeflateRgbRows(const QImage& image, int level, bool sliced)
{
    const int rows = image.height();
    if (rows < 1 || image.format() != QImage::Format_RGB888)
        return {};
    const qsizetype total = qsizetype(image.width()) * 3 * rows;
    int slices = 1;
    if (sliced) {
        const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
        slices = int(std::clamp<qsizetype>(total / kMinSliceBytes, 1, cores));
    }
    std::vector<Slice> parts(slices);
    RunSideBySide(slices, [&](int index) {
        const int first = int(qint64(rows) * index / slices);
        const int last = int(qint64(rows) * (index + 1) / slices);
        parts[index] = DeflateSlice(image, first, last, level, index + 1 == slices);
    });
    std::vector<unsigned char> stream;
    qsizetype size = 6;
    for (const Slice& part : parts) {
        if (!part.ok)
            return {};
        size += qsizetype(part.data.size());
    }
    stream.reserve(size);
    // CMF 0x78 (deflate, 32K window), FLG for the fastest level with the check bits.
    stream.push_back(0x78);
    stream.push_back(0x01);
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const Slice& part : parts) {
        stream.insert(stream.end(), part.data.begin(), part.data.end());
        adler = adler32_combine(adler, part.adler, z_off_t(part.length));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<unsigned char>((adler >> shift) & 0xff));
    return stream;
}
