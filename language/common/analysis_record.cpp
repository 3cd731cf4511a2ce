/*
 * Keeps an analysis record's feature list, which starts in the record's five slots and continues
 * in a zero-ended heap array, and copies and clears records so that each owns its own array.
 * Readers walk the slots and then the array, stopping at the first 0. The appender fills the first
 * free slot and grows the array only once all five slots are taken.
 */
#include "language/common/analysis_record.h"

#include <cstring>

#include "language/common/general_heap.h"
#include "language/common/result_codes.h"

namespace {

// Entries of the array before its closing 0.
std::size_t DolzinaVec(const std::uint32_t* vec) {
  // A null array counts as empty, so records that never outgrew their five slots give 0.
  std::size_t n = 0;
  if (vec)
    while (vec[n] != 0) ++n;
  return n;
}

}  // namespace

std::uint32_t DajZnacilko(const T_LNANALIZABESEDE& analiza, std::size_t n) {
  // Walk rather than index, so that a short list is never read past its 0.
  for (std::size_t i = 0; i < LN_ZNACILK_V_ZAPISU; ++i) {
    // A 0 among the slots ends the list, so the array is never consulted for such a record.
    if (analiza.znacilke[i] == 0) return 0;
    if (i == n) return analiza.znacilke[i];
  }
  const std::uint32_t* vec = analiza.vecZnacilk;
  if (!vec) return 0;
  // Example: n = 7 with the array {a, b, c, 0} gives a at i = 5, b at 6 and c at 7; n = 9 stops on
  // the 0 at i = 8.
  for (std::size_t i = LN_ZNACILK_V_ZAPISU;; ++i, ++vec) {
    if (*vec == 0 || i == n) return *vec;
  }
}

std::size_t SteviloZnacilk(const T_LNANALIZABESEDE& analiza) {
  for (std::size_t i = 0; i < LN_ZNACILK_V_ZAPISU; ++i)
    if (analiza.znacilke[i] == 0) return i;
  // Reached only when all five slots are filled.
  return LN_ZNACILK_V_ZAPISU + DolzinaVec(analiza.vecZnacilk);
}

T_REZULTAT DodajZnacilko(T_LNANALIZABESEDE& analiza, std::uint32_t znacilka) {
  if (znacilka == 0) return NAP_NEVELJAVEN_PARAMETER;
  for (std::size_t i = 0; i < LN_ZNACILK_V_ZAPISU; ++i) {
    if (analiza.znacilke[i] == 0) {
      analiza.znacilke[i] = znacilka;
      return REZ_V_REDU;
    }
  }
  const std::size_t n = DolzinaVec(analiza.vecZnacilk);
  // Room for the n old entries, the new one and the closing 0; n = 0 asks for 2 words. A null
  // array makes this a first allocation. On failure the old array stays valid and unchanged.
  void* vec = ln::Prilagodi(analiza.vecZnacilk, (n + 2) * sizeof(std::uint32_t));
  if (!vec) return LN_NAPAKA_POMNILNIK;
  analiza.vecZnacilk = static_cast<std::uint32_t*>(vec);
  analiza.vecZnacilk[n] = znacilka;
  analiza.vecZnacilk[n + 1] = 0;
  return REZ_V_REDU;
}

void SprostiVecZnacilk(T_LNANALIZABESEDE& analiza) {
  ln::Sprosti(analiza.vecZnacilk);
  analiza.vecZnacilk = nullptr;
}

void PocistiAnalizo(T_LNANALIZABESEDE& analiza) {
  SprostiZnacilke(analiza);
  std::memset(&analiza, 0, sizeof analiza);
}

T_REZULTAT KopirajAnalizo(T_LNANALIZABESEDE& cilj, const T_LNANALIZABESEDE& izvor) {
  // Without this, a self-copy would put a fresh duplicate in the record and leave its old array
  // unfreed.
  if (&cilj == &izvor) return REZ_V_REDU;
  std::uint32_t* vec = nullptr;
  if (izvor.vecZnacilk) {
    // The +1 copies the closing 0 as well.
    const std::size_t n = DolzinaVec(izvor.vecZnacilk) + 1;
    vec = static_cast<std::uint32_t*>(ln::Dodeli(n * sizeof(std::uint32_t)));
    if (!vec) return LN_NAPAKA_POMNILNIK;
    std::memcpy(vec, izvor.vecZnacilk, n * sizeof(std::uint32_t));
  }
  // A record that shares the source's array (a plain struct copy) must not
  // free it: the source still owns it.
  if (cilj.vecZnacilk != izvor.vecZnacilk) ln::Sprosti(cilj.vecZnacilk);
  // This also copies the source's array pointer, which the next line replaces with the record's
  // own copy.
  std::memcpy(&cilj, &izvor, sizeof cilj);
  cilj.vecZnacilk = vec;
  return REZ_V_REDU;
}
