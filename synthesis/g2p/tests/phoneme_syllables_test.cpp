// Syllable boundaries for pronunciations that come without them: a table of
// lexicon pronunciations and their division, and the stage's syllable
// elements for such a word.
#include "synthesis/g2p/phoneme_syllables.h"

#include <gtest/gtest.h>

#include <string>

#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

RNizF Fonemi(const char* zapis) {
  RNizF f;
  DodajFonetskiZapis(f, zapis);
  return f;
}

// The notation of a string, "|" for a boundary.
std::string Zapis(const RNizF& f) {
  std::string s;
  for (std::uint64_t i = 0; i < f.Dolzina() && f[i] != FON_NIC; ++i) {
    if (!s.empty()) s += ' ';
    const char* z = f[i] == FON_MEJA_ZLOGA ? "|" : ZapisFonema(f[i]);
    s += z ? z : "?";
  }
  return s;
}

TEST(DodajMejeZlogov, DividesLexiconPronunciationsLikeTheWrittenWord) {
  const struct {
    const char* beseda;
    const char* fonemi;
    const char* zlogi;
    bool zacetniV = false;
  } primeri[] = {
      {"Ali", "\"a: l i", "\"a: | l i"},
      {"evrov", "\"e: v r O w", "\"e: | v r O w"},
      {"vstopnice", "u s t O p n \"i: ts E", "u s t O | p n \"i: | ts E", true},
      {"sestra", "s \"e: s t r a", "s \"e: s | t r a"},
      {"jabolko", "j a b \"o: w k O", "j a | b \"o: w | k O"},
      {"avto", "\"a: w t O", "\"a: w | t O"},
      {"skupina", "s k u p \"i: n a", "s k u | p \"i: | n a"},
      {"rdeč (schwa)", "\"@ r d E tS", "\"@ r | d E tS"},
      {"rdeč (syllabic r)", "r d \"e: tS", "r | d \"e: tS"},
      {"trgovec", "t r g \"o: v E ts", "t r | g \"o: | v E ts"},
      {"najboljši", "n a j b \"o: l' S i", "n a j | b \"o: l' | S i"},
      // One nucleus: nothing to divide.
      {"prst", "p \"@ r s t", "p \"@ r s t"},
      {"vsak", "u s \"a: k", "u s \"a: k", true},
      {"uho", "u x \"o:", "u | x \"o:"},
      {"volk", "v \"o: w k", "v \"o: w k"},
      {"krt", "k r t", "k r t"},
      {"u", "u", "u"},
      {"empty", "", ""},
      // Boundaries already there stay as they are.
      {"ma|ma", "m a | m \"a:", "m a | m \"a:"},
      // Codes outside the division stay where they are.
      {"pause", "m a _ m a", "m a | _ m a"},
  };
  for (const auto& p : primeri) {
    SCOPED_TRACE(p.beseda);
    RNizF izhod;
    ASSERT_EQ(DodajMejeZlogov(Fonemi(p.fonemi), izhod, p.zacetniV), REZ_V_REDU);
    EXPECT_EQ(Zapis(izhod), p.zlogi);
  }
}

TEST(DodajMejeZlogov, InitialUIsTheWrittenVBeforeAConsonant) {
  const RNizF vsak = Fonemi("u s \"a: k");
  EXPECT_EQ(CrkaFonema(vsak, 0, true), u'v');
  EXPECT_EQ(CrkaFonema(vsak, 0, false), u'u');
  EXPECT_EQ(CrkaFonema(Fonemi("u \"o:"), 0, true), u'u');
  EXPECT_EQ(CrkaFonema(Fonemi("s k u p a"), 2, true), u'u');
  EXPECT_EQ(CrkaFonema(Fonemi("\"e: v r O U"), 4, false), u'v');
  EXPECT_EQ(CrkaFonema(vsak, 9, true), 0);
  // Only letters before it count: a pause does not, a letter does.
  EXPECT_EQ(CrkaFonema(Fonemi("_ u s \"a: k"), 1, true), u'v');
  EXPECT_EQ(CrkaFonema(Fonemi("_ s u s"), 2, true), u'u');
}

TEST(RLyrStGraFon, LexiconWordsGetASyllableElementPerSyllable) {
  RLyrPoved p;
  const std::u16string t = u"evrov";
  auto* w = new RLyrElBeseda(t.c_str(), t.size(), 0, t.size());
  DodajFonetskiZapis(w->Fonemi, "\"e: v r O w");
  w->VirFonemov = VIR_LEKSIKON;
  p.Elementi.DodajElement(w);
  RLyrStGraFon stopnja;
  ASSERT_EQ(stopnja.NastaviVhod(&p, nullptr), 0);
  ASSERT_EQ(stopnja.Obdelaj(), 0);
  std::string s;
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    if (dynamic_cast<const RLyrElZlog*>(v->Vrednost)) s += 'Z';
    else if (dynamic_cast<const RLyrElFonem*>(v->Vrednost)) s += 'F';
  }
  EXPECT_EQ(s, "ZFZFFFF");
  // The word's own pronunciation is left as the lexicon gave it.
  EXPECT_EQ(Zapis(w->Fonemi), "\"e: v r O w");
}

}  // namespace
