// A long text's paragraph heights and their sums: tops and the paragraph
// at a height against a plain walk of the heights.
#include "uiext/paragraph_heights.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The plain walk: a paragraph's top, and the last paragraph whose top is
// at or above y.
long long Vrh(const std::vector<long long>& v, std::size_t i) {
  long long y = 0;
  for (std::size_t j = 0; j < i && j < v.size(); ++j) y += v[j];
  return y;
}
std::size_t NaY(const std::vector<long long>& v, long long y) {
  std::size_t i = 0;
  while (i + 1 < v.size() && Vrh(v, i + 1) <= y) ++i;
  return i;
}

void Primerjaj(const VisineOdstavkov& h, const std::vector<long long>& v) {
  ASSERT_EQ(h.size(), v.size());
  for (std::size_t i = 0; i <= v.size() + 1; ++i) ASSERT_EQ(h.Vrh(i), Vrh(v, i)) << "top of " << i;
  const long long dno = Vrh(v, v.size());
  for (long long y = -3; y <= dno + 3; ++y) ASSERT_EQ(h.NaY(y), NaY(v, y)) << "at " << y;
}

// Heights laid out, estimated anew and read anew in any order, with runs
// of paragraphs that have no height (a gap's estimate kept on its first).
TEST(VisineOdstavkov, TopsAndTheParagraphAtAHeightAgreeWithAWalkOfTheHeights) {
  std::mt19937 g(88);
  for (std::size_t n : {1u, 2u, 3u, 7u, 8u, 9u, 64u, 100u}) {
    std::vector<long long> v(n);
    for (long long& x : v) x = g() % 3 == 0 ? 0 : g() % 40;
    VisineOdstavkov h;
    h.Zgradi(n, [&](std::size_t i) { return v[i]; });
    Primerjaj(h, v);
    for (int k = 0; k < 200; ++k) {
      const std::size_t i = g() % n;
      v[i] = g() % 4 == 0 ? 0 : g() % 500;
      h.Nastavi(i, v[i]);
      if (k % 37 == 0) Primerjaj(h, v);
    }
    Primerjaj(h, v);
    EXPECT_EQ(h.Skupaj(), Vrh(v, n));
  }
}

TEST(VisineOdstavkov, EdgesOfTheText) {
  VisineOdstavkov h;
  // No paragraphs: everything at the top.
  EXPECT_EQ(h.NaY(-5), 0u);
  EXPECT_EQ(h.NaY(100), 0u);
  EXPECT_EQ(h.Vrh(3), 0);
  EXPECT_EQ(h.Skupaj(), 0);
  // Above the first paragraph its own; past the end the last; a height
  // between paragraphs with none the one that reaches below it.
  h.Zgradi(5, [](std::size_t i) { return std::vector<int>{10, 0, 0, 20, 0}[i]; });
  EXPECT_EQ(h.NaY(-1), 0u);
  EXPECT_EQ(h.NaY(9), 0u);
  EXPECT_EQ(h.NaY(10), 3u);
  EXPECT_EQ(h.NaY(29), 3u);
  EXPECT_EQ(h.NaY(30), 4u);
  EXPECT_EQ(h.NaY(1'000'000), 4u);
  EXPECT_EQ(h.Vrh(4), 30);
  EXPECT_EQ(h.Vrh(99), 30);
  // All without height: every top is 0.
  h.Zgradi(4, [](std::size_t) { return 0; });
  EXPECT_EQ(h.NaY(0), 3u);
  EXPECT_EQ(h.NaY(-1), 0u);
  h.clear();
  EXPECT_EQ(h.size(), 0u);
  EXPECT_EQ(h.NaY(0), 0u);
}

}  // namespace
