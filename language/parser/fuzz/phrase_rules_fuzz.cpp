// The phrase-level rules over random units on a random tagged sentence:
// the input's first byte is the unit count, then 24 bytes a unit (class,
// start word, span, an analysis choice, twenty label letters), the rest a
// compact description of the tokens. The units are offered in order to one
// phrase, each on a copy of the state as the search does, the accepted
// copy kept. Whatever the data: the text stays within its buffer, the
// bracket balance never goes below 0 and closes the text into a well
// formed annotation (when no token brings brackets of its own), the levels
// and adjective counts keep their limits, and the input's analyses are as
// they were after every call.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../tests/tagged_text.h"
#include "../tests/test_lexicon.h"
#include "language/parser/annotation.h"
#include "language/parser/parser.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

constexpr const char* kRazredi[] = {"JED", "PRV", "PRS", "PRE", "CLN", "CLE", "VEZ", "LOC", "DPR",
                                    "PCP", "SCP", "DXP", "DXD", "DXM", "DXL", "DXT", "DXE", "XXX"};
constexpr std::size_t kRazredov = sizeof kRazredi / sizeof kRazredi[0];
constexpr char kCrke[] = "-abcdegijklmnoprstvxyz";
constexpr std::size_t kEnota = 24;

struct Okolje {
  Okolje() {
    NapolniStandardno(zbirka);
    zbirka.Znacilka(0x51, 'c', 0);
    zbirka.Znacilka(0x52, 'C', 0);
    zbirka.Znacilka(0x41, 'x', 0);
    zbirka.Znacilka(0x43, 'X', 0);
    zbirka.Znacilka(0x53, 'z', 0);
    zbirka.PrvoStevilo(0x53, 2);
    zbirka.Pari(0x53, {{252, 0x99}});
    zbirka.Znacilka(0x61, 'p', 0);
    zbirka.Pari(0x61, {{251, 0}});
    zbirka.Znacilka(0x62, 'p', 0);
    zbirka.Pari(0x62, {{250, 0x72}});
    zbirka.m_Leme[zbirka.Geslo("dva", "K")] = "dva'2+K*";
    zbirka.m_Leme[zbirka.Geslo("tri", "K")] = "tri'123456789012345678901234567890+K*";
    zbirka.m_Dodatki[zbirka.Geslo("Ljubljana", "S")] = 0x777;
    parser = std::make_unique<LnAnalizaSL>(&zbirka);
  }
  LnTestnaZbirka zbirka;
  std::unique_ptr<LnAnalizaSL> parser;
};

// Token texts of the tokenizer never hold a NUL (they are C strings); one
// from the fuzz input would end the annotation text early.
bool BrezOklepajev(const std::string& t) {
  return t.find_first_of(std::string("(){}[]<>,;:\0", 13)) == std::string::npos;
}

// Tags whose letters after the first are small letters or "-" (a node
// takes some of them as its attribute letters).
bool OznakeCrke(const LnAnaliza1& p, const LnPodatkiBesedila& vhod) {
  for (std::int32_t a = 0; a < vhod.m_SteviloAnaliz; ++a) {
    const LnOznaka o = p.OznakaAnalize(vhod.m_Analize[a]);
    for (int i = 1; i < 19; ++i) {
      if (!((o[i] >= 'a' && o[i] <= 'z') || o[i] == '-')) return false;
    }
  }
  return true;
}

// The search stores a phrase only when it may end here (and no second
// part of a conjunction is awaited); only then is its text whole.
bool Celota(const T_STANJE_ANALIZE_S& s) {
  if (s.cakajociVeznik) return false;
  const char sklon = s.ujemanje[2];
  return s.koncano || (s.samostalniske & 0x02) || (s.prislovne & 0x02) ||
         ((s.pridevniske & 0x02) && (sklon == 0 || sklon == '-' || sklon == 'i' || sklon == 'r' || sklon == 't'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t velikost) {
  static Okolje* okolje = new Okolje();
  if (velikost < 1) return 0;
  const std::size_t enot = podatki[0] % 24;
  std::size_t i = 1 + enot * kEnota;
  if (i > velikost) return 0;
  const std::string opis(reinterpret_cast<const char*>(podatki + i), velikost - i);
  // One container for every run: it keeps its arrays from run to run.
  static LnPodatkiBesedila* vhodKazalec = new LnPodatkiBesedila();
  LnPodatkiBesedila& vhod = *vhodKazalec;
  std::string besedilo;
  if (!SestaviOznacenoBesedilo(okolje->zbirka, opis, &vhod, &besedilo)) return 0;
  const std::int32_t besed = vhod.m_SteviloBesed < 40 ? vhod.m_SteviloBesed : 40;
  if (besed == 0) return 0;
  LnAnaliza1& p = *okolje->parser;
  p.m_pBesedilo = besedilo.c_str();
  p.m_pVhod = &vhod;
  p.m_PrvaBeseda = 0;
  p.m_SteviloBesed = besed;
  p.m_pStavki[LN_CELA_POVED].prvaBeseda = 0;
  p.m_pStavki[LN_CELA_POVED].koncnaBeseda = besed;
  p.m_SteviloEnot = 0;
  for (std::size_t k = 0; k < enot; ++k) {
    const std::uint8_t* b = podatki + 1 + k * kEnota;
    T_ENOTA& u = p.m_pEnote[p.m_SteviloEnot++];
    u = {};
    u.zacetek = b[1] % besed;
    const std::int32_t ostane = besed - u.zacetek;
    u.steviloBesed = 1 + b[2] % (ostane < 4 ? ostane : 4);
    u.steviloElementov = u.steviloBesed;
    for (std::int32_t e = 0; e < u.steviloElementov; ++e) {
      const std::int32_t w = u.zacetek + e;
      const std::int32_t n = vhod.m_BesedaSteviloAnaliz[w];
      // Mostly the word's first analysis; sometimes a later one, a literal
      // or an index past the container.
      const std::int32_t izbira = b[3] >> (2 * (e % 4)) & 3;
      u.analize[e] = n == 0 ? -1 : izbira == 0 ? vhod.m_BesedaPrvaAnaliza[w]
                                   : izbira == 1 ? vhod.m_BesedaPrvaAnaliza[w] + n - 1
                                   : izbira == 2 ? -1
                                                 : vhod.m_SteviloAnaliz + 5;
    }
    std::memcpy(u.razred, kRazredi[b[0] % kRazredov], 3);
    for (int c = 0; c < 20; ++c) u.razred[3 + c] = kCrke[b[4 + c] % (sizeof kCrke - 1)];
    u.razred[23] = 0;
    if (u.razred[14 + 6] == 'v' && vhod.m_SteviloAnaliz > 0) {  // a first part of a two-part conjunction
      u.imaVladanje = 1;
      u.vladanje.stevilo = 1;
      u.vladanje.drugiBajti[0] = '%';
      u.vladanje.drugeBesede[0] = vhod.m_Analize[b[2] % vhod.m_SteviloAnaliz].geslo;
    }
  }
  std::vector<std::uint32_t> gesla, znacilke;
  for (std::int32_t a = 0; a < vhod.m_SteviloAnaliz; ++a) {
    gesla.push_back(vhod.m_Analize[a].geslo);
    znacilke.push_back(vhod.m_Analize[a].znacilke[0]);
  }
  const bool preveriOpis = BrezOklepajev(besedilo) && OznakeCrke(p, vhod);
  auto stanje = std::make_unique<T_STANJE_ANALIZE_S>();
  auto kopija = std::make_unique<T_STANJE_ANALIZE_S>();
  std::memset(stanje.get(), 0, sizeof *stanje);
  for (std::int32_t u = 0; u < p.m_SteviloEnot; ++u) {
    *kopija = *stanje;
    const std::int32_t r = p.DodajFrazniClen(u, kopija.get());
    Preveri(r == 0 || r == 1, "answer");
    Preveri(kopija->dolzina < LN_BESEDILO_FRAZE, "text length");
    for (std::int32_t a = 0; a < vhod.m_SteviloAnaliz; ++a) {
      Preveri(vhod.m_Analize[a].geslo == gesla[a] && vhod.m_Analize[a].znacilke[0] == znacilke[a],
              "analyses put back");
    }
    if (!r) continue;
    *stanje = *kopija;
    Preveri(stanje->oklepaji >= 0, "balance");
    Preveri(stanje->gnezdenje <= 3, "levels");
    Preveri(stanje->steviloPridevnikov <= 4, "adjectives");
    Preveri(stanje->dolzinaDruge <= LN_DRUGO_BESEDILO, "second text");
    if (preveriOpis && stanje->dolzina > 0 && Celota(*stanje)) {
      std::string t(stanje->besedilo, stanje->dolzina);
      t.append(static_cast<std::size_t>(stanje->oklepaji), ')');
      if (!JeVeljavenOpis(t.data(), t.size())) {
        std::fprintf(stderr, "%s\n", t.c_str());
        Preveri(false, "closes into an annotation");
      }
    }
  }
  p.m_pVhod = nullptr;
  p.m_pBesedilo = nullptr;
  return 0;
}
