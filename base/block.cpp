/*
 * Keeps one process-wide private heap, created on the first call to DajKopico, and offers
 * allocate, resize, reuse and free helpers over it, plus a UTF-16 duplicate and a byte copy.
 */
#include "base/block.h"

#include <cstring>

#include "platform/heap.h"

HANDLE DajKopico() {
  // A function-local static is initialised once, even under concurrent first calls, and the heap
  // is never destroyed.
  static HANDLE const kopica = plat::HeapCreate();
  return kopica;
}

namespace {
// Creates the heap while static objects are initialised, before other code.
[[maybe_unused]] HANDLE const g_kopica_ob_zagonu = DajKopico();
}  // namespace

void* PrilagodiBlok(void* blok, std::size_t velikost) {
  if (velikost == 0) {
    if (blok) plat::HeapFree(DajKopico(), blok);
    return nullptr;
  }
  if (!blok) return plat::HeapAlloc(DajKopico(), velikost);
  return plat::HeapReAlloc(DajKopico(), blok, velikost);
}

void* ZagotoviBlok(void* blok, std::size_t velikost) {
  // A block that already holds velikost bytes is returned as it is, without shrinking.
  if (blok && plat::HeapSize(DajKopico(), blok) >= velikost) return blok;
  if (blok) plat::HeapFree(DajKopico(), blok);
  return plat::HeapAlloc(DajKopico(), velikost);
}

void SprostiBlok(void* blok) {
  if (blok) plat::HeapFree(DajKopico(), blok);
}

char16_t* PodvojiBesedilo(const char16_t* besedilo, std::size_t stevilo) {
  // Refuses counts whose byte size would not fit in size_t.
  if (stevilo > SIZE_MAX / sizeof(char16_t)) return nullptr;
  auto* kopija = static_cast<char16_t*>(plat::HeapAlloc(DajKopico(), stevilo * sizeof(char16_t)));
  if (!kopija) return nullptr;
  for (std::size_t i = 0; i < stevilo; ++i) {
    kopija[i] = besedilo[i];
    // Copying stops after the first zero; a text without one is copied for all stevilo units.
    if (besedilo[i] == 0) break;
  }
  return kopija;
}

void* KopirajPomnilnik(void* cilj, const void* izvor, std::size_t bajtov) {
  // Counts of 1, 2, 4 and 8 are single moves: memcpy of a constant size
  // compiles to one load and store.
  switch (bajtov) {
    case 0: break;
    case 1: std::memcpy(cilj, izvor, 1); break;
    case 2: std::memcpy(cilj, izvor, 2); break;
    case 4: std::memcpy(cilj, izvor, 4); break;
    case 8: std::memcpy(cilj, izvor, 8); break;
    // Every other size goes to memmove.
    default: std::memmove(cilj, izvor, bajtov); break;
  }
  return cilj;
}
