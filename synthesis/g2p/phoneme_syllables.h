// Syllable boundaries for a phoneme string that came without them (the
// lexicon's and the notifier's pronunciations): the phonemes are read as
// the letters they stand for and divided by the same word division that
// divides a word's own text, so both kinds of word split alike.
#pragma once

#include "base/result.h"
#include "base/rstring.h"

// True when the string (up to its length or FON_NIC) holds a boundary
// (129).
bool ImaMejeZlogov(const RNizF& fonemi);

// The division letter a phoneme stands for at position i of the string:
// a, e, i, o, u for a syllable nucleus (the schwa an e), a consonant
// letter otherwise; 0 for codes that take no part (pause, unknown, the
// boundary). The non-syllabic U and I read as the consonants v and j, and
// so does, as v, an initial unstressed u before a consonant when the word
// is written with a v there (`zacetniV`): the lexicon spells the initial
// v of "vsak" so, while the u of "uho" is a vowel.
char16_t CrkaFonema(const RNizF& fonemi, std::uint64_t i, bool zacetniV);

// `izhod` = `fonemi` with a boundary behind every phoneme after which the
// division breaks. A nucleus per vowel; r is syllabic between consonants
// and at the start before a consonant; the consonants between two nuclei
// split as in the written word. A string that already holds boundaries,
// or one the division cannot read, is copied unchanged (one syllable).
// 0; LYR_NAPAKA_POMNILNIK when a buffer cannot be had.
T_REZULTAT DodajMejeZlogov(const RNizF& fonemi, RNizF& izhod, bool zacetniV);
