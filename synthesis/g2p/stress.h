// The stress guesser: marks one vowel of every word of a written form that
// carries no accent, from its syllable divisions ('|') and lists of
// function words, prefixes and suffixes. Stress is written as the vowel's
// acute-accented letter, which the letter rules read as a stressed vowel.
#pragma once

#include <cstdint>

#include "base/result.h"
#include "base/rstring.h"

// An entry of the prefix or suffix list: its text and the stressed
// syllable (from the start for a prefix, back from the last, negative, for
// a suffix).
struct T_LYRNAGLASNICA {
  char16_t Besedilo[16];
  std::int64_t Stevilo;
};

// The lists in their search order.
const char16_t* const* FunkcijskeBesede(std::size_t* stevilo);
const T_LYRNAGLASNICA* Predpone(std::size_t* stevilo);
const T_LYRNAGLASNICA* Pripone(std::size_t* stevilo);

// Lowers a form in place: U+01D1 to U+01D2, U+E005 to U+E004, every other
// character its lower case.
void PretvoriVMale(RNizU& oblika);
// The acute-accented letter of a vowel (and r, schwa); others unchanged.
char16_t NaglasiSamoglasnik(char16_t znak);

// The list searches over a word of `stevilo` characters; '|' in the word
// is passed over. The prefix and suffix searches give the entry's count
// and true when one fits.
bool JeFunkcijskaBeseda(const char16_t* beseda, std::uint64_t stevilo);
bool NajdiPredpono(const char16_t* beseda, std::uint64_t stevilo, std::int64_t* rezultat);
bool NajdiPripono(const char16_t* beseda, std::uint64_t stevilo, std::int64_t* rezultat);

// Accents the first vowel in [od, do_), else its first r; else nothing.
void OznaciNaglas(RNizU& oblika, std::uint64_t od, std::uint64_t do_);

// Lowers the form and marks the stress of every word in it without an
// accent. 0.
T_REZULTAT DolociNaglas(RNizU& oblika);
