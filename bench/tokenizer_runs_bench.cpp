// Time of the Slovene tokenizer over long runs without a word break, the
// texts on which a recogniser that reads on from every mark of the run
// would take time growing with the square of the run: full stops, "a-",
// "_", "-", "1a." and paths. BM_Tek cuts each run at 10000 and 100000
// units: the second must take about ten times the first (linear), not a
// hundred times. BM_TekBrezSpomina cuts the same runs with the
// tokenizer's remembering turned off, as every recogniser walk was before
// it, at 1000 and 10000 units only (the quadratic growth makes larger runs
// take minutes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "language/common/analysis_settings.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_writer.h"
#include "language/text/tokenizer.h"

namespace {

constexpr const char* kEnote[] = {".", "a-", "_", "-", "1a.", "a/"};

// A Slovene tokenizer over a lexicon without words, written in memory: the
// tokenizer reads only the source language from it.
struct Rezalnik {
  Rezalnik() {
    std::memset(&nastavitve, 0, sizeof nastavitve);
    nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
    T_ZLZVSEBINA vsebina;
    vsebina.izvorniJezik = LN_JEZIK_SLOVENSKI;
    LnPisecZbirke pisec;
    if (pisec.Sestavi(vsebina, &slika) != 0) return;
    zbirka = std::make_unique<LnZbirka2>(&nastavitve, LN_JEZIK_SLOVENSKI, 0, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, slika.data(), slika.size());
    rezalnik = std::make_unique<LnRezalnikSL>(zbirka.get());
  }

  T_ZJTNASTAVITVE nastavitve;
  std::vector<BYTE> slika;
  std::unique_ptr<LnZbirka2> zbirka;
  std::unique_ptr<LnRezalnikSL> rezalnik;
  LnPodatkiBesedila podatki;
};

Rezalnik& Skupni() {
  static Rezalnik r;
  return r;
}

void Tek(benchmark::State& stanje, bool pomni) {
  Rezalnik& r = Skupni();
  if (!r.rezalnik || r.rezalnik->Stanje() != 0) {
    stanje.SkipWithError("the tokenizer cannot be made");
    return;
  }
  r.rezalnik->m_Pomni = pomni;
  const std::string enota = kEnote[stanje.range(0)];
  std::string besedilo;
  for (std::int64_t i = 0; i < stanje.range(1); ++i) besedilo += enota;
  stanje.SetLabel(enota);
  for (auto _ : stanje) {
    const T_REZULTAT izid = r.rezalnik->Razrezi(
        &r.podatki, besedilo.c_str(), static_cast<std::int32_t>(besedilo.size()), -1, 0, nullptr);
    if (izid != REZ_V_REDU) stanje.SkipWithError("the cutting failed");
    benchmark::DoNotOptimize(r.podatki.m_SteviloBesed);
  }
  r.rezalnik->m_Pomni = true;
  stanje.SetBytesProcessed(static_cast<std::int64_t>(stanje.iterations()) *
                           static_cast<std::int64_t>(besedilo.size()));
}

void BM_Tek(benchmark::State& stanje) { Tek(stanje, true); }
void BM_TekBrezSpomina(benchmark::State& stanje) { Tek(stanje, false); }

void Velikosti(benchmark::internal::Benchmark* b, std::int64_t mala, std::int64_t velika) {
  b->ArgNames({"run", "units"});
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(std::size(kEnote)); ++i) {
    b->Args({i, mala});
    b->Args({i, velika});
  }
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Tek)->Apply([](benchmark::internal::Benchmark* b) { Velikosti(b, 10000, 100000); });
BENCHMARK(BM_TekBrezSpomina)->Apply([](benchmark::internal::Benchmark* b) {
  Velikosti(b, 1000, 10000);
});

BENCHMARK_MAIN();
