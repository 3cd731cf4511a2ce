// The 65 symbol classes of punctuation and symbols (0 to 64, none 255):
// their texts, the words that read them, their gender and whether they are
// always read. The sentence analyser classes punctuation tokens by them,
// the normaliser reads symbols with them, the prosody pauses by them.
#pragma once

#include <cstdint>

enum : std::int32_t {
#define LYR_RAZRED(ime, razred, simboli, besede, spol, beri, enako) ime = razred,
#include "synthesis/model/symbol_classes.def"
#undef LYR_RAZRED
  RAZ_STEVILO = 65,
  RAZ_BREZ = 255,
};

struct T_RAZREDLOCILA {
  std::int32_t razred;
  const char16_t* simboli;  // texts each ended by a NUL, an empty text last
  const char16_t* besede;   // list [0] in the same form
  char spol;                // 'm', 'z' or 's'
  std::uint8_t beri;        // 1: always read as words
  std::uint8_t enako;       // 1: every count reads list [0]
};

// The row of a class 0 to 64, or null.
const T_RAZREDLOCILA* DajRazredLocila(std::int32_t razred);

// The class of a text of `stevilo` characters (up to a NUL): a single white
// space character is class 1 (the markers U+E000 to U+E007 are not white
// space); otherwise the lowest class one of whose texts equals the text;
// RAZ_BREZ when none does.
std::int32_t RazredLocila(const char16_t* besedilo, std::uint64_t stevilo);
