// Expressions of several words compiled into multi-word records and found
// again by the library's look-up over the words of a phrase.
#include "tools/lexicon/expressions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "language/lexicon/lexicon_load.h"
#include "platform/utf8.h"
#include "tools/lexicon/lexicon_content.h"
#include "tools/lexicon/tests/compiled_folder.h"
#include "tools/lexicon/tests/phrase_lookup.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;
using lexsource::WordRow;

WordRow Row(const char* form, const char* lemma, const char* tag) {
  return {form, lemma, Tag19::FromText(tag), 0};
}

std::vector<WordRow> Rows() {
  return {
      Row("slepa", "slep", "Pkozei"),        Row("slepe", "slep", "Pkozer"),
      Row("slepo", "slep", "Pkozet"),        Row("slepi", "slep", "Pkomeid"),
      Row("slepi", "slep", "Pkozed"),        Row("ulica", "ulica", "Sozei---e"),
      Row("ulice", "ulica", "Sozer---e"),    Row("ulico", "ulica", "Sozet---e"),
      Row("ulici", "ulica", "Sozed---e"),    Row("medtem", "medtem", "Rso"),
      Row("ko", "ko", "Vde"),                Row("davek", "davek", "Somei---e"),
      Row("davka", "davek", "Somer---e"),    Row("davku", "davek", "Somed---e"),
      Row("na", "na (t)", "Dpet"),           Row("na", "na (m)", "Dpem"),
      Row("dohodek", "dohodek", "Somei---e"), Row("dohodek", "dohodek", "Somet--ne"),
      Row("New", "New", "Smmei---e"),
      // The expressions, as the source stage writes them.
      Row("slepa ulica", "slepa ulica", "Sozei---e"),
      Row("slepe ulice", "slepa ulica", "Sozer---e"),
      Row("slepo ulico", "slepa ulica", "Sozet---e"),
      Row("slepi ulici", "slepa ulica", "Sozed---e"),
      Row("medtem ko", "medtem ko", "Vde"),
      Row("davek na dohodek", "davek na dohodek", "Somei---e"),
      Row("davka na dohodek", "davek na dohodek", "Somer---e"),
      Row("davku na dohodek", "davek na dohodek", "Somed---e"),
      Row("New York", "New York", "Snmei---e"),  // "York" is not a word of the lexicon
  };
}

class ExpressionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Lexicon lexicon = MergeLexicon(Rows(), HandData{}, report_);
    content_ = MakeContent(lexicon, {}, report_);
    AddExpressions(content_, report_);
    ASSERT_NO_FATAL_FAILURE(compiled_.Open(content_, "lexcompile_expressions"));
    lexicon_ = &compiled_.Lexicon();
  }

  CompileReport report_;
  T_ZLZVSEBINA content_;
  CompiledFolder compiled_;
  LnZbirka2SLSL* lexicon_ = nullptr;
};

TEST_F(ExpressionsTest, TheLookUpFindsEachExpressionWithItsTag) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ExpressionsAt(*lexicon_, "medtem ko"), V{"medtem ko Vde----------------"});
  EXPECT_EQ(ExpressionsAt(*lexicon_, "slepa ulica"), V{"slepa ulica Sozei---e----------"});
  EXPECT_EQ(ExpressionsAt(*lexicon_, "Slepo ulico"), V{"slepa ulica Sozet---e----------"});
  // The noun fixes the case even where the adjective's first reading is
  // another one ("slepi" is first the masculine nominative).
  EXPECT_EQ(ExpressionsAt(*lexicon_, "slepi ulici"), V{"slepa ulica Sozed---e----------"});
  // A first word that alone inflects is read by its first reading.
  EXPECT_EQ(ExpressionsAt(*lexicon_, "davka na dohodek"),
            V{"davek na dohodek Somer---e----------"});
  // Words of no expression, in another order or too few find none. (The
  // first word of "slepa ulica" is matched by its category only, so
  // "slepa ulici" would find the dative: the look-up tries one reading of
  // the first word's entry.)
  EXPECT_TRUE(ExpressionsAt(*lexicon_, "ko medtem").empty());
  EXPECT_TRUE(ExpressionsAt(*lexicon_, "davka na").empty());
}

TEST_F(ExpressionsTest, RecordsNameTheWordsEntriesAndPatterns) {
  EXPECT_EQ(report_.counts["expressions (entries with forms of several words)"], 4u);
  EXPECT_EQ(report_.counts["expressions with records"], 3u);
  EXPECT_EQ(report_.counts["expression forms with a word the lexicon lacks (left out)"], 1u);
  EXPECT_EQ(report_.counts["expression records"], 8u);
  for (const T_ZLZGESLO& g : content_.gesla) {
    if (g.besedilo != "davek") {
      if (g.besedilo != "slep" && g.besedilo != "medtem") {
        EXPECT_TRUE(g.izrazi.empty()) << g.besedilo;
      }
      continue;
    }
    ASSERT_EQ(g.izrazi.size(), 3u);
    const T_ZLZIZRAZ& r = g.izrazi[1];
    EXPECT_EQ(content_.gesla.at(static_cast<std::size_t>(r.izraz)).besedilo, "davek na dohodek");
    EXPECT_EQ(r.predloga, "Somer---e----------");
    ASSERT_EQ(r.besede.size(), 3u);
    EXPECT_EQ(r.besede[0].vzorec, "Somer---e----------");  // inflects alone: exact
    // Invariable: the first reading, so that "dohodek" (nominative and
    // accusative) gives the expression once.
    EXPECT_EQ(r.besede[1].vzorec, "Dpet---------------");
    EXPECT_EQ(content_.gesla.at(static_cast<std::size_t>(r.besede[1].geslo)).besedilo, "na (t)");
    EXPECT_EQ(r.besede[2].vzorec, "Somei---e----------");
  }
}

}  // namespace
}  // namespace lexcompile
