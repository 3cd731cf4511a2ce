// Generator and waveform over any voice data file: every phoneme of a
// sentence (codes, durations and pitches from the input's last bytes, odd
// values among them) through both stages at the rate of each loaded set.
// Units must come out with marks ascending inside their samples and with
// lengths the operations' limits allow.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "synthesis/generator/generator.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/waveform/tdpsola.h"

namespace {

void Preveri(bool pogoj) {
  if (!pogoj) std::abort();
}

constexpr float kVrednosti[8] = {0.0f, 80.0f, 12.34f, -1.0f, 1e30f, 400.0f,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity()};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  std::vector<BYTE> kopija(podatki, podatki + n);
  RPomDatoteka dat;
  dat.Pripni(kopija.data(), kopija.size());
  RLyrStGenerator gen;
  if (JeNapaka(gen.Nalozi(dat))) return 0;
  RLyrStTDPSOLA psola;
  Preveri(psola.Odpri() == REZ_V_REDU);
  const std::size_t fonemov = n < 12 ? n : 12;
  std::vector<std::uint64_t> frekvence;
  for (const T_NABORDIFONOV& s : gen.Nabori().Nabori()) frekvence.push_back(s.Frekvenca);
  for (std::uint64_t frekvenca : frekvence) {
    if (frekvenca > 200000) continue;  // silence is counted in samples of the rate
    RLyrPoved poved;
    for (std::size_t i = 0; i < fonemov; ++i) {
      const std::uint8_t b = podatki[n - 1 - i];
      poved.Elementi.DodajElement(
          new RLyrElFonem(b % 61, kVrednosti[b & 7], kVrednosti[(b >> 3) & 7], i, i + 1));
    }
    RLyrObvestilnik obv;
    obv.Frekvenca = frekvenca;
    Preveri(gen.NastaviVhod(&poved, &obv) == REZ_V_REDU);
    const T_REZULTAT r = gen.Obdelaj();
    Preveri(r == REZ_V_REDU || r == LYR_NI_DIFONA || r == LYR_NAPAKA_POMNILNIK);
    std::uint64_t najdaljsa = 0;
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji)
      if (auto* z = dynamic_cast<RLyrElZvokFonema*>(v->Vrednost))
        najdaljsa = std::max(najdaljsa, z->Vzorci.Stevilo());
    Preveri(psola.NastaviVhod(&poved, &obv) == REZ_V_REDU);
    if (JeNapaka(psola.Obdelaj())) continue;
    for (auto* v = poved.Elementi.Prvi(); v; v = v->Naslednji) {
      const auto* z = dynamic_cast<const RLyrElZvokFonema*>(v->Vrednost);
      if (!z) continue;
      for (std::uint64_t t = 0; t < z->Tocke.Stevilo(); ++t) {
        Preveri(z->Tocke[t] < z->Vzorci.Stevilo());
        Preveri(t == 0 || z->Tocke[t] > z->Tocke[t - 1]);
      }
      // At most three times the unit and one and a half periods of at most
      // 1.8 times the unit's length; silence in pieces of a second.
      Preveri(z->Vzorci.Stevilo() <= 6 * najdaljsa + 4 || z->Vzorci.Stevilo() <= frekvenca);
    }
  }
  return 0;
}
