// Speed of the first two analysis stages: the Slovene tokenizer alone, and
// the tokenizer followed by the tagger, over a large text cut into chunks
// as an analysis run cuts it. Reports words (tokens that are not marks) per
// second.
//
//   LYR_LEXICON_DIR  a folder holding LYSLSL.ZLZ; without it the tagger's
//                    test lexicon, written in memory, is used
//   LYR_BENCH_TEXT   a UTF-8 text file; without it about 200000 words of
//                    generated Slovene text
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/containers.h"
#include "base/rstring.h"
#include "language/analysis/run_helpers.h"
#include "language/common/analysis_settings.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "language/tagger/tagger.h"
#include "language/tagger/tests/tagger_fixture.h"
#include "language/text/tokenizer.h"
#include "platform/utf8.h"

namespace {

// Sentences of words drawn from a fixed list with a fixed seed: words the
// test lexicon knows, frequent words, forms only the rewrite rules or the
// ending guesses find, numbers, dates, times and an address.
std::string IzmisljenoBesedilo(std::size_t besed) {
  static const char* const kBesede[] = {
      "stricem",
      "nanj",
      "lepa",
      "dela",
      "konec",
      "delal",
      "Luka",
      "na",
      "njega",
      "bratov",
      "kotom",
      "je",
      "in",
      "v",
      "se",
      "da",
      "so",
      "ki",
      "ne",
      "za",
      "hiša",
      "programiranja",
      "računalnik",
      "slovenski",
      "Ljubljana",
      "gre",
      "danes",
      "stricom",
      "delu",
      "NATO",
      "12.",
      "5.",
      "2004",
      "3,14",
      "10:30",
      "1.000",
      "www.primer.si",
      "Jankata",
      "bratin",
      "konc",
      "ljepa",
  };
  constexpr std::size_t kStevilo = sizeof kBesede / sizeof kBesede[0];
  std::uint32_t seme = 12345;
  auto nakljucno = [&](std::uint32_t n) {
    seme = seme * 1103515245u + 12345u;
    return (seme >> 16) % n;
  };
  std::string t;
  for (std::size_t b = 0, poved = 0; b < besed;) {
    const std::size_t dolzina = 5 + nakljucno(11);
    for (std::size_t i = 0; i < dolzina; ++i, ++b) {
      if (i > 0) t += nakljucno(8) == 0 ? ", " : " ";
      t += kBesede[nakljucno(kStevilo)];
    }
    t += ". ";
    if (++poved % 8 == 0) t += "\n";
  }
  return t;
}

struct Okolje {
  Okolje() {
    const char* mapa = std::getenv("LYR_LEXICON_DIR");
    if (mapa && *mapa) {
      std::string m = mapa;
      if (m.back() != '/') m += '/';
      osnovna = plat::Utf16FromUtf8(m);
      podatkovna = plat::Utf16FromUtf8(m + "Podatki/");
      std::memset(&nastavitve, 0, sizeof nastavitve);
      nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
      nastavitve.osnovnaMapa = osnovna.c_str();
      nastavitve.podatkovnaMapa = podatkovna.c_str();
      nastavitve.podatkovnaMapa2 = podatkovna.c_str();
      nastavitve.predhodnoNalozi = 1;
      if (ZJTNaloziPodatke(&nastavitve) != 0) {
        std::fprintf(stderr, "no usable lexicon LYSLSL.ZLZ in %s\n", m.c_str());
        std::exit(1);
      }
      prava = std::make_unique<LnZbirka2SLSL>(&nastavitve);
      zbirka = prava.get();
    } else {
      testna = std::make_unique<TestnaZbirka>(ZbirkaOznacevalnika());
      zbirka = testna->Zbirka();
    }
    if (!zbirka || zbirka->Stanje() != 0) {
      std::fputs("the lexicon cannot be opened\n", stderr);
      std::exit(1);
    }
    rezalnik = std::make_unique<LnRezalnikSL>(zbirka);
    oznacevalnik = std::make_unique<LnOznacevalnikSL>(zbirka);

    std::string utf8;
    if (const char* pot = std::getenv("LYR_BENCH_TEXT"); pot && *pot) {
      std::ifstream f(pot, std::ios::binary);
      utf8.assign(std::istreambuf_iterator<char>(f), {});
    } else {
      utf8 = IzmisljenoBesedilo(200000);
    }
    // Chunks as an analysis run makes them, each in 8-bit entity text.
    const std::u16string besedilo = plat::Utf16FromUtf8(utf8);
    for (std::uint64_t z = 0; z < besedilo.size();) {
      const std::uint64_t k =
          NajdiKonecOdseka(besedilo.c_str(), z, besedilo.size(), ZJT_ODSTAVEK_PRAZNA_VRSTICA);
      if (k <= z) break;
      RNizA sgml;
      RDinTabela<T_DoLoCeNiRaZrEz> razrezi;
      PretvoriVSgml(sgml, razrezi, besedilo.c_str(), z, k, nullptr, 0);
      if (sgml.Podatki()) odseki.emplace_back(sgml.Podatki(), sgml.Dolzina());
      z = k;
    }
    for (const std::string& o : odseki) {
      rezalnik->Razrezi(&podatki, o.c_str(), -1, -1, 0, nullptr);
      for (std::int32_t b = 0; b < podatki.m_SteviloBesed; ++b) besed += !podatki.m_BesedaLocilo[b];
    }
  }
  ~Okolje() {
    oznacevalnik.reset();
    rezalnik.reset();
    if (prava) {
      prava.reset();
      SprostiSlovarje();
    }
  }

  std::u16string osnovna, podatkovna;
  T_ZJTNASTAVITVE nastavitve{};
  std::unique_ptr<LnZbirka2SLSL> prava;
  std::unique_ptr<TestnaZbirka> testna;
  LnZbirka2* zbirka = nullptr;
  std::unique_ptr<LnRezalnikSL> rezalnik;
  std::unique_ptr<LnOznacevalnikSL> oznacevalnik;
  std::vector<std::string> odseki;
  std::int64_t besed = 0;
  // Reused from chunk to chunk, as an analysis object reuses its own.
  LnPodatkiBesedila podatki;
};

Okolje& DajOkolje() {
  static Okolje okolje;
  return okolje;
}

void Porocaj(benchmark::State& stanje, const Okolje& o) {
  stanje.counters["words/s"] =
      benchmark::Counter(static_cast<double>(o.besed) * static_cast<double>(stanje.iterations()),
                         benchmark::Counter::kIsRate);
  stanje.counters["words"] = static_cast<double>(o.besed);
  stanje.counters["chunks"] = static_cast<double>(o.odseki.size());
}

void BM_Rezalnik(benchmark::State& stanje) {
  Okolje& o = DajOkolje();
  for (auto _ : stanje) {
    for (const std::string& odsek : o.odseki) {
      o.rezalnik->Razrezi(&o.podatki, odsek.c_str(), -1, -1, 0, nullptr);
    }
    benchmark::DoNotOptimize(o.podatki.m_SteviloBesed);
  }
  Porocaj(stanje, o);
}

void BM_RezalnikInOznacevalnik(benchmark::State& stanje) {
  Okolje& o = DajOkolje();
  for (auto _ : stanje) {
    for (const std::string& odsek : o.odseki) {
      o.rezalnik->Razrezi(&o.podatki, odsek.c_str(), -1, -1, 0, nullptr);
      o.oznacevalnik->Oznaci(&o.podatki, odsek.c_str(), nullptr);
    }
    benchmark::DoNotOptimize(o.podatki.m_SteviloAnaliz);
  }
  Porocaj(stanje, o);
}

}  // namespace

BENCHMARK(BM_Rezalnik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RezalnikInOznacevalnik)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
