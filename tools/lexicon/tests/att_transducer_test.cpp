// Reading the analyser's transducer in its printed form and walking its
// paths; the sample is a captured piece of the real analyser (its
// contraction section) and a small section with a cycle.
#include "tools/lexicon/att_transducer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>

namespace lexsource {
namespace {

using Paths = std::set<std::pair<std::string, std::string>>;

Paths Walk(const AttTransducer& t, const AttSection& s) {
  Paths paths;
  EnumeratePaths(t, s,
                 [&](const std::string& in, const std::string& out) { paths.emplace(in, out); });
  return paths;
}

TEST(AttTransducerTest, WalksTheCapturedSectionsAndSkipsTheCyclicOne) {
  std::ifstream in(LYR_LEXICON_TEST_DATA "/sections.att");
  ASSERT_TRUE(in);
  const AttTransducer t = AttTransducer::Read(in);
  ASSERT_EQ(t.sections().size(), 2u);
  EXPECT_FALSE(HasCycle(t.sections()[0]));
  EXPECT_TRUE(HasCycle(t.sections()[1]));
  const Paths paths = Walk(t, t.sections()[0]);
  const Paths expected = {
      {"name", "na<pr><acc>+prpers<prn><pers><p1><mf><sg><acc>"},
      {"nase", "na<pr><acc>+sebe<prn><ref><enc><mfn><sp><acc>"},
      {"vame", "v<pr><acc>+prpers<prn><pers><p1><mf><sg><acc>"},
      {"vase", "v<pr><acc>+sebe<prn><ref><enc><mfn><sp><acc>"},
      {"zame", "za<pr><acc>+prpers<prn><pers><p1><mf><sg><acc>"},
      {"zase", "za<pr><acc>+sebe<prn><ref><enc><mfn><sp><acc>"},
  };
  EXPECT_EQ(paths, expected);
}

TEST(AttTransducerTest, KeepsEveryPathOfSharedStates) {
  // Two words share a prefix and an ending; a final state in the middle of
  // a path ends one path without ending the walk; spaces are symbols.
  const AttTransducer t = AttTransducer::ReadText(
      "0\t1\tk\tk\t0.0\t\n"
      "1\t2\to\to\t0.0\t\n"
      "1\t2\ta\ta\t0.0\t\n"
      "2\t3\tt\tt\t0.0\t\n"
      "3\t4\tε\t<n>\t0.0\t\n"
      "4\t5\t \t \t0.0\t\n"
      "5\t6\tε\t+\t0.0\n"
      "4\t0.0\n"
      "6\n");
  const Paths expected = {
      {"kot", "kot<n>"}, {"kat", "kat<n>"}, {"kot ", "kot<n> +"}, {"kat ", "kat<n> +"}};
  EXPECT_EQ(Walk(t, t.sections()[0]), expected);
}

TEST(AttTransducerTest, StateZeroMayBeFinalAndEmptySectionsHaveNoPaths) {
  const AttTransducer t = AttTransducer::ReadText("0\n--\n--\n0\t1\ta\tb\t0\t\n1\t0\n");
  ASSERT_EQ(t.sections().size(), 3u);
  EXPECT_EQ(Walk(t, t.sections()[0]), (Paths{{"", ""}}));
  EXPECT_TRUE(Walk(t, t.sections()[1]).empty());
  EXPECT_FALSE(HasCycle(t.sections()[1]));
  EXPECT_EQ(Walk(t, t.sections()[2]), (Paths{{"a", "b"}}));
}

TEST(AttTransducerTest, SparseStateNumbersWalkAsDenseOnes) {
  // States far apart, a cycle among them, and a section that never names
  // state 0 (nothing starts there) nor ends its arcs anywhere final.
  const AttTransducer t = AttTransducer::ReadText(
      "9000000\t16000000\tb\tb\t0\t\n"
      "0\t9000000\ta\ta\t0\t\n"
      "16000000\t0.0\n"
      "9000000\t0\n"
      "--\n"
      "16000000\t7\tx\ty\t0\t\n"
      "7\n"
      "--\n"
      "5\t16000000\tx\tx\t0\t\n"
      "16000000\t5\ty\ty\t0\t\n");
  ASSERT_EQ(t.sections().size(), 3u);
  EXPECT_EQ(Walk(t, t.sections()[0]), (Paths{{"a", "a"}, {"ab", "ab"}}));
  EXPECT_LE(t.sections()[0].arcs.size(), 3u);
  EXPECT_TRUE(Walk(t, t.sections()[1]).empty());
  EXPECT_FALSE(HasCycle(t.sections()[1]));
  EXPECT_FALSE(HasCycle(t.sections()[2]));  // the cycle is not reached from state 0
  const AttTransducer cyclic =
      AttTransducer::ReadText("0\t16000000\tx\tx\t0\t\n16000000\t0\ty\ty\t0\t\n");
  EXPECT_TRUE(HasCycle(cyclic.sections()[0]));
}

TEST(AttTransducerTest, RefusesMalformedLinesWithTheirNumber) {
  const char* bad[] = {
      "x\t1\ta\ta\t0\t\n",            // a state that is no number
      "0\t1\ta\ta\n",                 // four fields
      "0\t1\t\ta\t0\t\n",             // an empty symbol
      "0\t1\ta\ta\t0\t\tmore\n",      // too many fields
      "0\t99999999999\ta\ta\t0\t\n",  // beyond the state limit
      "0\t-1\ta\ta\t0\t\n",           // a negative state
  };
  for (const char* text : bad) {
    EXPECT_THROW(AttTransducer::ReadText(text), AttError) << text;
  }
  try {
    AttTransducer::ReadText("0\t1\ta\ta\t0\t\n1\t2\tb\n");
    FAIL();
  } catch (const AttError& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
  }
}

TEST(AttTransducerTest, ALongPathIsRefused) {
  std::string text;
  for (int i = 0; i < 50; ++i) {
    text += std::to_string(i) + "\t" + std::to_string(i + 1) + "\ta\ta\t0\t\n";
  }
  text += "50\n";
  const AttTransducer t = AttTransducer::ReadText(text);
  EXPECT_EQ(Walk(t, t.sections()[0]).size(), 1u);
  EXPECT_THROW(EnumeratePaths(
                   t, t.sections()[0], [](const std::string&, const std::string&) {}, 10),
               AttError);
}

}  // namespace
}  // namespace lexsource
