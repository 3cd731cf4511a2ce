// The library's private heap and block helpers over it.
#pragma once

#include <cstddef>

#include "platform/types.h"

// The private heap (created on first use, never destroyed).
HANDLE DajKopico();

// Size 0 frees the block and returns null; a null block allocates;
// otherwise resizes, keeping the contents. Null on failure, the old block
// then still valid.
void* PrilagodiBlok(void* blok, std::size_t velikost);

// Keeps a block that is large enough, else frees it and allocates a fresh
// one; contents are not kept. Null on failure (the old block is freed).
void* ZagotoviBlok(void* blok, std::size_t velikost);

// Frees a block of the private heap (null is allowed).
void SprostiBlok(void* blok);

// Copies `stevilo` UTF-16 units, up to and including the first zero,
// into a new block of `stevilo` units; null on failure.
char16_t* PodvojiBesedilo(const char16_t* besedilo, std::size_t stevilo);

void* KopirajPomnilnik(void* cilj, const void* izvor, std::size_t bajtov);

template <class T>
T** NastaviKazalec(T** izhod, T* kazalec) {
  *izhod = kazalec;
  return izhod;
}
