// Maps one analysis of the Slovene analyser onto a 19-character tag of the
// lexicon and the lemma text the lexicon's keys expect ("biti (v)",
// "za (t)", "pet'5", "zavit/5zaviti", "lepo/6lep"). Analyses the layout
// cannot hold are reported with their tag sequence, never given a guessed tag.
#pragma once

#include <string>

#include "tools/lexicon/apertium_reading.h"
#include "tools/lexicon/lemma_facts.h"
#include "tools/lexicon/tag19.h"

namespace lexsource {

// Flags of a mapped word, written comma-separated in the word list.
inline constexpr unsigned kFlagDerived = 1;      // flattened from a "+"-joined derivation
inline constexpr unsigned kFlagElative = 2;      // an elative given its own lemma
inline constexpr unsigned kFlagAlternative = 4;  // not the preferred form of its lemma and tag
inline constexpr unsigned kFlagSpelling = 8;     // learnt for a word only the spelling dictionary has
inline constexpr unsigned kFlagGuessed = 16;     // guessed from the ending table

std::string FlagText(unsigned flags);

enum class Outcome {
  kMapped,
  kUnmapped,     // the tag sequence has no place in the layout (reported)
  kDropped,      // left out on purpose; reason says why
  kContraction,  // preposition + pronoun: a row of the contraction table
};

struct MappedReading {
  Outcome outcome = Outcome::kUnmapped;
  std::string lemma;
  Tag19 tag;
  unsigned flags = 0;
  std::string reason;  // for kDropped and kUnmapped
  bool several_words = false;  // a form of blank-separated words: an expression
};

MappedReading MapReading(const Reading& reading, const LemmaFacts& facts);

// The case letter of an analyser case tag, or 0.
char CaseLetter(const std::string& tag);

}  // namespace lexsource
