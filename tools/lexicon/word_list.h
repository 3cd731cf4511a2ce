// The rows the lexicon is compiled from: one mapped analysis per row, and
// the contraction table's rows (a contracted form and its parts).
#pragma once

#include <string>
#include <vector>

#include "tools/lexicon/tag19.h"

namespace lexsource {

struct WordRow {
  std::string form;
  std::string lemma;
  Tag19 tag;
  unsigned flags = 0;

  friend bool operator==(const WordRow&, const WordRow&) = default;
};

struct ContractionPart {
  std::string word;  // a form of the lexicon that has exactly this tag
  Tag19 tag;
  friend bool operator==(const ContractionPart&, const ContractionPart&) = default;
};

struct ContractionRow {
  std::string form;  // also the whole form's lemma
  Tag19 tag;         // the whole form's tag
  std::vector<ContractionPart> parts;
  std::string source;  // "analyser" when the analyser knows the form, else "rule"

  friend bool operator==(const ContractionRow&, const ContractionRow&) = default;
};

}  // namespace lexsource
