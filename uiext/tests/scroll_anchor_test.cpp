// A long text's scroll position as an anchor: the paragraph at the view's
// top stays there while the heights above it change.
#include "uiext/scroll_anchor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Paragraphs of the heights given, from a top margin of 5 pixels.
struct Besedilo {
  std::vector<int> visine;
  int Y(std::size_t i) const {
    int y = 5;
    for (std::size_t j = 0; j < i && j < visine.size(); ++j) y += visine[j];
    return y;
  }
  std::size_t NaY(int y) const {
    std::size_t i = 0;
    while (i + 1 < visine.size() && Y(i + 1) <= y) ++i;
    return i;
  }
  int Dno() const { return Y(visine.size()); }
};

// The start in 5-pixel units of a 300-pixel view over the text.
int Konec(const Besedilo& b) { return (b.Dno() - 300 + 4) / 5; }

TEST(SidroPogleda, HeightsCorrectedAboveTheViewKeepItsParagraphAtItsTop) {
  Besedilo b{std::vector<int>(100, 40)};
  SidroPogleda s;
  const auto naY = [&](int y) { return b.NaY(y); };
  const auto y = [&](std::size_t i) { return b.Y(i); };
  // The view at start 200 (1000 pixels): paragraph 24, 35 pixels into it.
  s.Uskladi(200, Konec(b), 1000, 100, naY, y);
  EXPECT_EQ(s.Odstavek(), 24u);
  EXPECT_EQ(s.Odmik(), 35);
  EXPECT_FALSE(s.NaKoncu());
  // Paragraphs above grow by 60 pixels: the view follows by 12 units.
  b.visine[3] += 25;
  b.visine[10] += 35;
  ASSERT_EQ(s.Zacetek(100, Konec(b), 5, y), 212);
  s.Postavljen(212);
  // Taken again at the start it was put: kept, however the text moved.
  b.visine[0] -= 3;
  s.Uskladi(212, Konec(b), 1060, 100, naY, y);
  EXPECT_EQ(s.Odstavek(), 24u);
  // A change below the view moves nothing; one less than half a unit
  // above rounds to the same start.
  b.visine[50] += 100;
  b.visine[1] += 1;
  EXPECT_EQ(s.Zacetek(100, Konec(b), 5, y), 212);
  // The paragraphs changed in number: there is no anchor for them.
  EXPECT_EQ(s.Zacetek(101, Konec(b), 5, y), std::nullopt);
  // The view moved by the user: taken anew where it is.
  s.Uskladi(10, Konec(b), 50, 100, naY, y);
  EXPECT_EQ(s.Odstavek(), 1u);
  EXPECT_EQ(s.Odmik(), 50 - b.Y(1));
}

TEST(SidroPogleda, AViewAtTheEndStaysThereAndAStartStaysInTheRange) {
  Besedilo b{std::vector<int>(100, 40)};
  SidroPogleda s;
  const auto naY = [&](int y) { return b.NaY(y); };
  const auto y = [&](std::size_t i) { return b.Y(i); };
  s.Uskladi(Konec(b), Konec(b), Konec(b) * 5, 100, naY, y);
  EXPECT_TRUE(s.NaKoncu());
  b.visine[2] += 33;
  EXPECT_EQ(s.Zacetek(100, Konec(b), 5, y), Konec(b));
  b.visine[99] -= 30;
  EXPECT_EQ(s.Zacetek(100, Konec(b), 5, y), Konec(b));
  // At the top of a text with no range: not at the end.
  s.Opusti();
  s.Uskladi(0, 0, 0, 100, naY, y);
  EXPECT_FALSE(s.NaKoncu());
  EXPECT_EQ(s.Zacetek(100, 0, 5, y), 0);
  // A paragraph that moved past the range's end is shown at the end.
  s.Uskladi(100, Konec(b), 500, 100, naY, y);
  EXPECT_EQ(s.Zacetek(100, 50, 5, y), 50);
}

}  // namespace
