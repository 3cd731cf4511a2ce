// The Slovene ending table: the rows by which the lexicon guesses the
// readings of a word it does not hold, learnt from the word list. A row is
// an ending of 1 to 6 letters with one reading (tag and lemma ending); it is
// kept when enough words end so and most of them have the reading, once the
// endings below it whose words mostly lack the reading are made its
// exceptions (at most five, as the table holds). Shorter endings are tried
// first, and a reading that a shorter row already gives a word is not given
// again by a longer one, so that the rows a word fits agree.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "tools/lexicon/word_list.h"

namespace lexcompile {

struct EndingRow {
  std::string ending;        // UTF-8
  std::string lemma_ending;  // UTF-8
  std::string tag;           // 19 letters, "x" at 18
  std::vector<std::string> exceptions;
  std::size_t words = 0;  // words of the word list the row is right for
};

struct EndingOptions {
  std::size_t longest = 6;
  std::size_t min_words = 12;   // words a row is right for
  double min_precision = 0.65;  // share of the row's words (exceptions left out) it is right for
  double bad_precision = 0.4;   // an ending below with fewer right becomes an exception
  std::size_t max_exceptions = 5;
  std::size_t max_rows = 8;  // rows of one ending
  // Names are left out: the analyser lists thousands of foreign surnames
  // whose endings would drown the common words' ("-oskega").
  bool proper_nouns = false;
};

// Learns from the open classes (nouns, verbs, adjectives, adverbs) of the
// rows; case is not told apart. Rows come ordered by ending.
std::vector<EndingRow> LearnEndings(const std::vector<lexsource::WordRow>& words,
                                    const EndingOptions& options = {});

// How well rows guess the readings of words, matched as the lexicon
// matches them (every row whose ending the word ends in, unless it ends in
// one of the row's exceptions): of the open-class words, how many got a
// guess, how many guesses (tag and lemma) were right, how many of the
// words' readings were guessed.
struct EndingScore {
  std::size_t words = 0, guessed_words = 0;
  std::size_t guesses = 0, right = 0;
  std::size_t readings = 0, found = 0;
  // By tag alone, as the tagger takes a guess: words whose right tag is
  // among the guesses, and whose first guess (table order, as the lexicon
  // answers them) has a right tag.
  std::size_t tag_among = 0, tag_first = 0;
};
EndingScore ScoreEndings(const std::vector<EndingRow>& rows,
                         const std::vector<lexsource::WordRow>& words);

// The rows as the program source the lexicon classes include
// (language/lexicon/ending_table_sl.inc): one C aggregate a line, entity text.
void WriteEndingTable(std::ostream& out, const std::vector<EndingRow>& rows);

}  // namespace lexcompile
