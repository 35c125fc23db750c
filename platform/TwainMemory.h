#pragma once
// The "global memory" blocks that the scanner protocol hands between the program and the source
// manager: movable blocks named by a handle that must be locked to reach their bytes. A handle is a key
// into one process-wide table, never a pointer, so a stale or foreign handle is refused instead of
// being followed. Any thread.

#include "platform/TwainTypes.h"

#include <cstddef>

// A new zero-filled block; null when size is 0 or no memory is left.
TW_HANDLE TwainGlobalAlloc(TW_UINT32 size);
// Frees the block; null and unknown handles do nothing.
void TwainGlobalFree(TW_HANDLE handle);
// The first byte of the block (the block stays where it is until it is freed); null for null or an
// unknown handle. Locks are counted.
TW_MEMREF TwainGlobalLock(TW_HANDLE handle);
void TwainGlobalUnlock(TW_HANDLE handle);
// The size of the block, 0 for an unknown handle.
std::size_t TwainGlobalSize(TW_HANDLE handle);
// The number of blocks not yet freed (for leak checks).
std::size_t TwainGlobalBlockCount();
