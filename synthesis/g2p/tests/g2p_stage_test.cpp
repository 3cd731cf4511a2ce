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
  EXPECT_EQ(Kode(dan->Fonemi), (std::vector<T_LYRFONEM>{11, 3, 34}));  // final n is not palatal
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
      {u"od", "Dper", {38, 47}, u"mame", {38, 11}, VIR_LEKSIKON},   // it has a vowel; d before m
      {u"od", "Dper", {38, 47}, u"tam", {38, 47}, VIR_LEKSIKON},    // t before t
      {u"grad", "Somei", {21, 44, 3, 47}, u"je", {21, 44, 3, 47}, VIR_LEKSIKON},  // not a preposition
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

// Clitics, and prepositions and conjunctions of one syllable, lose the
// stress the lexicon gives them when a word follows in their clause; other
// words, and longer ones, keep it.
TEST(RLyrStGraFon, UnstressedFunctionWords) {
  struct Primer {
    std::u16string besedilo;
    const char* oznaka;
    std::vector<T_LYRFONEM> leksikon;
    std::vector<T_LYRFONEM> fonemi;
  };
  const Primer primeri[] = {
      {u"se", "Zp---t--k-s", {45, 14}, {45, 15}},                 // reflexive clitic
      {u"mu", "Zotmed--k", {32, 52}, {32, 50}},                   // personal clitic
      {u"njega", "Zotmer--n", {36, 17, 21, 1}, {36, 17, 21, 1}},  // full form
      {u"na", "Dpem", {34, 3}, {34, 1}},                          // preposition
      {u"zaradi", "Dper", {57, 1, 44, 3, 11, 24}, {57, 1, 44, 3, 11, 24}},
      {u"pa", "Vpe", {41, 3}, {41, 1}},                           // conjunction
      {u"ko", "Vde", {29, 37}, {29, 38}},
      {u"in", "Vpe", {26, 34}, {24, 34}},
      {u"ampak", "Vpe", {3, 32, 41, 1, 29}, {3, 32, 41, 1, 29}},  // two syllables
      {u"sem", "Gvpspe--n", {45, 19, 32}, {45, 18, 32}},          // biti, present
      {u"bi", "Gvg", {4, 25}, {4, 24}},                           // biti, conditional
      {u"ni", "Gvpste--d", {34, 26}, {34, 26}},                   // negated: stressed
      {u"bo", "Gvppte--n", {4, 37}, {4, 37}},                     // future: kept
      {u"že", "L", {58, 14}, {58, 14}},                           // particle: kept
      {u"dan", "Somei", {11, 3, 34}, {11, 3, 34}},
  };
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(std::string(pr.besedilo.begin(), pr.besedilo.end()));
    RLyrPoved p;
    RLyrElBeseda* w = Beseda(p, pr.besedilo, 0);
    KopirajOznako(w->Oznaka, pr.oznaka);
    w->Fonemi.Nastavi(pr.leksikon.data(), pr.leksikon.size());
    w->VirFonemov = VIR_LEKSIKON;
    Beseda(p, u"ura", 10);
    Obdelaj(p);
    EXPECT_EQ(Kode(w->Fonemi), pr.fonemi);
  }
  // Converted from its own text as well.
  RLyrPoved p;
  RLyrElBeseda* w = Beseda(p, u"na", 0);
  KopirajOznako(w->Oznaka, "Dpem");
  Beseda(p, u"ura", 3);
  Obdelaj(p);
  EXPECT_EQ(Kode(w->Fonemi), (std::vector<T_LYRFONEM>{34, 1}));
  // Before punctuation or at the end there is nothing to lean on ("Da,
  // je."): the stress stays.
  RLyrPoved q;
  RLyrElBeseda* je = Beseda(q, u"je", 0);
  KopirajOznako(je->Oznaka, "Gvpste--n");
  const T_LYRFONEM jeL[] = {27, 16};
  je->Fonemi.Nastavi(jeL, 2);
  je->VirFonemov = VIR_LEKSIKON;
  Locilo(q, u".", 2);
  RLyrElBeseda* se = Beseda(q, u"se", 4);
  KopirajOznako(se->Oznaka, "Zp---t--k-s");
  const T_LYRFONEM seL[] = {45, 14};
  se->Fonemi.Nastavi(seL, 2);
  se->VirFonemov = VIR_LEKSIKON;
  Obdelaj(q);
  EXPECT_EQ(Kode(je->Fonemi), (std::vector<T_LYRFONEM>{27, 16}));
  EXPECT_EQ(Kode(se->Fonemi), (std::vector<T_LYRFONEM>{45, 14}));
  // A clitic pronoun or "je" leans on the word before it, also before a
  // comma ("Povedal mi je, ..."); a preposition there keeps its stress.
  RLyrPoved r;
  RLyrElBeseda* povedal = Beseda(r, u"povedal", 0);
  KopirajOznako(povedal->Oznaka, "Gpdr-emt");
  const T_LYRFONEM povedalL[] = {41, 38, 53, 14, 11, 1, 56};
  povedal->Fonemi.Nastavi(povedalL, 7);
  povedal->VirFonemov = VIR_LEKSIKON;
  RLyrElBeseda* mi = Beseda(r, u"mi", 8);
  KopirajOznako(mi->Oznaka, "Zopdee--k");
  const T_LYRFONEM miL[] = {32, 26};
  mi->Fonemi.Nastavi(miL, 2);
  mi->VirFonemov = VIR_LEKSIKON;
  RLyrElBeseda* je2 = Beseda(r, u"je", 11);
  KopirajOznako(je2->Oznaka, "Gvpste--n");
  je2->Fonemi.Nastavi(jeL, 2);
  je2->VirFonemov = VIR_LEKSIKON;
  Locilo(r, u",", 13);
  Obdelaj(r);
  EXPECT_EQ(Kode(mi->Fonemi), (std::vector<T_LYRFONEM>{32, 24}));
  EXPECT_EQ(Kode(je2->Fonemi), (std::vector<T_LYRFONEM>{27, 15}));
}

// A word that leans on the next loses the stress mark of its lexicon form
// as well ("zà uro" is read "za uro"); a word that keeps its stress keeps
// its form.
TEST(RLyrStGraFon, AWordThatLeansHasNoStressInItsForm) {
  struct Primer {
    std::u16string besedilo;
    const char* oznaka;
    std::u16string oblika;
    std::u16string ostane;
  };
  const Primer primeri[] = {
      {u"za", "Dpet", u"zà", u"za"},       {u"ob", "Dpem", u"ób", u"ob"},
      {u"kot", "Vde", u"kót", u"kot"},     {u"Ker", "Vde", u"Kèr", u"Ker"},
      {u"se", "Zp---t--k-s", u"sé", u"se"}, {u"zaradi", "Dper", u"zarádi", u"zarádi"},
      {u"kot", "Somei", u"kót", u"kót"},   {u"ampak", "Vpe", u"ámpak", u"ámpak"},
  };
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(std::string(pr.oblika.begin(), pr.oblika.end()));
    RLyrPoved p;
    RLyrElBeseda* w = Beseda(p, pr.besedilo, 0);
    KopirajOznako(w->Oznaka, pr.oznaka);
    w->Oblika.Nastavi(pr.oblika.c_str(), pr.oblika.size());
    w->VirOblike = VIR_LEKSIKON;
    Beseda(p, u"uro", 10);
    Obdelaj(p);
    EXPECT_EQ(std::u16string(w->Oblika.Podatki(), w->Oblika.Dolzina()), pr.ostane);
  }
}

// Two equal consonants within a word are said as one, whatever gave them;
// the syllable mark between them stays.
TEST(RLyrStGraFon, EqualConsonantsMeetingInAWordAreOne) {
  RLyrPoved p;
  RLyrElBeseda* medtem = Beseda(p, u"medtem", 0);
  const T_LYRFONEM leksikon[] = {32, 14, 47, 47, 15, 32};
  medtem->Fonemi.Nastavi(leksikon, 6);
  medtem->VirFonemov = VIR_LEKSIKON;
  RLyrElBeseda* odtod = Beseda(p, u"od|tód", 7);
  Obdelaj(p);
  EXPECT_EQ(Kode(medtem->Fonemi), (std::vector<T_LYRFONEM>{32, 14, 47, 15, 32}));
  EXPECT_EQ(Kode(odtod->Fonemi), (std::vector<T_LYRFONEM>{38, 129, 47, 37, 47}));
  EXPECT_EQ(Oblika(p), "BZFFZFFFBZFZFFF");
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
