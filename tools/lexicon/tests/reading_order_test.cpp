// The reading order of the data file applied to the word trie's analyses.
#include "tools/lexicon/reading_order.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/lexicon/hand_data.h"

namespace lexcompile {
namespace {

ReadingOrder Read(const std::string& text) {
  std::istringstream in(text);
  return ReadReadingOrder(in, "order.txt");
}

// Entries "podatek" (0), "da" (1), "dati" (2), "lahek" (3), "lahko/6lahek" (4).
T_ZLZVSEBINA Content() {
  T_ZLZVSEBINA v;
  for (const char* lemma : {"podatek", "da", "dati", "lahek", "lahko/6lahek"}) {
    T_ZLZGESLO g;
    g.besedilo = lemma;
    v.gesla.push_back(g);
  }
  auto a = [](int entry, const char* tag) {
    return T_ZLZANALIZA{entry, lexsource::Tag19::FromText(tag).text(), -1, {}};
  };
  v.besede.push_back({"podatkov", {a(0, "Somdr---d"), a(0, "Sommr---m")}});
  v.besede.push_back({"da", {a(1, "L"), a(1, "Vde"), a(2, "Gppste--n-----d")}});
  v.besede.push_back({"lahko", {a(3, "Pkozet"), a(3, "Pkosei"), a(4, "Rno")}});
  v.besede.push_back({"podatek", {a(0, "Somei---e"), a(0, "Somet--ne")}});
  return v;
}

std::vector<std::string> Tags(const T_ZLZBESEDA& b) {
  std::vector<std::string> out;
  for (const T_ZLZANALIZA& a : b.analize) out.push_back(a.oznaka.substr(0, 9));
  return out;
}

TEST(ReadingOrder, FormLinesThenPreferencesReorderTheTrieAndKeepTheRest) {
  T_ZLZVSEBINA v = Content();
  CompileReport report;
  OrderReadings(v,
                Read("# comment\n"
                     "form da: da Vde   # the conjunction first\n"
                     "prefer Rn over P\n"
                     "prefer S--m over S--d\n"),
                report);
  EXPECT_EQ(Tags(v.besede[0]), (std::vector<std::string>{"Sommr---m", "Somdr---d"}));
  EXPECT_EQ(Tags(v.besede[1]), (std::vector<std::string>{"Vde------", "L--------", "Gppste--n"}));
  EXPECT_EQ(Tags(v.besede[2]), (std::vector<std::string>{"Rno------", "Pkozet---", "Pkosei---"}));
  EXPECT_EQ(Tags(v.besede[3]), (std::vector<std::string>{"Somei---e", "Somet--ne"}));
  EXPECT_EQ(report.counts["forms whose readings were reordered"], 3u);
  EXPECT_TRUE(report.notes.empty());
}

// The trie joins "NATO" and "nato" (one look-up hands both), so they are
// ordered as one list, each form keeping its count; a form's line names
// every spelling.
TEST(ReadingOrder, FormsTheTrieJoinsAreOrderedTogether) {
  T_ZLZVSEBINA v;
  for (const char* lemma : {"NATO", "nato", "Rob", "rob"}) {
    T_ZLZGESLO g;
    g.besedilo = lemma;
    v.gesla.push_back(g);
  }
  auto a = [](int entry, const char* tag) {
    return T_ZLZANALIZA{entry, lexsource::Tag19::FromText(tag).text(), -1, {}};
  };
  v.besede.push_back({"NATO", {a(0, "Szmei---e"), a(0, "Szmet---e")}});
  v.besede.push_back({"Rob", {a(2, "Smmei---e")}});
  v.besede.push_back({"nato", {a(1, "Rso")}});
  v.besede.push_back({"rob", {a(3, "Somei---e")}});
  CompileReport report;
  OrderReadings(v, Read("form nato: nato Rso\nprefer So over Sm\n"), report);
  EXPECT_TRUE(report.notes.empty());
  ASSERT_EQ(v.besede[0].analize.size(), 2u);
  ASSERT_EQ(v.besede[2].analize.size(), 1u);
  EXPECT_EQ(v.besede[0].analize[0].geslo, 1);
  EXPECT_EQ(v.besede[0].analize[1].geslo, 0);
  EXPECT_EQ(v.besede[2].analize[0].geslo, 0);
  EXPECT_EQ(Tags(v.besede[0]), (std::vector<std::string>{"Rso------", "Szmei---e"}));
  EXPECT_EQ(Tags(v.besede[1]), (std::vector<std::string>{"Somei---e"}));
  EXPECT_EQ(Tags(v.besede[3]), (std::vector<std::string>{"Smmei---e"}));
}

// A lemma only the spelling learner gave comes after the analyser's
// readings of the form, whatever the preferences say; a form's line still
// goes first.
TEST(ReadingOrder, LearntLemmasComeAfterTheAnalysers) {
  T_ZLZVSEBINA v = Content();
  CompileReport report;
  OrderReadings(v, Read("form da: da L\nprefer Rn over P\n"), report, {"lahko/6lahek", "da"});
  EXPECT_EQ(Tags(v.besede[1]), (std::vector<std::string>{"L--------", "Gppste--n", "Vde------"}));
  EXPECT_EQ(Tags(v.besede[2]), (std::vector<std::string>{"Pkozet---", "Pkosei---", "Rno------"}));
}

TEST(ReadingOrder, StaleLinesAreNoted) {
  T_ZLZVSEBINA v = Content();
  CompileReport report;
  OrderReadings(v, Read("form da: da Vpe\nprefer K over Z\n"), report);
  ASSERT_EQ(report.notes.size(), 2u);
  EXPECT_NE(report.notes[0].find("order.txt:2"), std::string::npos);
  EXPECT_NE(report.notes[1].find("\"da\" has no reading da Vpe"), std::string::npos);
  EXPECT_EQ(Tags(v.besede[1])[0], "L--------");
}

TEST(ReadingOrder, MalformedLinesAreRefusedWithTheirLine) {
  for (const char* bad : {"prefer S over\n", "prefer S under Z\n", "prefer S over Z Z\n",
                          "prefer X over S\n", "prefer Somei---e-----------x over S\n",
                          "form da Vde\n", "form : da Vde\n", "form da: Vde\n", "form da:\n",
                          "order da\n", "form da: da Vde\nform da: da L\n"}) {
    try {
      Read(std::string("# header\n") + bad);
      ADD_FAILURE() << bad;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("order.txt:"), std::string::npos) << bad;
    }
  }
}

}  // namespace
}  // namespace lexcompile
