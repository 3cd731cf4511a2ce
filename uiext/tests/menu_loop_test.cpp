// The popup menu's loop without a display: keys and the pointer as tables
// over a small menu, what the owner hears, and where popups are placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resource_formats.h"
#include "uiext/menu_loop.h"

namespace {

using izris_menija::RECT;
using izris_menija::SIZE;
using plat::MenuItem;

// Open, separator, Recent > (One, Two), Print (grey), Options, Other.
std::vector<MenuItem> Drevo() {
  return {{plat::MF_POPUP, 0, u"&Datoteka",
           {{0, 101, u"&Odpri\tCtrl+O", {}},
            {plat::MF_SEPARATOR, 0, u"", {}},
            {plat::MF_POPUP, 0, u"&Nedavne", {{0, 111, u"&1 ena", {}}, {0, 112, u"&2 dve", {}}}},
            {plat::MF_GRAYED, 102, u"&Tiskaj", {}},
            {0, 103, u"Mo&žnosti", {}},
            {0, 104, u"&Ostalo", {}}}}};
}

struct Sporocilo {
  UINT sporocilo;
  WPARAM wParam;
  LPARAM lParam;
};

class Lastnik : public ZankaMenija::Lastnik {
 public:
  std::vector<Sporocilo> prejeta;
  RECT zaslon{0, 0, 1280, 1024};
  LRESULT Poslji(UINT s, WPARAM w, LPARAM l) override {
    if (s == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      mis->itemWidth = 100 + mis->itemID;
      mis->itemHeight = 22;
    }
    prejeta.push_back({s, w, l});
    return 1;
  }
  SIZE MeriBesedilo(std::u16string_view b) override { return {static_cast<LONG>(7 * b.size()), 14}; }
  RECT Zaslon() override { return zaslon; }
  std::vector<std::string> Izbire() const {  // "id/flags" of each WM_MENUSELECT
    std::vector<std::string> izbire;
    for (const Sporocilo& s : prejeta)
      if (s.sporocilo == WM_MENUSELECT)
        izbire.push_back(std::to_string(s.wParam & 0xFFFF) + "/" + std::to_string(s.wParam >> 16));
    return izbire;
  }
};

class Zanka : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(meni.LoadMenuIndirect(Drevo()));
    datoteka = meni.GetSubMenu(0);
    // The owner-drawn state the menu bar gives items (not separators).
    for (int i = 0; i < datoteka->GetMenuItemCount(); ++i) {
      MENUITEMINFO podatki;
      podatki.fMask = MIIM_FTYPE;
      ASSERT_TRUE(datoteka->GetMenuItemInfo(static_cast<UINT>(i), &podatki, TRUE));
      if (podatki.fType & MFT_SEPARATOR) continue;
      podatki.fType |= MFT_OWNERDRAW;
      datoteka->SetMenuItemInfo(static_cast<UINT>(i), podatki, TRUE);
    }
  }
  POINT Sredina(std::size_t raven, int postavka) const {
    const RECT& r = z->Ravni()[raven].postavke[static_cast<std::size_t>(postavka)];
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  ZankaMenija& Zacni(POINT kje = {100, 50}, const TPMPARAMS* izkljuci = nullptr, UINT zastavice = 0) {
    z = std::make_unique<ZankaMenija>(*datoteka, zastavice, kje, izkljuci, lastnik);
    z->Zacni();
    return *z;
  }
  // The highlighted item of each open popup.
  std::vector<int> Izbrane() const {
    std::vector<int> izbrane;
    for (const auto& r : z->Ravni()) izbrane.push_back(r.izbrana);
    return izbrane;
  }

  CMenu meni;
  CMenu* datoteka = nullptr;
  Lastnik lastnik;
  std::unique_ptr<ZankaMenija> z;
};

TEST_F(Zanka, KeysMoveOpenCloseAndChoose) {
  struct Primer {
    const char* ime;
    std::vector<int> tipke;
    std::vector<int> izbrane;  // after the keys, per open popup
    bool konec;
    UINT izbrani;
  };
  const Primer primeri[] = {
      {"down skips the separator", {VK_DOWN, VK_DOWN}, {2}, false, 0},
      {"up from nothing wraps to the last", {VK_UP}, {5}, false, 0},
      {"down wraps", {VK_UP, VK_DOWN}, {0}, false, 0},
      {"right opens with the first", {VK_DOWN, VK_DOWN, VK_RIGHT}, {2, 0}, false, 0},
      {"right on a command does nothing", {VK_DOWN, VK_RIGHT}, {0}, false, 0},
      {"left closes the sub-menu", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT}, {2}, false, 0},
      {"left at the top does nothing", {VK_LEFT}, {-1}, false, 0},
      {"escape closes the sub-menu", {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, {2}, false, 0},
      {"escape at the top ends", {VK_DOWN, VK_ESCAPE}, {}, true, 0},
      {"enter chooses", {VK_DOWN, VK_RETURN}, {}, true, 101},
      {"enter in the sub-menu", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, {}, true, 112},
      {"a grey item is highlighted, never chosen", {VK_UP, VK_UP, VK_UP, VK_RETURN}, {3}, false, 0},
      {"a mnemonic chooses", {u'Ž'}, {}, true, 103},
      {"a mnemonic opens a sub-menu with its first", {'N'}, {2, 0}, false, 0},
      {"a shared mnemonic steps", {'O', 'O', 'O'}, {0}, false, 0},
      {"no mnemonic", {'Q'}, {-1}, false, 0},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    Zacni();
    for (int t : p.tipke) z->Tipka(t);
    EXPECT_EQ(Izbrane(), p.izbrane);
    EXPECT_EQ(z->Koncana(), p.konec);
    EXPECT_EQ(z->Izbrani(), p.izbrani);
  }
}

// The owner hears each popup open, measures its owner-drawn items and each
// highlight; a sub-menu's title is the loop's to measure.
TEST_F(Zanka, WhatTheOwnerHears) {
  Zacni();
  ASSERT_GE(lastnik.prejeta.size(), 1u);
  EXPECT_EQ(lastnik.prejeta[0].sporocilo, WM_INITMENUPOPUP);
  EXPECT_EQ(lastnik.prejeta[0].wParam, reinterpret_cast<WPARAM>(datoteka->GetSafeHmenu()));
  int mere = 0;
  for (const auto& s : lastnik.prejeta) mere += s.sporocilo == WM_MEASUREITEM;
  EXPECT_EQ(mere, 4);  // not the separator, not the sub-menu's title
  const auto& r = z->Ravni()[0];
  EXPECT_EQ(r.postavke[0].bottom - r.postavke[0].top, 22);
  EXPECT_EQ(r.postavke[1].bottom - r.postavke[1].top, ZankaMenija::kLocilo);
  // The widest item (104 + 100, and the check column) and the arrow's room.
  EXPECT_EQ(r.okvir.right - r.okvir.left,
            204 + ZankaMenija::kKljukica + ZankaMenija::kPuscica + 2 * ZankaMenija::kRob);
  lastnik.prejeta.clear();
  z->Tipka(VK_DOWN);
  z->Tipka(VK_DOWN);
  z->Tipka(VK_RIGHT);
  z->Tipka(VK_UP);
  z->Tipka(VK_ESCAPE);
  z->Tipka(VK_ESCAPE);
  const std::string hilite = std::to_string(MF_HILITE | MF_OWNERDRAW);
  EXPECT_EQ(lastnik.Izbire(), (std::vector<std::string>{"101/" + hilite,
                                                        "2/" + std::to_string(MF_HILITE | MF_POPUP | MF_OWNERDRAW),
                                                        "111/" + std::to_string(MF_HILITE), "112/" + std::to_string(MF_HILITE),
                                                        "0/65535"}));
  EXPECT_EQ(lastnik.prejeta.back().lParam, 0);
}

TEST_F(Zanka, ThePointer) {
  Zacni();
  z->Premik(Sredina(0, 4));
  EXPECT_EQ(Izbrane(), (std::vector<int>{4}));
  EXPECT_EQ(lastnik.Izbire().back(), "103/" + std::to_string(MF_HILITE | MF_OWNERDRAW | MF_MOUSESELECT));
  z->Premik(Sredina(0, 1));  // a separator changes nothing
  EXPECT_EQ(Izbrane(), (std::vector<int>{4}));
  z->Premik(Sredina(0, 2));  // a sub-menu opens at once, nothing in it highlighted
  EXPECT_EQ(Izbrane(), (std::vector<int>{2, -1}));
  EXPECT_EQ(z->Ravni()[1].okvir.left, z->Ravni()[0].okvir.right - ZankaMenija::kRob);
  z->Premik(Sredina(1, 1));
  EXPECT_EQ(Izbrane(), (std::vector<int>{2, 1}));
  z->Spust(Sredina(0, 3), false);  // grey: nothing
  EXPECT_FALSE(z->Koncana());
  z->Pritisk(Sredina(0, 0));  // inside: nothing until the release
  EXPECT_FALSE(z->Koncana());
  z->Spust(Sredina(1, 1), true);  // the right button does not choose without TPM_RIGHTBUTTON
  EXPECT_FALSE(z->Koncana());
  z->Spust(Sredina(1, 1), false);
  EXPECT_TRUE(z->Koncana());
  EXPECT_EQ(z->Izbrani(), 112u);

  Zacni({100, 50}, nullptr, TPM_RIGHTBUTTON);
  z->Spust(Sredina(0, 5), true);
  EXPECT_EQ(z->Izbrani(), 104u);
  Zacni();
  z->Pritisk({5, 5});  // outside every popup
  EXPECT_TRUE(z->Koncana());
  EXPECT_EQ(z->Izbrani(), 0u);
  Zacni();
  z->Preklici();
  EXPECT_TRUE(z->Koncana());
}

// Below the point; above the excluded rectangle at the screen's bottom;
// pushed left at its right edge; a sub-menu on the other side.
TEST_F(Zanka, Placement) {
  Zacni({100, 50});
  const RECT prvi = z->Ravni()[0].okvir;
  const LONG w = prvi.right - prvi.left, h = prvi.bottom - prvi.top;
  EXPECT_EQ(prvi.left, 100);
  EXPECT_EQ(prvi.top, 50);
  TPMPARAMS izkljuci;
  izkljuci.left = 1200;
  izkljuci.top = 980;
  izkljuci.right = 1260;
  izkljuci.bottom = 1000;
  Zacni({1200, 1000}, &izkljuci);
  EXPECT_EQ(z->Ravni()[0].okvir.bottom, 980);
  EXPECT_EQ(z->Ravni()[0].okvir.left, 1280 - w);
  Zacni({100, 1000});  // no exclusion: above the point
  EXPECT_EQ(z->Ravni()[0].okvir.top, 1000 - h);
  Zacni({1280 - w, 50});
  z->Premik(Sredina(0, 2));
  ASSERT_EQ(z->Ravni().size(), 2u);
  EXPECT_EQ(z->Ravni()[1].okvir.right, 1280 - w + ZankaMenija::kRob);
  lastnik.zaslon = {-1280, 0, 0, 1024};  // a monitor left of the primary one
  Zacni({-50, 10});
  EXPECT_EQ(z->Ravni()[0].okvir.right, 0);
}

// A sub-menu's title is an item whatever the sub-menu's size: the item
// count a popup's state carries in its bits 8 to 15 must not pass for the
// separator or the owner-drawn flag (8 items: 0x800, 9: 0x900).
TEST(ZankaDolgegaMenija, SubMenuTitlesOfAnySizeAreItems) {
  for (int velikost : {2, 8, 9, 15, 24}) {
    SCOPED_TRACE(velikost);
    std::vector<MenuItem> pod;
    for (int i = 0; i < velikost; ++i) pod.push_back({0, static_cast<WORD>(200 + i), u"&Pod", {}});
    std::vector<MenuItem> postavke;
    for (int i = 0; i < 10; ++i) postavke.push_back({0, static_cast<WORD>(100 + i), u"&Ukaz", {}});
    postavke[2] = {plat::MF_POPUP, 0, u"&Vec", pod};
    postavke[5] = {plat::MF_SEPARATOR, 0, u"", {}};
    CMenu meni;
    ASSERT_TRUE(meni.LoadMenuIndirect({{plat::MF_POPUP, 0, u"&Datoteka", postavke}}));
    CMenu* datoteka = meni.GetSubMenu(0);
    Lastnik lastnik;
    ZankaMenija z(*datoteka, 0, {100, 50}, nullptr, lastnik);
    z.Zacni();
    const auto& r = z.Ravni()[0];
    // The title is as high as the command beside it; the separator is not.
    EXPECT_EQ(r.postavke[2].bottom - r.postavke[2].top, r.postavke[1].bottom - r.postavke[1].top);
    EXPECT_EQ(r.postavke[5].bottom - r.postavke[5].top, ZankaMenija::kLocilo);
    lastnik.prejeta.clear();
    // Down reaches the title and skips the separator; Right opens it.
    for (int t : {VK_DOWN, VK_DOWN, VK_DOWN}) z.Tipka(t);
    EXPECT_EQ(z.Ravni().back().izbrana, 2);
    z.Tipka(VK_RIGHT);
    ASSERT_EQ(z.Ravni().size(), 2u);
    EXPECT_EQ(z.Ravni()[1].postavke.size(), static_cast<std::size_t>(velikost));
    EXPECT_EQ(lastnik.Izbire()[2], "2/" + std::to_string(MF_HILITE | MF_POPUP));
    z.Tipka(VK_LEFT);
    z.Tipka(VK_DOWN);
    z.Tipka(VK_DOWN);
    EXPECT_EQ(z.Ravni().back().izbrana, 4);
    z.Tipka(VK_DOWN);
    EXPECT_EQ(z.Ravni().back().izbrana, 6);
  }
}

// "&&" is an ampersand in an item's text, as in a dialog's label: the
// item's letter is the one after the next "&".
TEST(MnemonikPostavke, TwoAmpersandsAreNoMnemonic) {
  CMenu meni;
  ASSERT_TRUE(meni.LoadMenuIndirect(
      {{plat::MF_POPUP, 0, u"&Datoteka", {{0, 101, u"R && &D", {}}, {0, 102, u"&Zapri", {}}}}}));
  EXPECT_EQ(MnemonikPostavke(*meni.GetSubMenu(0), 0), u'D');
  Lastnik lastnik;
  ZankaMenija z(*meni.GetSubMenu(0), 0, {100, 50}, nullptr, lastnik);
  z.Zacni();
  z.Tipka('D');
  EXPECT_TRUE(z.Koncana());
  EXPECT_EQ(z.Izbrani(), 101u);
}

}  // namespace
