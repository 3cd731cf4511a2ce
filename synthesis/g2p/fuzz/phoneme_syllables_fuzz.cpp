// Reads arbitrary bytes as a phoneme string (one code per byte, as a
// lexicon pronunciation or a notifier's may hold any code): the division
// only adds boundaries, never two in a row nor at either end, keeps a
// string that has them, and the stage expands the word without failing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/g2p/phoneme_syllables.h"
#include "synthesis/model/phonemes.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

std::vector<T_LYRFONEM> Kode(const RNizF& f) {
  std::vector<T_LYRFONEM> v;
  for (std::uint64_t i = 0; i < f.Dolzina() && f[i] != FON_NIC; ++i) v.push_back(f[i]);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t velikost) {
  if (velikost == 0) return 0;
  RNizF vhod;
  for (std::size_t i = 1; i < velikost; ++i) vhod.DodajZnak(podatki[i]);
  const bool zacetniV = podatki[0] & 1;
  RNizF izhod;
  Preveri(DodajMejeZlogov(vhod, izhod, zacetniV) == 0, "division failed");

  const std::vector<T_LYRFONEM> pred = Kode(vhod), po = Kode(izhod);
  if (ImaMejeZlogov(vhod)) {
    Preveri(pred == po, "a string with boundaries changed");
  } else {
    std::vector<T_LYRFONEM> brez;
    for (std::size_t i = 0; i < po.size(); ++i) {
      if (po[i] != FON_MEJA_ZLOGA) {
        brez.push_back(po[i]);
        continue;
      }
      Preveri(i > 0 && i + 1 < po.size(), "a boundary at an end");
      Preveri(po[i - 1] != FON_MEJA_ZLOGA, "two boundaries in a row");
    }
    Preveri(brez == pred, "the phonemes changed");
  }

  // The word through the stage, as the lexicon would give it.
  RLyrPoved p;
  auto* w = new RLyrElBeseda(u"vsak", 4, 0, 4);
  w->Fonemi.Nastavi(vhod);
  w->VirFonemov = VIR_LEKSIKON;
  p.Elementi.DodajElement(w);
  RLyrStGraFon s;
  Preveri(s.NastaviVhod(&p, nullptr) == 0, "input refused");
  Preveri(s.Obdelaj() == 0, "the stage failed");
  return 0;
}
