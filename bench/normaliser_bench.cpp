// Speed of the text normaliser: a text full of numbers, units, symbols,
// abbreviations and special tokens is analysed into sentences once; each
// iteration copies every sentence and runs the normaliser over the copy.
// Reports tokens per second (the copying is included and is small beside
// the lexicon look-ups). The number readers are whatever the build holds.
//
//   LYR_LEXICON_DIR  the folder holding LYSLSL.ZLZ (default: the one the
//                    build was configured with)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"

namespace {

std::string Mapa() {
  const char* mapa = std::getenv("LYR_LEXICON_DIR");
  return mapa && *mapa ? mapa : LYR_LEXICON_DIR;
}

const char* const kBesedilo =
    "Po podatkih SURS se je BDP v 3. četrtletju 2023 povečal za 1,5 % (na letni ravni). "
    "Temperatura bo od -3 do 5 °C, veter do 60 km na uro. Vstopnica stane 15 € za odrasle "
    "in 7,50 € za otroke ali 100 EUR za družino. Karel IV. in Ludvik XIV sta prišla 5. maja "
    "ob 12:30. Pišite na info@gmail.com ali pokličite +386 1 234 5678. Zakon o DDV-ju velja "
    "od 1. 1. 2024, NATO pa o tem ne ve nič. Račun: 5 - 3 = 2, A4 in x86 ter 10h dela. ";

void BM_Normaliziraj(benchmark::State& stanje) {
  const std::u16string m16 = plat::Utf16FromUtf8(Mapa());
  ZJTZacni(nullptr, m16.c_str(), 1);
  auto analizator = std::make_unique<RLyrAnalizator>();
  auto stopnja = std::make_unique<RLyrStBesednik>();
  if (analizator->Odpri() != REZ_V_REDU || stopnja->Odpri() != REZ_V_REDU) {
    stanje.SkipWithError(("no lexicon in " + Mapa()).c_str());
    ZJTKoncaj();
    return;
  }
  std::string utf8;
  for (int i = 0; i < 20; ++i) utf8 += kBesedilo;
  const std::u16string b = plat::Utf16FromUtf8(utf8);
  analizator->Besedilo.Nastavi(b.data(), b.size());
  std::vector<std::unique_ptr<RLyrPoved>> povedi;
  std::int64_t zetonov = 0;
  for (;;) {
    auto p = std::make_unique<RLyrPoved>();
    if (analizator->Analiziraj(p.get(), nullptr) != REZ_V_REDU) break;
    for (auto* v = p->Elementi.Prvi(); v; v = v->Naslednji)
      if (dynamic_cast<const RLyrElBesedilo*>(v->Vrednost)) ++zetonov;
    povedi.push_back(std::move(p));
  }
  for (auto _ : stanje) {
    for (const auto& p : povedi) {
      RLyrPoved kopija;
      kopija.Stanje.Kopiraj(p->Stanje);
      kopija.Elementi.DodajKopije(p->Elementi);
      stopnja->NastaviVhod(&kopija, nullptr);
      stopnja->Obdelaj();
      benchmark::DoNotOptimize(kopija.Elementi.Prvi());
    }
  }
  stanje.counters["tokens/s"] = benchmark::Counter(
      static_cast<double>(zetonov) * static_cast<double>(stanje.iterations()),
      benchmark::Counter::kIsRate);
  stanje.counters["sentences"] = static_cast<double>(povedi.size());
  stopnja->Zapri();
  analizator->Zapri();
  ZJTKoncaj();
}
BENCHMARK(BM_Normaliziraj)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
