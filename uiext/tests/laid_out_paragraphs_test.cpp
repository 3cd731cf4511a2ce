// Which paragraphs of a long text are laid out: islands joined as they
// meet, found from a paragraph.
#include "uiext/laid_out_paragraphs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Otok = PostavljeniOdstavki::Otok;

std::vector<Otok> Otoki(const PostavljeniOdstavki& p) { return {p.begin(), p.end()}; }

// Laid-out ranges joined with those they overlap or touch, in any order:
// a far jump's island apart, the top's slices growing into it.
TEST(PostavljeniOdstavki, RangesJoinTheIslandsTheyMeetOrTouch) {
  PostavljeniOdstavki p;
  p.Dodaj(0, 10);
  p.Dodaj(50, 60);
  p.Dodaj(30, 35);
  EXPECT_EQ(Otoki(p), (std::vector<Otok>{{0, 10}, {30, 35}, {50, 60}}));
  p.Dodaj(10, 12);  // touches the first
  p.Dodaj(34, 50);  // overlaps one, touches the next
  EXPECT_EQ(Otoki(p), (std::vector<Otok>{{0, 12}, {30, 60}}));
  p.Dodaj(5, 5);  // nothing
  EXPECT_EQ(p.size(), 2u);
  p.Dodaj(12, 30);
  EXPECT_EQ(Otoki(p), (std::vector<Otok>{{0, 60}}));
  EXPECT_TRUE(p.Vsi(60));
  EXPECT_FALSE(p.Vsi(61));
}

TEST(PostavljeniOdstavki, AParagraphFindsItsIslandAndTheNext) {
  PostavljeniOdstavki p;
  p.Zgradi(20, [](std::size_t i) { return i < 4 || (i >= 8 && i < 11) || i == 19; });
  EXPECT_EQ(Otoki(p), (std::vector<Otok>{{0, 4}, {8, 11}, {19, 20}}));
  EXPECT_EQ(p.PrviCakajoci(), 4u);
  struct Primer {
    std::size_t odstavek, konec, za;  // za: the index of the next island (size: none)
  };
  for (const Primer& c : {Primer{0, 4, 1}, Primer{3, 4, 1}, Primer{4, 5, 1}, Primer{8, 11, 2}, Primer{10, 11, 2},
                          Primer{12, 13, 2}, Primer{19, 20, 3}}) {
    SCOPED_TRACE(c.odstavek);
    EXPECT_EQ(p.Konec(c.odstavek), c.konec);
    EXPECT_EQ(static_cast<std::size_t>(p.Za(c.odstavek) - p.begin()), c.za);
  }
  PostavljeniOdstavki dalec;
  dalec.Dodaj(100, 120);
  EXPECT_EQ(dalec.PrviCakajoci(), 0u);
  EXPECT_EQ(PostavljeniOdstavki().PrviCakajoci(), 0u);
}

// A slice's size follows the pace of the last: half the time, twice the
// paragraphs; within its bounds however fast or slow.
TEST(VelikostRezine, TheNextSliceFitsTheSlicesTimeAtTheLastPace) {
  VelikostRezine r;
  EXPECT_EQ(r.Odstavkov(), 200u);
  const auto porabljeno = [&](double ms) { r.Porabljeno(ms, r.Odstavkov()); };
  porabljeno(VelikostRezine::kCas / 2);
  EXPECT_EQ(r.Odstavkov(), 400u);
  porabljeno(VelikostRezine::kCas * 4);
  EXPECT_EQ(r.Odstavkov(), 100u);
  porabljeno(0);  // under a millisecond counts as one
  EXPECT_EQ(r.Odstavkov(), 3000u);
  porabljeno(0);
  EXPECT_EQ(r.Odstavkov(), 4000u);
  porabljeno(1e9);
  EXPECT_EQ(r.Odstavkov(), 16u);
}

// The last slice of a text lays out what is left: a few paragraphs in no
// time leave the pace as it was.
TEST(VelikostRezine, ASliceTheEndCutShortKeepsThePace) {
  VelikostRezine r;
  r.Porabljeno(VelikostRezine::kCas * 2, 200);
  ASSERT_EQ(r.Odstavkov(), 100u);
  r.Porabljeno(0.5, 7);
  EXPECT_EQ(r.Odstavkov(), 100u);
  r.Porabljeno(VelikostRezine::kCas, 100);
  EXPECT_EQ(r.Odstavkov(), 100u);
}

}  // namespace
