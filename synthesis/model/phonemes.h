// Phoneme codes (T_LYRFONEM), the inventory's class letters and the
// phonetic notation in which the lexicon writes pronunciations.
//
// Codes: 1 to 58 the phonemes, 59 the pause, 0 no phoneme (and the end of
// a phoneme string), 128 none (an unknown symbol), 129 a syllable boundary
// inside a phoneme string, 130 to 140 phoneme classes that only the
// patterns of the cross-word rules use. Every table indexed by a phoneme
// has LYR_STEVILO_FONEMOV entries, codes 0 to 59.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/rstring.h"

enum : T_LYRFONEM {
#define LYR_FONEM(ime, koda, zapis, razredi) ime = koda,
#include "synthesis/model/phoneme_inventory.def"
#undef LYR_FONEM
};

inline constexpr std::size_t LYR_STEVILO_FONEMOV = 60;

// A phoneme of the inventory or the pause: the only codes that become
// phoneme elements and index the per-phoneme tables.
constexpr bool JeFonemInventarja(T_LYRFONEM f) { return f >= FON_a && f <= FON_PREMOR; }

// A phoneme class of the rules' patterns (130 to 140).
constexpr bool JeRazredFonemov(T_LYRFONEM f) {
  return f >= FON_R_SAMOGLASNIK && f <= FON_R_NEZVENECI_NEZVOCNIK;
}

// The class letters of a code 0 to 59: four letters and a NUL (kind;
// stress or sonority; voicing; manner). Null for every other code.
const char* RazrediFonema(T_LYRFONEM f);

// The notation symbol of a code, or null when it has none.
const char* ZapisFonema(T_LYRFONEM f);

// Reads one symbol of the phonetic notation: skips white space (in UTF-16
// the markers U+E000 to U+E007 are no white space), then takes the longest
// symbol the text begins with and returns its code, with `naslednji` behind
// it. An unknown character reads as FON_NEZNAN and the reading goes on one
// character later. At the text's NUL: FON_NIC, `naslednji` at the NUL.
T_LYRFONEM PreberiFonem(const char* besedilo, const char** naslednji);
T_LYRFONEM PreberiFonem(const char16_t* besedilo, const char16_t** naslednji);

// Appends the codes of a phonetic text (up to its NUL) to a phoneme string
// and returns the string's new length. The pattern classes are left out: a
// pronunciation names phonemes, and a class code in a word would reach the
// per-phoneme tables. An unknown symbol stays as FON_NEZNAN, which makes
// no phoneme element.
std::uint64_t DodajFonetskiZapis(RNizF& fonemi, const char* zapis);
std::uint64_t DodajFonetskiZapis(RNizF& fonemi, const char16_t* zapis);
