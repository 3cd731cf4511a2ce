// The scrambling of the lexicon data file, shared by its readers and its
// writer. Text bytes are combined by exclusive-or with a fixed key byte;
// the tag block and the string pool of the compiled dictionary with a
// running key: an 8-bit linear congruential sequence (next = key times
// multiplier plus addend, modulo 256). Both multipliers are 1 modulo 4 and
// both addends odd, so each sequence runs through all 256 values before it
// repeats. Changing any value here makes every existing file unreadable.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Trie suffixes, entry texts and the lemma texts of paradigms.
inline constexpr BYTE LN_KLJUC_A = 0x6B;
// The text section.
inline constexpr BYTE LN_KLJUC_B = 0x2E;
// The form suffixes of inflection tables.
inline constexpr BYTE LN_KLJUC_C = 0x51;
// The texts of feature records.
inline constexpr BYTE LN_KLJUC_D = 0x9C;

// The running key of the tag block.
inline constexpr BYTE LN_OZNAKE_ZACETEK = 0x5A;
inline constexpr BYTE LN_OZNAKE_MNOZITELJ = 0x45;
inline constexpr BYTE LN_OZNAKE_PRISTEVEK = 0x3B;

// The running key of the compiled dictionary's string pool.
inline constexpr BYTE LN_SLOVAR_ZACETEK = 0xC3;
inline constexpr BYTE LN_SLOVAR_MNOZITELJ = 0x8D;
inline constexpr BYTE LN_SLOVAR_PRISTEVEK = 0x17;

// Both directions at once: applying it twice gives the bytes back.
inline void PremesajSKljucem(BYTE* bajti, std::size_t n, BYTE kljuc) {
  for (std::size_t i = 0; i < n; ++i) bajti[i] ^= kljuc;
}

inline void PremesajSTekocimKljucem(BYTE* bajti, std::size_t n, BYTE zacetek, BYTE mnozitelj,
                                    BYTE pristevek) {
  BYTE k = zacetek;
  for (std::size_t i = 0; i < n; ++i) {
    bajti[i] ^= k;
    k = static_cast<BYTE>(k * mnozitelj + pristevek);
  }
}

inline void PremesajBlokOznak(BYTE* bajti, std::size_t n) {
  PremesajSTekocimKljucem(bajti, n, LN_OZNAKE_ZACETEK, LN_OZNAKE_MNOZITELJ, LN_OZNAKE_PRISTEVEK);
}

inline void PremesajNizeSlovarja(BYTE* bajti, std::size_t n) {
  PremesajSTekocimKljucem(bajti, n, LN_SLOVAR_ZACETEK, LN_SLOVAR_MNOZITELJ, LN_SLOVAR_PRISTEVEK);
}
