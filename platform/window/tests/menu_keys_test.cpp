// The default handling of menu keys as a table of key sequences and what
// the frame receives (the keys of SC_KEYMENU).
#include "platform/window/menu_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::okna::MenijskeTipke;

struct Dogodek {
  char vrsta;  // 'd' down, 'u' up, 'k' mouse press, 'a' Alt let go unseen
  int tipka;
  char16_t znak = 0;
};

// Alt down and its keys come as the SYS pair, as the layer makes them.
MSG Sporocilo(const Dogodek& d, bool alt) {
  MSG s{};
  const bool sys = alt || d.tipka == VK_F10;
  s.message = d.vrsta == 'd' ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  s.wParam = static_cast<WPARAM>(d.tipka);
  return s;
}

TEST(MenijskeTipke, SequencesAndWhatTheFrameGets) {
  struct Primer {
    const char* ime;
    std::vector<Dogodek> dogodki;
    std::vector<int> okvir;
  };
  const Primer primeri[] = {
      {"alt alone", {{'d', VK_MENU}, {'d', VK_MENU}, {'u', VK_MENU}}, {0}},
      {"alt with a click between", {{'d', VK_MENU}, {'k', 0}, {'u', VK_MENU}}, {}},
      {"alt with a key between", {{'d', VK_MENU}, {'d', VK_LEFT}, {'u', VK_LEFT}, {'u', VK_MENU}}, {}},
      {"alt with shift between stays alone", {{'d', VK_MENU}, {'d', VK_SHIFT}, {'u', VK_SHIFT}, {'u', VK_MENU}}, {0}},
      {"ctrl and alt", {{'d', VK_CONTROL}, {'d', VK_MENU}, {'u', VK_MENU}, {'u', VK_CONTROL}}, {}},
      {"f10", {{'d', VK_F10}, {'u', VK_F10}}, {0}},
      {"alt space", {{'d', VK_MENU}, {'d', VK_SPACE, u' '}, {'u', VK_SPACE}, {'u', VK_MENU}}, {32}},
      {"alt letter", {{'d', VK_MENU}, {'d', 'P', u'p'}, {'u', 'P'}, {'u', VK_MENU}}, {u'p'}},
      {"alt with a letter beyond ascii", {{'d', VK_MENU}, {'d', 0, u'č'}, {'u', VK_MENU}}, {u'č'}},
      {"alt digit", {{'d', VK_MENU}, {'d', '1'}, {'u', VK_MENU}}, {'1'}},
      {"alt arrow", {{'d', VK_MENU}, {'d', VK_DOWN}, {'u', VK_MENU}}, {}},
      {"a letter without alt", {{'d', 'P', u'p'}, {'u', 'P'}}, {}},
      {"twice alone", {{'d', VK_MENU}, {'u', VK_MENU}, {'d', VK_MENU}, {'u', VK_MENU}}, {0, 0}},
      {"alt's release unseen, then alt alone",
       {{'d', VK_MENU}, {'k', 0}, {'a', 0}, {'d', VK_MENU}, {'u', VK_MENU}}, {0}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    MenijskeTipke tipke;
    bool alt = false, ctrl = false, shift = false;
    std::vector<int> okvir;
    for (const Dogodek& d : p.dogodki) {
      if (d.vrsta == 'k') {
        tipke.Klik();
        continue;
      }
      if (d.vrsta == 'a') {
        tipke.AltSpuscen();
        alt = false;
        continue;
      }
      if (d.tipka == VK_MENU && d.vrsta == 'd') alt = true;
      if (d.tipka == VK_CONTROL) ctrl = d.vrsta == 'd';
      if (d.tipka == VK_SHIFT) shift = d.vrsta == 'd';
      const int k = tipke.Tipka(Sporocilo(d, alt), d.znak, ctrl, shift);
      if (d.tipka == VK_MENU && d.vrsta == 'u') alt = false;
      if (k >= 0) okvir.push_back(k);
    }
    EXPECT_EQ(okvir, p.okvir);
  }
  MenijskeTipke tipke;
  MSG f10{};
  f10.message = WM_SYSKEYDOWN;
  f10.wParam = VK_F10;
  EXPECT_EQ(tipke.Tipka(f10, 0, false, true), -1);
  f10.message = WM_SYSKEYUP;
  EXPECT_EQ(tipke.Tipka(f10, 0, false, true), -1);  // Shift+F10 is no menu key
}

}  // namespace

// A label's mnemonic ("&&" is an ampersand) and the keys a dialog takes
// for one: a letter or digit with Alt, or alone while the focus types
// nothing; never with Ctrl.
TEST(Mnemoniki, ALabelsLetterAndTheKeysThatStandForIt) {
  using plat::MnemonikOznake;
  EXPECT_EQ(MnemonikOznake(u"&Da"), u'D');
  EXPECT_EQ(MnemonikOznake(u"Shrani &kot"), u'K');
  EXPECT_EQ(MnemonikOznake(u"R && D &enota"), u'E');
  EXPECT_EQ(MnemonikOznake(u"&Čas"), u'Č');
  EXPECT_EQ(MnemonikOznake(u"&&"), 0);
  EXPECT_EQ(MnemonikOznake(u"brez"), 0);
  EXPECT_EQ(MnemonikOznake(u"konec&"), 0);
  struct Primer {
    UINT sporocilo;
    WPARAM tipka;
    bool ctrl, fokusTipka, mnemonik;
  };
  const Primer primeri[] = {
      {WM_SYSKEYDOWN, 'N', false, true, true},  {WM_KEYDOWN, 'N', false, false, true},
      {WM_KEYDOWN, 'N', false, true, false},    {WM_KEYDOWN, '5', false, false, true},
      {WM_SYSKEYDOWN, 'N', true, false, false}, {WM_KEYDOWN, VK_F10, false, false, false},
      {WM_KEYUP, 'N', false, false, false},
  };
  for (const Primer& p : primeri) {
    MSG s{};
    s.message = p.sporocilo;
    s.wParam = p.tipka;
    EXPECT_EQ(plat::okna::JeTipkaMnemonika(s, p.ctrl, p.fokusTipka), p.mnemonik) << p.sporocilo << " " << p.tipka;
  }
}
