// The gold set of the analysis: sentences of real Slovene text with the
// right lemma and tag of every word, read by people (data/analysis-gold/).
//
//   # ID SOURCE                      a sentence begins
//   = TEXT                           its text, as the analysis gets it
//   FORM<TAB>LEMMA<TAB>TAG<TAB>MARK[<TAB>LEMMA|TAG]...
//
// TAG is the 19 letters of the tag layout (shorter ones are padded with
// "-"); MARK is "-", "?" (ambiguous: the readings after it are right too)
// or "skip" (a word the gold does not judge, such as a foreign name).
// Blank lines and "#" lines before the first sentence are comments.
//
// The figures file keeps recorded accuracies, one "NAME<TAB>PERCENT" a line.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace accuracy {

class GoldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Reading {
  std::string lemma;
  std::string tag;  // 19 letters
  friend bool operator==(const Reading&, const Reading&) = default;
};

struct GoldWord {
  std::string form;
  std::vector<Reading> right;  // the gold reading first, then the others accepted
  bool ambiguous = false;
  bool skip = false;
};

struct GoldSentence {
  std::string id;
  std::string source;
  std::string text;
  std::vector<GoldWord> words;
};

// The tag padded with "-" (or cut) to 19 letters.
std::string PadTag(std::string_view tag);

// Throws GoldError naming the line of a malformed row: a word outside a
// sentence, a sentence without text or words, a wrong number of fields, an
// empty form or lemma, a tag longer than 19 letters or not starting with a
// category letter, an unknown mark, an alternative without "|", a word
// that is not in the sentence's text in order.
std::vector<GoldSentence> ReadGold(std::string_view content);

// NAME<TAB>PERCENT lines ("#" comments, blank lines); throws GoldError on
// a malformed line, a percentage outside 0 to 100 or a name twice.
std::map<std::string, double> ReadFigures(std::string_view content);
std::string WriteFigures(const std::map<std::string, double>& figures);

}  // namespace accuracy
