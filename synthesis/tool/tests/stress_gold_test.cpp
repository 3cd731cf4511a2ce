// The stress gold's reader (judged words, the text the system reads,
// damaged lines refused with their line) and the measure it compares: the
// stressed nucleus from the word's end, in an accented form and in phonemes.
#include "synthesis/tool/stress_gold.h"

#include <gtest/gtest.h>

namespace {

using stressgold::GoldSentence;

TEST(StressGoldTest, ReadsJudgedWordsAndThePlainText) {
  std::vector<GoldSentence> s;
  std::string error;
  ASSERT_TRUE(stressgold::ReadGold(
      "# comment\n\nn001\tVčéraj/R je Máribor/N obiskál/G pŕvi/K, ne pa "
      "srcé/S.\r\nn002\tZelo lepo.\n",
      &s, &error))
      << error;
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].id, "n001");
  EXPECT_EQ(s[0].text, "Včeraj je Maribor obiskal prvi, ne pa srce.");
  ASSERT_EQ(s[0].words.size(), 5u);
  EXPECT_EQ(s[0].words[0].form, u"Včeraj");
  EXPECT_EQ(s[0].words[0].word_class, 'R');
  EXPECT_EQ(s[0].words[0].from_end, 2);
  EXPECT_EQ(s[0].words[1].from_end, 3);  // Máribor
  EXPECT_EQ(s[0].words[2].from_end, 1);  // obiskál
  EXPECT_EQ(s[0].words[3].from_end, 2);  // pŕvi: a stressed syllabic r
  EXPECT_EQ(s[0].words[4].from_end, 1);  // srcé: the r is a nucleus
  EXPECT_TRUE(s[1].words.empty());
  EXPECT_EQ(s[1].text, "Zelo lepo.");
}

TEST(StressGoldTest, RefusesDamagedLinesNamingTheLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"no tab here\n", "line 1"},
      {"x\tobiskal/G\n", "not exactly one accent"},
      {"x\tóbiskál/G\n", "not exactly one accent"},
      {"x\tpés/S\n", "one syllable"},
      {"x\tobiskál/Q\n", "class"},
      {"x\tobiskál/\n", "class"},
      {"# c\n\ny\tobiskál je\n", "line 3"},
  };
  for (const auto& c : cases) {
    std::vector<GoldSentence> s;
    std::string error;
    EXPECT_FALSE(stressgold::ReadGold(c.text, &s, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
}

TEST(StressGoldTest, StressFromTheEndOfPhonemes) {
  const struct {
    const char* notation;
    int from_end;
  } cases[] = {
      {"z E l \"o:", 1},
      {"a t r i b \"u: t O U", 2},  // the glide U is no nucleus
      {"m @ l \"e: k O", 2},        // a schwa before the stress changes nothing
      {"m a m a", 0},
  };
  for (const auto& c : cases) {
    RNizF f;
    DodajFonetskiZapis(f, c.notation);
    EXPECT_EQ(stressgold::StressFromEnd(f), c.from_end) << c.notation;
  }
}

}  // namespace
