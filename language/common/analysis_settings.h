// The settings record that every analysis object carries and hands to its
// components; the lexicon keeps a pointer to it and the other components
// reach it through the lexicon. Whoever fills it owns it; the folder texts
// it points at belong to the language library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

class RKazalnikNapredka;

// The unknown-word levels by the kind of word: in small letters, with a
// capital at the start of a clause, with a capital elsewhere, in capitals.
inline constexpr int LN_NEZNANA_MALA = 0;
inline constexpr int LN_NEZNANA_NA_ZACETKU = 1;
inline constexpr int LN_NEZNANA_VELIKA = 2;
inline constexpr int LN_NEZNANA_VELIKE_CRKE = 3;
// Second index: a word without analyses, a word with analyses.
inline constexpr int LN_NEZNANA_BREZ_ANALIZ = 0;
inline constexpr int LN_NEZNANA_Z_ANALIZAMI = 1;

struct T_ZJTNASTAVITVE {
  // The size of the record in bytes, set by whoever fills it.
  DWORD velikost;
  // Ends with the folder separator: the folder of the lexicon data file and
  // of the shipped dictionary's section files.
  const char16_t* osnovnaMapa;
  // The base folder followed by "Podatki\": the user's dictionary files.
  const char16_t* podatkovnaMapa;
  // The same text as the data folder.
  const char16_t* podatkovnaMapa2;
  // Nonzero: the lexicon data file is read whole into memory at the start.
  BYTE predhodnoNalozi;
  // Set to 1 in the records of analysis objects, 0 in the one used at start.
  DWORD zastavicaObjekta;
  // Spelling-variant levels of unknown words; 0 means none. All 0 here.
  std::int32_t neznaneBesede[4][2];
  // Phrase readings kept whose analyses are marked compatible; 0 all.
  DWORD ohranjeneRazclembe;
  // Further option words of the components, all 0.
  DWORD moznosti[85];
  // Where every component reports progress and asks whether to stop; null
  // for none.
  RKazalnikNapredka* napredek;
};

inline constexpr DWORD ZJT_VELIKOST_NASTAVITEV = 424;
static_assert(sizeof(T_ZJTNASTAVITVE) == ZJT_VELIKOST_NASTAVITEV);
static_assert(offsetof(T_ZJTNASTAVITVE, predhodnoNalozi) == 32);
static_assert(offsetof(T_ZJTNASTAVITVE, neznaneBesede) == 40);
static_assert(offsetof(T_ZJTNASTAVITVE, napredek) == 416);
