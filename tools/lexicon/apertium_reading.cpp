/*
 * Splits one analyser analysis into parts, each a lemma with its tags, plus an optional tail; it
 * also builds the tag key used for counting. ParseReading moves one index left to right. Each part
 * is a lemma up to the next '<' followed by a run of "<tag>" groups. After the tags comes the end
 * of the text, a '#' tail, or a '+' before the next part. Anything else yields nullopt.
 */
#include "tools/lexicon/apertium_reading.h"

#include <algorithm>

namespace lexsource {

bool ReadingPart::Has(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::string Reading::TagSequence() const {
  std::string key;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // For example, parts tagged {n, sg} and {pr} give "<n><sg>+<pr>".
    if (i > 0) key += '+';
    for (const std::string& tag : parts[i].tags) key += "<" + tag + ">";
  }
  return key;
}

std::optional<Reading> ParseReading(std::string_view form, std::string_view analysis) {
  Reading reading;
  reading.form = std::string(form);
  std::size_t i = 0;
  while (true) {
    ReadingPart part;
    // A lemma runs to its first tag; "+" and "#" inside a lemma are letters.
    const std::size_t open = analysis.find('<', i);
    // A part with no '<' after it is refused. This includes the empty remainder after a trailing
    // "+".
    if (open == std::string_view::npos) return std::nullopt;
    part.lemma = std::string(analysis.substr(i, open - i));
    i = open;
    while (i < analysis.size() && analysis[i] == '<') {
      const std::size_t close = analysis.find('>', i);
      // close == i + 1 means the empty tag "<>".
      if (close == std::string_view::npos || close == i + 1) return std::nullopt;
      const std::string_view tag = analysis.substr(i + 1, close - i - 1);
      // A '<' inside a tag means an earlier '<' was never closed, as in "<n<sg>".
      if (tag.find('<') != std::string_view::npos) return std::nullopt;
      part.tags.emplace_back(tag);
      i = close + 1;
    }
    reading.parts.push_back(std::move(part));
    if (i == analysis.size()) return reading;
    if (analysis[i] == '#') {
      // A tail is only accepted after the first part.
      if (reading.parts.size() != 1) return std::nullopt;
      const std::size_t plus = analysis.find("+", i);
      // A tail may be followed by further parts; lttoolbox writes the tail
      // of the first part before them.
      if (plus == std::string_view::npos) {
        reading.tail = std::string(analysis.substr(i + 1));
        return reading;
      }
      // The tail keeps everything between '#' and the next "+", including a leading space. For
      // "davek<n># na dohodek+x<y>", the tail is " na dohodek" and parsing continues at "+".
      reading.tail = std::string(analysis.substr(i + 1, plus - i - 1));
      i = plus;
    }
    // Letters or any other character straight after the tags are refused. After a tail with a "+",
    // i points at that "+", so parsing continues with the next part.
    if (analysis[i] != '+') return std::nullopt;
    ++i;
  }
}

}  // namespace lexsource
