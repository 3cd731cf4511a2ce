// Speed of the prosody stage: Obdelaj over a sentence of n words of four
// syllables with a clause marker every eight words, under the sample
// model block (building the sentence is not timed).
#include <benchmark/benchmark.h>

#include "synthesis/model/phonemes.h"
#include "synthesis/prosody/prosody_stage.h"
#include "synthesis/voice/voice_writer.h"

namespace {

void Zgradi(RLyrPoved& p, int besed) {
  auto dodaj = [&](RLyrElement* e) { p.Elementi.DodajElement(e); };
  const T_LYRFONEM zlog[] = {FON_m, FON_a, FON_k};
  for (int w = 0; w < besed; ++w) {
    if (w % 8 == 0) dodaj(new RLyrElStavek(0, 0, 0));
    auto* b = new RLyrElBeseda(u"w", 1, 0, 1);
    KopirajOznako(b->Oznaka, "Sometn");
    dodaj(b);
    for (int s = 0; s < 4; ++s) {
      dodaj(new RLyrElZlog(0, 1));
      for (T_LYRFONEM f : zlog) dodaj(new RLyrElFonem(s == 1 && f == FON_a ? FON_a_ND : f, 0, 0, 0, 1));
    }
    if (w % 8 == 7) {
      dodaj(new RLyrElLocilo(u",", 1, 2, 0, 1));
      dodaj(new RLyrElZlog(0, 1));
      dodaj(new RLyrElFonem(FON_PREMOR, 0, 0, 0, 1));
    }
  }
}

void BM_Prozodija(benchmark::State& state) {
  RLyrStProzodija s;
  VzorcniModelProzodije(s.Model);
  const int besed = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    RLyrPoved p;
    Zgradi(p, besed);
    state.ResumeTiming();
    s.NastaviVhod(&p, nullptr);
    benchmark::DoNotOptimize(s.Obdelaj());
    state.PauseTiming();
    p.Elementi.Pocisti();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * besed);
}
BENCHMARK(BM_Prozodija)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
