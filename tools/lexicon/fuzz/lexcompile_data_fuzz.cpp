// Runs the readers of the hand-made lexicon data on arbitrary text: the
// ".lex" line format with its rules, the compounds, and the key list with
// its letter choices. Reading fails only by its own errors, and what it
// gives must hold: every form has a tag of a lexicon category, every key
// a "+" with a lemma before it, and no key stands for too many. The
// parser's pattern and government sources are read from the same text:
// every pattern they give fits its record, every verb its component list.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/lexicon_check.h"
#include "tools/lexicon/parser_data.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    lexcompile::HandData hand;
    std::istringstream in(text);
    try {
      lexcompile::ReadHandData(in, "fuzz.lex", hand);
      lexcompile::ExpandCompounds(hand);
    } catch (const lexcompile::DataError&) {
    }
    for (const auto& e : hand.entries) {
      Check(!e.lemma.empty(), "an entry without a lemma");
      for (const auto& f : e.forms) {
        Check(std::string("SGPRZDVLMK").find(f.tag.category()) != std::string::npos,
              "a form's category");
      }
    }
    for (const auto& c : hand.contractions) Check(c.parts.size() == 2, "contraction parts");
  }
  {
    std::istringstream in(text);
    try {
      const auto keys = lexcompile::ExpandKeys(lexcompile::ReadKeys(in, "keys.txt"));
      for (const auto& k : keys) {
        const std::size_t plus = k.key.find('+');
        Check(plus != std::string::npos && plus > 0, "a key without its lemma");
      }
    } catch (const lexcompile::DataError&) {
    }
  }
  {
    std::istringstream in(text);
    try {
      for (const auto& p : lexcompile::ReadPatterns(in, "parser-patterns.txt")) {
        Check(p.name.size() >= 15 && p.name.size() <= 23, "a pattern name's length");
        Check(!p.elements.empty() && p.elements.size() <= 5, "a pattern's element count");
        for (const auto& e : p.elements) Check(e.text.size() <= 19, "an element text's length");
      }
    } catch (const lexcompile::DataError&) {
    }
  }
  {
    std::istringstream in(text);
    try {
      for (const auto& g : lexcompile::ReadGovernment(in, "government.txt")) {
        Check(!g.verb.empty() && g.companions.size() <= 9, "a government line");
        for (const auto& c : g.companions) Check(c.word.empty() || c.optional, "a required word");
      }
    } catch (const lexcompile::DataError&) {
    }
  }
  return 0;
}
