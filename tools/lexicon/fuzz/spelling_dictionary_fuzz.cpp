// Runs the spelling dictionary's reader on arbitrary affix and dictionary
// text (the input split at its first NUL byte) and expands every stem: the
// reader refuses with its own error or gives classes whose expansion stays
// within the stem and the rules it was given.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/lexicon/spelling_dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string_view affixes = input.substr(0, nul);
  const std::string_view dictionary =
      nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  try {
    const lexsource::SpellingData d = lexsource::ReadSpellingData(affixes, dictionary);
    std::size_t rules = 0;
    for (const auto& [flag, cls] : d.classes) rules += cls.rules.size();
    for (const lexsource::SpellingStem& stem : d.stems) {
      std::size_t forms = 0;
      for (const lexsource::SpellingGroup& g : lexsource::ExpandStem(d, stem)) {
        forms += g.forms.size();
        for (const auto& f : g.forms) {
          if (f.form.empty() && g.base_is_word) {
            std::fprintf(stderr, "broken: an empty form\n");
            std::abort();
          }
        }
      }
      if (forms > (rules + 1) * (rules + 1)) {
        std::fprintf(stderr, "broken: more forms than rules allow\n");
        std::abort();
      }
    }
  } catch (const lexsource::SpellingError&) {
  }
  return 0;
}
