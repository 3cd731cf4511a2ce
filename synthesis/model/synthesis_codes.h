// Result codes of the synthesis pipeline (facility 0x1B of the engine).
#pragma once

#include "base/result.h"

inline constexpr T_REZULTAT LYR_NAPAKA_POMNILNIK = Rezultat(0x81B00001);  // out of memory
inline constexpr T_REZULTAT LYR_PREKINJENO = Rezultat(0x81B00009);        // cancelled by the notifier
inline constexpr T_REZULTAT LYR_NI_VNOSA = Rezultat(0x81B0000A);          // the notifier has no entry
inline constexpr T_REZULTAT LYR_KONEC_BESEDILA = Rezultat(0x81B00020);    // the text is used up
inline constexpr T_REZULTAT LYR_NI_GLASOVNIH_PODATKOV = Rezultat(0x81B00023);  // voice data missing
inline constexpr T_REZULTAT LYR_NI_DIFONA = Rezultat(0x81B00024);         // a diphone is missing
inline constexpr T_REZULTAT LYR_NAPAKA_DELITVE = Rezultat(0x81B00025);    // word division failed
inline constexpr T_REZULTAT LYR_POKVARJENI_GLASOVNI_PODATKI = Rezultat(0x81B00026);  // voice data out of range
