// The language library's start and stop, as the engine calls them. Their
// bodies belong to the language-analysis interface; what the lexicon load
// relies on is fixed here:
//
// ZJTZacni counts the starts. Only the first fills a settings record (the
// base folder is the given one, or the library's own folder, with its
// trailing separator; the data folder is the base folder and "Podatki\";
// the preload flag as given), calls ZJTNaloziPodatke with it once and
// registers the Slovene-Slovene pair when that returned 0. It returns 0 in
// every case: a missing lexicon shows only when an analysis object opens.
//
// ZJTKoncaj answers ZJT_NI_ZAGNANO when nothing was started; otherwise it
// counts down, and the call that ends the last start calls SprostiSlovarje
// whatever the load's outcome, so that a failed load leaves nothing behind
// and the next start loads again.
#pragma once

#include "base/result.h"
#include "platform/types.h"

inline constexpr T_REZULTAT ZJT_NI_ZAGNANO = 0x01200007;

T_REZULTAT ZJTZacni(HMODULE modul, const char16_t* mapa, BYTE predhodnoNalozi);
T_REZULTAT ZJTKoncaj();
