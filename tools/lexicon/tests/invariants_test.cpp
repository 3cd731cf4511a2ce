// The layout's invariants that the compiler checks before it writes a
// lexicon: a table of tags that keep or break them, and the exact forms
// and contraction parts other parts of the system rely on.
#include "tools/lexicon/invariants.h"

#include <gtest/gtest.h>

namespace lexcompile {
namespace {

using lexsource::Tag19;

TEST(InvariantsTest, TagsKeepOrBreakTheLayout) {
  struct Case {
    const char* lemma;
    const char* tag;     // padded with "-"
    const char* broken;  // a part of the rule's name, "" when kept
  };
  const Case cases[] = {
      {"kot", "Somet--ne", ""},
      {"kot", "Somei---e", ""},
      {"NATO", "Szme----e", ""},
      {"kot", "Somei---m", "S8"},
      {"kot", "Somei--ne", "S7"},
      {"leto", "Soset--ne", "S7"},
      {"kot", "Somei---e-------a", "S: 5, 6"},
      {"kot", "Somei---e---------a", "no mark"},
      {"kot", "Xomei", "category"},
      {"lep", "Pkomein", ""},
      {"lep", "Pkometn-n", ""},
      {"lep", "Pkomet--d", ""},
      {"lep", "Pkomerd", "P6"},
      {"lep", "Pkometd-d", "P6"},
      {"lep", "Pkomer--n", "P8"},
      {"lep", "Pkozei-n", "P: 7"},
      {"lep", "Pxomei", "P: kind"},
      {"delati", "Gppste--n-----n", ""},
      {"delati", "Gpdr-emt------n", ""},
      {"delati", "Gppste-tn-----n", "G6 and G7"},
      {"delati", "Gppste-------n", "G8 n or d"},
      {"delati", "Gpn-----n-----n", "G8 to G13"},
      {"delati", "Gppste--n-p---n", "G10"},
      {"delati", "Gpx-----------n", "G2"},
      {"delati", "Gpn", "G14"},
      {"jaz", "Zop-et--n-s------e-", ""},
      {"jaz", "Zop-et--k-s", ""},
      {"jaz", "Zop-et--n-s", "Z17 e"},
      {"jaz", "Zop-et--k-s------e", "Z17 empty"},
      {"jaz", "Zop-et--z-r", "Z10"},
      {"ta", "Zk-mei----p------e", "Z17 only"},
      {"pet'5", "Kgmeib----mr", ""},
      {"pet'5", "Kgm-rb----mr", ""},
      {"pet'5", "Kgmmib", "cardinal nominative"},
      {"pet'5", "Kgmerb----mr", "cardinal oblique"},
      {"dva'2", "Kgmdtb", ""},
      {"dva'2", "Kgm-db----dd", ""},
      {"dva'2", "Kgm-db----md", "cardinal oblique"},
      {"trije'3", "Kgmdib", "cardinal nominative"},
      {"en'1", "Kgmerb", ""},
      {"en'1", "Kgm-rb----mr", "cardinal 1"},
      {"pet'5", "Kgmeia----mr", "K5"},
      {"pet'5", "Kgmeibd---mr", "K6"},
      {"peti'5", "Kvmeibd", ""},
      {"peti'5", "Kvmetbd--n", ""},
      {"peti'5", "Kvmerbd", "K6"},
      {"peti'5", "Kvmerb---n", "K9"},
      {"peti'5", "Kvmerb----mr", "K10"},
      {"za (t)", "Dpet", ""},
      {"z (o)", "Dpeo-z", ""},
      {"za (t)", "Dpet-z", "D5"},
      {"za (t)", "Dpe", "Dpe and a case"},
      {"hitro/6hiter", "Rno", ""},
      {"hitro/6hiter", "Rxo", "R:"},
  };
  for (const Case& c : cases) {
    const std::string rule = TagRuleBroken(c.lemma, Tag19::FromText(c.tag));
    if (*c.broken == 0) {
      EXPECT_EQ(rule, "") << c.lemma << " " << c.tag;
    } else {
      EXPECT_NE(rule.find(c.broken), std::string::npos) << c.lemma << " " << c.tag << ": " << rule;
    }
  }
}

TEST(InvariantsTest, ListsBreaksWithExamplesAndCounts) {
  Lexicon l;
  l.entries.push_back({"kot", 'S', {}, false});
  for (int i = 0; i < 4; ++i) {
    l.entries[0].forms.push_back({"kot" + std::to_string(i), Tag19::FromText("Somei---m")});
  }
  l.entries[0].forms.push_back({"kot", Tag19::FromText("Somet--ne")});
  const std::vector<std::string> found = CheckTags(l, 2);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_NE(found[0].find("kot0 kot Somei---m"), std::string::npos);
  EXPECT_NE(found[2].find("4 forms in all"), std::string::npos);
}

TEST(InvariantsTest, AnAbbreviationIsNeverThePreferredFormOfItsTag) {
  Lexicon l;
  l.entries.push_back({"doktor",
                       'S',
                       {{"doktor", Tag19::FromText("Somei---e")},
                        {"dr.", Tag19::FromText("Somei---e")},
                        {"dr.", Tag19::FromText("Somer---e")},
                        {"doktorja", Tag19::FromText("Somer---e")}},
                       true});
  const std::vector<std::string> found = CheckAbbreviations(l);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("\"dr.\" is the preferred form of doktor+Somer---e"), std::string::npos);
}

TEST(InvariantsTest, ExactFormsAndContractionPartsMustBeThere) {
  Lexicon l;
  l.entries.push_back({"kot", 'S', {{"kot", Tag19::FromText("Somei---e")}}, false});
  l.entries.push_back({"za (t)", 'D', {{"za", Tag19::FromText("Dpet")}}, false});
  l.entries.push_back({"jaz", 'Z', {{"mene", Tag19::FromText("Zop-et--n-s------e-")}}, false});
  const std::vector<std::string> missing = CheckExactTags(l);
  auto has = [&](const std::string& text) {
    for (const std::string& m : missing) {
      if (m.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("\"kot\" with the exact tag Somet--ne"));
  EXPECT_FALSE(has("\"kot\" with the exact tag Somei---e"));
  EXPECT_FALSE(has("\"mene\""));
  EXPECT_TRUE(has("no tag Sozmr---m"));

  lexsource::ContractionRow zame{
      "zame",
      Tag19::FromText("Zop-et--z-r"),
      {{"za", Tag19::FromText("Dpet")}, {"mene", Tag19::FromText("Zop-et--n-s------e-")}},
      "rule"};
  EXPECT_TRUE(CheckContractionParts(l, {zame}).empty());
  zame.parts[1].tag = Tag19::FromText("Zop-et--n-s");  // not letter for letter
  ASSERT_EQ(CheckContractionParts(l, {zame}).size(), 1u);
  zame.parts.clear();
  EXPECT_EQ(CheckContractionParts(l, {zame}).size(), 1u);
}

}  // namespace
}  // namespace lexcompile
