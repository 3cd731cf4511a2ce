// Character tests the stages share: accented letters that carry stress in a
// written form, and the letters-only and capitals-only tests of a word.
// Texts are a pointer and a count; a text also ends at its first NUL.
#pragma once

#include <cstdint>

// U+E000, U+E001 and the accented vowels (acute, grave, circumflex and
// diaeresis on a, e, i, o, u, both cases) and r with acute (U+0154, U+0155).
bool JeNaglasenZnak(char16_t znak);
// Whether one of the first `stevilo` characters is accented.
bool ImaNaglasneZnake(const char16_t* besedilo, std::uint64_t stevilo);
// Every character a letter or a marker U+E000 to U+E007; true when empty.
bool SoSameCrke(const char16_t* besedilo, std::uint64_t stevilo);
// Every character an upper-case letter, U+E005 or U+E007; any other marker
// makes it false; true when empty.
bool SoSameVelikeCrke(const char16_t* besedilo, std::uint64_t stevilo);
