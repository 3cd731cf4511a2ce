/*
 * Reads a first-word set and checks, per sentence, the category the analysis gives the first word
 * token. ReadFirstWords must yield the set before FirstWordMisses scores it in one mode.
 */
#include "tools/accuracy/first_words.h"

#include <cstring>

#include "tools/accuracy/analysis_run.h"
#include "tools/accuracy/gold_set.h"

namespace accuracy {

std::vector<FirstWordSentence> ReadFirstWords(std::string_view content) {
  std::vector<FirstWordSentence> set;
  std::size_t number = 0;
  for (std::size_t p = 0; p < content.size();) {
    std::size_t end = content.find('\n', p);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(p, end - p);
    p = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    // The tab must sit at index 1, so "S\tText" passes, while "SG\tText" or "S\t" throws with the
    // file's line number, which counts comment lines too.
    if (tab != 1 || !std::strchr("SGPRZDVLMK", line[0]) || tab + 1 >= line.size()) {
      throw GoldError("line " + std::to_string(number) + ": not CATEGORY<TAB>TEXT");
    }
    set.push_back({line[0], std::string(line.substr(tab + 1))});
  }
  return set;
}

std::vector<std::string> FirstWordMisses(AnalysisRun& run, const std::vector<FirstWordSentence>& set,
                                         unsigned mode) {
  std::vector<std::string> misses;
  for (const FirstWordSentence& s : set) {
    const std::vector<AnalysedWord> words = run.Analyse(s.text, mode);
    // A text with no word token, or a first word with no kept reading, counts as "none", which
    // matches no category letter.
    const std::string chosen =
        words.empty() || words[0].kept.empty() ? std::string("none") : words[0].kept[0].tag;
    if (chosen[0] != s.category) misses.push_back(s.text + " (" + chosen + ")");
  }
  return misses;
}

}  // namespace accuracy
