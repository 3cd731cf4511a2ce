// The reader's rebar in a small frame of the test's own, with the reader's
// bundle and a real voice on the speech runtime's test tone engine and the
// null device: the bands as the band info reads them back, the layout
// written once at destruction and applied at the next creation, damaged
// layouts, the sliders acting on the voice at once, and Alt's cues.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/resource_bundle.h"
#include "platform/speech/tests/speech_fixture.h"
#include "platform/utf8.h"
#include "platform/window/application.h"
#include "platform/window/dialog.h"
#include "platform/window/frame.h"
#include "reader/bralko_rebar.h"
#include "reader/tests/reader_test_app.h"
#include "uiext/gallery/gallery.h"
#include "uiext/tests/bundle_fixture.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

// The gallery's screenshot reports its failures here.
void Napaka(const std::string& besedilo) { ADD_FAILURE() << besedilo; }

namespace {

constexpr LANGID kSlovenscina = 0x0424;

// The application object whose profile the rebar and the voice use.
class Aplikacija : public bralko_test::AplikacijaBralka {
 public:
  Aplikacija() : AplikacijaBralka(kSlovenscina) {}
};

const plat::BundleModule& Svezenj() {
  static const std::unique_ptr<plat::BundleModule> svezenj =
      plat::BundleModule::FromFile(plat::Utf16FromUtf8(LYR_READER_BUNDLES "/BralkoSL.zjv"));
  return *svezenj;
}

// Stands in for the reader's frame: the voice first, then the rebar, as
// the frame makes them; the menu keys and Alt's messages handed on; the
// voice's settings saved when it goes.
class OknoZRebarom : public CFrameWnd {
 public:
  explicit OknoZRebarom(bool zGlasom = true) : m_rebar(zGlasom ? &m_glas : nullptr) {}
  // The object may go before its window: the voice is closed either way.
  ~OknoZRebarom() override {
    if (m_glas.Glas()) m_glas.Zapri();
  }
  CBralkoReBar m_rebar;
  RLyrSAPILyrovec m_glas;
  CWnd m_pogled;
  std::vector<LPARAM> m_aTipkeMenija;  // the keys of SC_KEYMENU that came

  BOOL PreTranslateMessage(MSG* s) override { return m_rebar.PreTranslateMessage(s); }

 protected:
  int OnCreate() override {
    if (CFrameWnd::OnCreate() == -1) return -1;
    if (FAILED(m_glas.Ustvari(GetSafeHwnd(), 0x410, 0, 0))) return -1;
    m_glas.PreberiNastavitve(u"");
    if (!m_rebar.Create(this, RBS_BANDBORDERS,
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                        AFX_IDW_REBAR))
      return -1;
    auto* besedilo = new wxTextCtrl(Okvir(), wxID_ANY, "Dober dan.", wxDefaultPosition,
                                    wxDefaultSize, wxTE_MULTILINE);
    if (!m_pogled.Pripni(besedilo)) return -1;
    NastaviPogled(besedilo);
    RecalcLayout();
    NaSporocilo(WM_SYSCOMMAND, [this](WPARAM w, LPARAM l) -> LRESULT {
      if ((w & 0xFFF0) != SC_KEYMENU) return DefWindowProc(WM_SYSCOMMAND, w, l);
      m_aTipkeMenija.push_back(l);
      if (m_rebar.ObdelajTipkoMenija(static_cast<UINT>(l))) return 0;
      return DefWindowProc(WM_SYSCOMMAND, w, l);
    });
    return 0;
  }
  void OnDestroy() override {
    m_glas.ZapisiNastavitve(u"");
    m_glas.Zapri();
  }
};

// The toolkit's and the core's waiting events, until `pogoj` holds or
// about two seconds passed.
template <class F>
bool Pocakaj(F pogoj) {
  for (int i = 0; i < 200; ++i) {
    plat::okna::ObdelajCakajoca();
    wxYield();
    wxTheApp->ProcessIdle();
    if (pogoj()) return true;
    wxMilliSleep(10);
  }
  return false;
}

void Pocakaj() {
  for (int i = 0; i < 20; ++i) {
    plat::okna::ObdelajCakajoca();
    wxYield();
    wxTheApp->ProcessIdle();
  }
}

struct Pas {
  UINT id, slog, cx;
  bool operator==(const Pas&) const = default;
};

std::vector<Pas> Pasovi(const CReBar& rebar) {
  std::vector<Pas> pasovi;
  for (UINT i = 0; i < rebar.GetBandCount(); ++i) {
    REBARBANDINFO info;
    info.fMask = RBBIM_ID | RBBIM_STYLE | RBBIM_SIZE;
    EXPECT_TRUE(rebar.GetBandInfo(i, &info));
    pasovi.push_back({info.wID, info.fStyle, info.cx});
  }
  return pasovi;
}

// The layout records the rebar writes: {16, id, cx, style} per band.
std::vector<BYTE> Zapis(const std::vector<Pas>& pasovi) {
  std::vector<BYTE> zapis(kPostavitevPasov, 0);
  for (std::size_t i = 0; i < pasovi.size(); ++i) {
    const UINT polja[4] = {16, pasovi[i].id, pasovi[i].cx, pasovi[i].slog};
    for (int p = 0; p < 4; ++p)
      for (int b = 0; b < 4; ++b)
        zapis[i * 16 + p * 4 + b] = static_cast<BYTE>(polja[p] >> (8 * b));
  }
  return zapis;
}

class ReBar : public SpeechTest {
 protected:
  void SetUp() override {
    SpeechTest::SetUp();
    RegisterTestEngine();
    ASSERT_NE(&Svezenj(), nullptr);
    AfxSetResourceHandle(const_cast<plat::BundleModule*>(&Svezenj()));
    plat::okna::NastaviVirPredlog([] {
      return plat::okna::VirPredlog{const_cast<plat::BundleModule*>(&Svezenj()), kSlovenscina};
    });
  }
  void TearDown() override {
    m_pOkno.reset();
    Pocakaj();
    plat::okna::NastaviVirPredlog(nullptr);
    AfxSetResourceHandle(nullptr);
    SpeechTest::TearDown();
  }

  OknoZRebarom& Novo(bool zGlasom = true) {
    m_pOkno = std::make_unique<OknoZRebarom>(zGlasom);
    EXPECT_TRUE(m_pOkno->Create(u"Bralko", plat::okna::Pravokotnik{40, 40, 800, 440}));
    if (m_pOkno->Okno()) m_pOkno->ShowWindow(SW_SHOW);
    Pocakaj();
    return *m_pOkno;
  }
  // Destroys the frame as the program does, its windows gone too.
  void Unici() {
    m_pOkno->DestroyWindow();
    Pocakaj([] { return wxTopLevelWindows.IsEmpty(); });
    m_pOkno.reset();
  }
  std::vector<BYTE> Oblika() {
    std::vector<BYTE> oblika;
    if (!m_app.GetProfileBinary(u"", u"OblikaVrsticja", &oblika)) oblika.clear();
    return oblika;
  }

  Aplikacija m_app;
  std::unique_ptr<OknoZRebarom> m_pOkno;
};

// The three bands in order with their styles; tool bar B takes the rest of
// the first row; the volume and rate bar has a row of its own; the menu
// bar is hidden outside the bands. A picture of the bars for a person.
TEST_F(ReBar, TheBandsReadBackInOrderWithTheirStylesAndRows) {
  OknoZRebarom& okno = Novo();
  CBralkoReBar& rebar = okno.m_rebar;
  ASSERT_EQ(rebar.GetBandCount(), 3u);
  const std::vector<Pas> pasovi = Pasovi(rebar);
  EXPECT_EQ(pasovi[0].id, 4u);
  EXPECT_EQ(pasovi[1].id, 3u);
  EXPECT_EQ(pasovi[2].id, 1u);
  EXPECT_EQ(pasovi[0].slog, RBBS_GRIPPERALWAYS);
  EXPECT_EQ(pasovi[1].slog, RBBS_GRIPPERALWAYS);
  EXPECT_EQ(pasovi[2].slog, 0x91u);
  const std::vector<CWnd*> otroci = {&rebar.OrodjaA(), &rebar.OrodjaB(), &rebar.OrodniDlg()};
  for (UINT i = 0; i < 3; ++i) {
    REBARBANDINFO info;
    info.fMask = RBBIM_CHILD;
    ASSERT_TRUE(rebar.GetBandInfo(i, &info));
    EXPECT_EQ(info.hwndChild, otroci[i]->Okno()) << i;
  }
  EXPECT_EQ(rebar.Vrste(), (std::vector<std::vector<UINT>>{{0, 1}, {2}}));

  // Tool bar B: maximised to the rest of the row, not to its own size.
  const int sirina = rebar.Okno()->GetClientSize().x;
  EXPECT_EQ(sirina, okno.Okvir()->GetClientSize().x);
  EXPECT_EQ(static_cast<int>(pasovi[0].cx + pasovi[1].cx), sirina);
  EXPECT_GT(static_cast<int>(pasovi[1].cx), rebar.OrodjaB().Velikost().x + 2 * kSirinaPrijemala);
  EXPECT_EQ(rebar.PravokotnikPasu(1).GetRight() + 1, sirina);
  EXPECT_EQ(rebar.PravokotnikPasu(0).GetTop(), rebar.PravokotnikPasu(1).GetTop());
  EXPECT_GT(rebar.PravokotnikPasu(2).GetTop(), rebar.PravokotnikPasu(1).GetBottom());

  // The menu bar: menu 1, hidden, a child of the frame outside the bands.
  CMenuBar& meni = rebar.VrsticaMenija();
  ASSERT_NE(meni.Meni(), nullptr);
  EXPECT_EQ(meni.Meni()->GetMenuItemCount(), 5);
  EXPECT_FALSE(meni.IsWindowVisible());
  EXPECT_EQ(meni.Okno()->GetParent(), okno.Okno());
  EXPECT_EQ(meni.NajdiOkvir(), &okno);
  // Both tool bars show their pictures.
  EXPECT_EQ(rebar.OrodjaA().Slike().DajSeznam(0)->GetImageCount(), 6);
  EXPECT_EQ(rebar.OrodjaB().Slike().DajSeznam(0)->GetImageCount(), 7);
  // The frame's view lies below the rebar.
  EXPECT_EQ(okno.m_pogled.Okno()->GetPosition().y, rebar.Okno()->GetSize().y);
  // Nothing is stored while the rebar lives.
  EXPECT_TRUE(Oblika().empty());

  PosnemiObmocje(rebar.Okno()->GetScreenRect(), LYR_SCREENS_DIR "/bars-reader-rebar.png");
}

// Written once, when the rebar goes, whichever goes first (its window or
// its object); applied at the next creation.
TEST_F(ReBar, TheLayoutIsWrittenOnceAtDestructionAndAppliedAtTheNextCreation) {
  for (const bool oknoPrej : {true, false}) {
    SCOPED_TRACE(oknoPrej ? "window first" : "object first");
    m_app.WriteProfileBinary(u"", u"OblikaVrsticja", nullptr, 0);
    OknoZRebarom* okno = &Novo();
    // A user's drag: tool bar B into the second row, then the volume and
    // rate bar widened.
    CBralkoReBar& rebar = okno->m_rebar;
    const wxRect b = rebar.PravokotnikPasu(1);
    rebar.PovleciPas(1, wxPoint(0, b.height + 4));
    rebar.PovleciPas(2, wxPoint(40, 0));
    Pocakaj();
    const std::vector<Pas> pasovi = Pasovi(rebar);
    ASSERT_EQ(rebar.Vrste().size(), 2u);
    ASSERT_EQ(pasovi[1].id, 1u);
    ASSERT_EQ(pasovi[2].id, 3u);
    EXPECT_EQ(Oblika().size(), 0u);
    if (oknoPrej) {
      Unici();
    } else {
      m_pOkno.reset();  // the frame object and the rebar's with it
      Pocakaj([] { return wxTopLevelWindows.IsEmpty(); });
    }
    EXPECT_EQ(Oblika(), Zapis(pasovi));

    // Nothing later writes it again.
    const std::vector<BYTE> drugo(kPostavitevPasov, 7);
    m_app.WriteProfileBinary(u"", u"OblikaVrsticja", drugo.data(), kPostavitevPasov);
    Pocakaj();
    EXPECT_EQ(Oblika(), drugo);

    m_app.WriteProfileBinary(u"", u"OblikaVrsticja", Zapis(pasovi).data(), kPostavitevPasov);
    okno = &Novo();
    EXPECT_EQ(Pasovi(okno->m_rebar), pasovi);
    EXPECT_EQ(okno->m_rebar.Vrste(), (std::vector<std::vector<UINT>>{{0}, {1, 2}}));
    Unici();
  }
}

// A stored layout that is short, damaged or foreign never stops the
// creation: what applies is its sound records, the rest stays as made.
TEST_F(ReBar, ADamagedOrShortStoredLayoutNeverStopsTheCreation) {
  const std::vector<Pas> obrnjena = {
      {3, RBBS_GRIPPERALWAYS, 300}, {4, RBBS_GRIPPERALWAYS, 200}, {1, 0x91, 400}};
  std::vector<BYTE> dva = Zapis(obrnjena);
  dva.resize(32);  // the first two records, then nothing
  std::vector<BYTE> tuj = Zapis({{9, 0, 100}, {3, RBBS_GRIPPERALWAYS, 250}, {8, 0, 100}});
  std::vector<BYTE> nicla = Zapis(obrnjena);
  nicla[16] = 0;  // the second record declares 0 bytes
  std::vector<BYTE> velik = Zapis({{4, RBBS_GRIPPERALWAYS, 0x7FFFFFFF},
                                   {3, RBBS_GRIPPERALWAYS, 0xFFFFFFF0},
                                   {1, 0x91, 0x7FFFFFFF}});
  struct Primer {
    const char* ime;
    std::vector<BYTE> zapis;
    std::vector<UINT> idji;  // the bands' ids afterwards
  } primeri[] = {
      {"empty", {}, {4, 3, 1}},
      {"five bytes", {16, 0, 0, 0, 4}, {4, 3, 1}},
      {"two records of three", dva, {3, 4, 1}},
      {"unknown ids", tuj, {4, 3, 1}},
      {"a record of 0 bytes", nicla, {3, 4, 1}},
      {"all bytes 0xFF", std::vector<BYTE>(kPostavitevPasov, 0xFF), {4, 3, 1}},
      {"huge widths", velik, {4, 3, 1}},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    m_app.WriteProfileBinary(u"", u"OblikaVrsticja", p.zapis.data(),
                             static_cast<UINT>(p.zapis.size()));
    OknoZRebarom& okno = Novo();
    ASSERT_NE(okno.Okno(), nullptr);
    std::vector<UINT> idji;
    for (const Pas& pas : Pasovi(okno.m_rebar)) idji.push_back(pas.id);
    EXPECT_EQ(idji, p.idji);
    EXPECT_GT(okno.m_rebar.Visina(), 0);
    Unici();
  }
}

// The sliders start from the voice; moved as a user moves them, they
// change the voice at once, while the stored values change only when the
// voice's settings are written.
TEST_F(ReBar, TheSlidersStartFromTheVoiceAndMoveItAtOnce) {
  m_app.WriteProfileInt(u"", u"Glasnost", 40);
  m_app.WriteProfileInt(u"", u"Hitrost", -3);
  OknoZRebarom& okno = Novo();
  CLyrSAPIOrodniDlg& dlg = okno.m_rebar.OrodniDlg();
  ISpVoice* glas = okno.m_glas.Glas();
  ASSERT_NE(glas, nullptr);
  EXPECT_EQ(dlg.Glasnost().GetPos(), 40);
  EXPECT_EQ(dlg.Hitrost().GetPos(), -3);
  EXPECT_EQ(dlg.Glasnost().Drsnik()->GetMin(), 0);
  EXPECT_EQ(dlg.Glasnost().Drsnik()->GetMax(), 100);
  EXPECT_EQ(dlg.Hitrost().Drsnik()->GetMin(), -10);
  EXPECT_EQ(dlg.Hitrost().Drsnik()->GetMax(), 10);
  auto glasnost = [&] {
    USHORT v = 0;
    EXPECT_EQ(glas->GetVolume(&v), S_OK);
    return static_cast<int>(v);
  };
  auto hitrost = [&] {
    LONG v = 0;
    EXPECT_EQ(glas->GetRate(&v), S_OK);
    return static_cast<int>(v);
  };
  EXPECT_EQ(glasnost(), 40);
  EXPECT_EQ(hitrost(), -3);

  // A press near the right end of the volume slider's trough moves it
  // there; End on the focused rate slider moves it to its end.
  wxUIActionSimulator simulator;
  const wxRect r = dlg.Glasnost().Okno()->GetScreenRect();
  simulator.MouseMove(r.GetLeft() + r.width * 9 / 10, r.GetTop() + r.height / 2);
  Pocakaj();
  simulator.MouseClick();
  EXPECT_TRUE(Pocakaj([&] { return dlg.Glasnost().GetPos() > 60; })) << dlg.Glasnost().GetPos();
  EXPECT_EQ(glasnost(), dlg.Glasnost().GetPos());

  const wxRect h = dlg.Hitrost().Okno()->GetScreenRect();
  simulator.MouseMove(h.GetLeft() + h.width / 2, h.GetTop() + h.height / 2);
  Pocakaj();
  simulator.MouseClick();
  Pocakaj();
  simulator.Char(WXK_END);
  EXPECT_TRUE(Pocakaj([&] { return dlg.Hitrost().GetPos() == 10; })) << dlg.Hitrost().GetPos();
  EXPECT_EQ(hitrost(), 10);

  // Another window's scroll message takes the default way.
  dlg.SendMessage(WM_HSCROLL, TB_THUMBTRACK | (5 << 16), 0);
  EXPECT_EQ(hitrost(), 10);

  // Stored only when the wrapper writes its settings (the frame's end).
  EXPECT_EQ(m_app.GetProfileInt(u"", u"Glasnost", 0), 40u);
  EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(u"", u"Hitrost", 0)), -3);
  const int konec = dlg.Glasnost().GetPos();
  Unici();
  EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(u"", u"Glasnost", 0)), konec);
  EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(u"", u"Hitrost", 0)), 10);
}

// Without a voice the sliders start at 0 and a movement changes nothing.
TEST_F(ReBar, WithoutAVoiceTheSlidersStartAtZero) {
  OknoZRebarom& okno = Novo(false);
  CLyrSAPIOrodniDlg& dlg = okno.m_rebar.OrodniDlg();
  EXPECT_EQ(dlg.Glasnost().GetPos(), 0);
  EXPECT_EQ(dlg.Hitrost().GetPos(), 0);
  dlg.Glasnost().SetPos(50);
  dlg.SendMessage(WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(dlg.Glasnost().GetSafeHwnd()));
  USHORT v = 0;
  EXPECT_EQ(okno.m_glas.Glas()->GetVolume(&v), S_OK);
  EXPECT_EQ(v, 100);
}

// Alt down shows the menu bar's cues, Alt up hides them; the messages go
// on, so Alt alone still reaches the frame as SC_KEYMENU and the hidden
// bar enters menu mode.
TEST_F(ReBar, AltShowsAndHidesTheMenuBarsCues) {
  OknoZRebarom& okno = Novo();
  CBralkoReBar& rebar = okno.m_rebar;
  CMenuBar& meni = rebar.VrsticaMenija();
  EXPECT_FALSE(meni.Namigi());
  struct Primer {
    UINT sporocilo;
    WPARAM tipka;
    bool namigi;  // afterwards
  } primeri[] = {
      {WM_SYSKEYDOWN, VK_MENU, true}, {WM_SYSKEYDOWN, 'D', true},   {WM_KEYUP, 'D', true},
      {WM_KEYUP, VK_MENU, false},     {WM_KEYDOWN, VK_MENU, false}, {WM_SYSKEYUP, VK_MENU, false},
      {WM_SYSKEYDOWN, VK_MENU, true}, {WM_KEYUP, VK_MENU, false},
  };
  for (const Primer& p : primeri) {
    MSG s{};
    s.hwnd = okno.m_pogled.GetSafeHwnd();
    s.message = p.sporocilo;
    s.wParam = p.tipka;
    EXPECT_FALSE(rebar.PreTranslateMessage(&s));
    EXPECT_EQ(meni.Namigi(), p.namigi) << std::hex << p.sporocilo << " " << p.tipka;
  }

  // The real keys, over the view (the keyboard goes where the pointer is).
  wxUIActionSimulator simulator;
  simulator.MouseMove(okno.m_pogled.Okno()->GetScreenRect().GetBottomRight() - wxPoint(30, 30));
  simulator.MouseClick();
  Pocakaj();
  simulator.KeyDown(WXK_ALT);
  EXPECT_TRUE(Pocakaj([&] { return meni.Namigi(); }));
  simulator.KeyUp(WXK_ALT);
  EXPECT_TRUE(Pocakaj([&] { return !okno.m_aTipkeMenija.empty(); }));
  EXPECT_EQ(okno.m_aTipkeMenija, std::vector<LPARAM>{0});
  EXPECT_EQ(meni.VrociGumb(), 0);
  EXPECT_TRUE(meni.Namigi());
  // Hidden, the bar has the keyboard through the layer: a key that opens
  // nothing types nothing in the view, Escape leaves menu mode.
  EXPECT_EQ(plat::okna::SkritiFokus(), meni.GetSafeHwnd());
  auto* besedilo = static_cast<wxTextCtrl*>(okno.m_pogled.Okno());
  const wxString prej = besedilo->GetValue();
  simulator.Char('q');
  Pocakaj();
  EXPECT_EQ(besedilo->GetValue(), prej);
  EXPECT_EQ(meni.VrociGumb(), 0);
  simulator.Char(WXK_ESCAPE);
  EXPECT_TRUE(Pocakaj([&] { return meni.VrociGumb() == -1; }));
  EXPECT_FALSE(meni.Namigi());
  EXPECT_EQ(plat::okna::SkritiFokus(), nullptr);
  // The keys reach the view again; a press also ends menu mode.
  simulator.Char('x');
  EXPECT_TRUE(Pocakaj([&] { return besedilo->GetValue() != prej; }));
  simulator.Char(WXK_ALT);
  EXPECT_TRUE(Pocakaj([&] { return meni.VrociGumb() == 0; }));
  simulator.MouseClick();
  EXPECT_TRUE(Pocakaj([&] { return meni.VrociGumb() == -1 && !meni.Namigi(); }));
  EXPECT_EQ(plat::okna::SkritiFokus(), nullptr);
}

}  // namespace
