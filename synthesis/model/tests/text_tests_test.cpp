// Character tests of words, symbol classes and syllable marks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "synthesis/model/character_tests.h"
#include "synthesis/model/symbol_classes.h"
#include "synthesis/model/syllable_marks.h"

namespace {

// Every unit of the first list must count as an accented sign, including the markers U+E000 and
// U+E001, while U+E002 appears in the second list; the failure message shows the code unit as an
// int.
TEST(JeNaglasenZnak, AccentedVowelsMarkersAndRWithAcute) {
  for (char16_t z : std::u16string_view(u"\uE000\uE001\u00C0\u00C1\u00C4\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CF"
                    u"\u00D2\u00D3\u00D4\u00D6\u00D9\u00DA\u00DC\u00E0\u00E1\u00E4\u00E8"
                    u"\u00E9\u00EA\u00EB\u00EC\u00ED\u00EF\u00F2\u00F3\u00F4\u00F6\u00F9"
                    u"\u00FA\u00FC\u0154\u0155")) {
    EXPECT_TRUE(JeNaglasenZnak(z)) << int{z};
  }
  for (char16_t z : std::u16string_view(u"aAe\u010D\u00C2\u00C3\u00CE\u00D5\u00E2\u00E5\u00F5\u00FD\uE002|")) {
    EXPECT_FALSE(JeNaglasenZnak(z)) << int{z};
  }
  EXPECT_TRUE(ImaNaglasneZnake(u"m\u00E1ma", 4));
  // A length of 1 covers only "m", so the accented vowel at index 1 is outside the range.
  EXPECT_FALSE(ImaNaglasneZnake(u"m\u00E1ma", 1));
  // The NUL at index 2 ends the scan before the accented vowel, even though the length is 4.
  EXPECT_FALSE(ImaNaglasneZnake(u"ma\0\u00E1", 4));
}

TEST(SoSameCrke, LettersAndMarkers) {
  // "čokolada" has 8 units; passing 9 still succeeds because the scan stops at the terminator.
  EXPECT_TRUE(SoSameCrke(u"\u010Dokolada", 9));
  EXPECT_TRUE(SoSameCrke(u"ab\uE003c", 4));
  EXPECT_TRUE(SoSameCrke(u"", 5));
  EXPECT_FALSE(SoSameCrke(u"A4", 2));
  // Only "A" is inside a length of 1, so the digit is never checked.
  EXPECT_TRUE(SoSameCrke(u"A4", 1));
  EXPECT_FALSE(SoSameCrke(u"a-b", 3));
}

TEST(SoSameVelikeCrke, CapitalsAndTwoMarkers) {
  EXPECT_TRUE(SoSameVelikeCrke(u"ABC", 3));
  EXPECT_FALSE(SoSameVelikeCrke(u"AbC", 3));
  // Markers U+E005 and U+E007 are accepted among capitals, but U+E000 is not.
  EXPECT_TRUE(SoSameVelikeCrke(u"A\uE005B\uE007", 4));
  EXPECT_FALSE(SoSameVelikeCrke(u"A\uE000B", 3));
  EXPECT_TRUE(SoSameVelikeCrke(u"\u010C\u0160\u017D", 3));
  EXPECT_TRUE(SoSameVelikeCrke(u"", 0));
  EXPECT_FALSE(SoSameVelikeCrke(u"A1", 2));
}

// Each row gives a text, its length and the expected class; 255 means no class. A text must match
// one whole symbol ("..." gives 11, ".." gives 255), and a shorter length cuts it ("+-" with
// length 1 reads as "+").
TEST(RazredLocila, TextsGiveTheLowestClass) {
  struct {
    const char16_t* besedilo;
    std::uint64_t stevilo;
    std::int32_t razred;
  } const tabela[] = {
      {u" ", 1, 1},       {u"\t", 1, 1},     {u"\u00A0", 1, 1},  {u"\u2003", 5, 1},
      {u",", 1, 2},       {u".", 1, 3},      {u"...", 3, 11},    {u"\u2026", 1, 11},
      {u"..", 2, 255},    {u"-", 1, 12},     {u"\u2013", 1, 12}, {u"\u00AD", 1, 13},
      {u"\"", 1, 14},     {u"'", 1, 17},     {u"*", 1, 25},      {u"/", 1, 30},
      {u"\\", 1, 31},     {u"%", 1, 27},     {u"\u20AC", 1, 47}, {u"+-", 2, 57},
      {u"+", 1, 55},      {u"+-", 1, 55},    {u"\u00F7", 1, 59}, {u"\u00AC", 1, 64},
      {u"a", 1, 255},     {u"", 0, 255},     {u"\uE000", 1, 255}, {u"  ", 2, 255},
      {u",,", 2, 255},    {u"?!", 2, 255},
  };
  for (const auto& v : tabela) {
    EXPECT_EQ(RazredLocila(v.besedilo, v.stevilo), v.razred)
        << static_cast<int>(v.besedilo[0]) << " " << v.stevilo;
  }
  ASSERT_NE(DajRazredLocila(RAZ_ODSTOTEK), nullptr);
  EXPECT_EQ(DajRazredLocila(RAZ_ODSTOTEK)->beri, 1);
  EXPECT_EQ(DajRazredLocila(RAZ_VEJICA)->beri, 0);
  EXPECT_EQ(DajRazredLocila(RAZ_VEJICA)->spol, 'z');
  EXPECT_EQ(DajRazredLocila(65), nullptr);
  EXPECT_EQ(DajRazredLocila(-1), nullptr);
}

TEST(RazredLocila, EverySymbolOfTheTableGivesTheFirstClassListingIt) {
  for (std::int32_t r = 0; r < RAZ_STEVILO; ++r) {
    // Each class lists its symbols as NUL-terminated strings, one after another, ending with an
    // empty string.
    for (const char16_t* s = DajRazredLocila(r)->simboli; *s != 0;) {
      const std::u16string simbol(s);
      std::int32_t prvi = r;
      for (std::int32_t q = 0; q < r && prvi == r; ++q)
        for (const char16_t* t = DajRazredLocila(q)->simboli; *t != 0 && prvi == r;) {
          if (simbol == t) prvi = q;
          // Steps past the symbol and its NUL to the next one.
          t += std::u16string_view(t).size() + 1;
        }
      // The length is 3 more than the symbol, so the result must rest on the NUL, not on the
      // length.
      EXPECT_EQ(RazredLocila(simbol.c_str(), simbol.size() + 3), prvi) << r;
      s += simbol.size() + 1;
    }
  }
}

TEST(VstaviMejeZlogov, MarksDivisionsOfAForm) {
  RNizU oblika(u"m\u00E1ma");
  EXPECT_EQ(VstaviMejeZlogov(oblika), REZ_V_REDU);
  // The syllable boundary '|' goes after the accented vowel; "dan" and an empty form stay
  // unchanged.
  EXPECT_EQ(oblika.Pogled(), u"m\u00E1|ma");
  RNizU ena(u"dan");
  EXPECT_EQ(VstaviMejeZlogov(ena), REZ_V_REDU);
  EXPECT_EQ(ena.Pogled(), u"dan");
  RNizU prazna;
  EXPECT_EQ(VstaviMejeZlogov(prazna), REZ_V_REDU);
  EXPECT_TRUE(prazna.Prazen());
}

}  // namespace
