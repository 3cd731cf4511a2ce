// The parser's passes (first pass, segmentation, phrase and clause searches,
// clause pass, commit) over a
// tagged container built from the input's compact description, in the
// mode and lexicon language the first byte picks, with a government record
// of the kind the second byte gives. Whatever the readings, spans, extra
// values and entries: the run succeeds, every input sentence is in the
// output, clauses cover their sentence in order, the output's analyses lie
// within its array and carry no marks, and no input analysis keeps one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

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

T_LNVZORECAN Vzorec(const char* ime, std::initializer_list<const char*> elementi, std::int32_t geslo = 0) {
  T_LNVZORECAN v{};
  std::strncpy(v.ime, ime, sizeof v.ime - 1);
  v.stevilo = static_cast<std::int32_t>(elementi.size());
  int e = 0;
  for (const char* t : elementi) {
    std::strncpy(v.besedila[e], t, sizeof v.besedila[e] - 1);
    v.gesla[e] = geslo;
    ++e;
  }
  for (int i = 0; i < 5; ++i) v.oznake[i] = -1;
  return v;
}

struct Okolje {
  explicit Okolje(std::int32_t jezik) : zbirka(nullptr, jezik) {
    NapolniStandardno(zbirka);
    zbirka.Znacilka(0x3c, 'a', 4, 7);
    zbirka.Znacilka(0xa1, 'x', 8, 5);
    zbirka.Pari(0xb1, {{' ', 5}, {'"', 7}, {'$', 7}});
    zbirka.m_Razredi[zbirka.Geslo("Novak", "S")] = 1;
    zbirka.m_Razredi[zbirka.Geslo("NATO", "S")] = 2;
    zbirka.m_ZavrnitveSK.push_back({{"v", "redu"}, {1, 2, 2}, {0, 1, 9}, {0, 0x100, 0x110}});
    zbirka.NastaviVrednostGlave(LN_GLAVA_PRIVZETI_POMEN, 0x77);
    // Patterns, so that mode 0 builds units and runs the phrase and clause
    // searches: nouns, adjectives, adverbs, prepositions, verbs, a noun
    // pair, a comma.
    zbirka.m_Vzorci = {Vzorec("JEDzei--e------s-", {"S"}), Vzorec("PRVzei---------o-p-----", {"P"}),
                       Vzorec("PRS------------o-p---o", {"R"}), Vzorec("PRE", {"D"}),
                       Vzorec("GOS", {"G"}), Vzorec("JED", {"S", "S"}), Vzorec("LOC", {","}, -1)};
    parser = std::make_unique<LnAnalizaSL>(&zbirka);
  }
  LnTestnaZbirka zbirka;
  std::unique_ptr<LnAnalizaSL> parser;
};

Okolje& DajOkolje(std::int32_t jezik) {
  ZagotoviTabeloBesed();
  static Okolje okolja[3] = {Okolje(0), Okolje(2), Okolje(5)};
  return okolja[jezik];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  if (n < 2 || n > 4096) return 0;
  const std::uint32_t nacin = podatki[0] & 3;
  Okolje& o = DajOkolje((podatki[0] >> 2) % 3);
  LnAnalizaSL& p = *o.parser;
  Preveri(p.Stanje() == 0, "parser memory");

  T_LNVLADANJE v{};
  v.stevilo = podatki[1];  // more than the record's ten items
  for (std::size_t i = 0; i < LN_NAJVEC_VLADANJ; ++i) {
    v.drugiBajti[i] = static_cast<std::uint8_t>(podatki[1] + i);
    v.prveBesede[i] = i % 3 == 2 ? 1 : 0;
    v.drugeBesede[i] = o.zbirka.Geslo("se", "Z");
  }
  o.zbirka.m_Vladanja[o.zbirka.Geslo("smejati", "G")] = v;
  o.zbirka.m_Vladanja[o.zbirka.Geslo("dati", "G")] = v;

  const std::string opis(reinterpret_cast<const char*>(podatki) + 2, n - 2);
  // The containers keep their arrays from run to run.
  static LnPodatkiBesedila vhod, izhod;
  std::string besedilo;
  if (!SestaviOznacenoBesedilo(o.zbirka, opis, &vhod, &besedilo)) return 0;

  const T_REZULTAT r = p.Analiziraj(besedilo.c_str(), &vhod, &izhod, -1, nacin);
  Preveri(r == REZ_V_REDU, "the run succeeds");
  Preveri(izhod.m_SteviloPovedi == vhod.m_SteviloStavkov, "every sentence in the output");
  Preveri(izhod.m_SteviloAnaliz <= izhod.m_KapacitetaAnaliz, "analyses within the array");
  std::int32_t stavek = 0;
  for (std::int32_t s = 0; s < izhod.m_SteviloPovedi; ++s) {
    Preveri(izhod.m_PovedPrviStavek[s] == stavek, "sentences' clauses in order");
    std::int32_t zeton = vhod.m_StavekPrvaBeseda[s];
    for (std::int32_t c = 0; c < izhod.m_PovedSteviloStavkov[s]; ++c, ++stavek) {
      Preveri(izhod.m_StavekPrvaBeseda[stavek] == zeton, "clauses follow each other");
      zeton += izhod.m_StavekSteviloBesed[stavek];
    }
    Preveri(zeton == vhod.m_StavekPrvaBeseda[s] + vhod.m_StavekSteviloBesed[s],
            "clauses cover the sentence");
  }
  Preveri(stavek == izhod.m_SteviloStavkov, "every clause in a sentence");
  for (std::int32_t t = 0; t < izhod.m_SteviloBesed; ++t) {
    const std::int32_t prva = izhod.m_BesedaPrvaAnaliza[t];
    const std::int32_t st = izhod.m_BesedaSteviloAnaliz[t];
    Preveri(st >= 0 && st <= vhod.m_BesedaSteviloAnaliz[t], "no more analyses than the input's");
    if (st == 0) continue;
    Preveri(prva >= 0 && prva + st <= izhod.m_SteviloAnaliz, "a token's analyses in the array");
    for (std::int32_t i = 0; i < st; ++i) {
      Preveri((izhod.m_Analize[prva + i].oznaka & ~LN_OZNAKA_ODMIK) == 0, "no marks written");
    }
  }
  for (std::int32_t i = 0; i < vhod.m_SteviloAnaliz; ++i) {
    Preveri((vhod.m_Analize[i].oznaka & ~LN_OZNAKA_ODMIK) == 0, "no marks left in the input");
  }
  return 0;
}
