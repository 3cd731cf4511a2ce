// The analysis scored on the held-out half of the gold set against the
// figures recorded beside it: no figure may fall more than two points.
// The lexicon folder is LYR_LEXICON_DIR; without the lexicon the test skips.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "language/testing/real_lexicon.h"
#include "tools/accuracy/analysis_run.h"
#include "tools/accuracy/first_words.h"
#include "tools/accuracy/gold_set.h"
#include "tools/accuracy/scoring.h"

namespace accuracy {
namespace {

using lyrtest::LexiconDir;

std::string Read(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(AccuracyRealData, HeldOutHalfKeepsItsRecordedFigures) {
  if (!lyrtest::HaveLexicon()) {
    GTEST_SKIP() << "no lexicon in " << LexiconDir();
  }
  const std::vector<GoldSentence> gold = ReadGold(Read(LYR_GOLD_DIR "/held-out.tsv"));
  ASSERT_GE(gold.size(), 30u);
  const std::map<std::string, double> recorded =
      ReadFigures(Read(LYR_GOLD_DIR "/held-out-figures.tsv"));
  ASSERT_FALSE(recorded.empty());
  AnalysisRun run(LexiconDir());
  std::map<std::string, double> current;
  for (unsigned mode : {3u, 1u, 0u}) current.merge(Figures(ScoreGold(run, gold, mode), mode));
  for (const std::string& drop : Drops(recorded, current, 2.0)) ADD_FAILURE() << drop;
}

// A sentence that opens with "V", "K", "S" or "Z" before a word in a case
// the preposition governs opens with the preposition, which the engine
// says as such ("V vasi je 300 ljudi", not the letter "ve"); the letter's
// name stays where nothing else fits ("V je zveneč soglasnik"). At most
// one sentence of the two hundred may be read otherwise, in the engine's
// mode 0 and in mode 3.
TEST(AccuracyRealData, ASentencesOneLetterFirstWordIsReadAsMarked) {
  if (!lyrtest::HaveLexicon()) {
    GTEST_SKIP() << "no lexicon in " << LexiconDir();
  }
  const std::vector<FirstWordSentence> set = ReadFirstWords(Read(LYR_GOLD_DIR "/initial-letters.txt"));
  ASSERT_EQ(set.size(), 200u);
  AnalysisRun run(LexiconDir());
  for (unsigned mode : {0u, 3u}) {
    const std::vector<std::string> misses = FirstWordMisses(run, set, mode);
    std::string list;
    for (const std::string& m : misses) list += "\n  " + m;
    EXPECT_LE(misses.size(), 1u) << "mode " << mode << ":" << list;
  }
}

}  // namespace
}  // namespace accuracy
