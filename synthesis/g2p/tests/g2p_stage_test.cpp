// The grapheme-to-phoneme stage over hand-made sentences: the elements it
// inserts, the early conversion of the next word and the cross-word rules.
#include "synthesis/g2p/g2p_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "synthesis/model/phonemes.h"
#include "synthesis/model/state.h"

namespace {

RLyrElBeseda* Beseda(RLyrPoved& p, const std::u16string& besedilo, std::uint64_t od) {
  auto* w = new RLyrElBeseda(besedilo.c_str(), besedilo.size(), od, od + besedilo.size());
  p.Elementi.DodajElement(w);
  return w;
}

void Locilo(RLyrPoved& p, const std::u16string& besedilo, std::uint64_t od) {
  p.Elementi.DodajElement(new RLyrElLocilo(besedilo.c_str(), besedilo.size(), 0, od, od + 1));
}

// One letter per element: B word, Z syllable, F phoneme, L punctuation,
// S clause, ? other.
std::string Oblika(RLyrPoved& p) {
  std::string s;
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    const RLyrElement* e = v->Vrednost;
    if (dynamic_cast<const RLyrElBeseda*>(e)) s += 'B';
    else if (dynamic_cast<const RLyrElZlog*>(e)) s += 'Z';
    else if (dynamic_cast<const RLyrElFonem*>(e)) s += 'F';
    else if (dynamic_cast<const RLyrElLocilo*>(e)) s += 'L';
    else if (dynamic_cast<const RLyrElStavek*>(e)) s += 'S';
    else s += '?';
  }
  return s;
}

std::vector<T_LYRFONEM> Kode(const RNizF& f) {
  return std::vector<T_LYRFONEM>(f.Podatki(), f.Podatki() + f.Dolzina());
}

void Obdelaj(RLyrPoved& p) {
  RLyrStGraFon stopnja;
  ASSERT_EQ(stopnja.NastaviVhod(&p, nullptr), 0);
  ASSERT_EQ(stopnja.Obdelaj(), 0);
}

TEST(RLyrStGraFon, ExpandsSyllablesAndPhonemes) {
  RLyrPoved p;
  RLyrElBeseda* w = Beseda(p, u"ma|ma", 0);
  Locilo(p, u".", 5);
  Obdelaj(p);
  EXPECT_EQ(Oblika(p), "BZFFZFFLZF");
  EXPECT_EQ(w->Oblika.Pogled(), u"m\u00E1|ma");
  EXPECT_EQ(w->VirOblike, VIR_PRETVORBA);
  EXPECT_EQ(w->VirFonemov, VIR_PRETVORBA);
  std::vector<T_LYRFONEM> fonemi;
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    if (auto* f = dynamic_cast<RLyrElFonem*>(v->Vrednost)) {
      fonemi.push_back(f->Fonem);
      EXPECT_EQ(f->Visina, 0.0f);
      EXPECT_EQ(f->Zacetek, v->Vrednost->Zacetek);
    }
  }
  EXPECT_EQ(fonemi, (std::vector<T_LYRFONEM>{32, 3, 32, 1, 59}));
  // The pause carries the punctuation's range, the word's phonemes its own.
  auto* zadnji = dynamic_cast<RLyrElFonem*>(p.Elementi.Zadnji()->Vrednost);
  ASSERT_NE(zadnji, nullptr);
  EXPECT_EQ(zadnji->Zacetek, 5u);
}

TEST(RLyrStGraFon, CrossWordRulesReachTheNextWordOnly) {
  RLyrPoved p;
  RLyrElBeseda* tak = Beseda(p, u"tak", 0);
  RLyrElBeseda* dan = Beseda(p, u"dan", 4);
  Obdelaj(p);
  EXPECT_EQ(Kode(tak->Fonemi), (std::vector<T_LYRFONEM>{47, 3, 21}));
  EXPECT_EQ(Kode(dan->Fonemi), (std::vector<T_LYRFONEM>{11, 3, 36}));  // final n: rule 106
  EXPECT_EQ(Oblika(p), "BZFFFBZFFF");

  // The middle word is converted early for the first and adapted once it
  // is handled itself; its phonemes are made only once.
  RLyrPoved r;
  RLyrElBeseda* prvi = Beseda(r, u"tak", 0);
  RLyrElBeseda* drugi = Beseda(r, u"tak", 4);
  Beseda(r, u"dan", 8);
  Obdelaj(r);
  EXPECT_EQ(Kode(prvi->Fonemi), (std::vector<T_LYRFONEM>{47, 3, 29}));
  EXPECT_EQ(Kode(drugi->Fonemi), (std::vector<T_LYRFONEM>{47, 3, 21}));
  EXPECT_EQ(Oblika(r), "BZFFFBZFFFBZFFF");

  RLyrPoved q;
  RLyrElBeseda* tak2 = Beseda(q, u"tak", 0);
  Locilo(q, u",", 3);
  Beseda(q, u"dan", 5);
  Obdelaj(q);
  EXPECT_EQ(Kode(tak2->Fonemi), (std::vector<T_LYRFONEM>{47, 3, 29}));
  EXPECT_EQ(Oblika(q), "BZFFFLZFBZFFF");
}

TEST(RLyrStGraFon, LexiconPhonemesAreKeptButStillAdapted) {
  RLyrPoved p;
  RLyrElBeseda* w = Beseda(p, u"tak", 0);
  const T_LYRFONEM leksikon[] = {47, 2, 29};
  w->Fonemi.Nastavi(leksikon, 3);
  w->VirFonemov = VIR_LEKSIKON;
  w->Oblika.Nastavi(u"tàk");
  w->VirOblike = VIR_LEKSIKON;
  RLyrElBeseda* dan = Beseda(p, u"dan", 4);
  Obdelaj(p);
  EXPECT_EQ(Kode(w->Fonemi), (std::vector<T_LYRFONEM>{47, 2, 21}));
  EXPECT_EQ(w->VirFonemov, VIR_LEKSIKON);
  EXPECT_EQ(w->VirOblike, VIR_LEKSIKON);
  EXPECT_EQ(dan->VirFonemov, VIR_PRETVORBA);
}

// Lexicon pronunciations a word's letters contradict: a preposition
// without a vowel given its letter's name, a first v written as the vowel u.
TEST(RLyrStGraFon, LexiconPronunciationsOfPrepositionsAndAFirstV) {
  struct Primer {
    std::u16string besedilo;
    const char* oznaka;
    std::vector<T_LYRFONEM> leksikon;
    std::u16string naslednja;
    std::vector<T_LYRFONEM> fonemi;
    std::int32_t vir;
  };
  const Primer primeri[] = {
      {u"z", "Dpeo-z", {57, 19}, u"mamo", {57}, VIR_PRETVORBA},     // z mamo
      {u"z", "Dpeo-z", {57, 19}, u"sestro", {45}, VIR_PRETVORBA},   // z before s
      {u"s", "Dpeo-s", {45, 19}, u"bratom", {57}, VIR_PRETVORBA},   // s before b
      {u"k", "Dpd", {29, 1}, u"gradu", {21}, VIR_PRETVORBA},       // k before g
      {u"v", "Dpet", {53, 19}, u"mesto", {54}, VIR_PRETVORBA},      // v before m
      {u"v", "Dpet", {53, 19}, u"oknu", {53}, VIR_PRETVORBA},       // v before a vowel
      {u"z", "Sometn", {57, 19}, u"mamo", {57, 19}, VIR_LEKSIKON},  // not a preposition
      {u"od", "Dper", {38, 47}, u"mame", {38, 47}, VIR_LEKSIKON},   // it has a vowel
      {u"Vlak", "Somei", {50, 30, 3, 29}, u"pelje", {54, 30, 3, 29}, VIR_LEKSIKON},
      {u"vsak", "Pkomei", {50, 45, 3, 29}, u"dan", {55, 45, 3, 21}, VIR_LEKSIKON},
      {u"uho", "Soset", {50, 22, 37}, u"je", {50, 22, 37}, VIR_LEKSIKON},    // written u
      {u"vino", "Soset", {53, 26, 34, 38}, u"je", {53, 26, 34, 38}, VIR_LEKSIKON},
  };
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(std::string(pr.besedilo.begin(), pr.besedilo.end()) + " " +
                 std::string(pr.naslednja.begin(), pr.naslednja.end()));
    RLyrPoved p;
    RLyrElBeseda* w = Beseda(p, pr.besedilo, 0);
    KopirajOznako(w->Oznaka, pr.oznaka);
    w->Fonemi.Nastavi(pr.leksikon.data(), pr.leksikon.size());
    w->VirFonemov = VIR_LEKSIKON;
    Beseda(p, pr.naslednja, 10);
    Obdelaj(p);
    EXPECT_EQ(Kode(w->Fonemi), pr.fonemi);
    EXPECT_EQ(w->VirFonemov, pr.vir);
  }
}

TEST(RLyrStGraFon, LexiconFormIsConvertedAsItStands) {
  RLyrPoved p;
  RLyrElBeseda* w = Beseda(p, u"mama", 0);
  w->Oblika.Nastavi(u"m\u00E0ma");
  w->VirOblike = VIR_LEKSIKON;
  Obdelaj(p);
  EXPECT_EQ(w->VirOblike, VIR_LEKSIKON);
  EXPECT_EQ(Kode(w->Fonemi), (std::vector<T_LYRFONEM>{32, 2, 32, 1}));
}

TEST(RLyrStGraFon, EmptyAndUnknownPhonemes) {
  RLyrPoved p;
  RLyrElBeseda* tak = Beseda(p, u"tak", 0);
  RLyrElBeseda* prazna = Beseda(p, u"x", 4);
  prazna->VirFonemov = VIR_NAGLASI;  // explicit and empty: passed over
  RLyrElBeseda* neznan = Beseda(p, u"dan", 6);
  const T_LYRFONEM z[] = {11, 128, 34};
  neznan->Fonemi.Nastavi(z, 3);
  neznan->VirFonemov = VIR_NAGLASI;
  Obdelaj(p);
  EXPECT_EQ(Kode(tak->Fonemi), (std::vector<T_LYRFONEM>{47, 3, 21}));
  EXPECT_EQ(Oblika(p), "BZFFFBBZFF");  // no elements for the empty word nor for 128
}

TEST(RLyrStGraFon, AClauseMarkerStopsTheSearch) {
  RLyrPoved p;
  RLyrElBeseda* tak = Beseda(p, u"tak", 0);
  p.Elementi.DodajElement(new RLyrElStavek(0, 4, 4));
  Beseda(p, u"dan", 4);
  Obdelaj(p);
  EXPECT_EQ(Kode(tak->Fonemi), (std::vector<T_LYRFONEM>{47, 3, 29}));
  EXPECT_EQ(Oblika(p), "BZFFFSBZFFF");
}

}  // namespace
