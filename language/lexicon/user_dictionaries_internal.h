// Helpers shared by the files of the user dictionaries.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace lnslovar {

// Grows (or first allocates) an array from the C heap to `nova` entries; the
// new entries are zero. False leaves the array as it was.
template <class T>
bool Povecaj(T*& p, std::int32_t stara, std::int32_t nova) {
  // A first table comes from calloc: a large one is fresh pages, zero
  // without being written, and only the pages used are ever touched.
  if (!p && nova > 0) {
    p = static_cast<T*>(std::calloc(static_cast<std::size_t>(nova), sizeof(T)));
    return p != nullptr;
  }
  void* q = std::realloc(p, static_cast<std::size_t>(nova) * sizeof(T));
  if (!q && nova != 0) return false;
  p = static_cast<T*>(q);
  if (nova > stara) {
    std::memset(static_cast<void*>(p + stara), 0, static_cast<std::size_t>(nova - stara) * sizeof(T));
  }
  return true;
}

// Copies at most `najvec` characters and a NUL.
inline void Kopiraj(char* cilj, std::string_view izvor, std::size_t najvec) {
  const std::size_t n = std::min(izvor.size(), najvec);
  if (n) std::memcpy(cilj, izvor.data(), n);
  cilj[n] = 0;
}

}  // namespace lnslovar
