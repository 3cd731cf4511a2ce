// The message box's layout over made-up measurements: a font of 8-pixel
// characters and 16-pixel lines, a 32-pixel icon, 75 x 23 buttons, margins
// of 10 across and 12 down (apart, so that a mixed-up axis shows).
#include "platform/window/message_box_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"
#include "uiext/win_app.h"

namespace {

using namespace plat::okna;

constexpr int kZnak = 8, kVrstica = 16;

// Breaks between words so that no line is wider than allowed, a longer
// word inside; an empty text measures nothing.
Velikost Meri(std::u16string_view besedilo, int najvec) {
  if (besedilo.empty()) return {};
  const int naVrstico = std::max(najvec / kZnak, 1);
  int vrstic = 1, tekoca = 0, najsirsa = 0;
  std::size_t i = 0;
  while (i < besedilo.size()) {
    std::size_t konec = besedilo.find(u' ', i);
    if (konec == std::u16string_view::npos) konec = besedilo.size();
    int beseda = static_cast<int>(konec - i);
    while (beseda > 0) {
      const int presledek = tekoca > 0 ? 1 : 0;
      if (tekoca + presledek + std::min(beseda, naVrstico) > naVrstico) {
        ++vrstic;
        tekoca = 0;
        continue;
      }
      const int kos = std::min(beseda, naVrstico - tekoca - presledek);
      tekoca += presledek + kos;
      beseda -= kos;
      najsirsa = std::max(najsirsa, tekoca);
    }
    i = konec + 1;
  }
  return {najsirsa * kZnak, vrstic * kVrstica};
}

MeritveSporocila Meritve() {
  MeritveSporocila m;
  m.mx = 10;
  m.my = 12;
  m.sirinaZaslona = 1280;
  m.rob = 2;
  m.ikona = {32, 32};
  m.gumb = {75, 23};
  m.potrditev = {120, 17};
  m.merilo = Meri;
  return m;
}

std::vector<int> Idi(const RazporedSporocila& r) {
  std::vector<int> idi;
  for (const GumbSporocila& g : r.gumbi) idi.push_back(g.id);
  return idi;
}

// The buttons: one row under everything else, mx apart, centred on the
// content; the client area ends my below them.
void PreveriGumbe(const RazporedSporocila& r, const MeritveSporocila& m) {
  ASSERT_FALSE(r.gumbi.empty());
  const Pravokotnik& prvi = r.gumbi.front().polozaj;
  const Pravokotnik& zadnji = r.gumbi.back().polozaj;
  for (std::size_t i = 1; i < r.gumbi.size(); ++i) {
    EXPECT_EQ(r.gumbi[i].polozaj.left, r.gumbi[i - 1].polozaj.right + m.mx);
    EXPECT_EQ(r.gumbi[i].polozaj.top, prvi.top);
  }
  EXPECT_GE(prvi.top, std::max(r.polozajBesedila.bottom, r.polozajIkone.bottom) + m.my);
  if (r.potrditev) {
    EXPECT_EQ(prvi.top, r.polozajPotrditve.bottom + m.my);
  }
  EXPECT_LE(std::abs((prvi.left + zadnji.right) - r.odjemalec.cx), 1);
  EXPECT_GE(prvi.left, m.mx);
  EXPECT_EQ(r.odjemalec.cy, zadnji.bottom + m.my);
}

TEST(RazporedSporocila, AQuestionNextToItsIconExactly) {
  const MeritveSporocila m = Meritve();
  const RazporedSporocila r = RazporediSporocilo(u"Ali res?", MB_YESNO | MB_ICONQUESTION, m);
  EXPECT_EQ(r.ikona, IkonaSporocila::Vprasanje);
  EXPECT_EQ(r.polozajIkone, (Pravokotnik{10, 12, 42, 44}));
  // One line, 16 high beside a 32-pixel icon: moved down by 8; stretched
  // to the button row's width.
  EXPECT_EQ(r.polozajBesedila, (Pravokotnik{52, 20, 170, 36}));
  EXPECT_FALSE(r.potrditev);
  const std::vector<GumbSporocila> gumbi = {{IDYES, {10, 56, 85, 79}}, {IDNO, {95, 56, 170, 79}}};
  EXPECT_EQ(r.gumbi, gumbi);
  EXPECT_EQ(r.privzeti, 0);
  EXPECT_EQ(r.odjemalec, (Velikost{180, 91}));
  EXPECT_FALSE(r.naVrhu);
  PreveriGumbe(r, m);
}

TEST(RazporedSporocila, EmptyTextIsAtLeast150WideWithTheButtonsCentred) {
  const MeritveSporocila m = Meritve();
  struct Primer {
    UINT vrsta;
    int sirina;  // the client width
  };
  const Primer primeri[] = {
      {MB_OK | MB_USERICON, 150 + 2 * 10},
      {MB_YESNO | MB_USERICON, 160 + 2 * 10},            // the row is wider than 150
      {MB_YESNOCANCEL | MB_USERICON, 245 + 2 * 10},
      {MB_OK | MB_ICONERROR, 150 + 2 * 10},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.vrsta);
    const RazporedSporocila r = RazporediSporocilo(u"", p.vrsta, m);
    EXPECT_EQ(r.odjemalec.cx, p.sirina);
    PreveriGumbe(r, m);
  }
}

TEST(RazporedSporocila, LongTextWrapsBeforeTheScreenEdge) {
  const MeritveSporocila m = Meritve();
  std::u16string dolgo;
  for (int i = 0; i < 300; ++i) dolgo += u"beseda & ";
  const std::u16string brezPresledkov(1000, u'x');
  for (const std::u16string& besedilo : {dolgo, brezPresledkov}) {
    for (UINT ikona : {MB_USERICON, MB_ICONINFORMATION}) {
      const RazporedSporocila r = RazporediSporocilo(besedilo, MB_OK | ikona, m);
      const Pravokotnik& t = r.polozajBesedila;
      EXPECT_LE(t.right, m.sirinaZaslona - 2 * m.rob - t.left - m.mx);
      EXPECT_GT(t.Visina(), 3 * kVrstica);
      // The window, client plus the edges, fits on the screen.
      EXPECT_LE(r.odjemalec.cx + 2 * m.rob, m.sirinaZaslona);
      // Taller than the icon: the text starts at the icon's top.
      EXPECT_EQ(t.top, m.my);
      PreveriGumbe(r, m);
    }
  }
}

TEST(RazporedSporocila, TextIsCentredOnTheIconOnlyWhenLower) {
  const MeritveSporocila m = Meritve();
  struct Primer {
    const char16_t* besedilo;
    UINT vrsta;
    int vrh;  // the text's top
  };
  const std::u16string dve(200, u'y');  // two lines beside the icon: as high as the icon
  const Primer primeri[] = {
      {u"Kratko.", MB_OK | MB_ICONWARNING, 12 + 8},
      {dve.c_str(), MB_OK | MB_ICONWARNING, 12},               // d = 0: stays
      {u"Kratko.", MB_OK | MB_ICONWARNING | MB_NE_SPRASUJ, 12},  // with the check box, higher than the icon
      {u"Kratko.", MB_OK | MB_USERICON, 12},                   // no icon, no centring
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.vrsta);
    const RazporedSporocila r = RazporediSporocilo(p.besedilo, p.vrsta, m);
    EXPECT_EQ(r.polozajBesedila.top, p.vrh);
  }
  ASSERT_EQ(RazporediSporocilo(dve, MB_OK | MB_ICONWARNING, m).polozajBesedila.Visina(), 32);
}

TEST(RazporedSporocila, CheckBoxUnderTheTextLeftAligned) {
  const MeritveSporocila m = Meritve();
  const RazporedSporocila r =
      RazporediSporocilo(u"Res končam?", MB_YESNO | MB_ICONQUESTION | MB_NE_SPRASUJ, m);
  ASSERT_TRUE(r.potrditev);
  const Pravokotnik& t = r.polozajBesedila;
  const Pravokotnik& p = r.polozajPotrditve;
  EXPECT_EQ(p.left, t.left);
  EXPECT_EQ(p.top, t.bottom + m.my);
  EXPECT_EQ(p.Visina(), 17);
  // Both stretched to the content's right edge, which the check box widened.
  EXPECT_EQ(p.right, t.right);
  EXPECT_EQ(p.right, t.left + 120);
  PreveriGumbe(r, m);
}

TEST(RazporedSporocila, UserIconLeavesNoRoom) {
  const MeritveSporocila m = Meritve();
  const RazporedSporocila r = RazporediSporocilo(u"Besedilo", MB_OK | MB_USERICON, m);
  EXPECT_EQ(r.ikona, IkonaSporocila::Nobena);
  EXPECT_TRUE(r.polozajIkone.Prazen());
  EXPECT_EQ(r.polozajBesedila.left, m.mx);
  EXPECT_EQ(r.polozajBesedila.top, m.my);
}

TEST(RazporedSporocila, IconsButtonSetsAndTheDefaultButton) {
  const std::pair<UINT, IkonaSporocila> ikone[] = {
      {0x00, IkonaSporocila::Napaka},     {MB_ICONERROR, IkonaSporocila::Napaka},
      {MB_ICONQUESTION, IkonaSporocila::Vprasanje}, {MB_ICONWARNING, IkonaSporocila::Opozorilo},
      {MB_ICONINFORMATION, IkonaSporocila::Obvestilo}, {MB_USERICON, IkonaSporocila::Nobena},
      {0x50, IkonaSporocila::Napaka},     {0xF0, IkonaSporocila::Napaka},
  };
  for (const auto& [vrsta, ikona] : ikone) EXPECT_EQ(IkonaVrste(vrsta), ikona) << vrsta;

  struct Primer {
    UINT vrsta;
    std::vector<int> gumbi;
    int privzeti;
  };
  const Primer primeri[] = {
      {MB_OK, {IDOK}, 0},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, 0},
      {MB_ABORTRETRYIGNORE, {IDOK}, 0},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, 2},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, 1},
      {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, -1},  // beyond the buttons: none
      {MB_RETRYCANCEL | MB_DEFBUTTON2, {IDOK}, -1},
      {0x06 /* cancel/try/continue */, {IDOK}, 0},
      {MB_OKCANCEL | MB_DEFBUTTON4, {IDOK, IDCANCEL}, 0},
      {0x0F | MB_DEFBUTTON2, {IDOK}, -1},
  };
  const MeritveSporocila m = Meritve();
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.vrsta);
    const RazporedSporocila r = RazporediSporocilo(u"Besedilo", p.vrsta | MB_ICONWARNING, m);
    EXPECT_EQ(Idi(r), p.gumbi);
    EXPECT_EQ(r.privzeti, p.privzeti);
    PreveriGumbe(r, m);
  }
  EXPECT_TRUE(RazporediSporocilo(u"x", MB_OK | MB_SYSTEMMODAL, m).naVrhu);
}

}  // namespace

// The lines the box shows, in a font of 8-pixel characters.
TEST(PrelomiBesedilo, BreaksBetweenWordsInsideLongWordsAndAtLineBreaks) {
  const auto sirina = [](std::u16string_view kos) { return static_cast<int>(kos.size()) * kZnak; };
  struct Primer {
    std::u16string besedilo;
    int najvec;
    std::vector<std::u16string> vrstice;
  };
  const Primer primeri[] = {
      {u"", 80, {u""}},
      {u"Dober dan", 80, {u"Dober dan"}},
      {u"Dober dan, kako ste?", 80, {u"Dober dan,", u"kako ste?"}},
      {u"Dober dan, kako ste?", 72, {u"Dober", u"dan, kako", u"ste?"}},
      {u"Tom & Jerry", 40, {u"Tom &", u"Jerry"}},
      {u"abcdefghijkl xy", 40, {u"abcde", u"fghij", u"kl xy"}},
      {u"ena\r\ndve\n\ntri", 80, {u"ena", u"dve", u"", u"tri"}},
      {u"x", 1, {u"x"}},  // at least a character a line
  };
  for (const Primer& p : primeri) {
    EXPECT_EQ(PrelomiBesedilo(p.besedilo, p.najvec, sirina), p.vrstice)
        << plat::Utf8FromUtf16(p.besedilo) << " at " << p.najvec;
  }
}
