// Syllable divisions marked in a written form with '|', from the language
// library's word division. The sentence analyser marks the forms typed
// with accents; grapheme-to-phoneme conversion marks every other form.
#pragma once

#include "base/result.h"
#include "base/rstring.h"

// Inserts '|' behind every character after which the word division puts a
// division. 0 (also when there is none); LYR_NAPAKA_POMNILNIK when no work
// buffer can be had and LYR_NAPAKA_DELITVE when the division fails, the
// form then unchanged.
T_REZULTAT VstaviMejeZlogov(RNizU& oblika);
