#include "documents/ParallelDeflate.h"

#include "platform/SharedThreadPool.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <utility>

#include <sys/mman.h>

namespace {

// Slices smaller than this cost more in threads than they win.
constexpr long long kMinSliceBytes = 1 << 20;
// Gray rows are widened to RGB this many bytes at a time before they are deflated.
constexpr size_t kChunkBytes = 1 << 16;

// Memory handed out without being written first: a slice's output buffer is larger than what it
// deflates to, and the pages it does not fill are never taken from the system.
template <typename T> struct UninitializedAllocator : std::allocator<T>
{
    template <typename U> struct rebind
    {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <typename U> UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <typename U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Args> void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

struct Slice
{
    std::vector<unsigned char, UninitializedAllocator<unsigned char>> data;
    uLong adler = 1;
    long long length = 0;
    bool ok = false;
};

// A slice's working memory (the stream's window and hash table, the level buffer, the widened gray rows)
// mapped for the slice alone and given back to the system at its end: a pool thread keeps no stack or
// heap pages of it between pictures, where they would add to the pages that the picture's caller holds.
class WorkArea
{
public:
    explicit WorkArea(size_t size) : m_size(size)
    {
        void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_memory = memory == MAP_FAILED ? nullptr : static_cast<unsigned char*>(memory);
    }
    ~WorkArea()
    {
        if (m_memory)
            ::munmap(m_memory, m_size);
    }
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    unsigned char* Memory() const { return m_memory; }

private:
    unsigned char* m_memory = nullptr;
    size_t m_size;
};

// Raw deflate of the rows [first, last) at the fastest level; the last slice finishes the stream, the
// others end with a sync flush on a byte boundary so that the next slice's blocks can follow them.
Slice DeflateSlice(const PixelRows& rows, int first, int last, bool finish)
{
    Slice slice;
    const size_t rowBytes = size_t(rows.Width) * 3;
    slice.length = (long long)(rowBytes) * (last - first);
    const size_t rowsAChunk = std::max<size_t>(1, kChunkBytes / rowBytes);
    constexpr size_t kStreamBytes = (sizeof(isal_zstream) + 63) / 64 * 64;
    const size_t rgbBytes = rows.Gray ? rowBytes * rowsAChunk : 0;
    const WorkArea area(kStreamBytes + ISAL_DEF_LVL1_SMALL + rgbBytes);
    if (!area.Memory())
        return slice;
    isal_zstream& stream = *new (area.Memory()) isal_zstream;
    isal_deflate_init(&stream);
    stream.level = 1;
    stream.level_buf = area.Memory() + kStreamBytes;
    stream.level_buf_size = uint32_t(ISAL_DEF_LVL1_SMALL);
    // Scans deflate to a small part of their pixels; the buffer grows when one does not.
    slice.data.resize(size_t(slice.length) / 32 + (1 << 16));
    stream.next_out = slice.data.data();
    stream.avail_out = uint32_t(slice.data.size());
    auto deflate = [&] {
        for (;;) {
            if (isal_deflate(&stream) != COMP_OK)
                return false;
            const bool done = stream.end_of_stream ? stream.internal_state.state == ZSTATE_END
                                                   : stream.avail_in == 0 && stream.avail_out > 0;
            if (done)
                return true;
            const size_t used = stream.total_out;
            slice.data.resize(slice.data.size() * 2);
            stream.next_out = slice.data.data() + used;
            stream.avail_out = uint32_t(slice.data.size() - used);
        }
    };
    unsigned char* const rgb = area.Memory() + kStreamBytes + ISAL_DEF_LVL1_SMALL;
    bool ok = true;
    for (int row = first; row < last && ok;) {
        const int count = int(std::min<size_t>(rows.Gray ? rowsAChunk : 1, size_t(last - row)));
        const unsigned char* input = nullptr;
        if (rows.Gray) {
            unsigned char* out = rgb;
            for (int index = 0; index < count; ++index) {
                const unsigned char* gray = rows.Row(row + index);
                for (int x = 0; x < rows.Width; ++x, out += 3)
                    out[0] = out[1] = out[2] = gray[x];
            }
            input = rgb;
        } else {
            input = rows.Row(row);
        }
        const size_t bytes = rowBytes * size_t(count);
        slice.adler = isal_adler32(uint32_t(slice.adler), input, bytes);
        row += count;
        stream.next_in = const_cast<unsigned char*>(input);
        stream.avail_in = uint32_t(bytes);
        stream.end_of_stream = finish && row == last;
        stream.flush = !finish && row == last ? SYNC_FLUSH : NO_FLUSH;
        ok = deflate();
    }
    slice.data.resize(stream.total_out);
    slice.ok = ok;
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
    // The caller works too and waits only for the items that a pool thread has begun.
    PoolRuns helpers;
    helpers.Start(threads - 1, run);
    run();
    helpers.Join();
}

std::vector<unsigned char> DeflateRgbRows(const PixelRows& rows, bool sliced)
{
    if (rows.Width < 1 || rows.Height < 1 || !rows.Row)
        return {};
    const long long total = (long long)(rows.Width) * 3 * rows.Height;
    int slices = 1;
    if (sliced) {
        const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
        slices = int(std::clamp<long long>(total / kMinSliceBytes, 1, std::min(cores, rows.Height)));
    }
    std::vector<Slice> parts(slices);
    RunSideBySide(slices, [&](int index) {
        const int first = int((long long)(rows.Height) * index / slices);
        const int last = int((long long)(rows.Height) * (index + 1) / slices);
        parts[index] = DeflateSlice(rows, first, last, index + 1 == slices);
    });
    size_t size = 6;
    for (const Slice& part : parts) {
        if (!part.ok)
            return {};
        size += part.data.size();
    }
    std::vector<unsigned char> stream;
    stream.reserve(size);
    // CMF 0x78 (deflate, 32K window), FLG for the fastest level with the check bits.
    stream.push_back(0x78);
    stream.push_back(0x01);
    uLong adler = 1;
    for (Slice& part : parts) {
        stream.insert(stream.end(), part.data.begin(), part.data.end());
        adler = adler32_combine(adler, part.adler, z_off_t(part.length));
        // Each slice goes as soon as it is copied: the picture's stream is not held twice.
        decltype(part.data)().swap(part.data);
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<unsigned char>((adler >> shift) & 0xff));
    return stream;
}
