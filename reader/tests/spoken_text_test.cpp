// The handed text's line ends and the way from the voice's UTF-16 offsets
// to the text control's positions.
#include "reader/spoken_text.h"

#include <gtest/gtest.h>

namespace {

using bralko::PolozajOdmika;
using bralko::ZdruziKonceVrstic;

TEST(BranoBesedilo, CrLfBecomesLfAndNothingElseChanges) {
  const struct {
    std::u16string vhod, izhod;
  } primeri[] = {
      {u"", u""},
      {u"ena\r\ndva\r\n", u"ena\ndva\n"},
      {u"\r\r\n\n\r", u"\r\n\n\r"},  // a lone CR and a lone LF stay
      {u"a\n\rb", u"a\n\rb"},        // LF CR is no line end of the platform's
      {u"\r\n\r\n", u"\n\n"},
      {u"č\r\nž", u"č\nž"},
  };
  for (const auto& p : primeri) EXPECT_EQ(ZdruziKonceVrstic(p.vhod), p.izhod);
}

// "ab[picture]cd\ne😀f": the picture handed as a space, the emoji two
// units and one position; the control holds 8 characters in 9 positions.
TEST(BranoBesedilo, OffsetsOntoPositions) {
  const std::u16string besedilo = u"ab cd\ne\U0001F600f";
  ASSERT_EQ(besedilo.size(), 10u);
  const struct {
    unsigned long odmik;
    long polozaj;
  } primeri[] = {
      {0, 0}, {2, 2},   // the picture's place
      {3, 3}, {5, 5},   // after the picture, the line end
      {6, 6},           // "e"
      {7, 7},           // the emoji
      {8, 7},           // inside its pair: the pair's position
      {9, 8},           // "f"
      {10, 9},          // the end
      {12, 11},         // past the end: one a unit (clamped by the caller)
  };
  for (const auto& p : primeri) EXPECT_EQ(PolozajOdmika(besedilo, p.odmik), p.polozaj) << p.odmik;
  // A lone surrogate counts as a character of its own.
  EXPECT_EQ(PolozajOdmika(u"\xD83D" u"ab", 3), 3);
  EXPECT_EQ(PolozajOdmika(u"", 4), 4);
}

}  // namespace
