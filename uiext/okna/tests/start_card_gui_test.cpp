// The start card on a display (under Xvfb), through the application base
// as the program runs it: the link area's bounds, presses and keys closing
// it while a press elsewhere still arrives, a message box closing it
// first, missing pictures, a second call, its closing time, and a strip
// smaller than the card draws.
#include <algorithm>
#include <array>
#include <functional>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "platform/window/application.h"
#include "platform/window/tests/gui_test_main.h"
#include "uiext/izdelek_app.h"
#include "uiext/okna/program.h"
#include "uiext/okna/start_card.h"
#include "uiext/pixels.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

// A picture of one colour (blue, green, red), 24 bits.
std::vector<BYTE> Slika(int w, int h, BYTE b, BYTE g, BYTE r, int bitov = 24, WORD hotX = 0, WORD hotY = 0) {
  SlikovniMedpomnilnik m = SlikovniMedpomnilnik::Ustvari(w, h, bitov);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = m.Vrstica(y) + x * (bitov / 8);
      p[0] = b;
      p[1] = g;
      p[2] = r;
      if (bitov == 32) p[3] = 255;
    }
  std::vector<BYTE> png, blok;
  EXPECT_TRUE(KodirajPng(m, &png));
  EXPECT_TRUE(plat::EncodePicture(png, hotX, hotY, &blok));
  return blok;
}

class Aplikacija : public CIzdelekWinApp {
 public:
  Aplikacija() : CIzdelekWinApp(u"Preskus") {}
  bool DajVerzijo(const T_VERZIJA**) override { return false; }
};

// A card that counts the presses in its link area.
class Vizitka : public CSplashWnd {
 public:
  void KlikNaPovezavo() override { ++m_nKlikov; }
  int m_nKlikov = 0;
};

// Records whether the card was still up when a box came.
class Skatla : public OknoSporocila {
 public:
  explicit Skatla(Vizitka& v) : m_v(v) {}
  int Prikazi(OknoAplikacije*, const std::u16string&, const std::u16string&, UINT) override {
    m_bVizitkaGor = m_v.ObstajaOkno();
    return IDOK;
  }
  bool m_bVizitkaGor = true;

 private:
  Vizitka& m_v;
};

class Karta : public ::testing::Test {
 protected:
  void SetUp() override {
    Polni(m_modul, {true, true, true, true}, 398, 5);
    AfxSetResourceHandle(&m_modul);
    m_app.m_pVizitka = &m_vizitka;
    gui_testi::g_predObdelava = [this](MSG& s) { return m_app.PreTranslateMessage(&s) != FALSE; };
  }
  void TearDown() override {
    gui_testi::g_predObdelava = nullptr;
    m_vizitka.DestroyWindow();
    AfxSetResourceHandle(nullptr);
  }
  // The card's resources, each one there or not; the strip's size given.
  static void Polni(plat::MemoryModule& m, std::array<bool, 4> ima, int sirinaTraku, int visinaTraku) {
    const LANGID j = plat::LANG_USER_DEFAULT;
    if (ima[0]) m.AddResource(plat::RT_BITMAP, IDB_VIZITKA, j, Slika(400, 250, 200, 200, 240));
    if (ima[1]) m.AddResource(plat::RT_BITMAP, IDB_VIZITKA_TRAK, j, Slika(sirinaTraku, visinaTraku, 20, 60, 140));
    if (ima[2]) m.AddResource(plat::RT_BITMAP, IDB_VIZITKA_TRAK2, j, Slika(398, 5, 20, 140, 240));
    if (ima[3]) m.AddResource(plat::RT_CURSOR, IDC_ROKA, j, Slika(32, 32, 0, 0, 0, 32, 5, 0));
  }
  MSG Sporocilo(UINT sporocilo, HWND okno, int x = 0, int y = 0) {
    MSG s{};
    s.hwnd = okno;
    s.message = sporocilo;
    s.lParam = static_cast<LPARAM>(x | (y << 16));
    return s;
  }

  plat::MemoryModule m_modul;
  Aplikacija m_app;
  Vizitka m_vizitka;
};

TEST_F(Karta, TheLinkAreaKeepsTheCardWithBothEndsIncluded) {
  struct Primer {
    int x, y;
    bool povezava;
  };
  const Primer primeri[] = {{4, 225, true},   {89, 238, true},   {4, 238, true},   {89, 225, true},
                            {3, 230, false},  {90, 230, false},  {50, 224, false}, {50, 239, false}};
  for (const Primer& p : primeri) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    ASSERT_TRUE(m_app.PrikaziVizitko(0, nullptr));
    EXPECT_EQ(m_vizitka.Okno()->GetClientSize(), wxSize(400, 250));  // the picture's, also once shown
    const int prej = m_vizitka.m_nKlikov;
    MSG s = Sporocilo(WM_LBUTTONDOWN, m_vizitka.GetSafeHwnd(), p.x, p.y);
    // A press on the card is the card's whether it keeps it or not.
    EXPECT_TRUE(m_app.PreTranslateMessage(&s));
    EXPECT_EQ(m_vizitka.ObstajaOkno(), p.povezava);
    EXPECT_EQ(m_vizitka.m_nKlikov - prej, p.povezava ? 1 : 0);
    m_vizitka.DestroyWindow();
  }
}

TEST_F(Karta, KeysAndPressesCloseItAndOnesForOtherWindowsGoOn) {
  CWnd drugo;
  auto* okvir = new wxFrame(nullptr, wxID_ANY, "other");
  ASSERT_TRUE(drugo.Pripni(okvir));
  struct Primer {
    UINT sporocilo;
    bool zapre;
  };
  const Primer primeri[] = {{WM_KEYDOWN, true},       {WM_SYSKEYDOWN, true},     {WM_LBUTTONDOWN, true},
                            {0x0204, true},           {WM_MBUTTONDOWN, true},    {WM_NCLBUTTONDOWN, true},
                            {WM_NCRBUTTONDOWN, true}, {WM_NCMBUTTONDOWN, true},  {WM_KEYUP, false},
                            {WM_MOUSEMOVE, false}};
  for (const Primer& p : primeri) {
    for (bool naKarto : {true, false}) {
      SCOPED_TRACE(std::to_string(p.sporocilo) + (naKarto ? " to the card" : " elsewhere"));
      ASSERT_TRUE(m_app.PrikaziVizitko(0, nullptr));
      MSG s = Sporocilo(p.sporocilo, naKarto ? m_vizitka.GetSafeHwnd() : drugo.GetSafeHwnd(), 200, 100);
      EXPECT_EQ(m_app.PreTranslateMessage(&s) != FALSE, p.zapre && naKarto);
      EXPECT_EQ(m_vizitka.ObstajaOkno(), !p.zapre);
      m_vizitka.DestroyWindow();
    }
  }
}

// The About card over its owner: it takes no keyboard, so its closing key
// comes to the owner's windows (a child of the owner here) and is the
// card's; a key for another window goes on.
TEST_F(Karta, TheAboutCardsClosingKeyFromItsOwnerGoesNoFurther) {
  CWnd glavno, otrok, drugo;
  auto* okvir = new wxFrame(nullptr, wxID_ANY, "main");
  ASSERT_TRUE(glavno.Pripni(okvir));
  ASSERT_TRUE(otrok.Pripni(new wxPanel(okvir)));
  ASSERT_TRUE(drugo.Pripni(new wxFrame(nullptr, wxID_ANY, "other")));
  OknoPrograma okno(glavno);
  for (bool lastnikov : {true, false}) {
    SCOPED_TRACE(lastnikov ? "the owner's" : "another window's");
    ASSERT_TRUE(m_app.PrikaziVizitko(0, &okno));
    EXPECT_FALSE(gtk_window_get_accept_focus(GTK_WINDOW(m_vizitka.Okno()->GetHandle())));
    MSG s = Sporocilo(WM_KEYDOWN, lastnikov ? otrok.GetSafeHwnd() : drugo.GetSafeHwnd());
    EXPECT_EQ(m_app.PreTranslateMessage(&s) != FALSE, lastnikov);
    EXPECT_FALSE(m_vizitka.ObstajaOkno());
  }
}

// Through the layer: a real press on another window's button closes the
// card and still clicks the button.
TEST_F(Karta, APressElsewhereClosesTheCardAndStillArrives) {
  CWnd drugo;
  auto* okvir = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(0, 0), wxSize(300, 200));
  auto* gumb = new wxButton(okvir, wxID_ANY, "Gumb", wxPoint(10, 10), wxSize(100, 30));
  ASSERT_TRUE(drugo.Pripni(okvir));
  okvir->Show();
  int klikov = 0;
  gumb->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++klikov; });
  ASSERT_TRUE(m_app.PrikaziVizitko(0, nullptr));
  for (int i = 0; i < 20; ++i) wxYield();
  wxUIActionSimulator simulator;
  simulator.MouseMove(gumb->GetScreenRect().GetPosition() + wxPoint(20, 15));
  for (int i = 0; i < 10; ++i) wxYield();
  simulator.MouseClick();
  for (int i = 0; i < 100 && klikov == 0; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
  EXPECT_FALSE(m_vizitka.ObstajaOkno());
  EXPECT_EQ(klikov, 1);
}

TEST_F(Karta, AMessageBoxClosesTheCardFirst) {
  Skatla skatla(m_vizitka);
  m_app.m_pOknoSporocila = &skatla;
  ASSERT_TRUE(m_app.PrikaziVizitko(3000, nullptr));
  EXPECT_EQ(AfxMessageBox(u"Besedilo", MB_OK), IDOK);
  m_app.m_pOknoSporocila = nullptr;
  EXPECT_FALSE(skatla.m_bVizitkaGor);
  EXPECT_FALSE(m_vizitka.ObstajaOkno());
}

TEST_F(Karta, TheProgramsEndDestroysTheCard) {
  ASSERT_TRUE(m_app.PrikaziVizitko(0, nullptr));
  m_app.ExitInstance();
  EXPECT_FALSE(m_vizitka.ObstajaOkno());
}

TEST_F(Karta, AMissingBitmapOrCursorShowsNoCard) {
  for (int manjka = 0; manjka < 4; ++manjka) {
    SCOPED_TRACE(manjka);
    plat::MemoryModule modul;
    std::array<bool, 4> ima = {true, true, true, true};
    ima[manjka] = false;
    Polni(modul, ima, 398, 5);
    AfxSetResourceHandle(&modul);
    EXPECT_FALSE(m_app.PrikaziVizitko(0, nullptr));
    EXPECT_FALSE(m_vizitka.ObstajaOkno());
  }
  AfxSetResourceHandle(&m_modul);
  EXPECT_TRUE(m_app.PrikaziVizitko(0, nullptr));
}

TEST_F(Karta, ASecondCallChangesNothing) {
  CWnd glavno;
  ASSERT_TRUE(glavno.Pripni(new wxFrame(nullptr, wxID_ANY, "main")));
  OknoPrograma okno(glavno);
  ASSERT_TRUE(m_app.PrikaziVizitko(3000, nullptr));
  const HWND rocaj = m_vizitka.GetSafeHwnd();
  EXPECT_TRUE(m_app.PrikaziVizitko(0, &okno));
  EXPECT_EQ(m_vizitka.GetSafeHwnd(), rocaj);
  EXPECT_TRUE(m_vizitka.ImaZapiralniCasovnik());
  EXPECT_EQ(m_vizitka.Lastnik(), nullptr);
  // Nor does making it again while it is up.
  EXPECT_FALSE(m_vizitka.Ustvari(IDB_VIZITKA, IDB_VIZITKA_TRAK, IDB_VIZITKA_TRAK2, 0, &glavno));
  EXPECT_EQ(m_vizitka.GetSafeHwnd(), rocaj);
  EXPECT_EQ(m_vizitka.Lastnik(), nullptr);
}

TEST_F(Karta, ItGoesAtItsClosingTimeAndTheAboutCardStays) {
  ASSERT_TRUE(m_app.PrikaziVizitko(100, nullptr));
  for (int i = 0; i < 200 && m_vizitka.ObstajaOkno(); ++i) {
    wxMilliSleep(10);
    plat::okna::ObdelajCakajoca();
    wxYield();
  }
  EXPECT_FALSE(m_vizitka.ObstajaOkno());
  ASSERT_TRUE(m_app.PrikaziVizitko(0, nullptr));
  EXPECT_FALSE(m_vizitka.ImaZapiralniCasovnik());
}

// The strip is drawn from its top left corner, 398 x 5 at most: a larger
// picture is cut to its place. (A smaller one the toolkit's copy already
// stops at its own edges, so it would show nothing of ours.)
TEST_F(Karta, AStripLargerThanItsPlaceIsClippedToThePlace) {
  for (const wxSize trak : {wxSize(398, 5), wxSize(500, 9)}) {
    SCOPED_TRACE(std::to_string(trak.x) + "x" + std::to_string(trak.y));
    plat::MemoryModule modul;
    Polni(modul, {true, true, true, true}, trak.x, trak.y);
    AfxSetResourceHandle(&modul);
    ASSERT_TRUE(m_app.PrikaziVizitko(0, nullptr));
    wxBitmap bitna(400, 250, 24);
    {
      wxMemoryDC dc(bitna);
      m_vizitka.Narisi(dc);
    }
    const wxImage slika = bitna.ConvertToImage();
    auto jeTrak = [&](int x, int y) { return slika.GetRed(x, y) == 140 && slika.GetBlue(x, y) == 20; };
    const int desno = std::min(trak.x, 398);
    EXPECT_TRUE(jeTrak(1, 244));
    EXPECT_TRUE(jeTrak(desno, 244));
    EXPECT_FALSE(jeTrak(desno + 1, 244));
    EXPECT_EQ(jeTrak(1, 244 + std::min(trak.y, 5) - 1), true);
    EXPECT_FALSE(jeTrak(1, 244 + std::min(trak.y, 5)));
    EXPECT_FALSE(jeTrak(0, 244));
    m_vizitka.DestroyWindow();
  }
  AfxSetResourceHandle(&m_modul);
}

}  // namespace
