// Word division: where a Slovene word may be broken into syllables, with the
// alternatives inside a consonant cluster ranked.
//
// The division works on the 7-bit letter code (PretvoriVKodoCrke): ASCII
// letters, with "@[\]^" for the capitals Ž Š Đ Ć Č and "`{|}~" for ž š đ ć č.
// A phrase is words separated by blanks. Its result is one level per byte:
// 0 no break after the letter, 1 the preferred break, 2, 3, ... lower-ranked
// alternatives inside one cluster. The last letter of a word and every blank
// have 0.
//
// Compound numerals and a few prefixes are cut by pattern lists, the rest by
// vowels and a table of consonant pairs. No state; safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/result.h"
#include "base/rstring.h"
#include "platform/types.h"

// A phrase byte outside the letter code, a letter without a division code
// or a word that is too long.
inline constexpr T_REZULTAT NAP_DELJENJE_BESED = Rezultat(0x81200029);

// The longest word that can be divided, in letters.
inline constexpr std::size_t LN_NAJDALJSA_DELJENA_BESEDA = 254;

// DeliBesedo's results.
inline constexpr std::int32_t LN_DELJENJE_NAPACNA_CRKA = 1;  // a byte without a division code
inline constexpr std::int32_t LN_DELJENJE_PREDOLGA = 2;      // more than LN_NAJDALJSA_DELJENA_BESEDA letters

// Division codes: consonants b 1 ... ž 20 in the order b c č d f g h j k l m
// n p r s š t v z ž, vowels a 21, e 22, i 23, o 24, u 25, a syllabic "r" 26.
inline constexpr BYTE LN_KODA_R = 14;
inline constexpr BYTE LN_KODA_PRVI_SAMOGLASNIK = 21;
inline constexpr BYTE LN_KODA_ZLOGOTVORNI_R = 26;

// The division code of a byte of the letter code, both cases alike; 0 for
// q, w, x, y, đ, ć, "_" and every byte outside 64 to 126.
BYTE KodaDelitve(char crka);

// Entries of the lists, in the letter code: "|" marks a break after the
// letter before it (đ never occurs in them), "?" stands for any letter.
// An entry matches where its letters equal the word's from there on; the
// word may go on after it. Tried in order; the first match wins.
inline constexpr std::size_t LN_STEVILO_DELOV_STEVNIKOV = 26;
inline constexpr std::size_t LN_STEVILO_PREDPON = 30;
extern const char* const LnDeliStevnikov[LN_STEVILO_DELOV_STEVNIKOV];
extern const char* const LnPredpone[LN_STEVILO_PREDPON];

// For each pair of consonants (division code - 1 of the first, of the
// second): bits 0-1 code a break before the pair, bits 2-3 one between its
// letters; code c scores 3 - c, code 0 nothing.
extern const BYTE LnPariSoglasnikov[20][20];

// One word being divided: its division codes and its levels (9 marks the
// word's last vowel until the levels are handed out).
struct T_DELJENABESEDA {
  BYTE kode[LN_NAJDALJSA_DELJENA_BESEDA];
  BYTE ravni[LN_NAJDALJSA_DELJENA_BESEDA];
  std::size_t dolzina;
};

// The simplified form of a UTF-16 unit for division: a blank for white
// space, punctuation and digits; otherwise the lower case with the letters
// the letter code lacks folded onto near ones (q and x to k, w to v, y to j,
// ß to s, ć to č, đ to ž, ə and the markers U+E000 and U+E001 to e, U+E004
// and U+E005 to u). A zero unit gives "?".
char16_t PoenostaviZnak(char16_t znak);

// Divides a phrase in the letter code. izhod has room for one level per
// byte of the phrase; it is cleared first. 0, or NAP_DELJENJE_BESED for a
// byte that is neither a blank nor in 64 to 94 or 96 to 126, a letter
// without a division code or a word of more than 254 letters; the levels of
// the words before stay then. An empty phrase gives 0.
T_REZULTAT DeliFrazo(const RNizA& fraza, BYTE* izhod);

// Divides one zero-terminated word in the letter code and writes the levels
// of at most `dolzina` of its letters to izhod. 0, LN_DELJENJE_NAPACNA_CRKA
// or LN_DELJENJE_PREDOLGA (nothing is written then).
std::int32_t DeliBesedo(const char* beseda, BYTE* izhod, std::size_t dolzina);

// Turns levels into break masks: a non-zero level whose neighbours in the
// array are both 0 becomes the mask with the M lowest bits set (M the
// highest level; all 8 bits from M = 8 up); levels in runs keep their
// values. Returns M, 0 (and changes nothing) when every level is 0.
BYTE PretvoriRavniVMaske(BYTE* ravni, std::size_t n);

// The steps of DeliBesedo.

// Takes the codes of the word's letters and clears their levels. 0, or
// DeliBesedo's error.
std::int32_t KodirajCrke(const char* besedilo, T_DELJENABESEDA& beseda);
// The index of the first numeral part matching at letter j, -1 for none.
int NajdiDelStevnika(const T_DELJENABESEDA& beseda, std::size_t j);
// Cuts a compound numeral from the first letter on; the index after its
// last break, or 0 when it set no break beyond the first letter.
std::size_t DeliStevnik(T_DELJENABESEDA& beseda);
// The index of the prefix matching at the first letter, -1 for none.
int NajdiPredpono(const T_DELJENABESEDA& beseda);
// Cuts that prefix; the index after its break, or 0 when there is none.
std::size_t DeliPredpono(T_DELJENABESEDA& beseda);
// Divides the letters from a on by vowels and consonant pairs; the levels
// before a stay.
void DeliZloge(T_DELJENABESEDA& beseda, std::size_t a);
