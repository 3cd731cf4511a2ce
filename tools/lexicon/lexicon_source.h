// The whole mapping stage: the analyser's (form, analysis) pairs in, the
// lexicon's word rows, contraction rows and statistics out.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/lexicon/apertium_reading.h"
#include "tools/lexicon/lemma_facts.h"
#include "tools/lexicon/word_list.h"

namespace lexsource {

struct UnmappedSequence {
  std::size_t count = 0;
  std::string example;  // "form lemma-analysis"
  std::string reason;
};

struct SourceStatistics {
  // Filled by the reader of the transducer, when there is one.
  std::size_t sections = 0;
  std::size_t cyclic_sections = 0;  // not walked: unbounded paths
  std::size_t cyclic_arcs = 0;
  std::size_t analyses_read = 0;  // pairs handed in, repeats included
  std::size_t analyses = 0;       // distinct pairs
  std::size_t forms = 0;          // distinct forms among them
  std::size_t lemmas = 0;         // distinct first-part lemmas among them
  std::size_t unparsed = 0;
  std::size_t mapped = 0;        // analyses that became a row
  std::size_t merged = 0;        // rows equal to an earlier one
  std::size_t alternatives = 0;  // rows flagged as non-preferred forms
  std::size_t contraction_analyses = 0;
  std::map<std::string, std::size_t> dropped;        // by reason
  std::map<std::string, UnmappedSequence> unmapped;  // by tag sequence
  std::map<char, std::size_t> rows_by_category;
  std::map<char, std::size_t> lemmas_by_category;
  std::map<char, std::size_t> tags_by_category;
  std::size_t distinct_tags = 0;
  std::size_t row_forms = 0;
  std::vector<std::string> contraction_problems;
  std::size_t expression_rows = 0;  // forms of several words, mapped
  std::size_t expression_lemmas = 0;
};

class LexiconSource {
 public:
  void Add(std::string form, std::string analysis);
  // Maps everything handed in so far; may be called once.
  void Build();

  const std::vector<WordRow>& words() const { return words_; }
  // Forms of several words ("slepa ulica", "medtem ko"), rows like the
  // words' and kept apart from them: the compiler makes expressions of them.
  const std::vector<WordRow>& expressions() const { return expressions_; }
  const std::vector<ContractionRow>& contractions() const { return contractions_; }
  const SourceStatistics& statistics() const { return stats_; }
  SourceStatistics& statistics() { return stats_; }

 private:
  std::set<std::pair<std::string, std::string>> pairs_;
  std::vector<WordRow> words_;
  std::vector<WordRow> expressions_;
  std::vector<ContractionRow> contractions_;
  SourceStatistics stats_;
};

// Orders the rows of each lemma and tag so that the preferred form comes
// first and flags the others: the form that begins most of the lemma's other
// forms (its regular stem), then the one sharing the longest beginning with
// the lemma, then the shorter, then the smaller text.
void RankAlternatives(std::vector<WordRow>& words);

}  // namespace lexsource
