/*
 * Keeps each block as a byte vector in a hash map under a made-up integer key, which is handed out
 * cast to a handle. Each function takes the one mutex for its lookup, so the table can be used
 * from several threads. The mutex does not cover the bytes a caller reaches through a locked
 * pointer.
 */
#include "platform/TwainMemory.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

struct Block
{
    std::vector<TW_UINT8> bytes;
    int locks = 0;
};

std::mutex g_mutex;
std::unordered_map<std::uintptr_t, Block> g_blocks;
std::uintptr_t g_lastKey = 0;

std::uintptr_t Key(TW_HANDLE handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

} // namespace

TW_HANDLE TwainGlobalAlloc(TW_UINT32 size)
{
    if (size == 0)
        return nullptr;
    std::lock_guard lock(g_mutex);
    try {
        Block block;
        block.bytes.assign(size, 0);
        // Keys count up in steps of 16 from a base far from any real address.
        g_lastKey += 16;
        // The first block gets 0x7E570010, the next 0x7E570020; the counter never goes back, so a
        // freed key is not soon reused.
        const std::uintptr_t key = 0x7E570000 + g_lastKey;
        g_blocks.emplace(key, std::move(block));
        return reinterpret_cast<TW_HANDLE>(key);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void TwainGlobalFree(TW_HANDLE handle)
{
    if (!handle)
        return;
    std::lock_guard lock(g_mutex);
    g_blocks.erase(Key(handle));
}

TW_MEMREF TwainGlobalLock(TW_HANDLE handle)
{
    if (!handle)
        return nullptr;
    std::lock_guard lock(g_mutex);
    const auto found = g_blocks.find(Key(handle));
    if (found == g_blocks.end())
        return nullptr;
    ++found->second.locks;
    // The pointer outlasts the mutex because the vector is never resized and growth of the map
    // does not move its entries.
    return found->second.bytes.data();
}

void TwainGlobalUnlock(TW_HANDLE handle)
{
    if (!handle)
        return;
    std::lock_guard lock(g_mutex);
    const auto found = g_blocks.find(Key(handle));
    if (found != g_blocks.end() && found->second.locks > 0)
        --found->second.locks;
}

std::size_t TwainGlobalSize(TW_HANDLE handle)
{
    std::lock_guard lock(g_mutex);
    const auto found = g_blocks.find(Key(handle));
    return found == g_blocks.end() ? 0 : found->second.bytes.size();
}

std::size_t TwainGlobalBlockCount()
{
    std::lock_guard lock(g_mutex);
    return g_blocks.size();
}
