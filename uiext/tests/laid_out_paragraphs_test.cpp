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
// paragraphs; within its bounds however fast or slow. The last slice of a
// text, with fewer paragraphs waiting than its size, is paced by those it
// laid out (its size made the next text's first slice thousands long).
TEST(VelikostRezine, TheNextSliceFitsTheSlicesTimeAtTheLastPace) {
  VelikostRezine r;
  EXPECT_EQ(r.Odstavkov(), 200u);
  r.Porabljeno(VelikostRezine::kCas / 2, r.Odstavkov());
  EXPECT_EQ(r.Odstavkov(), 400u);
  r.Porabljeno(VelikostRezine::kCas * 4, r.Odstavkov());
  EXPECT_EQ(r.Odstavkov(), 100u);
  r.Porabljeno(VelikostRezine::kCas / 10, 10);
  EXPECT_EQ(r.Odstavkov(), 100u);
  r.Porabljeno(VelikostRezine::kCas, 0);
  EXPECT_EQ(r.Odstavkov(), 100u);
  r.Porabljeno(0, r.Odstavkov());  // under a millisecond counts as one
  EXPECT_EQ(r.Odstavkov(), 3000u);
  r.Porabljeno(0, r.Odstavkov());
  EXPECT_EQ(r.Odstavkov(), 4000u);
  r.Porabljeno(1e9, r.Odstavkov());
  EXPECT_EQ(r.Odstavkov(), 16u);
  // A fixed size stays whatever a slice takes, until the pace is back.
  r.Stalna(50);
  EXPECT_EQ(r.Odstavkov(), 50u);
  r.Porabljeno(0, r.Odstavkov());
  EXPECT_EQ(r.Odstavkov(), 50u);
  r.Stalna(0);
  r.Porabljeno(VelikostRezine::kCas / 2, r.Odstavkov());
  EXPECT_EQ(r.Odstavkov(), 100u);
}

}  // namespace
