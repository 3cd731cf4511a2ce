// Result codes of the language library's text-data container (facility
// 0x0A0). The lexicon and user-dictionary objects keep small negative state
// codes of their own instead.
#pragma once

#include "base/result.h"

// An allocation of the text-data container or of an analysis record failed.
inline constexpr T_REZULTAT LN_NAPAKA_POMNILNIK = Rezultat(0x80A00001);
