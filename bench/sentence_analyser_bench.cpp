// Speed of the sentence analyser as the engine's analysis thread runs it:
// Analiziraj called until the text is used up, one sentence a call, each
// call handing up to 1000 characters to the language analysis (the text
// after a sentence's end is analysed again by the next call). Reports
// sentences and words per second and how many characters the language
// analysis read per character of text; parser modes 3 and 0.
//
//   LYR_LEXICON_DIR  the folder holding LYSLSL.ZLZ (default: the one the
//                    build was configured with)
//   LYR_BENCH_TEXT   a UTF-8 text file; without it about 20000 words of
//                    generated Slovene text
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

std::string Mapa() {
  const char* mapa = std::getenv("LYR_LEXICON_DIR");
  return mapa && *mapa ? mapa : LYR_LEXICON_DIR;
}

// Sentences of common Slovene words drawn with a fixed seed.
std::string IzmisljenoBesedilo(std::size_t besed) {
  static const char* const kBesede[] = {
      "je",    "in",     "v",       "na",      "se",        "da",     "so",    "ki",
      "ne",    "za",     "tudi",    "hiša",    "mesto",     "človek", "dan",   "leto",
      "delo",  "otroci", "šola",    "voda",    "cesta",     "knjigo", "velika", "lepa",
      "novi",  "stari",  "dober",   "gre",     "pride",     "vidim",  "bral",  "danes",
      "jutri", "zelo",   "hitro",   "tukaj",   "Ljubljana", "Janez",  "npr.",  "12.",
  };
  constexpr std::uint32_t kStevilo = sizeof kBesede / sizeof kBesede[0];
  std::uint32_t seme = 20211203;
  auto nakljucno = [&](std::uint32_t n) {
    seme = seme * 1103515245u + 12345u;
    return (seme >> 16) % n;
  };
  std::string t;
  for (std::size_t b = 0; b < besed;) {
    const std::size_t dolzina = 4 + nakljucno(12);
    std::string stavek;
    for (std::size_t i = 0; i < dolzina; ++i, ++b) {
      if (i > 0) stavek += nakljucno(9) == 0 ? ", " : " ";
      stavek += kBesede[nakljucno(kStevilo)];
    }
    if (stavek[0] >= 'a' && stavek[0] <= 'z') stavek[0] -= 'a' - 'A';
    t += stavek + ". ";
  }
  return t;
}

const std::u16string& Besedilo() {
  static const std::u16string b = [] {
    std::string utf8;
    if (const char* pot = std::getenv("LYR_BENCH_TEXT"); pot && *pot) {
      std::ifstream f(pot, std::ios::binary);
      utf8.assign(std::istreambuf_iterator<char>(f), {});
    } else {
      utf8 = IzmisljenoBesedilo(20000);
    }
    return plat::Utf16FromUtf8(utf8);
  }();
  return b;
}

void BM_AnalizatorPovedi(benchmark::State& stanje) {
  const std::u16string m16 = plat::Utf16FromUtf8(Mapa());
  ZJTZacni(nullptr, m16.c_str(), 1);
  RLyrAnalizator analizator;
  if (analizator.Odpri() != REZ_V_REDU) {
    stanje.SkipWithError(("no analyser over " + Mapa()).c_str());
    ZJTKoncaj();
    return;
  }
  analizator.Nacin = static_cast<BYTE>(stanje.range(0) == 3);
  const std::u16string& besedilo = Besedilo();
  std::uint64_t povedi = 0, besed = 0, prebrano = 0;
  for (auto _ : stanje) {
    analizator.Ponastavi();
    analizator.Besedilo.Nastavi(besedilo.data(), besedilo.size());
    povedi = besed = prebrano = 0;
    for (;;) {
      const std::uint64_t od = std::min<std::uint64_t>(analizator.Polozaj, besedilo.size());
      prebrano += std::min<std::uint64_t>(LYR_OKNO_ANALIZE, besedilo.size() - od);
      RLyrPoved poved;
      const T_REZULTAT r = analizator.Analiziraj(&poved, nullptr);
      if (r == LYR_KONEC_BESEDILA) break;
      if (r != REZ_V_REDU) {
        stanje.SkipWithError("the analysis failed");
        break;
      }
      ++povedi;
      for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
        besed += dynamic_cast<RLyrElBeseda*>(v->Vrednost) != nullptr;
      }
    }
  }
  const double n = static_cast<double>(stanje.iterations());
  stanje.counters["sentences/s"] =
      benchmark::Counter(static_cast<double>(povedi) * n, benchmark::Counter::kIsRate);
  stanje.counters["words/s"] =
      benchmark::Counter(static_cast<double>(besed) * n, benchmark::Counter::kIsRate);
  stanje.counters["read/char"] =
      static_cast<double>(prebrano) / static_cast<double>(besedilo.size());
  analizator.Zapri();
  ZJTKoncaj();
}

}  // namespace

BENCHMARK(BM_AnalizatorPovedi)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
