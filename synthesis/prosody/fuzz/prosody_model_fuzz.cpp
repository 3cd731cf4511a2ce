// Runs the prosody stage with any bytes as its model block (and, after the
// block, the speaking rate) over a sentence of every kind of element, and
// checks that every duration and pitch it writes is a bounded number.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "synthesis/model/phonemes.h"
#include "synthesis/prosody/prosody_stage.h"

namespace {

void Dodaj(RLyrPoved& p, RLyrElement* e) { p.Elementi.DodajElement(e); }

void Beseda(RLyrPoved& p, const char* oznaka, const char* zapis) {
  auto* b = new RLyrElBeseda(u"w", 1, 0, 1);
  KopirajOznako(b->Oznaka, oznaka);
  Dodaj(p, b);
  Dodaj(p, new RLyrElZlog(0, 1));
  for (const char* z = zapis;;) {
    const T_LYRFONEM f = PreberiFonem(z, &z);
    if (f == FON_NIC) break;
    if (f == FON_MEJA_ZLOGA)
      Dodaj(p, new RLyrElZlog(0, 1));
    else
      Dodaj(p, new RLyrElFonem(f, 0.0f, 0.0f, 0, 1));
  }
}

void Locilo(RLyrPoved& p, std::int32_t razred) {
  Dodaj(p, new RLyrElLocilo(u".", 1, razred, 0, 1));
  Dodaj(p, new RLyrElZlog(0, 1));
  Dodaj(p, new RLyrElFonem(FON_PREMOR, 0.0f, 0.0f, 0, 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RLyrStProzodija s;
  std::memcpy(s.Model, data, size < LYR_VELIKOST_MODELA ? size : LYR_VELIKOST_MODELA);
  RLyrObvestilnik o;
  if (size >= LYR_VELIKOST_MODELA + 4) std::memcpy(&o.Hitrost.Faktor, data + LYR_VELIKOST_MODELA, 4);

  RLyrPoved p;
  Dodaj(p, new RLyrElStavek(0, 0, 0));
  Beseda(p, "Dpet", "v \"@");
  Beseda(p, "Sosei", "m | \"e: s | t O");
  Locilo(p, 2);
  Dodaj(p, new RLyrElStavek(0, 0, 0));
  Dodaj(p, new RLyrElPoudarek(1, 0, 0));
  Dodaj(p, new RLyrElTon(1.3f, 0.7f, 0, 0));
  Beseda(p, "Zv", "k \"a j");
  Dodaj(p, new RLyrElHitrost(2.5f, 0, 0));
  Beseda(p, "Gp", "d \"E | l a | S");
  Dodaj(p, new RLyrElPremor(1e9f, 0, 0));
  Beseda(p, "Rsn", "k r t | p a | \"a: | m a");
  Locilo(p, 4);

  if (s.NastaviVhod(&p, &o) != 0 || s.Obdelaj() != 0) __builtin_trap();
  for (auto* n = p.Elementi.Prvi(); n; n = n->Naslednji) {
    const auto* f = dynamic_cast<const RLyrElFonem*>(n->Vrednost);
    if (!f) continue;
    if (!(f->Trajanje >= 0.0f && f->Trajanje <= LYR_NAJDALJSE_TRAJANJE)) __builtin_trap();
    if (!(f->Visina >= 0.0f && f->Visina <= LYR_NAJVISJI_TON)) __builtin_trap();
  }
  return 0;
}
