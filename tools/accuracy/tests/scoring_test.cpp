/*
 * Scores one four-word gold sentence against hand-made tokens and checks the counts, error kinds,
 * reading pairs and figures. ErrorKind, ReadingPattern and Drops are then tested on their own.
 */
#include "tools/accuracy/scoring.h"

#include <gtest/gtest.h>

namespace accuracy {
namespace {

// Pads tags as the gold reader does, so readings compare equal by lemma and tag.
Reading R(const char* lemma, const char* tag) { return Reading{lemma, PadTag(tag)}; }

// "Pod mizo je ga." with the gold: pod (o), miza Sozeo, biti, on (ambiguous).
GoldSentence Gold() {
  return ReadGold(
             "# s1 x.html\n= Pod mizo je ga.\n"
             "Pod\tpod (o)\tDpeo\t-\n"
             "mizo\tmiza\tSozeo---e\t-\n"
             "je\tbiti (v)\tGvpste--n-----n\t-\n"
             "ga\ton\tZotmer--k-s\t?\ton|Zotmet--k-s\n")
      .front();
}

TEST(Scoring, CountsLemmaCategoryTagAndCandidatesKnownWordsApart) {
  // Spans are UTF-16 offsets in "Pod mizo je ga.": Pod 0-3, mizo 4-8, je 9-11, ga 12-14. Lemma and
  // category are right for mizo and ga, but tag and reading only for ga. The right reading is
  // offered for all but je, and kept for Pod and ga.
  const std::vector<AnalysedWord> words = {
      // a noun chosen for the preposition: wrong category and lemma
      {0, 3, {R("pod", "Somei---e"), R("pod (o)", "Dpeo")},
       {R("pod", "Somei---e"), R("pod (o)", "Dpeo"), R("pod (t)", "Dpet")}},
      // right lemma, wrong case, the right one in the lexicon only
      {4, 8, {R("miza", "Sozet---e")}, {R("miza", "Sozet---e"), R("miza", "Sozeo---e")}},
      // unknown to the lexicon
      {9, 11, {}, {}},
      // the other accepted reading
      {12, 14, {R("on", "Zotmet--k-s")}, {R("on", "Zotmer--k-s"), R("on", "Zotmet--k-s")}},
  };
  Tally t;
  ScoreSentence(Gold(), words, &t);
  EXPECT_EQ(t.all.words, 4u);
  EXPECT_EQ(t.all.lemma, 2u);
  EXPECT_EQ(t.all.category, 2u);
  EXPECT_EQ(t.all.tag, 1u);
  EXPECT_EQ(t.all.reading, 1u);
  EXPECT_EQ(t.all.offered, 3u);
  EXPECT_EQ(t.all.kept, 2u);
  // je has an empty lexicon, so known counts three words; only ga has the right tag, giving 100/3.
  EXPECT_EQ(t.known.words, 3u);
  EXPECT_EQ(t.known.tag, 1u);
  EXPECT_EQ(t.by_category.at('D').words, 1u);
  EXPECT_EQ(t.kinds.at("D read as S"), 1u);
  EXPECT_EQ(t.kinds.at("S case o>t"), 1u);
  EXPECT_EQ(t.kinds.at("unknown word"), 1u);
  EXPECT_EQ(t.examples.at("S case o>t").front().form, "mizo");
  // S-zeo sorts before S-zet and D--o before S-mei, so the right side is counted in the first
  // number each time.
  EXPECT_EQ(t.pairs.at({"S-zeo", "S-zet"}), (std::pair<std::size_t, std::size_t>{1, 0}));
  EXPECT_EQ(t.pairs.at({"D--o", "S-mei"}), (std::pair<std::size_t, std::size_t>{1, 0}));
  const std::map<std::string, double> f = Figures(t, 3);
  // Two of the four words have the right lemma: 50.
  EXPECT_DOUBLE_EQ(f.at("mode3.lemma"), 50.0);
  EXPECT_DOUBLE_EQ(f.at("mode3.known.tag"), 100.0 / 3.0);
}

TEST(Scoring, AWordWithoutATokenOfItsSpanIsWrong) {
  // "Pod mizo" as one token of the analysis
  Tally t;
  // The single 0-8 token matches no gold word's span, so all four words, je and ga included, are
  // "tokens differ" and none is known.
  ScoreSentence(Gold(), {{0, 8, {R("pod mizo", "Dpeo")}, {}}}, &t);
  EXPECT_EQ(t.all.words, 4u);
  EXPECT_EQ(t.all.lemma, 0u);
  EXPECT_EQ(t.kinds.at("tokens differ"), 4u);
}

TEST(Scoring, ErrorKindsNameTheAttributesThatDiffer) {
  const Reading gold = R("podatek", "Sommr---m");
  const Reading dual = R("podatek", "Somdr---d");
  // Position 8 differs too, but has no name for S, so only number is given.
  EXPECT_EQ(ErrorKind(gold, &dual, true, true), "S number m>d");
  const Reading adj = R("nov", "Pkomein");
  const Reading adj_acc = R("nov", "Pkometn-n");
  // The gold here is the accusative. Position 8 of the chosen tag is padding, hence "-".
  EXPECT_EQ(ErrorKind(adj_acc, &adj, true, true), "P case/animacy t,n>i,-");
  // The checks go by known, then offered, then whether a reading was chosen.
  EXPECT_EQ(ErrorKind(R("a", "Rso"), nullptr, false, false), "unknown word");
  EXPECT_EQ(ErrorKind(R("a", "Rso"), nullptr, true, false), "right reading not in the lexicon");
  EXPECT_EQ(ErrorKind(R("a", "Rso"), nullptr, true, true), "no reading kept");
  const Reading other = R("b", "Rso");
  // Same tag with another lemma.
  EXPECT_EQ(ErrorKind(R("a", "Rso"), &other, true, true), "R lemma");
}

TEST(Scoring, ReadingPatternsKeepTheLettersThatTellReadingsApart) {
  EXPECT_EQ(ReadingPattern(PadTag("Somet--ne")), "S-met");
  EXPECT_EQ(ReadingPattern(PadTag("Pkometd-n")), "P--met");
  EXPECT_EQ(ReadingPattern(PadTag("Zotmer--k-s")), "Zo-mer");
  EXPECT_EQ(ReadingPattern(PadTag("Gppsdm--n-----d")), "G-psdm");
  EXPECT_EQ(ReadingPattern(PadTag("Dpet")), "D--t");
  EXPECT_EQ(ReadingPattern(PadTag("Vde")), "Vd");
  // A category outside the list keeps letters 0 and 1, and trailing dashes are cut, which leaves
  // "L".
  EXPECT_EQ(ReadingPattern(PadTag("L")), "L");
}

TEST(Scoring, DropsListsFiguresMoreThanThePointsBelow) {
  const std::map<std::string, double> recorded = {{"a", 90}, {"b", 80}, {"c", 70}};
  const std::map<std::string, double> current = {{"a", 88.5}, {"b", 77.9}};
  // a falls 1.5, within the 2 points; b falls 2.1; c is missing. The lines follow the recorded
  // map's name order.
  const std::vector<std::string> d = Drops(recorded, current, 2.0);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0], "b: 80.0 -> 77.9");
  EXPECT_EQ(d[1], "c: not measured");
}

}  // namespace
}  // namespace accuracy
