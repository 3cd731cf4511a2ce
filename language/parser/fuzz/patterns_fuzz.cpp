// The multi-word pattern matcher over random pattern records and a random
// tagged sentence: the input's first part is the records (188 bytes each,
// taken as they come: counts, entry ids and tag references out of range,
// texts without their NUL), the rest a compact description of the tokens.
// Whatever the data: every unit lies inside the sentence, spans what its
// elements span, names analyses of the container (or -1 for a literal),
// a government count within the arrays, and each position's units come
// longest first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../tests/tagged_text.h"
#include "../tests/test_lexicon.h"
#include "language/parser/parser.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

struct Okolje {
  Okolje() {
    NapolniStandardno(zbirka);
    T_LNVLADANJE v{};
    v.stevilo = 0xFFFFFFFF;
    zbirka.m_Vladanja[zbirka.Geslo("dati", "G")] = v;
    zbirka.Znacilka(0x3c, 'c', 3);
    parser = std::make_unique<LnAnalizaSL>(&zbirka);
  }
  LnTestnaZbirka zbirka;
  std::unique_ptr<LnAnalizaSL> parser;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t velikost) {
  static Okolje* okolje = new Okolje();
  if (velikost < 1) return 0;
  const std::size_t vzorcev = podatki[0] % 4;
  std::size_t i = 1;
  std::vector<T_LNVZORECAN> vzorci;
  for (std::size_t k = 0; k < vzorcev && i + sizeof(T_LNVZORECAN) <= velikost; ++k) {
    T_LNVZORECAN v;
    std::memcpy(&v, podatki + i, sizeof v);
    vzorci.push_back(v);
    i += sizeof v;
  }
  const std::string opis(reinterpret_cast<const char*>(podatki + i), velikost - i);
  // One container for every run: it keeps its arrays from run to run
  // (allocating them anew made a run take a quarter of a second).
  static LnPodatkiBesedila* vhodKazalec = new LnPodatkiBesedila();
  LnPodatkiBesedila& vhod = *vhodKazalec;
  std::string besedilo;
  if (!SestaviOznacenoBesedilo(okolje->zbirka, opis, &vhod, &besedilo)) return 0;
  LnAnaliza1& p = *okolje->parser;
  const std::int32_t besed = vhod.m_SteviloBesed < 20 ? vhod.m_SteviloBesed : 20;
  p.m_pBesedilo = besedilo.c_str();
  p.m_pVhod = &vhod;
  p.m_PrvaBeseda = 0;
  p.m_SteviloBesed = besed;
  p.m_pStavki[LN_CELA_POVED].prvaBeseda = 0;
  p.m_pStavki[LN_CELA_POVED].koncnaBeseda = besed;
  p.m_pVzorci = vzorci.data();
  p.m_SteviloVzorcev = static_cast<std::int32_t>(vzorci.size());
  p.m_SteviloEnot = 0;
  for (std::int32_t w = 0; w < besed; ++w) {
    const std::int32_t prva = p.m_SteviloEnot;
    p.PoisciVzorce(w);
    Preveri(p.m_SteviloEnot <= LN_NAJVEC_ENOT, "unit count");
    for (std::int32_t u = prva; u < p.m_SteviloEnot; ++u) {
      const T_ENOTA& e = p.m_pEnote[u];
      Preveri(e.zacetek == w, "unit start");
      Preveri(e.steviloElementov >= 1 && e.steviloElementov <= LN_NAJVEC_POSTAVK, "elements");
      Preveri(e.steviloBesed >= 1 && e.zacetek + e.steviloBesed <= besed, "inside the sentence");
      Preveri(e.vladanje.stevilo <= LN_NAJVEC_VLADANJ, "government count");
      Preveri(std::memchr(e.razred, 0, sizeof e.razred) != nullptr, "label ended");
      for (std::int32_t k = 0; k < e.steviloElementov; ++k) {
        Preveri(e.analize[k] == -1 || (e.analize[k] >= 0 && e.analize[k] < vhod.m_SteviloAnaliz),
                "element analysis");
      }
      if (u > prva) Preveri(p.m_pEnote[u - 1].steviloBesed >= e.steviloBesed, "longest first");
    }
  }
  p.m_pVzorci = nullptr;
  p.m_SteviloVzorcev = 0;
  p.m_pVhod = nullptr;
  return 0;
}
