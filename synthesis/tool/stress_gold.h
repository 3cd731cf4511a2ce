// The stress gold (data/stress-gold/): sentences whose judged words carry
// their stressed vowel and class ("predsédnik/S"), and the measure of a
// word's stress the scorer compares: the stressed nucleus counted from the
// word's end (1 the last), from an accented written form or from phonemes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "synthesis/model/phonemes.h"

namespace stressgold {

struct GoldWord {
  std::u16string form;  // as written in the text, without accents
  std::string accented;
  char word_class = 0;  // S G P R K N Z F
  int from_end = 0;     // the stressed nucleus from the end, 1 the last
};

struct GoldSentence {
  std::string id;
  std::string text;  // what the system reads
  std::vector<GoldWord> words;
};

// Reads a gold file: "ID<TAB>TEXT" lines, blank lines and "#" lines
// skipped. False with a message naming the line for a malformed one (a
// judged word without exactly one accent, of one syllable, or of an
// unknown class).
bool ReadGold(std::string_view content, std::vector<GoldSentence>* sentences, std::string* error);

// The nuclei of a written form (vowels, and r between consonants or at the
// start before one) and which is accented, from the end; 0 when none is.
int AccentFromEnd(std::u16string_view accented);
int NucleusCount(std::u16string_view form);

// The last stressed vowel of a phoneme string among its vowels (the glides
// I and U not counted), from the end; 0 when no vowel is stressed.
int StressFromEnd(const RNizF& phonemes);

// A word's letters in small letters, accents taken off (the comparison of
// the gold's forms with the words of the analysis).
std::u16string Folded(std::u16string_view word);

// Right and judged words, by class, by the true position (1, 2, 3 = third
// from the end or further back) and in all.
struct Tally {
  struct Count {
    long right = 0, all = 0;
  };
  Count total;
  std::map<char, Count> by_class;
  std::map<int, Count> by_position;
  void Add(const GoldWord& w, bool right);
};

// The share in percent, 0 for none.
double Percent(const Tally::Count& c);

}  // namespace stressgold
