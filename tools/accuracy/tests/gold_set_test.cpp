/*
 * Tests the gold reader on a small two-sentence file and checks that it refuses malformed rows,
 * naming the line of each. It also checks that figures files round-trip and bad values are
 * refused, and that first-word sets are read and malformed lines refused.
 */
#include "tools/accuracy/gold_set.h"

#include <gtest/gtest.h>

#include "tools/accuracy/first_words.h"

namespace accuracy {
namespace {

TEST(GoldSet, ReadsSentencesWordsMarksAndOtherReadings) {
  // The comment lines before the first sentence are skipped, and the second sentence uses CRLF
  // endings. A skip word gives "-" as its lemma and tag.
  const std::vector<GoldSentence> g = ReadGold(
      "# Gold readings, a comment of several words.\n"
      "\n"
      "# s01 guide/a.html\n"
      "= Lahko ga vidite.\n"
      "Lahko\tlahko/6lahek\tRno\t-\n"
      "ga\ton\tZotmer--k-s\t?\ton|Zotmet--k-s\n"
      "vidite\tvideti\tGppsdm--n-----n----\t-\n"
      "\n"
      "# s02 guide/b.html\r\n"
      "= V oknu Base.\r\n"
      "V\tv (m)\tDpem\t-\r\n"
      "oknu\tokno\tSosem---e\t-\r\n"
      "Base\t-\t-\tskip\r\n");
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].id, "s01");
  EXPECT_EQ(g[0].source, "guide/a.html");
  EXPECT_EQ(g[0].text, "Lahko ga vidite.");
  ASSERT_EQ(g[0].words.size(), 3u);
  // Short tags come back padded to 19 letters: "Rno" followed by sixteen dashes.
  EXPECT_EQ(g[0].words[0].right.front(), (Reading{"lahko/6lahek", "Rno----------------"}));
  EXPECT_TRUE(g[0].words[1].ambiguous);
  ASSERT_EQ(g[0].words[1].right.size(), 2u);
  EXPECT_EQ(g[0].words[1].right[1].tag, "Zotmet--k-s--------");
  EXPECT_EQ(g[1].words[0].right.front().lemma, "v (m)");
  EXPECT_TRUE(g[1].words[2].skip);
  // A skipped word keeps no readings at all.
  EXPECT_TRUE(g[1].words[2].right.empty());
}

TEST(GoldSet, RefusesMalformedRowsNamingTheLine) {
  const char* head = "# s01 x.html\n= Pod mizo.\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Pod\tpod (o)\tDpeo\n", "line 3"},                      // no mark
      {"Pod\tpod (o)\tDpeo\t!\n", "line 3"},                   // unknown mark
      {"Pod\t\tDpeo\t-\n", "line 3"},                           // empty lemma
      {"Pod\tpod (o)\tXpeo\t-\n", "line 3"},                    // no category letter
      {"Pod\tpod (o)\tDpeo-----------------x\t-\n", "line 3"},  // 20 letters
      {"Pod\tpod (o)\tDpeo\t?\tpod Somei\n", "line 3"},         // no "|"
      {"Pod\tpod (o)\tDpeo\t-\tpod|Somei\n", "line 3"},         // others without "?"
      {"mizo\tmiza\tSozeo\t-\nPod\tpod (o)\tDpeo\t-\n", "line 4"},  // out of order
      {"stol\tstol\tSomei\t-\n", "line 3"},                     // not in the text
      {"# a comment\n", "line 3"},                              // comment inside
      {"Pod\tpod\tDpeo\tskip\tx|S\n", "line 3"},                // skip with readings
  };
  for (const auto& [rows, where] : cases) {
    try {
      ReadGold(head + rows);
      ADD_FAILURE() << rows;
    } catch (const GoldError& e) {
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << rows << e.what();
    }
  }
  // A word before any sentence, a sentence without a text line, and a sentence without words are
  // each refused.
  EXPECT_THROW(ReadGold("Pod\tpod (o)\tDpeo\t-\n"), GoldError);           // no sentence
  EXPECT_THROW(ReadGold("# s01 x.html\nPod\tpod\tDpeo\t-\n"), GoldError);  // no text
  EXPECT_THROW(ReadGold("# s01 x.html\n= Pod.\n"), GoldError);           // no words
  // Two text lines in one sentence are refused as well.
  EXPECT_THROW(ReadGold("# s01 x.html\n= Pod.\n= Pod.\nPod\tpod\tD\t-\n"), GoldError);
  // A file of comments alone gives no sentences rather than an error.
  EXPECT_TRUE(ReadGold("# only a comment\n").empty());
}

TEST(GoldSet, FiguresRoundTripAndRefuseBadValues) {
  const std::map<std::string, double> f = {{"mode3.lemma", 93.25}, {"mode3.tag", 70}};
  // One figure a line with one decimal: 93.25 is written as "93.2" and 70 as "70.0".
  EXPECT_EQ(WriteFigures(f), "mode3.lemma\t93.2\nmode3.tag\t70.0\n");
  const std::map<std::string, double> back = ReadFigures("# recorded\n" + WriteFigures(f));
  EXPECT_DOUBLE_EQ(back.at("mode3.tag"), 70.0);
  // Refused in turn: a space instead of a tab, no value, 101 and -1 outside 0 to 100, trailing
  // letters, a name given twice, and an empty name.
  for (const char* bad : {"mode3.tag 70\n", "mode3.tag\t\n", "mode3.tag\t101\n",
                          "mode3.tag\t-1\n", "mode3.tag\t7x\n", "a\t1\na\t2\n", "\t5\n"}) {
    EXPECT_THROW(ReadFigures(bad), GoldError) << bad;
  }
}

TEST(GoldSet, FirstWordSetsReadTheirCategoryAndRefuseMalformedLines) {
  // A line is a category letter, a tab and the text. Comments and blank lines are passed over, and
  // the CR is dropped from the text.
  const std::vector<FirstWordSentence> s = ReadFirstWords("# comment\n\nD\tV vasi je hi\u0161a.\r\nS\tV je.\n");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].category, 'D');
  EXPECT_EQ(s[0].text, "V vasi je hi\u0161a.");
  EXPECT_EQ(s[1].category, 'S');
  EXPECT_EQ(s[1].text, "V je.");
  // Refused: no tab, a lowercase letter, two letters, empty text, and no letter.
  for (const char* bad : {"D V vasi.\n", "p\tV vasi.\n", "DS\tV vasi.\n", "D\t\n", "\tV vasi.\n"}) {
    EXPECT_THROW(ReadFirstWords(bad), GoldError) << bad;
  }
}

}  // namespace
}  // namespace accuracy
