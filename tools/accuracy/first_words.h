// Sentences whose first word must be read as one category, for measuring
// how the analysis reads a sentence's first word
// (data/analysis-gold/initial-letters.txt):
//
//   CATEGORY<TAB>TEXT                the category letter of the tag layout
//
// Blank lines and "#" lines are comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace accuracy {

class AnalysisRun;

struct FirstWordSentence {
  char category = 0;
  std::string text;
};

// Throws GoldError naming the line of a malformed row: no tab, a mark that
// is not one category letter, an empty text.
std::vector<FirstWordSentence> ReadFirstWords(std::string_view content);

// The sentences of `set` whose first word the analysis in `mode` reads as
// another category (or as nothing), each with the tag it chose.
std::vector<std::string> FirstWordMisses(AnalysisRun& run, const std::vector<FirstWordSentence>& set,
                                         unsigned mode);

}  // namespace accuracy
