// The voice data file loaders over any bytes: the model block and the
// diphone sets, then every invariant the later stages rely on.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "synthesis/voice/voice_data.h"

namespace {

void Preveri(bool pogoj) {
  if (!pogoj) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  std::vector<BYTE> kopija(podatki, podatki + n);
  {
    RPomDatoteka dat;
    dat.Pripni(kopija.data(), kopija.size());
    BYTE model[LYR_VELIKOST_MODELA];
    PreberiModelProzodije(dat, model);
  }
  RPomDatoteka dat;
  dat.Pripni(kopija.data(), kopija.size());
  RLyrNaboriDifonov nabori;
  const T_REZULTAT r = nabori.Nalozi(dat);
  Preveri(JeNapaka(r) || nabori.Stevilo() > 0);
  // A set kept was read whole, every code in the index; the others are
  // refused for a reason.
  for (const T_ZAVRNJENNABOR& z : nabori.Zavrnjeni()) Preveri(z.Neprebranih > 0 || z.Zavrzenih > 0);
  for (const T_NABORDIFONOV& s : nabori.Nabori()) {
    Preveri(s.Prebranih == s.Napovedanih && s.Zavrzenih == 0);
    for (const auto& vrstica : s.Kazalo)
      for (std::uint64_t e : vrstica)
        Preveri(e == LYR_NI_DIFONA_V_KAZALU || e < s.Difoni.Stevilo());
    for (std::uint64_t i = 0; i < s.Difoni.Stevilo(); ++i) {
      for (const auto* p : {&s.Difoni[i].Prva, &s.Difoni[i].Druga}) {
        for (std::uint64_t t = 0; t < p->Tocke.Stevilo(); ++t) {
          Preveri(p->Tocke[t] < p->Vzorci.Stevilo());
          Preveri(t == 0 || p->Tocke[t] > p->Tocke[t - 1]);
        }
      }
    }
    // Every entry leads to a diphone of its own pair or of substitutes.
    for (int a = 0; a < 60; ++a)
      for (int b = 0; b < 60; ++b)
        if (const T_LYRDIFON* d = s.Difon(a, b)) Preveri(d->Prva.Fonem < 60 && d->Druga.Fonem < 60);
  }
  nabori.IzberiFrekvenco(n ? podatki[0] * 1000u : 16000u);
  return 0;
}
