// The words of a number before the lexicon is asked: which numeral keys, in
// which order and with which tags, read a signed 64-bit number in the form a
// tag asks for. The look-up and the inflection of these words are the word
// services' (language/analysis/analysis_interface.h, TvoriStevnik); this part is pure
// and needs no lexicon.
//
// A key is a lexicon lemma as the numeral entries spell it: the lemma, an
// apostrophe and the value in decimal ("dva'2", "tiso&ccaron;'1000"), the
// scale nouns without a value ("milijon"), in the library's 8-bit entity
// text. The words are looked up as key, "+" and tag.
//
// Tags are the 19-letter tags of docs/tag-layout.md; for numerals the
// letters that matter are 1 the kind ('g' cardinal, 'v' ordinal), 2 the
// gender, 3 the number, 4 the case and 5 the written form ('b' in letters).
#pragma once

#include <cstddef>
#include <cstdint>

#include "language/lexicon/tag_table.h"

// A number has at most 21 words ("minus", three for each scale group and
// two for the units); the plan's room is that of the record array it fills.
inline constexpr std::size_t LN_NAJVEC_BESED_STEVNIKA = 256;
// The longest key ("&scaron;tiriin&scaron;tirideset'44") is 34 bytes.
inline constexpr std::size_t LN_DOLZINA_KLJUCA_STEVNIKA = 48;

struct T_BESEDASTEVNIKA {
  char kljuc[LN_DOLZINA_KLJUCA_STEVNIKA];  // the lemma, NUL-terminated
  char oznaka[LN_REZA_OZNAKE];             // 19 letters filled out with '-', NUL
};

// Writes the words of `stevilo` in the form of `oznaka` (read as 19 letters
// filled out with '-'; null is all '-', a cardinal without case) to
// `besede`, at most `prostor` of them, and returns how many it wrote.
//
// A negative number begins with "minus" (tag "Somei") and goes on with its
// magnitude (as unsigned, so the most negative number has one too). Zero is
// "ni&ccaron;'0" (or the ordinal "ni&ccaron;ti'0") with the tag itself.
// Otherwise the groups of three digits from 10^18 down give, each when not
// 0, its hundreds, its tens and units and, for the scale groups, the scale
// word, with the case and number rules of Slovene numerals: the last
// non-zero group takes the asked form, the groups before it the forms that
// agree with the scale word after them ("dva tisoč", "pet milijonov").
std::size_t NacrtujStevnik(std::int64_t stevilo, const char* oznaka, T_BESEDASTEVNIKA* besede,
                           std::size_t prostor);
