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

}  // namespace
}  // namespace accuracy
