// The letter rules over small forms, the matcher's handling of syllable
// marks, and the cross-word rules.
#include "synthesis/g2p/letter_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<T_LYRFONEM> Kode(const RNizF& f) {
  return std::vector<T_LYRFONEM>(f.Podatki(), f.Podatki() + f.Dolzina());
}

std::vector<T_LYRFONEM> Pretvori(const std::u16string& oblika) {
  RNizF f;
  EXPECT_EQ(PretvoriVFoneme(f, oblika.c_str(), oblika.size()), 0);
  return Kode(f);
}

TEST(PravilaCrk, TablesHaveTheirSizesAndEndsInPlace) {
  std::size_t n = 0;
  const T_LYRPRAVILOCRK* p = PravilaCrk(&n);
  ASSERT_EQ(n, 173u);
  EXPECT_EQ(std::u16string(p[0].Crke), u"aa");
  EXPECT_EQ(std::u16string(p[137].Crke), u"tsch");
  EXPECT_EQ(std::u16string(p[172].Crke), u"_");
  EXPECT_EQ(p[172].Fonemi[0], 59u);
  // Every rule converts at least one letter into at least one phoneme.
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_NE(p[i].Crke[0], 0) << i;
    EXPECT_NE(p[i].Fonemi[0], 0u) << i;
  }
  std::size_t m = 0;
  const T_LYRPRAVILOMED* x = MedbesednaPravila(&m);
  ASSERT_EQ(m, 37u);
  EXPECT_EQ(x[9].Konec[0], 29u);
  EXPECT_EQ(x[9].Zacetek[0], 139u);
  EXPECT_EQ(x[9].Zamenjava[0], 21u);
  EXPECT_EQ(x[28].Zacetek[0], 135u);
  std::size_t k = 0;
  const T_LYRPRAVILOPREDLOGA* pr = PravilaPredloga(&k);
  ASSERT_EQ(k, 10u);
  EXPECT_EQ(pr[6].Crka, u'z');
  EXPECT_EQ(pr[6].Zamenjava, 57u);
}

TEST(PretvoriVFoneme, Words) {
  struct {
    std::u16string oblika;
    std::vector<T_LYRFONEM> kode;
  } const primeri[] = {
      {u"m\u00E1|ma", {32, 3, 129, 32, 1}},
      {u"aa", {1}},
      {u"bd", {4, 11}},
      {u"obsedba", {38, 41, 45, 15, 11, 4, 1}},
      {u"dog", {11, 38, 29}},          // g at the word's end
      {u"grada", {21, 44, 1, 11, 1}},  // g and d before a vowel
      // A voiced obstruent at the end after a vowel or sonorant is said
      // voiceless; a lone one (a preposition) stays as written.
      {u"grad", {21, 44, 1, 47}},
      {u"zob", {57, 38, 41}},
      {u"mraz", {32, 44, 1, 45}},
      {u"no\u017E", {34, 38, 46}},
      {u"bard", {4, 1, 44, 47}},
      {u"gr\u00E1|d", {21, 44, 3, 129, 47}},
      {u"z", {57}},
      {u"gradba", {21, 44, 1, 11, 4, 1}},
      {u"kralj", {29, 44, 1, 31}},     // lj at the end
      {u"ljubo", {30, 27, 50, 4, 38}}, // lj before a vowel
      {u"\u00FC", {26}},
      {u"x", {29, 45}},
      {u"ne,da", {34, 15}},            // a comma ends the conversion
      {u",da", {}},
      {u"ne glede", {34, 15, 59, 21, 30, 15, 11, 15}},
      {u"m\u00E0|ma", {32, 2, 129, 32, 1}},
      {u"t\u00E1k", {47, 3, 29}},
      {u"TAK", {47, 1, 29}},           // lowered before matching
      {u"7a", {1}},                    // no rule: the character is skipped
  };
  for (const auto& p : primeri) {
    EXPECT_EQ(Pretvori(p.oblika), p.kode) << std::string(p.oblika.begin(), p.oblika.end());
  }
}

TEST(PretvoriVFoneme, LettersAcrossADivisionAreReadOnce) {
  // "lj" matched over the mark: j must not be read again as 27, and the
  // division stays so the word keeps two syllables.
  EXPECT_EQ(Pretvori(u"kral|ja"), (std::vector<T_LYRFONEM>{29, 44, 1, 30, 27, 129, 1}));
  // "dd" over the mark is one d.
  EXPECT_EQ(Pretvori(u"od|dati"), (std::vector<T_LYRFONEM>{38, 11, 129, 1, 47, 24}));
}

std::vector<T_LYRANALIZAZNAKA> Zapisi(const std::u16string& f) {
  std::vector<T_LYRANALIZAZNAKA> r(f.size() + 2);
  for (std::size_t k = 0; k < f.size(); ++k) AnalizirajZnak(r[k + 1], f[k]);
  return r;
}

TEST(UjemiPravilo, ContextsPassOverMarksAndStopAtTheEdges) {
  std::size_t n = 0;
  const T_LYRPRAVILOCRK* p = PravilaCrk(&n);
  // Rule 125 "_" "r" "$": record 0 is the form's edge.
  auto rt = Zapisi(u"rt");
  EXPECT_TRUE(UjemiPravilo(rt.data(), 1, rt.size(), p[125]));
  // Rule 35 "$" "en" "_": the left context passes over the mark.
  auto ren = Zapisi(u"r|en");
  EXPECT_TRUE(UjemiPravilo(ren.data(), 3, ren.size(), p[35]));
  // Rule 0 "aa" at the last letter runs past the records.
  auto a = Zapisi(u"a");
  EXPECT_FALSE(UjemiPravilo(a.data(), 1, 2, p[0]));
  EXPECT_TRUE(UjemiPravilo(a.data(), 1, 2, p[1]));
}

std::vector<T_LYRFONEM> Medbesedno(std::vector<T_LYRFONEM> w, std::vector<T_LYRFONEM> x) {
  RNizF f;
  f.Nastavi(w.data(), w.size());
  x.push_back(0);
  EXPECT_EQ(UporabiMedbesednaPravila(f, x.data(), x.size() - 1), 0);
  return Kode(f);
}

TEST(UporabiMedbesednaPravila, AdaptsTheLastPhoneme) {
  using V = std::vector<T_LYRFONEM>;
  EXPECT_EQ(Medbesedno({47, 3, 29}, {11, 3, 34}), (V{47, 3, 21}));  // tak dan
  EXPECT_EQ(Medbesedno({53}, {32, 1}), (V{54}));                     // v + m
  EXPECT_EQ(Medbesedno({53}, {29, 1}), (V{55}));                     // v + k
  EXPECT_EQ(Medbesedno({34}, {29, 1}), (V{35}));                     // n before k: N
  EXPECT_EQ(Medbesedno({34}, {47, 1}), (V{34}));                     // n before t stays n
  EXPECT_EQ(Medbesedno({47, 3, 29}, {1}), (V{47, 3, 29}));           // a vowel: nothing
  // A voiced obstruent before a voiceless obstruent is said voiceless.
  struct {
    T_LYRFONEM konec, zacetek, zamenjava;
  } const razzvenecenje[] = {{4, 47, 41},  {11, 45, 47}, {21, 47, 29}, {57, 45, 45}, {58, 29, 46},
                             {8, 41, 7},   {10, 47, 9},  {23, 45, 22}, {11, 32, 11}, {57, 32, 57},
                             {11, 1, 11},  {57, 4, 57}};
  for (const auto& r : razzvenecenje)
    EXPECT_EQ(Medbesedno({1, r.konec}, {r.zacetek, 1}), (V{1, r.zamenjava})) << r.konec << " " << r.zacetek;
  EXPECT_EQ(Medbesedno({47, 3, 29}, {}), (V{47, 3, 29}));            // empty next word
  EXPECT_EQ(Medbesedno({}, {11}), (V{}));
  // Marks are passed over on both sides and never removed.
  EXPECT_EQ(Medbesedno({47, 3, 29, 129}, {129, 11, 3}), (V{47, 3, 21, 129}));
}

// A preposition ending in a written voiced obstruent keeps it voiced
// before a vowel or a voiced consonant of the next word; before a voiceless
// one, and any other word, stays as it is.
TEST(UporabiPravilaPredloga, VoicesTheWrittenObstruentBeforeAVoicedSound) {
  using V = std::vector<T_LYRFONEM>;
  struct {
    std::u16string besedilo;
    V fonemi, naslednja, izid;
  } const primeri[] = {
      {u"iz", {24, 45}, {32, 14}, {24, 57}},                   // iz mesta
      {u"Iz", {24, 45}, {38, 9}, {24, 57}},                    // Iz očeta
      {u"od", {38, 47}, {38, 9}, {38, 11}},                    // od očeta
      {u"brez", {4, 44, 15, 45}, {34, 1}, {4, 44, 15, 57}},    // brez napake
      {u"pod", {41, 38, 47}, {53, 38}, {41, 38, 11}},          // pod vodo
      {u"ob", {38, 41}, {27, 1}, {38, 4}},                     // ob jezeru
      {u"vzdolž", {54, 11, 38, 30, 46}, {1}, {54, 11, 38, 30, 58}},
      {u"pod", {41, 38, 47, 129}, {129, 34, 1}, {41, 38, 11, 129}},  // marks kept
      {u"iz", {24, 45}, {29, 44}, {24, 45}},                   // iz Kranja: voiceless
      {u"pod", {41, 38, 47}, {45, 47}, {41, 38, 47}},          // pod streho
      {u"prek", {41, 44, 15, 29}, {32, 1}, {41, 44, 15, 29}},  // written k
      {u"k", {29}, {38, 9}, {29}},                             // k očetu
      {u"iz", {24, 45}, {}, {24, 45}},                         // nothing after it
      {u"", {24, 45}, {32}, {24, 45}},
  };
  for (const auto& pr : primeri) {
    RNizF f;
    f.Nastavi(pr.fonemi.data(), pr.fonemi.size());
    V x = pr.naslednja;
    x.push_back(0);
    EXPECT_EQ(UporabiPravilaPredloga(f, pr.besedilo.data(), pr.besedilo.size(), x.data(), x.size() - 1), 0);
    EXPECT_EQ(Kode(f), pr.izid) << std::string(pr.besedilo.begin(), pr.besedilo.end());
  }
}

}  // namespace
