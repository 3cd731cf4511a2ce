// Values of numeral words read from their parts.
#include "tools/lexicon/numeral_words.h"

#include <gtest/gtest.h>

namespace lexsource {
namespace {

TEST(NumeralWordsTest, ReadsCardinalsOrdinalsAndCollectives) {
  // The kind decides which reading is tried. "prvi" gives 1 as an ordinal, while the next test
  // refuses it as a cardinal.
  struct Case {
    const char* word;
    NumeralKind kind;
    std::uint64_t value;
  };
  // Ordinals are given with the ending "i", and collectives as bare stems such as "peter" and
  // "stoter".
  const Case cases[] = {
      {"nič", NumeralKind::kCardinal, 0},
      {"en", NumeralKind::kCardinal, 1},
      {"trije", NumeralKind::kCardinal, 3},
      {"štiri", NumeralKind::kCardinal, 4},
      {"deset", NumeralKind::kCardinal, 10},
      {"enajst", NumeralKind::kCardinal, 11},
      {"dvanajst", NumeralKind::kCardinal, 12},
      {"devetnajst", NumeralKind::kCardinal, 19},
      {"dvajset", NumeralKind::kCardinal, 20},
      {"enaindvajset", NumeralKind::kCardinal, 21},
      {"štiriinštirideset", NumeralKind::kCardinal, 44},
      {"devetindevetdeset", NumeralKind::kCardinal, 99},
      {"sto", NumeralKind::kCardinal, 100},
      {"dvesto", NumeralKind::kCardinal, 200},
      {"šeststo", NumeralKind::kCardinal, 600},
      {"tisoč", NumeralKind::kCardinal, 1000},
      {"prvi", NumeralKind::kOrdinal, 1},
      {"četrti", NumeralKind::kOrdinal, 4},
      {"sedmi", NumeralKind::kOrdinal, 7},
      {"enajsti", NumeralKind::kOrdinal, 11},
      {"triintrideseti", NumeralKind::kOrdinal, 33},
      {"stoti", NumeralKind::kOrdinal, 100},
      {"dvestoti", NumeralKind::kOrdinal, 200},
      {"tisoči", NumeralKind::kOrdinal, 1000},
      {"dvoj", NumeralKind::kCollective, 2},
      {"četver", NumeralKind::kCollective, 4},
      {"peter", NumeralKind::kCollective, 5},
      {"sedmer", NumeralKind::kCollective, 7},
      {"osmer", NumeralKind::kCollective, 8},
      {"devetindevetdeseter", NumeralKind::kCollective, 99},
      {"stoter", NumeralKind::kCollective, 100},
  };
  for (const Case& c : cases) {
    // NumeralValue gives an empty result for a refused word, so the value is read only after the
    // check on the next line.
    const auto value = NumeralValue(c.word, c.kind);
    // This ASSERT ends the whole test at the first word that cannot be read, so later cases are
    // not checked in that run.
    ASSERT_TRUE(value) << c.word;
    EXPECT_EQ(*value, c.value) << c.word;
  }
}

TEST(NumeralWordsTest, RefusesWordsOfAnotherKindOrShape) {
  struct Case {
    const char* word;
    NumeralKind kind;
  };
  // The cases cover the empty word, a suffixed form, a word of another kind, wrong joins such as
  // "in" before ten, and bare endings.
  const Case cases[] = {
      {"", NumeralKind::kCardinal},
      {"petdesetak", NumeralKind::kCardinal},
      {"dvoje", NumeralKind::kCardinal},
      {"enanajst", NumeralKind::kCardinal},    // 11 is "enajst"
      {"dvaindeset", NumeralKind::kCardinal},  // no "in" before ten
      {"enadeset", NumeralKind::kCardinal},
      {"prvi", NumeralKind::kCardinal},
      {"pet", NumeralKind::kOrdinal},
      {"petii", NumeralKind::kOrdinal},
      {"stoi", NumeralKind::kOrdinal},  // hundreds take "ti"
      {"ti", NumeralKind::kOrdinal},
      {"dvaer", NumeralKind::kCollective},  // collectives of 2 to 4 are their own words
      {"er", NumeralKind::kCollective},
  };
  // EXPECT keeps checking the remaining words after one of them is wrongly accepted.
  for (const Case& c : cases) EXPECT_FALSE(NumeralValue(c.word, c.kind)) << c.word;
}

}  // namespace
}  // namespace lexsource
