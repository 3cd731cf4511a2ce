// Task memory and counted strings, one allocator for the whole process.
#include <cstdlib>
#include <cstring>

#include "platform/com/com.h"

namespace plat {

void* CoTaskMemAlloc(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void* CoTaskMemRealloc(void* block, std::size_t size) {
  return std::realloc(block, size == 0 ? 1 : size);
}

void CoTaskMemFree(void* block) { std::free(block); }

WCHAR* CoTaskMemDupString(const WCHAR* text) {
  if (!text) return nullptr;
  std::size_t length = std::char_traits<char16_t>::length(text);
  auto* copy = static_cast<WCHAR*>(CoTaskMemAlloc((length + 1) * sizeof(WCHAR)));
  if (copy) std::memcpy(copy, text, (length + 1) * sizeof(WCHAR));
  return copy;
}

namespace {

// The block: a 32-bit byte count, the text, a terminator.
BSTR AllocateCounted(const WCHAR* text, UINT length) {
  if (length > (0xFFFFFFFFu - 8) / sizeof(WCHAR)) return nullptr;
  auto* block = static_cast<BYTE*>(std::malloc(sizeof(DWORD) + (length + 1) * sizeof(WCHAR)));
  if (!block) return nullptr;
  DWORD bytes = length * sizeof(WCHAR);
  std::memcpy(block, &bytes, sizeof bytes);
  auto* units = reinterpret_cast<WCHAR*>(block + sizeof(DWORD));
  if (text) {
    std::memcpy(units, text, bytes);
  } else {
    std::memset(units, 0, bytes);
  }
  units[length] = 0;
  return units;
}

}  // namespace

BSTR SysAllocString(const WCHAR* text) {
  if (!text) return nullptr;
  return AllocateCounted(text, static_cast<UINT>(std::char_traits<char16_t>::length(text)));
}

BSTR SysAllocStringLen(const WCHAR* text, UINT length) { return AllocateCounted(text, length); }

BOOL SysReAllocString(BSTR* target, const WCHAR* text) {
  if (!target) return FALSE;
  BSTR fresh = SysAllocString(text);
  if (text && !fresh) return FALSE;
  SysFreeString(*target);
  *target = fresh;
  return TRUE;
}

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<BYTE*>(text) - sizeof(DWORD));
}

UINT SysStringByteLen(BSTR text) {
  if (!text) return 0;
  DWORD bytes;
  std::memcpy(&bytes, reinterpret_cast<BYTE*>(text) - sizeof(DWORD), sizeof bytes);
  return bytes;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(WCHAR); }

}  // namespace plat
