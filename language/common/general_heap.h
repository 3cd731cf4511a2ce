// The C heap as the language library's records use it (the analysis
// records' feature arrays and the text-data container's arrays), with the
// platform's test hook for failed allocations. Internal to the library.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "base/containers.h"

namespace ln {

// A block of n bytes (at least one, so that null always means failure).
inline void* Dodeli(std::size_t n) {
  if (zbirke::DodelitevZavrnjena()) return nullptr;
  return std::malloc(n != 0 ? n : 1);
}

// Zero-filled, for `stevilo` elements of `velikost` bytes.
inline void* DodeliPrazno(std::size_t stevilo, std::size_t velikost) {
  if (zbirke::DodelitevZavrnjena()) return nullptr;
  if (stevilo == 0 || velikost == 0) return std::calloc(1, 1);
  return std::calloc(stevilo, velikost);
}

// Null on failure, the old block then still valid.
inline void* Prilagodi(void* blok, std::size_t n) {
  if (zbirke::DodelitevZavrnjena()) return nullptr;
  return std::realloc(blok, n != 0 ? n : 1);
}

inline void Sprosti(void* blok) { std::free(blok); }

}  // namespace ln
