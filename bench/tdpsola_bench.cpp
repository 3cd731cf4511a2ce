// Speed of the back end's last two stages on the synthetic voice: the
// generator's units and TD-PSOLA over a sentence of 40 phonemes with
// prosody-like durations (60 to 140 ms) and pitches (95 to 160 Hz), at 16000
// and 22050 Hz. Reports output samples per second and the real-time factor
// (seconds of speech made per second of work).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "synthesis/generator/generator.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/voice/synthetic_voice.h"
#include "synthesis/waveform/tdpsola.h"

namespace {

// "dober dan, mačka spi na soncu" and more, as base phonemes.
constexpr std::uint8_t kFonemi[] = {11, 38, 4, 15, 44, 59, 11, 1, 34, 59, 32, 1, 9, 29,
                                    1, 45, 41, 24, 34, 1, 45, 38, 34, 7, 50, 59, 41, 15,
                                    45, 41, 1, 30, 1, 27, 1, 20, 22, 57, 58, 53};

void Enote(benchmark::State& stanje) {
  const auto frekvenca = static_cast<std::uint32_t>(stanje.range(0));
  RLyrPisecGlasa pisec;
  SinteticniGlas(pisec, {frekvenca});
  std::vector<BYTE> bajti = pisec.Podatki();
  RPomDatoteka dat;
  dat.Pripni(bajti.data(), bajti.size());
  RLyrStGenerator gen;
  if (JeNapaka(gen.Nalozi(dat))) {
    stanje.SkipWithError("the synthetic voice does not load");
    return;
  }
  RLyrStTDPSOLA psola;
  psola.Odpri();
  RLyrObvestilnik obv;
  obv.Frekvenca = frekvenca;
  std::uint64_t vzorcev = 0;
  for (auto _ : stanje) {
    RLyrPoved poved;
    for (std::size_t i = 0; i < sizeof kFonemi; ++i)
      poved.Elementi.DodajElement(new RLyrElFonem(kFonemi[i], 95.0f + (i * 37) % 65,
                                                  60.0f + (i * 53) % 80, i, i + 1));
    gen.NastaviVhod(&poved, &obv);
    psola.NastaviVhod(&poved, &obv);
    if (JeNapaka(gen.Obdelaj()) || JeNapaka(psola.Obdelaj())) {
      stanje.SkipWithError("synthesis failed");
      return;
    }
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji)
      if (auto* z = dynamic_cast<const RLyrElZvokFonema*>(v->Vrednost)) vzorcev += z->Vzorci.Stevilo();
  }
  stanje.counters["samples/s"] = benchmark::Counter(static_cast<double>(vzorcev), benchmark::Counter::kIsRate);
  stanje.counters["realtime"] =
      benchmark::Counter(static_cast<double>(vzorcev) / frekvenca, benchmark::Counter::kIsRate);
}
BENCHMARK(Enote)->Arg(16000)->Arg(22050)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
