// Expressions found over the words of a phrase, as the tagger asks for
// them: each word's analyses looked up, then the expressions that begin at
// the first word. Each as "lemma tag" in UTF-8.
#pragma once

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "language/lexicon/lexicon.h"
#include "tools/lexicon/entity_text.h"

namespace lexcompile {

inline std::vector<std::string> ExpressionsAt(LnZbirka& lexicon, const std::string& phrase) {
  std::vector<std::string> words;
  std::istringstream in(phrase);
  for (std::string w; in >> w;) words.push_back(*EntityText(w));
  std::vector<T_LNANALIZABESEDE> analyses(64 * words.size() + 1);
  std::memset(static_cast<void*>(analyses.data()), 0, analyses.size() * sizeof analyses[0]);
  std::vector<std::int32_t> first, count;
  std::size_t used = 0;
  for (const std::string& w : words) {
    const std::int32_t n = lexicon.PoisciBesedo(w.c_str(), analyses.data() + used, 64, 0);
    first.push_back(static_cast<std::int32_t>(used));
    count.push_back(n);
    used += static_cast<std::size_t>(n);
  }
  std::vector<T_LNANALIZABESEDE> found(16);
  std::memset(static_cast<void*>(found.data()), 0, found.size() * sizeof found[0]);
  const std::int32_t n = lexicon.PoisciVecbesedne(
      static_cast<std::uint32_t>(words.size()), analyses.data(), first.data(), count.data(),
      found.data(), static_cast<std::int32_t>(found.size()), 0, nullptr, nullptr);
  std::vector<std::string> out;
  for (std::int32_t i = 0; i < n; ++i) {
    const T_LNANALIZABESEDE& a = found[static_cast<std::size_t>(i)];
    const char* lemma = lexicon.DajLemo(a.geslo, nullptr, -1);
    std::string line = Utf8FromEntityText(lemma ? lemma : "?") + " " + lexicon.DajOznako(a.oznaka);
    if (a.steviloBesed != words.size()) line += " (" + std::to_string(a.steviloBesed) + " words)";
    out.push_back(line);
  }
  for (T_LNANALIZABESEDE& a : analyses) PocistiAnalizo(a);
  for (T_LNANALIZABESEDE& a : found) PocistiAnalizo(a);
  return out;
}

}  // namespace lexcompile
