// Preposition + pronoun contractions ("zame" = "za" + "mene", "vanj" = "v" +
// "njega"): rows of the contraction table, whose parts carry the exact tags
// of their lexicon forms so that the tagger's split finds them.
#pragma once

#include <string>
#include <vector>

#include "tools/lexicon/apertium_reading.h"
#include "tools/lexicon/lemma_facts.h"
#include "tools/lexicon/word_list.h"

namespace lexsource {

struct ContractionResult {
  std::vector<ContractionRow> rows;
  // Rows that could not be made, each "form: why".
  std::vector<std::string> problems;
};

// The analyser's own contractions, and every contraction the rule makes for
// the prepositions that contract with a pronoun; the words are the mapped
// lexicon, whose preferred full pronoun forms become the parts.
ContractionResult BuildContractions(const std::vector<Reading>& analyser_contractions,
                                    const std::vector<WordRow>& words, const LemmaFacts& facts);

}  // namespace lexsource
