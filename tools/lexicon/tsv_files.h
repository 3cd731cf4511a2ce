// The intermediate files of the lexicon source, tab-separated UTF-8 with a
// first line starting with "#" that names the columns:
//   words.tsv           form, lemma, tag (19 letters), flags ("-" or a list)
//   expressions.tsv     the same columns, forms of several words
//   contractions.tsv    form, tag, then word and tag of each part, source
//   pronunciations.tsv  form, accented written form, phonetic notation
//                       (either may be empty)
//   unmapped.tsv        count, tag sequence, reason, example
//   statistics.txt      the counts, for people
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/lexicon/lexicon_source.h"
#include "tools/lexicon/word_list.h"

namespace lexsource {

class TsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PronunciationRow {
  std::string form;
  std::string accented;  // the form with accent characters, or ""
  std::string phonetic;  // the system's phonetic notation, or ""
  friend bool operator==(const PronunciationRow&, const PronunciationRow&) = default;
};

void WriteWords(std::ostream& out, const std::vector<WordRow>& words);
void WriteContractions(std::ostream& out, const std::vector<ContractionRow>& rows);
void WritePronunciations(std::ostream& out, const std::vector<PronunciationRow>& rows);
void WriteUnmapped(std::ostream& out, const SourceStatistics& stats);
void WriteStatistics(std::ostream& out, const SourceStatistics& stats);

// Readers for the compiler; they throw TsvError naming the line of a row
// with the wrong number of fields, a tag that is not 19 letters or an
// unknown flag.
std::vector<WordRow> ReadWords(std::istream& in);
std::vector<ContractionRow> ReadContractions(std::istream& in);
std::vector<PronunciationRow> ReadPronunciations(std::istream& in);

// Writes a file through "PATH.part". A file whose text is the same is left
// as it was, with its time, so that what is made from it need not be made
// again. Throws std::runtime_error when the file cannot be written.
void WriteFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);

}  // namespace lexsource
