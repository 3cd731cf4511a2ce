// The lexicon compiler's model: the source stage's word rows and the
// hand-made data merged and grouped into entries (a lemma and a category,
// and for nouns a gender), each with its forms in paradigm order, and the
// contraction table's Slovene rows made over the result.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/paradigm_rules.h"
#include "tools/lexicon/word_list.h"

namespace lexcompile {

// A form ending in "." is an abbreviation the tokenizer keeps whole ("dr.",
// "d.o.o."; the word list has none): a further form of the full word's entry
// and tag, never the preferred one, read as that preferred form.
inline bool IsAbbreviation(std::string_view form) { return !form.empty() && form.back() == '.'; }

struct LexiconEntry {
  std::string lemma;  // UTF-8
  char category = 'S';
  std::vector<FormTag> forms;  // paradigm order: the first fitting form is the standard one
  bool hand = false;           // made or changed by the hand data
};

struct Lexicon {
  std::vector<LexiconEntry> entries;
  std::vector<lexsource::ContractionRow> contractions;  // the Slovene rows, in key order
};

// What the compile did, for people; problems make it fail.
struct CompileReport {
  std::map<std::string, std::size_t> counts;
  std::vector<std::string> problems;
  std::vector<std::string> notes;
  void Count(const std::string& what, std::size_t n = 1) { counts[what] += n; }
};

// Orders two tags of one paradigm: gender, number and case in the order of
// the grammars (nominative to instrumental, singular to plural), inanimate
// before animate, indefinite before definite; other positions after.
bool TagBefore(const lexsource::Tag19& a, const lexsource::Tag19& b);

// Merges the word rows (in the word list's order, the preferred form of a
// lemma and tag first) with the hand data: an entry block replaces the
// source's forms of every tag it gives, drops what its patterns fit and,
// when it says so (and for the numerals), all of its lemma's rows. An adverb
// not derived from an adjective (no "/6" in its lemma) is general (kind
// "s"), not one of manner; an undeclined adjective's masculine accusative
// with definiteness is the inanimate one. Then groups the rows into entries in the order of
// their first row and orders each paradigm.
Lexicon MergeLexicon(const std::vector<lexsource::WordRow>& words, const HandData& hand,
                     CompileReport& report);

// The contraction rows of the rule (prepositions that join an accusative
// pronoun) over the merged lexicon's preferred forms, the source's
// analyser rows and the hand data's rows, each once.
void MakeContractions(Lexicon& lexicon, const std::vector<lexsource::ContractionRow>& source,
                      const HandData& hand, CompileReport& report);

// The word rows of the merged lexicon (first of a lemma and tag preferred).
std::vector<lexsource::WordRow> WordRows(const Lexicon& lexicon);

}  // namespace lexcompile
