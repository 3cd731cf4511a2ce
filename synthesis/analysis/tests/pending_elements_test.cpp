// The pending elements put into a sentence by position, and the analyser
// without a language analyser.
#include "synthesis/analysis/sentence_analyser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "synthesis/model/element_text.h"
#include "synthesis/model/phonemes.h"

namespace {

std::vector<std::string> Imena(const RLyrSeznamElementov& s) {
  std::vector<std::string> v;
  for (auto* n = s.Prvi(); n; n = n->Naslednji) v.push_back(ImeRazredaElementa(*n->Vrednost));
  return v;
}

TEST(VstaviCakajoce, MovesWhatEndsUpToThePositionInOrder) {
  RLyrAnalizator a;
  const T_LYRFONEM kode[] = {FON_k, FON_a};
  a.Cakajoci.DodajElement(new RLyrElBesedilo(u"Dober dan.", 10, 0, 10));
  a.Cakajoci.DodajElement(new RLyrElHitrost(2.0f, 0, 0));
  a.Cakajoci.DodajElement(new RLyrElIzgovarjava(kode, 2, 3, 3));
  a.Cakajoci.DodajElement(new RLyrElZaznamek(u"z", 1, 6, 6));
  a.Cakajoci.DodajElement(new RLyrElBesednaVrsta("S", 6, 6));
  a.Cakajoci.DodajElement(new RLyrElPremor(100.0f, 8, 8));
  RLyrPoved p;
  // The text element ends at 10: it blocks what follows it until then.
  EXPECT_EQ(a.VstaviCakajoce(6, &p), REZ_V_REDU);
  EXPECT_TRUE(p.Elementi.Prazen());
  EXPECT_EQ(a.Cakajoci.Stevilo(), 6u);
  EXPECT_EQ(a.VstaviCakajoce(10, &p), REZ_V_REDU);
  // The text is dropped; pronunciation and tag hint act through the state.
  EXPECT_EQ(Imena(p.Elementi), (std::vector<std::string>{"Hitrost", "Zaznamek", "Premor"}));
  EXPECT_TRUE(a.Cakajoci.Prazen());
  EXPECT_EQ(a.Stanje.Hitrost.Faktor, 2.0f);
  EXPECT_EQ(a.Stanje.Izgovarjava.Fonemi.Dolzina(), 2u);
  EXPECT_STREQ(a.Stanje.BesednaVrsta.Oznaka, "S");
  EXPECT_EQ(a.Stanje.Polozaj.Zacetek, 8u);
}

TEST(VstaviCakajoce, StopsAtTheFirstElementThatEndsLater) {
  RLyrAnalizator a;
  a.Cakajoci.DodajElement(new RLyrElZaznamek(u"a", 1, 2, 2));
  a.Cakajoci.DodajElement(new RLyrElZaznamek(u"b", 1, 5, 5));
  a.Cakajoci.DodajElement(new RLyrElZaznamek(u"c", 1, 4, 4));
  RLyrPoved p;
  a.VstaviCakajoce(4, &p);
  EXPECT_EQ(p.Elementi.Stevilo(), 1u);
  EXPECT_EQ(a.Cakajoci.Stevilo(), 2u);
}

TEST(RLyrAnalizator, ClosedAnalyserAndReset) {
  RLyrAnalizator a;
  RLyrPoved p;
  EXPECT_EQ(a.Analiziraj(&p, nullptr), NAP_NEVELJAVEN_PARAMETER);
  EXPECT_EQ(a.Zapri(), REZ_V_REDU);
  a.Besedilo.Nastavi(u"abc");
  a.Polozaj = 2;
  a.Cakajoci.DodajElement(new RLyrElZlog(0, 0));
  T_ZJTRAZREZ razrez{0, 1, "S"};
  a.Predpisani.Dodaj(razrez);
  a.Stanje.Hitrost.Faktor = 3.0f;
  a.Ponastavi();
  EXPECT_TRUE(a.Besedilo.Prazen());
  EXPECT_EQ(a.Polozaj, 0u);
  EXPECT_TRUE(a.Cakajoci.Prazen());
  EXPECT_EQ(a.Predpisani.Stevilo(), 0u);
  EXPECT_EQ(a.Stanje.Hitrost.Faktor, 1.0f);
  // Without the language library started there is no analyser.
  EXPECT_TRUE(JeNapaka(a.Odpri()));
  EXPECT_EQ(a.Analizator, nullptr);
}

}  // namespace
