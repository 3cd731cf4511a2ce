// The menu bar's item measures and drawing plans as tables: sizes with and
// without an accelerator, both looks for every item state, the check box
// and mark, images and their kinds, hidden cues and the bar's buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "uiext/menu.h"
#include "uiext/menu_drawing.h"

namespace {

using namespace izris_menija;
using V = Korak::Vrsta;

// 6 pixels a unit, "&" not counted (it underlines), of a set height.
MeriloBesedila Merilo(LONG visina) {
  return [visina](std::u16string_view s) {
    LONG n = 0;
    for (char16_t c : s) n += c == u'&' ? 0 : 1;
    return SIZE{6 * n, visina};
  };
}

TEST(MeraPostavke, AtLeastTwentyHighAndTheAcceleratorAfterAGap) {
  struct Primer {
    const char16_t* besedilo;
    LONG visina;
    SIZE mera;
  };
  const Primer primeri[] = {
      {u"&Odpri", 13, {30 + 10 + 24, 20}},                     // short font: 20 high
      {u"&Odpri\tCtrl+O", 13, {30 + 10 + 24 + 10 + 36, 20}},   // accelerator: h/2 + its width
      {u"&Odpri\tCtrl+O", 25, {30 + 12 + 24 + 12 + 36, 25}},   // h/2 truncated
      {u"Kopiraj\t", 13, {42 + 10 + 24, 20}},                  // an empty accelerator adds nothing
      {u"a\tb\tc", 13, {6 + 10 + 24 + 10 + 18, 20}},           // only the first tab splits
      {u"", 0, {10 + 24, 20}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(std::string(p.besedilo, p.besedilo + std::char_traits<char16_t>::length(p.besedilo)));
    EXPECT_EQ(IzmeriPostavko(p.besedilo, Merilo(p.visina)), p.mera);
  }
  CMenu m;
  ASSERT_TRUE(m.LoadMenuIndirect({{plat::MF_POPUP, 0, u"&D", {{0, 0xE101, u"&Odpri\tCtrl+O", {}}}}}));
  EXPECT_EQ(IzmeriPostavko(m, 0xE101, Merilo(13)), (SIZE{110, 20}));
}

TEST(SlikaPostavke, TheLastPositionOfTheCommand) {
  const int ukazi[] = {0xE100, 0xE101, 0xE100};
  EXPECT_EQ(IndeksSlike(ukazi, 0xE100), 2);
  EXPECT_EQ(IndeksSlike(ukazi, 0xE101), 1);
  EXPECT_EQ(IndeksSlike(ukazi, 0xE102), -1);
  EXPECT_EQ(IndeksSlike({}, 0xE100), -1);
}

// A plan in short: every step as kind, colour and rectangle, texts with
// their flags.
std::string Opis(const Nacrt& n) {
  std::string s;
  auto r = [](const RECT& p) {
    return std::to_string(p.left) + "," + std::to_string(p.top) + "," + std::to_string(p.right) + "," +
           std::to_string(p.bottom);
  };
  for (const Korak& k : n.koraki) {
    switch (k.vrsta) {
      case V::Zapolni: s += "fill " + std::to_string(k.barva) + " " + r(k.pravokotnik); break;
      case V::Obrobi: s += "frame " + std::to_string(k.barva) + " " + r(k.pravokotnik); break;
      case V::ZapolniSahovnico:
        s += "checker " + std::to_string(k.barva) + "/" + std::to_string(k.ozadje) + " " + r(k.pravokotnik);
        break;
      case V::Rob: s += "edge " + std::to_string(k.rob) + ":" + std::to_string(k.stranice) + " " + r(k.pravokotnik); break;
      case V::Slika:
        s += "image " + std::to_string(k.slika) + "/" + "nhd"[static_cast<int>(k.vrsta_slike)] + " " + r(k.pravokotnik);
        break;
      case V::Besedilo:
        s += std::string(k.pisava == Pisava::Kljukice ? "mark " : "text ") + std::to_string(k.barva) + " " +
             r(k.pravokotnik) + " 0x" + [](UINT z) {
               char b[16];
               snprintf(b, sizeof b, "%X", z);
               return std::string(b);
             }(k.zastavice) + " " + std::string(k.besedilo.begin(), k.besedilo.end());
        break;
    }
    s += "; ";
  }
  return s;
}

// Items 24 high at top 40, right edge 200: v = 4, the text rectangle
// (24, 40, 176, 64); command 0xE101 has image 1, 0xE200 none.
TEST(NacrtPostavke, FlatLook) {
  const int ukazi[] = {0xE100, 0xE101};
  StanjeVrstice vr{true, true, true, ukazi};
  const RECT p{0, 40, 200, 64};
  struct Primer {
    UINT id;
    UINT stanje;
    const char* nacrt;
  };
  const Primer primeri[] = {
      {0xE101, 0, "fill 4 0,40,200,64; image 1/n 2,44,18,60; text 7 24,40,176,64 0x24 &Odpri; text 7 24,40,176,64 0x26 Ctrl+O; "},
      {0xE101, ODS_SELECTED,
       "fill 29 0,40,200,64; frame 13 0,40,200,64; image 1/h 2,44,18,60; text 14 24,40,176,64 0x24 &Odpri; text 14 24,40,176,64 0x26 Ctrl+O; "},
      // Grey: the disabled image, grey text; selected, the shadow colour.
      {0xE101, ODS_GRAYED, "fill 4 0,40,200,64; image 1/d 2,44,18,60; text 17 24,40,176,64 0x24 &Odpri; text 17 24,40,176,64 0x26 Ctrl+O; "},
      {0xE101, ODS_DISABLED | ODS_SELECTED,
       "fill 29 0,40,200,64; frame 13 0,40,200,64; image 1/d 2,44,18,60; text 16 24,40,176,64 0x24 &Odpri; text 16 24,40,176,64 0x26 Ctrl+O; "},
      // Checked without an icon: the framed box and the mark; selected: the box filled.
      {0xE200, ODS_CHECKED,
       "fill 4 0,40,200,64; frame 13 1,43,19,61; mark 7 2,44,18,60 0x25 a; text 7 24,40,176,64 0x24 &Vedno na vrhu; "},
      {0xE200, ODS_CHECKED | ODS_SELECTED,
       "fill 29 0,40,200,64; frame 13 0,40,200,64; fill 4 2,44,18,60; mark 7 2,44,18,60 0x25 a; text 14 24,40,176,64 0x24 &Vedno na vrhu; "},
      // Checked with an icon: the box, no mark, the image.
      {0xE101, ODS_CHECKED, "fill 4 0,40,200,64; frame 13 1,43,19,61; image 1/n 2,44,18,60; text 7 24,40,176,64 0x24 &Odpri; text 7 24,40,176,64 0x26 Ctrl+O; "},
  };
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(std::to_string(pr.id) + " state " + std::to_string(pr.stanje));
    const char16_t* besedilo = pr.id == 0xE101 ? u"&Odpri\tCtrl+O" : u"&Vedno na vrhu";
    EXPECT_EQ(Opis(NacrtPostavke(vr, besedilo, pr.id, p, pr.stanje)), pr.nacrt);
  }
}

TEST(NacrtPostavke, ClassicLook) {
  const int ukazi[] = {0xE101};
  StanjeVrstice vr{false, true, true, ukazi};
  const RECT p{0, 40, 200, 64};
  struct Primer {
    UINT id;
    UINT stanje;
    const char* nacrt;
  };
  const Primer primeri[] = {
      {0xE101, 0, "fill 4 0,40,200,64; image 0/n 2,44,18,60; text 7 24,40,176,64 0x24 &Odpri; "},
      // Selected with an image: the left strip in the menu colour, a raised box.
      {0xE101, ODS_SELECTED,
       "fill 13 0,40,200,64; fill 4 0,40,21,64; fill 4 0,42,20,62; edge 4:15 0,42,20,62; image 0/h 2,44,18,60; text 14 24,40,176,64 0x24 &Odpri; "},
      // Checked without an icon: the checkerboard box, the mark, sunken.
      {0xE200, ODS_CHECKED,
       "fill 4 0,40,200,64; checker 15/20 0,42,20,62; mark 7 0,42,20,62 0x25 a; edge 2:15 0,42,20,62; text 7 24,40,176,64 0x24 &Odpri; "},
      {0xE200, ODS_CHECKED | ODS_SELECTED,
       "fill 13 0,40,200,64; fill 4 0,40,21,64; fill 4 0,42,20,62; mark 7 0,42,20,62 0x25 a; edge 2:15 0,42,20,62; text 14 24,40,176,64 0x24 &Odpri; "},
      // Checked with an icon: the sunken box holds the image.
      {0xE101, ODS_CHECKED,
       "fill 4 0,40,200,64; checker 15/20 0,42,20,62; edge 2:15 0,42,20,62; image 0/n 2,44,18,60; text 7 24,40,176,64 0x24 &Odpri; "},
      // Grey: no box; embossed when not selected, grey text when selected.
      {0xE101, ODS_GRAYED | ODS_CHECKED,
       "fill 4 0,40,200,64; image 0/d 2,44,18,60; text 20 25,41,177,65 0x24 &Odpri; text 16 24,40,176,64 0x24 &Odpri; "},
      {0xE101, ODS_DISABLED | ODS_SELECTED,
       "fill 13 0,40,200,64; fill 4 0,40,21,64; image 0/d 2,44,18,60; text 17 24,40,176,64 0x24 &Odpri; "},
  };
  for (const Primer& pr : primeri) {
    SCOPED_TRACE(std::to_string(pr.id) + " state " + std::to_string(pr.stanje));
    EXPECT_EQ(Opis(NacrtPostavke(vr, u"&Odpri", pr.id, p, pr.stanje)), pr.nacrt);
  }
}

// Embossing draws the accelerator too, in both colours.
TEST(NacrtPostavke, EmbossedAcceleratorAndHiddenCuesAndOddHeights) {
  StanjeVrstice vr{false, false, true, {}};
  Nacrt n = NacrtPostavke(vr, u"&Kopiraj\tCtrl+C", 0xE122, {0, 0, 150, 20}, ODS_GRAYED);
  ASSERT_EQ(n.koraki.size(), 5u);
  EXPECT_EQ(Opis(n), "fill 4 0,0,150,20; text 20 25,1,131,21 0x100024 &Kopiraj; text 20 25,1,131,21 0x100026 Ctrl+C; "
                     "text 16 24,0,130,20 0x100024 &Kopiraj; text 16 24,0,130,20 0x100026 Ctrl+C; ");
  // Every text hides its prefix, the check mark has none to hide.
  vr.ploski = true;
  for (const Korak& k : NacrtPostavke(vr, u"&Da", 0xE200, {0, 0, 150, 20}, ODS_CHECKED).koraki) {
    if (k.vrsta == V::Besedilo) {
      EXPECT_EQ((k.zastavice & DT_HIDEPREFIX) != 0, k.pisava == Pisava::Menija);
    }
  }
  // v truncates toward zero: an item 15 high puts the image at top + 0.
  const int ukazi[] = {0xE101};
  vr.ukazi = ukazi;
  n = NacrtPostavke(vr, u"x", 0xE101, {0, 100, 150, 115}, 0);
  EXPECT_EQ(n.koraki[1].vrsta, V::Slika);
  EXPECT_EQ(n.koraki[1].pravokotnik, (RECT{2, 100, 18, 116}));
  n = NacrtPostavke(vr, u"x", 0xE101, {0, 100, 150, 127}, 0);
  EXPECT_EQ(n.koraki[1].pravokotnik, (RECT{2, 105, 18, 121}));
  // The text is found by command in the menu.
  CMenu m;
  ASSERT_TRUE(m.LoadMenuIndirect({{plat::MF_POPUP, 0, u"&D", {{0, 0xE101, u"&Odpri\tCtrl+O", {}}}}}));
  n = NacrtPostavke(vr, m, 0xE101, {0, 0, 150, 20}, 0);
  EXPECT_EQ(n.koraki.back().besedilo, u"Ctrl+O");
}

TEST(GumbiVrstice, CustomDrawFollowsFlatMenusAndTheInactiveBar) {
  struct Primer {
    bool ploski, aktivno, namigi;
    UINT stanje;
    LONG predbarvanje;
    LONG odziv;
    int barva;  // the control's text colour
    const char* nacrt;
  };
  const Primer primeri[] = {
      {false, true, true, 0, CDRF_DODEFAULT, CDRF_DODEFAULT, -1, ""},
      {false, false, true, CDIS_HOT, CDRF_NOTIFYITEMDRAW, CDRF_DODEFAULT, COLOR_GRAYTEXT, ""},
      {true, true, true, 0, CDRF_NOTIFYITEMDRAW, CDRF_SKIPDEFAULT, -1, "text 7 10,0,60,20 0x25 &Datoteka; "},
      {true, true, false, CDIS_HOT, CDRF_NOTIFYITEMDRAW, CDRF_SKIPDEFAULT, -1,
       "fill 29 10,0,60,20; frame 13 10,0,60,20; text 14 10,0,60,20 0x100025 &Datoteka; "},
      {true, true, true, CDIS_SELECTED, CDRF_NOTIFYITEMDRAW, CDRF_SKIPDEFAULT, -1,
       "fill 29 10,0,60,20; frame 13 10,0,60,20; text 14 10,0,60,20 0x25 &Datoteka; "},
      // An inactive bar: grey text whatever the state.
      {true, false, true, CDIS_HOT, CDRF_NOTIFYITEMDRAW, CDRF_SKIPDEFAULT, -1,
       "fill 29 10,0,60,20; frame 13 10,0,60,20; text 17 10,0,60,20 0x25 &Datoteka; "},
      {true, false, true, 0, CDRF_NOTIFYITEMDRAW, CDRF_SKIPDEFAULT, -1, "text 17 10,0,60,20 0x25 &Datoteka; "},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(std::to_string(p.ploski) + std::to_string(p.aktivno) + std::to_string(p.namigi) + " " +
                 std::to_string(p.stanje));
    StanjeVrstice vr{p.ploski, p.namigi, p.aktivno, {}};
    EXPECT_EQ(OdzivPredbarvanja(vr), p.predbarvanje);
    Nacrt n = NacrtGumba(vr, u"&Datoteka", {10, 0, 60, 20}, p.stanje);
    EXPECT_EQ(n.odziv, p.odziv);
    EXPECT_EQ(n.barva_besedila, p.barva);
    EXPECT_EQ(Opis(n), p.nacrt);
  }
  // The control hands over at most 79 units.
  StanjeVrstice vr{true, true, true, {}};
  EXPECT_EQ(NacrtGumba(vr, std::u16string(100, u'x'), {}, 0).koraki.back().besedilo.size(), 79u);
}

}  // namespace
