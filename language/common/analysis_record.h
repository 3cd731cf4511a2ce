// One analysis of a token, or of a run of tokens that a lexicon expression
// covers: the record that the lexicon look-ups write, the text-data
// container stores and the parser and the result writer read.
//
// The record is plain data: output areas are cleared with zero bytes and
// records are filled field by field. Its one owned resource is the array of
// further feature references (`vecZnacilk`), from the C heap:
//   - whoever clears, overwrites or frees a record frees that array first
//     (SprostiZnacilke, PocistiAnalizo); the text-data container does so for
//     the records of its analysis array;
//   - a record copied elsewhere with its array must be copied with
//     KopirajAnalizo; a plain struct copy shares the array and would have it
//     freed twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "base/result.h"

// The most words of an expression that one record describes.
inline constexpr std::size_t LN_BESED_IZRAZA = 40;
// Feature references held in the record itself; further ones go to the array.
inline constexpr std::size_t LN_ZNACILK_V_ZAPISU = 5;

// Marks that the parser keeps in the tag word; the low 30 bits are the
// tag's offset in the shared tag table.
inline constexpr std::uint32_t LN_OZNAKA_ZAVRNJENA = 0x80000000u;  // rejected
inline constexpr std::uint32_t LN_OZNAKA_ZDRUZLJIVA = 0x40000000u;  // fits a found structure
inline constexpr std::uint32_t LN_OZNAKA_ODMIK = 0x3FFFFFFFu;

struct T_LNANALIZABESEDE {
  std::uint32_t geslo;         // entry identifier; 0 none
  std::uint32_t oznaka;        // tag reference with the parser's marks in bits 30 and 31
  std::uint32_t steviloBesed;  // tokens spanned: 1 for a word, k for an expression of k words
  // A word: [0] its text reference (0 none). An expression: per word, the
  // text reference of the analysis that the word matched.
  std::uint32_t besedila[LN_BESED_IZRAZA];
  std::uint32_t gesla[LN_BESED_IZRAZA];   // expressions: each word's entry identifier
  std::uint32_t oznake[LN_BESED_IZRAZA];  // expressions: each word's tag reference
  // The first five feature references; a 0 ends the list, and with exactly
  // five none follows here.
  std::uint32_t znacilke[LN_ZNACILK_V_ZAPISU];
  // Null, or the sixth and further feature references ended by a 0; owned.
  std::uint32_t* vecZnacilk;
};

static_assert(std::is_trivially_copyable_v<T_LNANALIZABESEDE>);
static_assert(std::is_standard_layout_v<T_LNANALIZABESEDE>);
static_assert(offsetof(T_LNANALIZABESEDE, oznaka) == 4);
static_assert(offsetof(T_LNANALIZABESEDE, steviloBesed) == 8);
static_assert(offsetof(T_LNANALIZABESEDE, besedila) == 12);

// Feature n (from 0) of the list, 0 past its end.
std::uint32_t DajZnacilko(const T_LNANALIZABESEDE& analiza, std::size_t n);

// The number of features before the list's end.
std::size_t SteviloZnacilk(const T_LNANALIZABESEDE& analiza);

// Appends a feature to the list (into the record, then into the array).
// NAP_NEVELJAVEN_PARAMETER for 0, which cannot be stored in the list;
// LN_NAPAKA_POMNILNIK when the array cannot grow, the list then unchanged.
T_REZULTAT DodajZnacilko(T_LNANALIZABESEDE& analiza, std::uint32_t znacilka);

// Frees the array of further features and forgets it; the five in the
// record stay. A record without the array is only read, never written:
// walks over large tables of untouched records then leave their pages
// untouched.
void SprostiVecZnacilk(T_LNANALIZABESEDE& analiza);
inline void SprostiZnacilke(T_LNANALIZABESEDE& analiza) {
  if (analiza.vecZnacilk) SprostiVecZnacilk(analiza);
}

// Frees the array, then clears the whole record to zero bytes.
void PocistiAnalizo(T_LNANALIZABESEDE& analiza);

// Makes `cilj` a copy of `izvor` with an array of its own; cilj's old array
// is freed. LN_NAPAKA_POMNILNIK leaves cilj as it was.
T_REZULTAT KopirajAnalizo(T_LNANALIZABESEDE& cilj, const T_LNANALIZABESEDE& izvor);
