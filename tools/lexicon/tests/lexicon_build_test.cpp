// Merging the word list with the hand data: rows grouped into entries by
// lemma, category and a noun's gender, paradigms in the order the form
// look-up needs, the hand data replacing, dropping and adding rows, the
// compiler's corrections, and contraction rows over the corrected pronoun.
#include "tools/lexicon/lexicon_build.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/lexicon/tag_mapping.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;
using lexsource::WordRow;

WordRow W(const char* form, const char* lemma, const char* tag, unsigned flags = 0) {
  return {form, lemma, Tag19::FromText(tag), flags};
}

HandData Hand(const std::string& text) {
  HandData data;
  std::istringstream in(text);
  ReadHandData(in, "test.lex", data);
  return data;
}

const LexiconEntry* Find(const Lexicon& l, const std::string& lemma, char category) {
  for (const LexiconEntry& e : l.entries) {
    if (e.lemma == lemma && e.category == category) return &e;
  }
  return nullptr;
}

std::vector<std::string> Forms(const LexiconEntry& e) {
  std::vector<std::string> out;
  for (const FormTag& f : e.forms) out.push_back(f.form + " " + f.tag.text().substr(0, 10));
  return out;
}

TEST(LexiconBuildTest, GroupsRowsIntoEntriesInParadigmOrder) {
  // As the word list has them: sorted by lemma and tag, the preferred form
  // of a lemma and tag first.
  const std::vector<WordRow> words = {
      W("brata", "brat", "Somer---e"),
      W("brata", "brat", "Somet--de"),
      W("brat", "brat", "Somei---e"),
      W("kot", "kot", "Somei---e"),
      W("kot", "kot", "Somet--ne"),
      W("kota", "kot", "Somer---e"),
      W("kot", "kot", "Vde"),
      W("lepega", "lep", "Pkomet--d"),
      W("lep", "lep", "Pkometn-n"),
      W("lepi", "lep", "Pkometd-n"),
      W("lep", "lep", "Pkomein"),
      W("lepi", "lep", "Pkomeid"),
      W("pot", "pot", "Somei---e"),
      W("pot", "pot", "Sozei---e"),
      W("poti", "pot", "Sozer---e"),
      W("en", "en'1", "Kgmeib"),
      W("eden", "en'1", "Kgmeib", lexsource::kFlagAlternative),
  };
  CompileReport report;
  const Lexicon l = MergeLexicon(words, {}, report);
  // One entry per lemma and category; nouns of two genders apart.
  ASSERT_EQ(l.entries.size(), 7u);
  EXPECT_EQ(l.entries[0].lemma, "brat");
  EXPECT_EQ(Forms(l.entries[0]),
            (std::vector<std::string>{"brat Somei---e-", "brata Somer---e-", "brata Somet--de-"}));
  // The inanimate accusative before the animate one, indefinite before definite.
  EXPECT_EQ(Forms(*Find(l, "lep", 'P')),
            (std::vector<std::string>{"lep Pkomein---", "lepi Pkomeid---", "lep Pkometn-n-",
                                      "lepi Pkometd-n-", "lepega Pkomet--d-"}));
  EXPECT_EQ(Find(l, "kot", 'V')->forms.size(), 1u);
  std::size_t pots = 0;
  for (const LexiconEntry& e : l.entries) pots += e.lemma == "pot";
  EXPECT_EQ(pots, 2u);
  // The preferred form stays first among the forms of one tag.
  EXPECT_EQ(Forms(*Find(l, "en'1", 'K')),
            (std::vector<std::string>{"en Kgmeib----", "eden Kgmeib----"}));
}

TEST(LexiconBuildTest, TagOrderFollowsTheGrammars) {
  const std::pair<const char*, const char*> before[] = {
      {"Somei---e", "Somer---e"},
      {"Somer---e", "Sommi---m"},
      {"Somet--ne", "Somet--de"},
      {"Sommi---m", "Sozei---e"},
      {"Pkomein", "Pkomeid"},
      {"Pkometd-n", "Pkomet--d"},
      {"Pkomei", "Pkpmei"},
      {"Gpn", "Gppspe--n"},
      {"Gppspe--n", "Gppsde--n"},
      {"Gppste--n", "Gppspd--n"},
      {"Gppstm--n", "Gpv-de--n"},
      {"Gpv-de--n", "Gpdr-emt"},
      {"Kgmeib----mr", "Kgm-rb----mr"},
      {"Kgm-ob----mo", "Kgzeib----mr"},
      {"Kvmetbd--n", "Kvmetb---d"},
      {"Zotmet--n-s------e-", "Zot-et--k-s"},
      {"Dpeo-z", "Dpeo-s"},
      {"Dped-k", "Dped-h"},
  };
  for (const auto& [a, b] : before) {
    EXPECT_TRUE(TagBefore(Tag19::FromText(a), Tag19::FromText(b))) << a << " " << b;
    EXPECT_FALSE(TagBefore(Tag19::FromText(b), Tag19::FromText(a))) << b << " " << a;
  }
}

TEST(LexiconBuildTest, HandDataReplacesDropsAndAdds) {
  const std::vector<WordRow> words = {
      W("mara", "marec", "Somdt---d"),    W("marec", "marec", "Somei---e"),
      W("nazaj", "nazaj", "Rno"),         W("nič", "nič", "Rno"),
      W("nič", "nič", "Zl--ei----s-n"),   W("pet", "pet'5", "Kgmeib----mr"),
      W("peti", "pet'5", "Kgm-rb----mr"), W("hitro", "hitro/6hiter", "Rno"),
      W("neto", "neto", "Pkometn"),       W("zelo", "zelo", "Rno"),
  };
  const HandData hand = Hand(
      "entry marec\n  marca Somdt---d\n"
      "entry nazaj\n  drop R\n"
      "entry nazaj (a)\n  nazaj Rao\n"
      "entry nič\n  drop R\n  nič Rko\n"
      "entry pet'5\n  cardinal pet pet\n"
      "entry pika\n  pika Sozei\n");
  CompileReport report;
  const Lexicon l = MergeLexicon(words, hand, report);
  // A written form replaces the source's form of its tag only.
  EXPECT_EQ(Forms(*Find(l, "marec", 'S')),
            (std::vector<std::string>{"marec Somei---e-", "marca Somdt---d-"}));
  EXPECT_EQ(Find(l, "nazaj", 'R'), nullptr);
  EXPECT_EQ(Forms(*Find(l, "nazaj (a)", 'R')), (std::vector<std::string>{"nazaj Rao-------"}));
  EXPECT_EQ(Forms(*Find(l, "nič", 'R')), (std::vector<std::string>{"nič Rko-------"}));
  EXPECT_NE(Find(l, "nič", 'Z'), nullptr);
  // A numeral rule replaces every row of its lemma ("peti" was wrong).
  const LexiconEntry* pet = Find(l, "pet'5", 'K');
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->forms.size(), 18u);
  for (const FormTag& f : pet->forms) EXPECT_NE(f.form, "peti");
  EXPECT_TRUE(pet->hand);
  EXPECT_NE(Find(l, "pika", 'S'), nullptr);
  // Corrections: an adverb without an adjective is general; an undeclined
  // adjective's accusative with definiteness is the inanimate one.
  EXPECT_EQ(Find(l, "zelo", 'R')->forms[0].tag, Tag19::FromText("Rso"));
  EXPECT_EQ(Find(l, "hitro/6hiter", 'R')->forms[0].tag, Tag19::FromText("Rno"));
  EXPECT_EQ(Find(l, "neto", 'P')->forms[0].tag, Tag19::FromText("Pkometn-n"));
  EXPECT_EQ(report.counts["source rows replaced or dropped by the hand data"], 5u);
}

TEST(LexiconBuildTest, ADropThatFitsNothingIsNoted) {
  CompileReport report;
  MergeLexicon({W("tu", "tu", "Rso")}, Hand("entry tu\n  drop G\n"), report);
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_NE(report.notes[0].find("drop G"), std::string::npos);
}

TEST(LexiconBuildTest, ContractionsAreMadeOverTheCorrectedPronoun) {
  // The prepositions and the full accusatives of "on"; the source has
  // "ono" for the neuter accusative, which the hand data corrects.
  std::vector<WordRow> words;
  const char* full[][2] = {{"njega", "Zotmet--n-s------e-"}, {"ono", "Zotset--n-s------e-"},
                           {"njo", "Zotzet--n-s------e-"},   {"nju", "Zotmdt--n-s------e-"},
                           {"nju", "Zotzdt--n-s------e-"},   {"nju", "Zotsdt--n-s------e-"},
                           {"nje", "Zotmmt--n-s------e-"},   {"nje", "Zotzmt--n-s------e-"},
                           {"nje", "Zotsmt--n-s------e-"},   {"mene", "Zop-et--n-s------e-"},
                           {"tebe", "Zod-et--n-s------e-"}};
  for (const auto& [form, tag] : full) words.push_back(W(form, "on", tag));
  words[9].lemma = "jaz";
  words[10].lemma = "ti";
  words.push_back(W("sebe", "sebe", "Zp---t--n-s------e-"));
  for (const char* p : {"čez", "med", "nad", "ob", "pod", "pred", "skozi", "za", "na", "po", "v"}) {
    words.push_back(W(p, (std::string(p) + " (t)").c_str(), "Dpet"));
  }
  const HandData hand = Hand(
      "entry on\n  njega Zotset--n-s------e-\n"
      "contraction ena Kgzeib ena Kgzeib od Dper\n");
  CompileReport report;
  Lexicon l = MergeLexicon(words, hand, report);
  MakeContractions(l, {}, hand, report);
  EXPECT_TRUE(report.problems.empty()) << report.problems.front();
  std::set<std::string> rows;
  for (const auto& r : l.contractions) {
    std::string row = r.form + " " + r.tag.text();
    for (const auto& p : r.parts) row += " " + p.word;
    rows.insert(row);
  }
  EXPECT_EQ(rows.size(), 11u * 12u + 1u);
  EXPECT_TRUE(rows.count("zanj Zotset--z-r-------- za njega"));
  EXPECT_TRUE(rows.count("vanj Zotset--z-r-------- v njega"));
  EXPECT_TRUE(rows.count("skozenj Zotset--z-r-------- skozi njega"));
  EXPECT_TRUE(rows.count("zanje Zotsmt--z-r-------- za nje"));
  EXPECT_TRUE(rows.count("zame Zop-et--z-r-------- za mene"));
  EXPECT_TRUE(rows.count("ena Kgzeib------------- ena od"));

  // Without the correction the neuter rows cannot be made: problems.
  CompileReport broken;
  Lexicon b = MergeLexicon(words, {}, broken);
  MakeContractions(b, {}, {}, broken);
  ASSERT_EQ(broken.problems.size(), 11u);
  EXPECT_NE(broken.problems[0].find("\"ono\""), std::string::npos);
}

}  // namespace
}  // namespace lexcompile
