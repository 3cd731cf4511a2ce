// Private heaps over the C allocator. A heap is serialised, growable and
// frees every block still allocated from it when it is destroyed.
#pragma once

#include "platform/types.h"

namespace plat {

// A new heap; null with ERROR_NOT_ENOUGH_MEMORY.
HANDLE HeapCreate();

// Frees the heap and every block still in it.
BOOL HeapDestroy(HANDLE heap);

// A block of `size` bytes (0 is allowed and gives a distinct block), or null
// with ERROR_NOT_ENOUGH_MEMORY. Blocks are aligned for any scalar type.
void* HeapAlloc(HANDLE heap, std::size_t size);

// Resizes a block, moving it when needed and keeping its contents; null
// with ERROR_NOT_ENOUGH_MEMORY leaves the old block valid.
void* HeapReAlloc(HANDLE heap, void* block, std::size_t size);

BOOL HeapFree(HANDLE heap, void* block);

// A hint for a large block about to be filled whole: the system may back
// it with large pages, so that filling it takes a few page faults instead
// of one per 4 KiB. Nothing happens for blocks under 4 MiB or where the
// system does not take the hint; the block is used as before either way.
void HintFillWhole(void* block, std::size_t size);

// The size a block was allocated with.
std::size_t HeapSize(HANDLE heap, const void* block);

// Number of blocks a heap holds (for leak checks in tests).
std::size_t HeapBlockCount(HANDLE heap);

// Holds the heap's lock across several calls (a walk). The lock is
// recursive: the holder may still allocate and free on this heap.
BOOL HeapLock(HANDLE heap);
BOOL HeapUnlock(HANDLE heap);

// One entry of a walk. Start with `data` null; every call moves on to the
// next block. This heap keeps no free regions, so every entry is in use.
struct HeapEntry {
  void* data = nullptr;
  std::size_t size = 0;
  bool in_use = false;
};

// Moves `entry` to the next block of the heap; false with
// ERROR_NO_MORE_ITEMS after the last one. The caller holds HeapLock so that
// no block goes away during the walk.
BOOL HeapWalk(HANDLE heap, HeapEntry* entry);

}  // namespace plat
