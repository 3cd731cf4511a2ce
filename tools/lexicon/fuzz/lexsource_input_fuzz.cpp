// Runs the lexicon source's readers on arbitrary text: the printed
// transducer, analyses, the phoneme program's lines and the word-list files.
// Reading must never fail other than by its own errors, and what it gives
// must hold: paths of the walked sections are analyses or not, never a
// crash; a pronunciation reads back without unknown symbols; an accented
// form keeps the word's letters in number.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/lexicon/apertium_reading.h"
#include "tools/lexicon/att_transducer.h"
#include "tools/lexicon/lemma_facts.h"
#include "tools/lexicon/pronunciation.h"
#include "tools/lexicon/tag_mapping.h"
#include "tools/lexicon/tsv_files.h"
#include "tools/lexicon/utf8_text.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

struct Enough {};

void Transducer(const std::string& text) {
  lexsource::AttTransducer t;
  try {
    t = lexsource::AttTransducer::ReadText(text);
  } catch (const lexsource::AttError&) {
    return;
  }
  const lexsource::LemmaFacts facts;
  for (const lexsource::AttSection& s : t.sections()) {
    if (lexsource::HasCycle(s)) continue;
    std::size_t paths = 0;
    try {
      lexsource::EnumeratePaths(
          t, s,
          [&](const std::string& in, const std::string& out) {
            if (++paths > 500) throw Enough{};
            if (auto r = lexsource::ParseReading(in, out)) {
              const auto m = lexsource::MapReading(*r, facts);
              Check(m.outcome != lexsource::Outcome::kMapped || !m.lemma.empty(), "mapped lemma");
            }
          },
          256);
    } catch (const Enough&) {
    } catch (const lexsource::AttError&) {
    }
  }
}

void Lines(std::string_view text) {
  for (std::string_view line : lexsource::Split(text, '\n')) {
    const std::size_t tab = line.find('\t');
    const std::string_view word = tab == std::string_view::npos ? line : line.substr(0, tab);
    const std::string_view rest = tab == std::string_view::npos ? "" : line.substr(tab + 1);
    if (auto r = lexsource::ParseReading(word, rest)) {
      lexsource::LemmaFacts facts;
      facts.Add(*r);
      lexsource::MapReading(*r, facts);
    }
    const lexsource::Pronunciation p = lexsource::ParsePhonemeLine(word, rest);
    for (int code : lexsource::ReadPhonetic(p.phonetic)) Check(code != 128, "phonetic symbol");
    if (!p.accented.empty()) {
      Check(lexsource::DecodeUtf8(p.accented).size() == lexsource::DecodeUtf8(word).size(),
            "accented length");
    }
  }
}

template <typename Read>
void File(const std::string& text, Read read) {
  std::istringstream in(text);
  try {
    read(in);
  } catch (const lexsource::TsvError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Transducer(text);
  Lines(text);
  File(text, [](std::istream& in) { lexsource::ReadWords(in); });
  File(text, [](std::istream& in) { lexsource::ReadContractions(in); });
  File(text, [](std::istream& in) { lexsource::ReadPronunciations(in); });
  return 0;
}
