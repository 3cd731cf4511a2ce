// Speed of the language-analysis interface as the engine uses it: the
// analyse call over a large text (tokenizer, tagger and parser, chunk by
// chunk, into a result record) in parser modes 3, 1 and 0, in words per
// second; the library's start and stop with and without reading the
// lexicon data file whole into memory; and one lexicon object's open.
//
//   LYR_LEXICON_DIR  the folder holding LYSLSL.ZLZ (default: the one the
//                    build was configured with)
//   LYR_BENCH_TEXT   a UTF-8 text file; without it about 100000 words of
//                    generated Slovene text
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "language/analysis/analysis_interface.h"
#include "platform/utf8.h"

namespace {

std::string Mapa() {
  const char* mapa = std::getenv("LYR_LEXICON_DIR");
  std::string m = mapa && *mapa ? mapa : LYR_LEXICON_DIR;
  if (m.back() != '/') m += '/';
  return m;
}

// Sentences of common Slovene words, numbers, dates, abbreviations and
// addresses drawn with a fixed seed.
std::string IzmisljenoBesedilo(std::size_t besed) {
  static const char* const kBesede[] = {
      "je",       "in",        "v",          "na",        "se",       "da",
      "so",       "ki",        "ne",         "za",        "pa",       "tudi",
      "hiša",     "mesto",     "človek",     "dan",       "leto",     "čas",
      "delo",     "otroci",    "šola",       "voda",      "cesta",    "knjigo",
      "velika",   "lepa",      "novi",       "stari",     "dober",    "slovenski",
      "gre",      "pride",     "vidim",      "govorimo",  "pišejo",   "bral",
      "danes",    "jutri",     "včeraj",     "zelo",      "hitro",    "tukaj",
      "Ljubljana", "Maribor",  "Slovenija",  "Janez",     "Marija",   "tj.",
      "npr.",     "dr.",       "12.",        "3.",        "2021",     "105",
      "1.000",    "3,14",      "10:30",      "www.primer.si", "5 %",   "EUR",
  };
  constexpr std::size_t kStevilo = sizeof kBesede / sizeof kBesede[0];
  std::uint32_t seme = 20211203;
  auto nakljucno = [&](std::uint32_t n) {
    seme = seme * 1103515245u + 12345u;
    return (seme >> 16) % n;
  };
  std::string t;
  for (std::size_t b = 0, poved = 0; b < besed;) {
    const std::size_t dolzina = 4 + nakljucno(12);
    std::string stavek;
    for (std::size_t i = 0; i < dolzina; ++i, ++b) {
      if (i > 0) stavek += nakljucno(9) == 0 ? ", " : " ";
      stavek += kBesede[nakljucno(kStevilo)];
    }
    if (!stavek.empty() && stavek[0] >= 'a' && stavek[0] <= 'z') stavek[0] -= 'a' - 'A';
    t += stavek + (nakljucno(10) == 0 ? "? " : ". ");
    if (++poved % 6 == 0) t += "\n";
  }
  return t;
}

struct Besedilo {
  Besedilo() {
    std::string utf8;
    if (const char* pot = std::getenv("LYR_BENCH_TEXT"); pot && *pot) {
      std::ifstream f(pot, std::ios::binary);
      utf8.assign(std::istreambuf_iterator<char>(f), {});
    } else {
      utf8 = IzmisljenoBesedilo(100000);
    }
    besedilo = plat::Utf16FromUtf8(utf8);
  }
  std::u16string besedilo;
};

const std::u16string& DajBesedilo() {
  static Besedilo b;
  return b.besedilo;
}

void BM_Analiza(benchmark::State& stanje) {
  const std::string mapa = Mapa();
  const std::u16string m16 = plat::Utf16FromUtf8(mapa);
  ZJTZacni(nullptr, m16.c_str(), 1);
  RZJTAnalizator* analizator = nullptr;
  if (T_REZULTAT r = ZJTUstvariAnalizator(&analizator); r != REZ_V_REDU) {
    stanje.SkipWithError(("no analyser over " + mapa + " (LYSLSL.ZLZ missing?)").c_str());
    ZJTKoncaj();
    return;
  }
  ZJTNastaviNacin(analizator, static_cast<std::uint32_t>(stanje.range(0)));
  const std::u16string& besedilo = DajBesedilo();
  T_ZJTREZULTAT rezultat;
  ZJTUstvariRezultat(&rezultat);
  T_ZJTVHOD vhod{};
  vhod.besedilo = besedilo.c_str();
  vhod.zacetek = 0;
  vhod.konec = besedilo.size();
  vhod.najvecPovedi = -1;
  std::uint64_t besed = 0;
  for (auto _ : stanje) {
    ZJTPocistiRezultat(&rezultat);
    if (ZJTAnalizirajBesedilo(analizator, &rezultat, &vhod) != REZ_V_REDU) {
      stanje.SkipWithError("the analyse call failed");
      break;
    }
    besed = 0;
    for (std::uint64_t i = 0; i < rezultat.steviloBesed; ++i) {
      besed += !(rezultat.besede[i].zastavice & ZJT_BESEDA_LOCILO);
    }
  }
  stanje.counters["words/s"] = benchmark::Counter(
      static_cast<double>(besed) * static_cast<double>(stanje.iterations()),
      benchmark::Counter::kIsRate);
  stanje.counters["words"] = static_cast<double>(besed);
  stanje.counters["sentences"] = static_cast<double>(rezultat.steviloPovedi);
  ZJTSprostiRezultat(&rezultat);
  ZJTSprosti(analizator);
  ZJTKoncaj();
}

// One start and stop of the library; an analyser created once shows that
// the data really loaded.
void BM_Zagon(benchmark::State& stanje) {
  const std::u16string m16 = plat::Utf16FromUtf8(Mapa());
  const BYTE predhodno = static_cast<BYTE>(stanje.range(0));
  for (auto _ : stanje) {
    ZJTZacni(nullptr, m16.c_str(), predhodno);
    ZJTKoncaj();
  }
  ZJTZacni(nullptr, m16.c_str(), predhodno);
  RZJTZbirka* zbirka = nullptr;
  if (ZJTUstvariZbirko(&zbirka) != REZ_V_REDU) {
    stanje.SkipWithError("the lexicon did not load");
  } else {
    ZJTSprostiZbirko(zbirka);
  }
  ZJTKoncaj();
}

// One lexicon object made and freed over a started library: the open and
// the check of the data file's header and sections, from the disk or from
// the preloaded image.
void BM_Zbirka(benchmark::State& stanje) {
  const std::u16string m16 = plat::Utf16FromUtf8(Mapa());
  ZJTZacni(nullptr, m16.c_str(), static_cast<BYTE>(stanje.range(0)));
  for (auto _ : stanje) {
    RZJTZbirka* zbirka = nullptr;
    if (ZJTUstvariZbirko(&zbirka) != REZ_V_REDU) {
      stanje.SkipWithError("the lexicon did not load");
      break;
    }
    ZJTSprostiZbirko(zbirka);
  }
  ZJTKoncaj();
}

}  // namespace

BENCHMARK(BM_Analiza)->Arg(3)->Arg(1)->Arg(0)->ArgName("mode")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zagon)->Arg(0)->Arg(1)->ArgName("preload")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zbirka)->Arg(0)->Arg(1)->ArgName("preload")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
