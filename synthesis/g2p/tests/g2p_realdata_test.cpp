// The grapheme-to-phoneme stage after the sentence analyser over the
// compiled Slovene lexicon: lexicon phonemes kept and adapted across words,
// unknown words converted with real syllable divisions, punctuation
// pauses. The folder is LYR_LEXICON_DIR; without the file the tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/analysis/tests/analyser_suite.h"
#include "synthesis/g2p/g2p_stage.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

std::string U8(const RNizU& s) { return plat::Utf8FromUtf16(s.Pogled()); }

class GraFonLeksikon : public AnalyserSuite<> {
 protected:
  // The first sentence of the text after the stage.
  void Obdelaj(const char* utf8, RLyrPoved& p) {
    const std::u16string b = plat::Utf16FromUtf8(utf8);
    m_A.Ponastavi();
    m_A.Besedilo.Nastavi(b.data(), b.size());
    ASSERT_EQ(m_A.Analiziraj(&p, nullptr), REZ_V_REDU);
    RLyrStGraFon s;
    ASSERT_EQ(s.NastaviVhod(&p, nullptr), REZ_V_REDU);
    ASSERT_EQ(s.Obdelaj(), REZ_V_REDU);
  }

};

const RLyrElBeseda* Beseda(const RLyrPoved& p, const char* besedilo) {
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    auto* w = dynamic_cast<const RLyrElBeseda*>(v->Vrednost);
    if (w && U8(w->Besedilo) == besedilo) return w;
  }
  return nullptr;
}

TEST_F(GraFonLeksikon, LexiconPhonemesAreAdaptedToTheNextWord) {
  RLyrPoved p;
  Obdelaj("Brat Žiga je tak dan, brat pa ne.", p);
  const RLyrElBeseda* brat = Beseda(p, "Brat");
  ASSERT_NE(brat, nullptr);
  EXPECT_EQ(brat->VirFonemov, VIR_LEKSIKON);
  ASSERT_FALSE(brat->Fonemi.Prazen());
  EXPECT_EQ(brat->Fonemi[brat->Fonemi.Dolzina() - 1], FON_d);  // t before Ž
  const RLyrElBeseda* tak = Beseda(p, "tak");
  ASSERT_NE(tak, nullptr);
  EXPECT_EQ(tak->Fonemi[tak->Fonemi.Dolzina() - 1], FON_g);  // k before d
  const RLyrElBeseda* dan = Beseda(p, "dan");
  ASSERT_NE(dan, nullptr);
  EXPECT_EQ(dan->Fonemi[dan->Fonemi.Dolzina() - 1], FON_n);  // the comma stops the rules

  // Every word and punctuation is followed by its syllables and phonemes.
  std::string s;
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    const RLyrElement* e = v->Vrednost;
    if (dynamic_cast<const RLyrElZlog*>(e)) s += 'Z';
    else if (dynamic_cast<const RLyrElFonem*>(e)) s += 'F';
    else if (dynamic_cast<const RLyrElBeseda*>(e)) s += 'B';
    else if (dynamic_cast<const RLyrElLocilo*>(e)) s += 'L';
  }
  EXPECT_EQ(s.find("BB"), std::string::npos) << s;
  EXPECT_EQ(s.find("LB"), std::string::npos) << s;
  EXPECT_EQ(s.substr(s.size() - 3), "LZF");
}

// Words of running text as Slovene says them: voicing across a word's end,
// prepositions without a vowel joined to the next word, a first v before a
// consonant that is no syllable.
TEST_F(GraFonLeksikon, VoicingPrepositionsAndAFirstV) {
  struct Primer {
    const char* besedilo;
    const char* beseda;
    const char* fonemi;
  };
  const Primer primeri[] = {
      {"Stari grad stoji na hribu.", "grad", "g r \"a: t"},
      {"Grad bo stal.", "Grad", "g r \"a: d"},
      {"Grem z mamo v mesto.", "z", "z"},
      {"Grem z mamo v mesto.", "v", "w"},
      {"Grem s sestro k babici.", "s", "s"},
      {"Grem s sestro k babici.", "k", "g"},
      {"Pridem z vlakom.", "vlakom", "w l \"a: k O m"},
      {"Vlak pelje.", "Vlak", "w l \"a: k"},
      {"Vsak dan.", "Vsak", "W s \"a: g"},
      {"Vino je dobro.", "Vino", "v \"i: n O"},
      // A preposition is said with the next word: its written voiced
      // obstruent stays voiced before a voiced sound, not before a
      // voiceless one nor before a pause.
      {"Pridem iz mesta.", "iz", "i z"},
      {"Pismo od očeta.", "od", "O d"},
      {"Delo brez napake.", "brez", "b r E z"},
      {"Grem iz Kranja.", "iz", "i s"},
      {"Spim pod streho.", "pod", "p O t"},
      {"Iz.", "Iz", "\"i: s"},
  };
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(std::string(pr.besedilo) + " " + pr.beseda);
    RLyrPoved p;
    Obdelaj(pr.besedilo, p);
    const RLyrElBeseda* w = Beseda(p, pr.beseda);
    ASSERT_NE(w, nullptr);
    RNizF pricakovano;
    DodajFonetskiZapis(pricakovano, pr.fonemi);
    EXPECT_EQ(std::vector<T_LYRFONEM>(w->Fonemi.Podatki(), w->Fonemi.Podatki() + w->Fonemi.Dolzina()),
              std::vector<T_LYRFONEM>(pricakovano.Podatki(), pricakovano.Podatki() + pricakovano.Dolzina()));
  }
}

TEST_F(GraFonLeksikon, UnknownWordsAreDividedStressedAndConverted) {
  RLyrPoved p;
  Obdelaj("Krpanovski Fifija.", p);
  const RLyrElBeseda* w = Beseda(p, "Fifija");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->VirOblike, VIR_PRETVORBA);
  EXPECT_EQ(w->VirFonemov, VIR_PRETVORBA);
  EXPECT_EQ(U8(w->Oblika), "fi|fí|ja");
  std::size_t zlogov = 0;
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    if (v->Vrednost == w) {
      for (auto* x = v->Naslednji; x && !dynamic_cast<const RLyrElLocilo*>(x->Vrednost);
           x = x->Naslednji) {
        zlogov += dynamic_cast<const RLyrElZlog*>(x->Vrednost) ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(zlogov, 3u);
}

TEST_F(GraFonLeksikon, LexiconWordsAreDividedIntoTheirSyllables) {
  RLyrPoved p;
  // All but "prst" have the lexicon's pronunciation.
  Obdelaj("Ali imaš pet evrov za vstopnice, prst in rdeč vsak uho?", p);
  const struct {
    const char* beseda;
    std::size_t zlogov;
  } primeri[] = {{"Ali", 2},       {"imaš", 2}, {"pet", 1}, {"evrov", 2}, {"vstopnice", 3},
                 {"prst", 1},      {"rdeč", 2}, {"vsak", 1}, {"uho", 2}};
  for (const auto& b : primeri) {
    SCOPED_TRACE(b.beseda);
    std::size_t zlogov = 0;
    bool najdena = false;
    for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
      auto* w = dynamic_cast<const RLyrElBeseda*>(v->Vrednost);
      if (!w || U8(w->Besedilo) != b.beseda) continue;
      najdena = true;
      for (auto* x = v->Naslednji; x && (dynamic_cast<const RLyrElZlog*>(x->Vrednost) ||
                                         dynamic_cast<const RLyrElFonem*>(x->Vrednost));
           x = x->Naslednji) {
        zlogov += dynamic_cast<const RLyrElZlog*>(x->Vrednost) ? 1 : 0;
      }
    }
    EXPECT_TRUE(najdena);
    EXPECT_EQ(zlogov, b.zlogov);
  }
}

}  // namespace
