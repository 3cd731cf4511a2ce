#include "platform/heap.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#include "platform/fault_injection.h"
#include "platform/last_error.h"

namespace plat {

namespace {

constexpr std::uint64_t kMagic = 0x4C59524B4F504943ull;

struct alignas(16) Header {
  Header* prev;
  Header* next;
  std::size_t size;
  std::uint64_t magic;
};
static_assert(sizeof(Header) % alignof(std::max_align_t) == 0);

struct Heap {
  // Recursive, so that a walk under HeapLock may still allocate.
  std::recursive_mutex lock;
  Header* first = nullptr;
  std::size_t blocks = 0;
};

Heap* AsHeap(HANDLE heap) { return static_cast<Heap*>(heap); }

Header* HeaderOf(const void* block) {
  return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(block)) -
                                   sizeof(Header));
}

void* BlockOf(Header* h) { return reinterpret_cast<char*>(h) + sizeof(Header); }

void Link(Heap* heap, Header* h) {
  h->prev = nullptr;
  h->next = heap->first;
  if (heap->first) heap->first->prev = h;
  heap->first = h;
  ++heap->blocks;
}

void Unlink(Heap* heap, Header* h) {
  if (h->prev) h->prev->next = h->next;
  else heap->first = h->next;
  if (h->next) h->next->prev = h->prev;
  --heap->blocks;
}

bool Fits(std::size_t size) { return size <= SIZE_MAX - sizeof(Header); }

}  // namespace

HANDLE HeapCreate() {
  if (detail::TakeFault(CallKind::Allocate)) return nullptr;
  Heap* heap = new (std::nothrow) Heap;
  if (!heap) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return heap;
}

BOOL HeapDestroy(HANDLE handle) {
  Heap* heap = AsHeap(handle);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  for (Header* h = heap->first; h;) {
    Header* next = h->next;
    h->magic = 0;
    std::free(h);
    h = next;
  }
  delete heap;
  return 1;
}

void* HeapAlloc(HANDLE handle, std::size_t size) {
  Heap* heap = AsHeap(handle);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (detail::TakeFault(CallKind::Allocate)) return nullptr;
  if (!Fits(size)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
  if (!h) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  h->size = size;
  h->magic = kMagic;
  std::lock_guard guard(heap->lock);
  Link(heap, h);
  return BlockOf(h);
}

void* HeapReAlloc(HANDLE handle, void* block, std::size_t size) {
  Heap* heap = AsHeap(handle);
  if (!heap || !block) {
    SetLastError(heap ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  Header* old = HeaderOf(block);
  if (old->magic != kMagic) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (detail::TakeFault(CallKind::Allocate)) return nullptr;
  if (!Fits(size)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard guard(heap->lock);
  Unlink(heap, old);
  auto* h = static_cast<Header*>(std::realloc(old, sizeof(Header) + size));
  if (!h) {
    Link(heap, old);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  h->size = size;
  Link(heap, h);
  return BlockOf(h);
}

BOOL HeapFree(HANDLE handle, void* block) {
  Heap* heap = AsHeap(handle);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!block) return 1;
  Header* h = HeaderOf(block);
  if (h->magic != kMagic) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  {
    std::lock_guard guard(heap->lock);
    Unlink(heap, h);
  }
  h->magic = 0;
  std::free(h);
  return 1;
}

std::size_t HeapSize(HANDLE, const void* block) {
  if (!block) return 0;
  const Header* h = HeaderOf(block);
  return h->magic == kMagic ? h->size : 0;
}

std::size_t HeapBlockCount(HANDLE handle) {
  Heap* heap = AsHeap(handle);
  if (!heap) return 0;
  std::lock_guard guard(heap->lock);
  return heap->blocks;
}

BOOL HeapLock(HANDLE handle) {
  Heap* heap = AsHeap(handle);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  heap->lock.lock();
  return 1;
}

BOOL HeapUnlock(HANDLE handle) {
  Heap* heap = AsHeap(handle);
  if (!heap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  heap->lock.unlock();
  return 1;
}

BOOL HeapWalk(HANDLE handle, HeapEntry* entry) {
  Heap* heap = AsHeap(handle);
  if (!heap || !entry) {
    SetLastError(heap ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  std::lock_guard guard(heap->lock);
  Header* h = heap->first;
  if (entry->data) {
    Header* current = HeaderOf(entry->data);
    if (current->magic != kMagic) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    h = current->next;
  }
  if (!h) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return 0;
  }
  entry->data = BlockOf(h);
  entry->size = h->size;
  entry->in_use = true;
  return 1;
}

void HintFillWhole(void* block, std::size_t size) {
  constexpr std::uintptr_t kVelika = std::uintptr_t{2} << 20;
  if (!block || size < 2 * kVelika) return;
  // Only the large pages that lie wholly inside the block.
  const auto od = (reinterpret_cast<std::uintptr_t>(block) + kVelika - 1) & ~(kVelika - 1);
  const auto do_ = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(kVelika - 1);
  if (do_ > od) ::madvise(reinterpret_cast<void*>(od), do_ - od, MADV_HUGEPAGE);
}

}  // namespace plat
