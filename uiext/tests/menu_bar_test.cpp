// The menu bar's behaviour as event scripts: a bar whose windows, focus,
// frame and popup loop are fakes. The fake loop offers each scripted
// message to the installed message filter, as the real loop does, and
// acts on what the filter leaves (Escape, clicks) the way a menu does.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "uiext/menu_bar.h"
#include "uiext/win_app.h"

namespace {

using plat::MenuItem;

// Three titles; the first has a nested popup; commands 0xE101 and 0xE123
// have icons, 0xE101 twice (its icon is then replaced, not added again).
std::vector<MenuItem> Meni() {
  return {
      {plat::MF_POPUP, 0, u"&Datoteka",
       {{0, 0xE101, u"&Odpri\tCtrl+O", {}},
        {plat::MF_SEPARATOR, 0, u"", {}},
        {plat::MF_POPUP, 0, u"&Nedavne", {{0, 0xE110, u"&1 ena", {}}, {0, 0xE101, u"&Odpri", {}}}}}},
      {plat::MF_POPUP, 0, u"&Urejanje", {{0, 0xE122, u"&Kopiraj", {}}, {0, 0xE123, u"&Izreži", {}}}},
      {plat::MF_POPUP, 0, u"Po&moč&x", {{0, 0xE146, u"&Pomoč\tF1", {}}}},
  };
}

HWND Okno(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }
const HWND kVrstica = Okno(1), kPogled = Okno(2);
// The bar's client origin on screen: left of the primary monitor.
constexpr LONG kX = -600, kY = 40;

LPARAM Tocka(LONG x, LONG y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                             static_cast<std::uint16_t>(x));
}

struct Sporocilo {
  UINT sporocilo;
  WPARAM wParam;
  LPARAM lParam;
};

class Vrstica : public JedroVrsticeMenija {
 public:
  HWND fokus = kPogled;
  std::set<HWND> obstojeca{kVrstica, kPogled};
  std::deque<Sporocilo> vrsta;          // posted to the bar
  std::vector<Sporocilo> okvir;         // sent to the frame
  LRESULT odgovorOkvirja = 1;
  std::deque<std::vector<MSG>> skripte;  // one per popup loop, in order
  struct Sled {
    CMenu* meni;
    UINT zastavice;
    POINT kje;
    bool kavelj;
    TPMPARAMS izkljuci;
    bool namigi;  // the bar's cues shown while the popup was open
  };
  std::vector<Sled> sledi;
  izris_menija::SIZE postavljena{-1, -1};
  std::set<UINT> ikone{0xE101, 0xE123};
  std::vector<std::string> slike;
  bool preklican = false;
  bool ctrl = false;

  // Carries out the posted messages, as the loop would after the popup.
  void Crpaj() {
    while (!vrsta.empty()) {
      Sporocilo s = vrsta.front();
      vrsta.pop_front();
      if (s.sporocilo == WM_ODPRI_POJAVNI) NaOdpriPojavni();
    }
  }
  std::vector<Sporocilo> Izbire() const {  // the WM_MENUSELECT the frame got
    std::vector<Sporocilo> izbire;
    for (const Sporocilo& s : okvir)
      if (s.sporocilo == WM_MENUSELECT) izbire.push_back(s);
    return izbire;
  }
  using JedroVrsticeMenija::Filtriraj;

 protected:
  HWND Rocaj() const override { return kVrstica; }
  HWND Fokus() const override { return fokus; }
  void DajFokus(HWND okno) override {
    const bool izgubi = fokus == kVrstica && okno != kVrstica;
    fokus = okno;
    if (izgubi) NaIzgubiFokus();
  }
  bool Obstaja(HWND okno) const override { return obstojeca.count(okno) != 0; }
  bool CtrlDrzan() const override { return ctrl; }
  void PrekliciMeni() override { preklican = true; }
  void ObjaviSebi(UINT s, WPARAM w, LPARAM l) override { vrsta.push_back({s, w, l}); }
  LRESULT PosljiOkvirju(UINT s, WPARAM w, LPARAM l) override {
    okvir.push_back({s, w, l});
    return odgovorOkvirja;
  }
  POINT VZaslon(POINT t) const override { return {t.x + kX, t.y + kY}; }
  POINT VOdjemalca(POINT t) const override { return {t.x - kX, t.y - kY}; }
  izris_menija::RECT Namizje() const override { return {-1280, 0, 1280, 1024}; }
  izris_menija::SIZE MeriBesedilo(std::u16string_view b) const override {
    LONG znaki = 0;
    for (std::size_t i = 0; i < b.size(); ++i, ++znaki)
      if (b[i] == u'&') ++i;  // a prefix mark is not drawn
    return {8 * znaki, 13};
  }
  void NastaviPisavo() override {}
  void Prerisi() override {}
  void Postavi(izris_menija::SIZE v) override { postavljena = v; }
  bool DodajIkono(UINT id) override {
    slike.push_back("add " + std::to_string(id));
    return ikone.count(id) != 0;
  }
  bool ZamenjajIkono(int i, UINT id) override {
    slike.push_back("replace " + std::to_string(i) + " " + std::to_string(id));
    return true;
  }
  void IzprazniSlike() override { slike.push_back("clear"); }

  // The popup's loop: opens the popup (WM_INITMENUPOPUP to the owner),
  // applies a posted Down (the first item selected), then the script.
  BOOL Sledi(CMenu* meni, UINT zastavice, POINT kje, const TPMPARAMS* izkljuci) override {
    sledi.push_back({meni, zastavice, kje, Sledeca() == this, izkljuci ? *izkljuci : TPMPARAMS{}, Namigi()});
    if (!meni) return FALSE;
    preklican = false;
    NaInitMenuPopup(meni->GetSafeHmenu(), 0, FALSE);
    for (auto it = vrsta.begin(); it != vrsta.end();) {
      if (it->sporocilo == WM_KEYDOWN && it->wParam == VK_DOWN) {
        it = vrsta.erase(it);
        Izberi((WPARAM{MF_HILITE} << 16) | meni->GetMenuItemID(0),
               reinterpret_cast<LPARAM>(meni->GetSafeHmenu()));
      } else {
        ++it;
      }
    }
    std::vector<MSG> skripta;
    if (!skripte.empty()) {
      skripta = skripte.front();
      skripte.pop_front();
    }
    for (MSG s : skripta) {
      if (s.message == WM_MENUSELECT) {  // the loop's own
        Izberi(s.wParam, s.lParam);
        continue;
      }
      if (CallMsgFilter(&s, MSGF_MENU)) {
        if (preklican) break;
        continue;
      }
      // What the menu does with what the filter left: Escape closes the
      // shown popup (the loop ends when it was the top one), a click
      // outside ends the loop.
      if (s.message == WM_KEYDOWN && s.wParam == VK_ESCAPE &&
          PrikazaniPojavni() == meni->GetSafeHmenu())
        break;
      if (s.message == WM_LBUTTONDOWN) break;
    }
    Izberi(WPARAM{0xFFFF} << 16, 0);
    return FALSE;
  }
  // The loop's selections go through the filter, then to the owner.
  void Izberi(WPARAM w, LPARAM l) {
    MSG s{kVrstica, WM_MENUSELECT, w, l, 0, {}};
    if (!CallMsgFilter(&s, MSGF_MENU)) NaMenuSelect(w, l);
  }
};

MSG Tipka(int vk) { return {kVrstica, WM_KEYDOWN, static_cast<WPARAM>(vk), 0, 0, {}}; }
MSG Mis(UINT s, POINT zaslon) { return {kVrstica, s, 0, Tocka(zaslon.x, zaslon.y), 0, {}}; }
MSG Izbira(CMenu* meni, UINT id, UINT zastavice) {
  return {kVrstica, WM_MENUSELECT, (WPARAM{zastavice} << 16) | id,
          reinterpret_cast<LPARAM>(meni->GetSafeHmenu()), 0, {}};
}

class VrsticaMenija : public ::testing::Test {
 protected:
  void SetUp() override {
    SistemskeNastavitveMenija() = {true, 0, 0};
    modul.AddResource(plat::RT_MENU, 1, 0, plat::EncodeMenu(Meni()));
    prej = AfxGetResourceHandle();
    AfxSetResourceHandle(&modul);
    ASSERT_TRUE(v.PreberiMeni());
  }
  void TearDown() override {
    AfxSetResourceHandle(prej);
    SistemskeNastavitveMenija() = {};
  }
  // The screen point in the middle of a title.
  POINT Sredina(int gumb) const {
    const auto& r = v.DajGumb(gumb).kje;
    return {(r.left + r.right) / 2 + kX, (r.top + r.bottom) / 2 + kY};
  }
  std::vector<int> Odprti() const {  // the titles whose popups were tracked
    std::vector<int> odprti;
    for (const auto& s : v.sledi)
      for (int i = 0; i < 3; ++i)
        if (s.meni && s.meni == v.Meni()->GetSubMenu(i)) odprti.push_back(i);
    return odprti;
  }
  // Alt alone, then Down: menu mode and the first popup, by keyboard.
  void OdpriSTipkovnico() {
    EXPECT_TRUE(v.ObdelajTipkoMenija(0));
    EXPECT_TRUE(v.PredPrevodom(Tipka(VK_DOWN)));
  }

  plat::MemoryModule modul;
  HMODULE prej = nullptr;
  Vrstica v;
};

TEST_F(VrsticaMenija, BuildsButtonsIconsAndSize) {
  ASSERT_EQ(v.SteviloGumbov(), 3);
  EXPECT_EQ(v.DajGumb(2).besedilo, u"Po&moč&x");
  EXPECT_EQ(v.DajGumb(2).id, 2u);  // the position, not a command
  // "Datoteka" 8 letters * 8 + 14; all buttons one height.
  EXPECT_EQ(v.DajGumb(0).kje, (izris_menija::RECT{0, 0, 78, 19}));
  EXPECT_EQ(v.DajGumb(1).kje.left, 78);
  EXPECT_EQ(v.postavljena, (izris_menija::SIZE{v.DajGumb(2).kje.right, 19}));
  EXPECT_EQ(v.Ukazi(), (std::vector<int>{0xE101, 0xE123}));
  EXPECT_EQ(v.slike, (std::vector<std::string>{"clear", "add 57601", "add 57616", "replace 0 57601",
                                               "add 57634", "add 57635", "add 57670"}));
}

// A menu without items has no last button: the bar is 0 x 0. A damaged
// or missing menu leaves the bar empty and answers FALSE.
TEST_F(VrsticaMenija, EmptyOrDamagedMenus) {
  struct Primer {
    const char* ime;
    std::vector<BYTE> blok;
    BOOL odgovor;
  };
  std::vector<BYTE> prirezan = plat::EncodeMenu(Meni());
  prirezan.resize(prirezan.size() - 3);
  const Primer primeri[] = {{"empty menu", plat::EncodeMenu({}), TRUE},
                            {"truncated", prirezan, FALSE},
                            {"missing", {}, FALSE}};
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    plat::MemoryModule m;
    if (!p.blok.empty() || p.odgovor) m.AddResource(plat::RT_MENU, 1, 0, p.blok);
    AfxSetResourceHandle(&m);
    v.postavljena = {-1, -1};
    EXPECT_EQ(v.PreberiMeni(), p.odgovor);
    EXPECT_EQ(v.SteviloGumbov(), 0);
    EXPECT_EQ(v.postavljena, (izris_menija::SIZE{0, 0}));
    EXPECT_TRUE(v.Ukazi().empty());
    v.NaOdpriPojavni();  // nothing to open
    EXPECT_TRUE(v.sledi.empty());
  }
  AfxSetResourceHandle(&modul);
}

// Icons are gathered from popups of any size, nested ones included: a
// popup's state carries its item count in bits 8 to 15, which for 8 to 15
// items would read as the separator flag.
TEST_F(VrsticaMenija, IconsOfPopupsOfEightItemsAndMore) {
  for (int velikost : {8, 10, 15, 24}) {
    SCOPED_TRACE(velikost);
    std::vector<MenuItem> gnezden;
    for (int i = 0; i < velikost; ++i) gnezden.push_back({0, static_cast<WORD>(0xE150 + i), u"&Ukaz", {}});
    gnezden[1].id = 0xE123;
    std::vector<MenuItem> datoteka{{0, 0xE101, u"&Odpri", {}}, {plat::MF_POPUP, 0, u"&Gnezden", gnezden}};
    while (datoteka.size() < static_cast<std::size_t>(velikost))
      datoteka.push_back({0, static_cast<WORD>(0xE170 + datoteka.size()), u"&Drugo", {}});
    plat::MemoryModule m;
    m.AddResource(plat::RT_MENU, 1, 0, plat::EncodeMenu({{plat::MF_POPUP, 0, u"&Datoteka", datoteka}}));
    AfxSetResourceHandle(&m);
    v.slike.clear();
    ASSERT_TRUE(v.PreberiMeni());
    EXPECT_EQ(v.Ukazi(), (std::vector<int>{0xE101, 0xE123}));
    AfxSetResourceHandle(&modul);
  }
}

// Left from the first popup wraps to the last and Right from the last to
// the first; each opens with its first item selected.
TEST_F(VrsticaMenija, LeftAndRightWrap) {
  v.skripte = {{Tipka(VK_LEFT)}, {Tipka(VK_RIGHT)}, {Tipka(VK_ESCAPE)}};
  OdpriSTipkovnico();
  v.Crpaj();
  EXPECT_EQ(Odprti(), (std::vector<int>{0, 2, 0}));
  for (const auto& s : v.sledi) {
    EXPECT_EQ(s.zastavice, 0x1042u);
    EXPECT_TRUE(s.kavelj);
  }
  // Every popup opened by keyboard has its first item highlighted, which the
  // frame hears about; a switch sends no closing selection.
  const auto izbire = v.Izbire();
  int prve = 0, zaprtja = 0;
  for (const auto& s : izbire) {
    if ((s.wParam >> 16) == MF_HILITE) ++prve;
    if ((s.wParam >> 16) == 0xFFFF) ++zaprtja;
  }
  EXPECT_EQ(prve, 3);
  EXPECT_EQ(zaprtja, 1);  // only the last popup's close
  EXPECT_EQ(JedroVrsticeMenija::Sledeca(), nullptr);
}

// Escape in a nested popup is the menu's; in the top popup it goes back to
// menu mode with that title hot and the cues shown; a second Escape gives
// the focus back.
TEST_F(VrsticaMenija, EscapeNestedThenTopThenFocusBack) {
  CMenu* datoteka = v.Meni()->GetSubMenu(0);
  CMenu* nedavne = datoteka->GetSubMenu(2);
  v.skripte = {{Izbira(datoteka, 2, MF_POPUP | MF_HILITE), Tipka(VK_RIGHT), Izbira(nedavne, 0xE110, MF_HILITE),
                Tipka(VK_ESCAPE), Tipka(VK_LEFT), Izbira(datoteka, 2, MF_POPUP | MF_HILITE), Tipka(VK_ESCAPE)}};
  OdpriSTipkovnico();
  v.Crpaj();
  // Right on an item with a submenu, Escape and Left in the nested one:
  // none switched.
  EXPECT_EQ(Odprti(), (std::vector<int>{0}));
  EXPECT_EQ(v.fokus, kVrstica);
  EXPECT_EQ(v.VrociGumb(), 0);
  EXPECT_TRUE(v.Namigi());
  EXPECT_EQ(v.ShranjeniFokus(), kPogled);
  EXPECT_TRUE(v.PredPrevodom(Tipka(VK_ESCAPE)));
  EXPECT_EQ(v.fokus, kPogled);
  EXPECT_EQ(v.VrociGumb(), -1);
  EXPECT_FALSE(v.Namigi());
}

// The mouse over another title switches without selecting an item; within
// the open title nothing happens; a click on it closes the popup for good
// and without the closing selection. Coordinates are signed.
TEST_F(VrsticaMenija, MouseSwitchesAndClickCloses) {
  const POINT prvi = Sredina(0), drugi = Sredina(1);
  v.skripte = {{Mis(WM_MOUSEMOVE, prvi), Mis(WM_MOUSEMOVE, {prvi.x + 1, prvi.y}), Mis(WM_MOUSEMOVE, drugi)},
               {Mis(WM_MOUSEMOVE, drugi), Mis(WM_LBUTTONDOWN, drugi)}};
  v.NaLevemPritisku({Sredina(0).x - kX, Sredina(0).y - kY});
  v.Crpaj();
  EXPECT_EQ(Odprti(), (std::vector<int>{0, 1}));
  EXPECT_EQ(v.Izbire().size(), 2u);  // the two titles; no item, no close
  for (const auto& s : v.Izbire()) EXPECT_EQ(s.wParam >> 16, 0x8090u);
  // Opened by the mouse: no cues, neither while open nor after (the
  // system's setting, which would keep them, is off).
  ASSERT_FALSE(v.SistemNamigi());
  for (const auto& sled : v.sledi) EXPECT_FALSE(sled.namigi);
  EXPECT_FALSE(v.Namigi());
  EXPECT_FALSE(v.DajGumb(1).pritisnjen);
  // The exclusion rectangle is the title on screen, clipped to the desktop.
  EXPECT_EQ(v.sledi[1].izkljuci.left, v.DajGumb(1).kje.left + kX);
  EXPECT_EQ(v.sledi[1].izkljuci.bottom, v.DajGumb(1).kje.bottom + kY);
  EXPECT_EQ(v.sledi[1].kje.y, v.sledi[1].izkljuci.bottom);
  // A click outside the titles is the menu's: it closes with the closing
  // selection.
  v.okvir.clear();
  v.skripte = {{Mis(WM_LBUTTONDOWN, {kX - 50, kY + 300})}};
  v.NaLevemPritisku({1, 1});
  v.Crpaj();
  ASSERT_EQ(v.Izbire().size(), 2u);
  EXPECT_EQ(v.Izbire()[1].wParam, (WPARAM{0xFFFF} << 16));
}

// Alt alone toggles menu mode; Alt+Space leaves it (or hides the cues) and
// leaves the system menu to the frame.
TEST_F(VrsticaMenija, AltAloneAndAltSpace) {
  struct Korak {
    UINT tipka;
    BOOL odgovor;
    HWND fokus;
    int vroci;
    bool namigi;
  };
  const Korak koraki[] = {{0, TRUE, kVrstica, 0, true},   {0, TRUE, kPogled, -1, false},
                          {0, TRUE, kVrstica, 0, true},   {u' ', FALSE, kPogled, -1, false},
                          {u'D', FALSE, kPogled, -1, false}};
  v.PrikaziNamige(TRUE);
  EXPECT_FALSE(v.ObdelajTipkoMenija(u' '));
  EXPECT_FALSE(v.Namigi());  // Alt+Space outside menu mode hides the cues
  for (const Korak& k : koraki) {
    SCOPED_TRACE(k.tipka);
    EXPECT_EQ(v.ObdelajTipkoMenija(k.tipka), k.odgovor);
    EXPECT_EQ(v.fokus, k.fokus);
    EXPECT_EQ(v.VrociGumb(), k.vroci);
    EXPECT_EQ(v.Namigi(), k.namigi);
  }
}

// Mnemonics in either case, only the first "&" of a title; in menu mode a
// key that matches nothing goes on.
TEST_F(VrsticaMenija, MnemonicsOpenTheirTitle) {
  struct Primer {
    UINT tipka;
    int odprt;
  };
  const Primer primeri[] = {{u'D', 0}, {u'd', 0}, {u'U', 1}, {u'm', 2}, {u'M', 2}, {u'x', -1}, {u'Q', -1}};
  for (const Primer& p : primeri) {
    SCOPED_TRACE(static_cast<char>(p.tipka));
    v.sledi.clear();
    v.PrikaziNamige(FALSE);
    EXPECT_EQ(v.OdpriPoTipki(p.tipka), p.odprt >= 0);
    EXPECT_EQ(v.Namigi(), p.odprt >= 0);
    v.Crpaj();
    EXPECT_EQ(Odprti(), p.odprt >= 0 ? std::vector<int>{p.odprt} : std::vector<int>{});
  }
  v.ObdelajTipkoMenija(0);
  EXPECT_FALSE(v.PredPrevodom(Tipka('Q')));
  EXPECT_TRUE(v.PredPrevodom(Tipka('U')));
  v.Crpaj();
  EXPECT_EQ(Odprti().back(), 1);
}

// In menu mode a command's key (Ctrl with a letter, a function or editing
// key) gives the keyboard back and goes on to the accelerators, with no
// popup: the reader's bar is hidden, so the mode must not outlive F5 or
// Ctrl+N. A letter without a mnemonic, the modifiers and F10 keep it.
TEST_F(VrsticaMenija, ACommandsKeyEndsMenuMode) {
  struct Primer {
    int tipka;
    bool ctrl;
    bool ostane;
  };
  const Primer primeri[] = {{VK_SHIFT, false, true}, {VK_CONTROL, true, true}, {VK_F10, false, true},
                            {'Q', false, true},      {'U', true, false},       {VK_F1 + 4, false, false},
                            {VK_TAB, false, false},  {VK_HOME, false, false},  {VK_DELETE, false, false}};
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.tipka);
    ASSERT_TRUE(v.ObdelajTipkoMenija(0));
    ASSERT_EQ(v.fokus, kVrstica);
    v.ctrl = p.ctrl;
    v.sledi.clear();
    EXPECT_FALSE(v.PredPrevodom(Tipka(p.tipka)));
    v.Crpaj();
    EXPECT_TRUE(v.sledi.empty());
    EXPECT_EQ(v.fokus, p.ostane ? kVrstica : kPogled);
    v.ctrl = false;
    if (v.fokus == kVrstica) {
      EXPECT_TRUE(v.PredPrevodom(Tipka(VK_ESCAPE)));
    }
  }
}

// With the system's cues always on, hiding is refused; an inactive bar
// hides its cues.
TEST_F(VrsticaMenija, SystemCuesStay) {
  SistemskeNastavitveMenija() = {true, 1, 1};
  v.PosodobiMere();
  EXPECT_TRUE(v.Ploski());
  EXPECT_TRUE(v.Namigi());
  v.PrikaziNamige(FALSE);
  EXPECT_TRUE(v.Namigi());
  SistemskeNastavitveMenija() = {false, 1, 0};  // the system answers nothing
  v.PosodobiMere();
  EXPECT_TRUE(v.SistemNamigi());
  EXPECT_FALSE(v.Ploski());
  SistemskeNastavitveMenija() = {true, 0, 0};
  v.PosodobiMere();
  v.PrikaziNamige(TRUE);
  v.NastaviAktivno(FALSE);
  EXPECT_FALSE(v.Namigi());
  EXPECT_FALSE(v.Aktivno());
}

// The context menu is the second popup at the point, with no filter; the
// popups' items become owner-drawn; what the bar's own handlers get goes
// to the frame; commands reach the frame.
TEST_F(VrsticaMenija, ContextMenuAndForwarding) {
  EXPECT_TRUE(v.PrikaziPojavniMeni({-20, 300}) == FALSE);  // the fake loop chooses nothing
  ASSERT_EQ(v.sledi.size(), 1u);
  EXPECT_EQ(v.sledi[0].meni, v.Meni()->GetSubMenu(1));
  EXPECT_EQ(v.sledi[0].zastavice, TPM_LEFTBUTTON);
  EXPECT_EQ(v.sledi[0].kje.x, -20);
  EXPECT_FALSE(v.sledi[0].kavelj);
  CMenu* urejanje = v.Meni()->GetSubMenu(1);
  EXPECT_TRUE(urejanje->GetMenuState(0, MF_BYPOSITION) & MF_OWNERDRAW);
  const auto& init = v.okvir.front();
  EXPECT_EQ(init.sporocilo, WM_INITMENUPOPUP);
  EXPECT_EQ(init.wParam, reinterpret_cast<WPARAM>(urejanje->GetSafeHmenu()));

  v.okvir.clear();
  v.NaEnterIdle(MSGF_MENU, 77);
  v.NaMenuSelect((WPARAM{MF_POPUP | MF_HILITE} << 16) | 2, 5);
  EXPECT_TRUE(v.ImaPodmeni());
  EXPECT_EQ(v.PrikazaniPojavni(), reinterpret_cast<HMENU>(5));
  ASSERT_EQ(v.okvir.size(), 2u);
  EXPECT_EQ(v.okvir[0].sporocilo, WM_ENTERIDLE);
  EXPECT_EQ(v.okvir[0].lParam, 77);
  EXPECT_EQ(v.okvir[1].sporocilo, WM_MENUSELECT);

  EXPECT_TRUE(v.PosredujUkaz(0xE122, 0));
  v.odgovorOkvirja = 0;
  EXPECT_FALSE(v.PosredujUkaz(0xE122, 0));
  EXPECT_EQ(v.okvir.back().sporocilo, WM_COMMAND);
  v.sledi.clear();
  plat::MemoryModule m;
  m.AddResource(plat::RT_MENU, 1, 0, plat::EncodeMenu({Meni()[0]}));
  AfxSetResourceHandle(&m);
  ASSERT_TRUE(v.PreberiMeni());
  EXPECT_FALSE(v.PrikaziPojavniMeni({0, 0}));  // no second popup
  EXPECT_TRUE(v.sledi.empty());
  AfxSetResourceHandle(&modul);
}

// A saved focus window destroyed meanwhile is not given the focus.
TEST_F(VrsticaMenija, DestroyedFocusWindowIsForgotten) {
  v.ObdelajTipkoMenija(0);
  v.obstojeca.erase(kPogled);
  EXPECT_TRUE(v.PredPrevodom(Tipka(VK_ESCAPE)));
  EXPECT_EQ(v.fokus, kVrstica);
  EXPECT_EQ(v.ShranjeniFokus(), nullptr);
}

// The filters of a thread: the newest first, each handing on.
LRESULT PrviKavelj(int, WPARAM, LPARAM l) { return reinterpret_cast<MSG*>(l)->message == 1 ? 1 : 0; }
HHOOK g_drugi = nullptr;
LRESULT DrugiKavelj(int kod, WPARAM w, LPARAM l) {
  if (reinterpret_cast<MSG*>(l)->message == 2) return 1;
  return CallNextHookEx(g_drugi, kod, w, l);
}

TEST(FiltriSporocil, ChainNewestFirst) {
  HHOOK prvi = SetWindowsHookEx(WH_MSGFILTER, &PrviKavelj, nullptr, 0);
  g_drugi = SetWindowsHookEx(WH_MSGFILTER, &DrugiKavelj, nullptr, 0);
  ASSERT_NE(prvi, nullptr);
  MSG s{};
  for (UINT m : {1u, 2u}) {
    s.message = m;
    EXPECT_TRUE(CallMsgFilter(&s, MSGF_MENU));
  }
  s.message = 3;
  EXPECT_FALSE(CallMsgFilter(&s, MSGF_MENU));
  EXPECT_TRUE(UnhookWindowsHookEx(g_drugi));
  EXPECT_FALSE(UnhookWindowsHookEx(g_drugi));
  s.message = 2;
  EXPECT_FALSE(CallMsgFilter(&s, MSGF_MENU));
  EXPECT_TRUE(UnhookWindowsHookEx(prvi));
  EXPECT_EQ(SetWindowsHookEx(5, &PrviKavelj, nullptr, 0), nullptr);
}

}  // namespace
