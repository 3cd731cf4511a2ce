// The real lexicon's stress and sounds: the held-out half of the stress
// gold must keep its recorded share, and the words whose sounds the
// phoneme program got wrong read as they should through g2p-text.
#include <regex>

#include "language/testing/real_lexicon.h"
#include "synthesis/tool/tests/tools_fixture.h"

namespace {

using lyrtest::OrodjaTest;

TEST_F(OrodjaTest, TheHeldOutStressGoldKeepsItsRecordedShare) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const std::string gold = LYR_STRESS_GOLD;
  std::string izpis;
  const int koda = Pozeni(std::string(LYR_SYNTH_TOOL) + " stress-score -l " +
                              Navedi(lyrtest::LexiconDir().string()) + " --check " +
                              Navedi(gold + "/held-out-figures.tsv") + " " + Navedi(gold + "/held-out.txt"),
                          &izpis);
  EXPECT_EQ(koda, 0) << izpis;
}

// Each word's phonemes as g2p-text gives them, in the notation.
std::vector<std::string> Fonemi(const std::string& izpis) {
  std::vector<std::string> out;
  const std::regex beseda("Beseda [0-9]+-[0-9]+ \"[^\"]*\".* fonemi=(.*) vir=");
  for (std::sregex_iterator i(izpis.begin(), izpis.end(), beseda), e; i != e; ++i) out.push_back((*i)[1]);
  return out;
}

TEST_F(OrodjaTest, WordsTheProgramSoundedWrongReadRight) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const struct {
    const char* beseda;
    const char* fonemi;
  } primeri[] = {
      {"triindvajset", "t r i i n d v \"a: j s E t"},
      {"štiriindvajsetega", "S t i r i i n d v \"a: j s E t E g a"},
      {"smiseln", "s m \"i: s @ l n"},
      {"mleko", "m l \"e: k O"},
      {"mladina", "m l a d \"i: n a"},
      {"avtomobil", "a w t O m O b \"i: l"},
      {"januar", "j \"a: n u a r"},
      {"uporabniški", "u p O r \"a: b n i S k i"},
      {"sončen", "s \"o: n tS @ n"},
      {"medtem", "m E t \"e: m"},
      {"npr.", "n a p r i m \"e: r"},
      // Foreign names, their forms, and acronyms said letter by letter.
      {"Google", "g \"u: g @ l"},
      {"Googlu", "g \"u: g l u"},
      {"Microsoft", "m \"a: j k r O s O f t"},
      {"Macronom", "m a k r \"o: n O m"},
      {"iPhone", "\"a: j f O n"},
      {"ZDA", "z E d E \"a:"},
      {"SDS", "E s d E \"E: s"},
      {"NATU", "n \"a: t u"},
  };
  for (const auto& p : primeri) {
    std::string izpis;
    ASSERT_EQ(Pozeni(std::string(LYR_SYNTH_TOOL) + " g2p-text -l " + Navedi(lyrtest::LexiconDir().string()) +
                         " " + Navedi(p.beseda),
                     &izpis),
              0)
        << izpis;
    const auto f = Fonemi(izpis);
    ASSERT_EQ(f.size(), 1u) << izpis;
    EXPECT_EQ(f[0], p.fonemi) << p.beseda;
  }
}

// Each word's written form as g2p-text gives it, with its accent.
std::vector<std::string> Oblike(const std::string& izpis) {
  std::vector<std::string> out;
  const std::regex beseda("Beseda [0-9]+-[0-9]+ \"[^\"]*\".* oblika=\"([^\"]*)\"");
  for (std::sregex_iterator i(izpis.begin(), izpis.end(), beseda), e; i != e; ++i) out.push_back((*i)[1]);
  return out;
}

// Classes of stress the compiler applies to whole paradigms: nouns in -ost
// as their adjective, the teens on their unit (cardinals, ordinals, cases),
// l-participles of verbs in -sti and -či on the stem, the masculine
// l-participle of verbs in -íti a syllable back, verbs in -eti without a
// line on -éti, loans in -ula before it, syllabic r; a form two lemmas
// stress apart as the tagger's reading; and prepositions and conjunctions
// that lean on the next word without a stress mark.
TEST_F(OrodjaTest, StressClassesReachTheirForms) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const struct {
    const char* besedilo;
    std::vector<std::string> oblike;
  } primeri[] = {
      {"možnostjo", {"móžnostjo"}},
      {"pomembnostjo", {"pomémbnostjo"}},
      {"javnostjo", {"jávnostjo"}},
      {"trinajst", {"trínajst"}},
      {"štirinajstega", {"štírinajstega"}},
      {"devetnajstih", {"devétnajstih"}},
      {"enajst", {"enájst"}},
      {"prinesla", {"prinêsla"}},
      {"tekla", {"tékla"}},
      {"formulo", {"fórmulo"}},
      {"srca", {"sŕca"}},
      {"trgala", {"tŕgala"}},
      {"spremenil", {"spreménil"}},
      {"naredila", {"naredíla"}},
      {"želel", {"žélel"}},
      // Verbs in -eti without a line of their own: -éti, the present's
      // ending, the l-participles' e.
      {"velel", {"velél"}},
      {"trpela", {"trpéla"}},
      {"trpim", {"trpím"}},
      // A form two lemmas stress apart: the reading the tagger chose.
      {"Seznam obvestil je prazen.", {"seznám", "obvestíl", "je", "prázen"}},
      {"Včeraj me je obvestil o tem.", {"včéraj", "me", "je", "obvéstil", "o", "tém"}},
      {"Ptica leti.", {"ptíca", "letí"}},
      {"Na gori je sneg.", {"na", "gôri", "je", "snég"}},
      {"Za hišo ob oknu.", {"za", "híšo", "ob", "óknu"}},
  };
  for (const auto& p : primeri) {
    std::string izpis;
    ASSERT_EQ(Pozeni(std::string(LYR_SYNTH_TOOL) + " g2p-text -l " + Navedi(lyrtest::LexiconDir().string()) +
                         " " + Navedi(p.besedilo),
                     &izpis),
              0)
        << izpis;
    EXPECT_EQ(Oblike(izpis), p.oblike) << p.besedilo;
  }
}

}  // namespace
