// The picker's rules: the table of variants, the rows keys open, the
// stepping through a row, the cells' places and the popup's place near
// the caret.
#include <gtest/gtest.h>

#include "uiext/char_select_rules.h"

namespace {

using namespace izbira_znakov;

TEST(IzbiraZnakov, RowsOfTheTable) {
  struct Primer {
    UINT tipka;
    bool shift;
    int vrstica;
    std::u16string_view znaki;
  };
  const Primer primeri[] = {
      {0x20, false, 0, u"\u20AC"},
      {0x20, true, 0, u"\u20AC"},
      {'A', true, 1, u"\u00C1\u00C0\u00C4\u00C3"},
      {'A', false, 27, u"\u00E1\u00E0\u00E4\u00E3"},
      {'B', false, 28, u""},
      {'C', false, 29, u"\u010D\u0107\u00E7"},
      {'D', true, 4, u"\u0110"},
      {'E', true, 5, u"\u00C9\u00C8\u00CA\u00CB"},
      {'E', false, 31, u"\u00E9\u00E8\u00EA\u00EB"},
      {'I', false, 35, u"\u00ED\u00EC\u00EF"},
      {'N', true, 14, u"\u00D1"},
      {'O', false, 41, u"\u00F3\u00F2\u00F4\u00F6\u00F5"},
      {'R', false, 44, u"\u0155"},
      {'S', true, 19, u"\u0160"},
      {'S', false, 45, u"\u0161\u00DF"},
      {'U', true, 21, u"\u00DA\u00D9\u00DC"},
      {'Z', true, 26, u"\u017D"},
      {'Z', false, 52, u"\u017E"},
      {'Q', true, 17, u""},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(static_cast<char>(p.tipka));
    EXPECT_EQ(Vrstica(p.tipka, p.shift), p.vrstica);
    EXPECT_TRUE(Znaki(p.vrstica) == p.znaki);
  }
  // Keys outside A to Z and Space open nothing; rows outside are empty.
  for (UINT tipka : {0x1Bu, 0x30u, 0x39u, 0x40u, 0x5Bu, 0x61u, 0x10u, 0x12u}) EXPECT_EQ(Vrstica(tipka, false), -1);
  EXPECT_TRUE(Znaki(-1).empty());
  EXPECT_TRUE(Znaki(kVrstic).empty());
  // 12 keys have variants: 23 rows, none longer than 5.
  int polnih = 0;
  for (int v = 0; v < kVrstic; ++v) {
    if (!Znaki(v).empty()) ++polnih;
    EXPECT_LE(Znaki(v).size(), 5u);
  }
  EXPECT_EQ(polnih, 23);
}

TEST(IzbiraZnakov, SteppingWrapsBothWays) {
  // S: "š", "ß", "š" forwards; a Shift change steps back.
  EXPECT_EQ(NaslednjiZnak(0, 2, true), 1);
  EXPECT_EQ(NaslednjiZnak(1, 2, true), 0);
  EXPECT_EQ(NaslednjiZnak(0, 4, false), 3);
  EXPECT_EQ(NaslednjiZnak(3, 4, false), 2);
  EXPECT_EQ(NaslednjiZnak(0, 1, true), 0);
  EXPECT_EQ(NaslednjiZnak(0, 1, false), 0);
}

TEST(IzbiraZnakov, CellsFollowTheTemplatesColumns) {
  // 7-pixel margins, 20-pixel cells: 142 pixels give 5 columns, 141 four.
  EXPECT_EQ(Stolpci(142, 7, 20), 5);
  EXPECT_EQ(Stolpci(141, 7, 20), 4);
  EXPECT_EQ(Stolpci(10, 7, 20), 1);
  EXPECT_EQ(Stolpci(0, 0, 0), 1);
  EXPECT_EQ(Celica(0, 5, 7, 8, 20, 22), (Okvir{7, 8, 27, 30}));
  EXPECT_EQ(Celica(4, 5, 7, 8, 20, 22), (Okvir{115, 8, 135, 30}));
  EXPECT_EQ(Celica(5, 5, 7, 8, 20, 22), (Okvir{7, 38, 27, 60}));
  // Two columns, three cells: two lines; one cell; none (the margins).
  EXPECT_EQ(Odjemalec(3, 2, 7, 8, 20, 22), (Okvir{0, 0, 61, 68}));
  EXPECT_EQ(Odjemalec(1, 5, 7, 8, 20, 22), (Okvir{0, 0, 34, 38}));
  EXPECT_EQ(Odjemalec(0, 5, 7, 8, 20, 22), (Okvir{0, 0, 14, 16}));
}

TEST(IzbiraZnakov, PopupStaysOnTheDesktop) {
  const Okvir namizje{0, 0, 1280, 1024};
  struct Primer {
    const char* ime;
    Tocka kazalka;
    Tocka pricakovano;
  };
  const Primer primeri[] = {
      {"below", {300, 200}, {280, 220}},
      {"left edge", {5, 200}, {0, 220}},
      {"right edge", {1270, 200}, {1180, 220}},
      {"bottom: above the caret", {300, 990}, {280, 950}},
      {"exactly fits", {300, 964}, {280, 984}},
      {"bottom right corner", {1279, 1000}, {1180, 960}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    EXPECT_EQ(Polozaj(p.kazalka, 100, 40, namizje), p.pricakovano);
  }
  // A desktop that starts above and left of 0: its edges count.
  EXPECT_EQ(Polozaj({-1590, -30}, 100, 40, Okvir{-1600, -50, 0, 1024}), (Tocka{-1600, -10}));
  EXPECT_EQ(Polozaj({-1590, -90}, 100, 40, Okvir{-1600, -50, 0, 1024}), (Tocka{-1600, -50}));
}

}  // namespace
