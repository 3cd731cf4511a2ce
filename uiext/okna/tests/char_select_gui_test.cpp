// The accented-character picker on a display (under Xvfb), driven as the
// window layer drives it: X keysyms into the key table, key messages
// through the application base's PreTranslateMessage, the character typed
// into a text control. Key sequences as one table; the popup's place; the
// cells drawn in the classic look and through fake visual styles.
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/module.h"
#include "platform/resource_formats.h"
#include "platform/utf8.h"
#include "platform/window/dialog.h"
#include "platform/window/key_state.h"
#include "platform/window/text.h"
#include "uiext/app_base.h"
#include "uiext/char_select_rules.h"
#include "uiext/okna/char_select.h"
#include "uiext/okna/program.h"
#include "uiext/okna/rich_edit_view.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

namespace {

using namespace plat::okna;

class Aplikacija : public CWinAppEx {
 public:
  Aplikacija() : CWinAppEx(u"Preskus") { m_dlgCharSelect = &izbira; }
  ~Aplikacija() override { m_dlgCharSelect = nullptr; }
  std::int16_t GetKeyState(int tipka) const override { return stanje.GetKeyState(tipka); }
  StanjeTipk stanje;
  CCharSelectDlg izbira;
};

class Okno : public CWnd {};

std::string V8(const wxString& s) { return std::string(s.ToUTF8().data()); }
std::string V8(std::u16string_view s) { return plat::Utf8FromUtf16(s); }

class Izbira : public ::testing::Test {
 protected:
  void SetUp() override {
    Predloga(144);
    NastaviVirPredlog([this] { return VirPredlog{m_pModul.get(), 0x0424}; });
    m_pOkvir = new wxFrame(nullptr, wxID_ANY, "picker", wxPoint(100, 100), wxSize(400, 300));
    m_pVnos = new wxTextCtrl(m_pOkvir, wxID_ANY, "", wxPoint(0, 0), wxSize(400, 300), wxTE_MULTILINE);
    ASSERT_TRUE(m_cilj.Pripni(m_pVnos));
    m_pOkvir->Show();
    m_pVnos->SetFocus();
    wxYield();
  }
  void TearDown() override {
    m_pApp.reset();
    if (m_pOkvir) m_pOkvir->Destroy();
    wxYield();
    NastaviVirPredlog(nullptr);
  }
  void Predloga(std::int16_t sirina) {
    plat::DialogTemplate t;
    t.cx = sirina;
    t.cy = 34;
    t.fontSize = 9;
    t.fontFace = u"MS Shell Dlg";
    m_pModul->AddResource(5, IDD_IZBIRA_ZNAKOV, 0x0424, plat::EncodeDialog(t));
  }
  Aplikacija& App() {
    if (!m_pApp) m_pApp = std::make_unique<Aplikacija>();
    return *m_pApp;
  }

  // One key as the window layer hands it on: the key table first, then the
  // message (SYS while Alt is down), for the window of `rocaj`. True when
  // the application took it.
  bool Tipka(unsigned keysym, UINT vk, bool dol, HWND rocaj = nullptr) {
    Aplikacija& app = App();
    app.stanje.Dogodek(keysym, dol);
    const bool alt = app.stanje.GetKeyState(VK_MENU) < 0;
    MSG s{};
    s.hwnd = rocaj ? rocaj : m_cilj.GetSafeHwnd();
    s.message = alt ? (dol ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (dol ? WM_KEYDOWN : WM_KEYUP);
    s.wParam = vk;
    s.lParam = 1 | (LPARAM{0x1A} << 16) | (dol ? 0 : LPARAM{3} << 30) | (alt ? LPARAM{1} << 29 : 0);
    return app.PreTranslateMessage(&s) != FALSE;
  }

  // Runs a sequence: "C+"/"C-" left Ctrl, "K+" right Ctrl, "A+"/"A-" left
  // Alt, "R+"/"R-" right Alt, "M-" left Alt released under Shift (Meta_L),
  // "S+"/"S-" left Shift, "G+"/"G-" AltGr (ISO_Level3_Shift), "Esc",
  // "Space", a lower-case letter (down and up). Gives what the last
  // message's handling answered.
  bool Zaporedje(const std::string& koraki, HWND rocaj = nullptr) {
    std::istringstream tok(koraki);
    std::string k;
    bool zadnji = false;
    while (tok >> k) {
      struct Modifikator {
        char ime;
        unsigned keysym;
        UINT vk;
      };
      static constexpr Modifikator kMod[] = {{'C', kXK_Control_L, 0x11}, {'K', kXK_Control_R, 0x11},
                                             {'A', kXK_Alt_L, 0x12},     {'R', kXK_Alt_R, 0x12},
                                             {'M', kXK_Meta_L, 0x12},    {'S', kXK_Shift_L, 0x10},
                                             {'G', kXK_ISO_Level3_Shift, 0}};
      bool najden = false;
      if (k.size() == 2 && (k[1] == '+' || k[1] == '-')) {
        for (const Modifikator& m : kMod) {
          if (m.ime != k[0]) continue;
          zadnji = Tipka(m.keysym, m.vk, k[1] == '+', rocaj);
          najden = true;
        }
      } else if (k == "Esc" || k == "Space" || (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z')) {
        const UINT vk = k == "Esc" ? 0x1B : k == "Space" ? 0x20 : static_cast<UINT>(k[0] - 32);
        const unsigned keysym = k == "Esc" ? 0xFF1B : k == "Space" ? 0x20 : static_cast<unsigned>(k[0]);
        zadnji = Tipka(keysym, vk, true, rocaj);
        Tipka(keysym, vk, false, rocaj);
        najden = true;
      }
      EXPECT_TRUE(najden) << k;
    }
    return zadnji;
  }

  std::unique_ptr<plat::MemoryModule> m_pModul = std::make_unique<plat::MemoryModule>();
  std::unique_ptr<Aplikacija> m_pApp;
  wxFrame* m_pOkvir = nullptr;
  wxTextCtrl* m_pVnos = nullptr;
  Okno m_cilj;
};

TEST_F(Izbira, KeySequencesTypeTheMarkedVariant) {
  struct Primer {
    const char* ime;
    const char* koraki;
    const char* besedilo;  // the control's text afterwards
    bool zadnjiVzet;       // the last message was consumed
  };
  const Primer primeri[] = {
      {"Alt up types and is consumed", "C+ A+ e A-", "\xC3\xA9", true},
      {"Ctrl up types too", "C+ A+ e C-", "\xC3\xA9", true},
      {"Shift gives the capital", "C+ A+ S+ e S- A-", "\xC3\x89", true},
      {"Alt released under Shift", "C+ A+ S+ e M-", "\xC3\x89", true},
      {"S three times", "C+ A+ s A- C- C+ A+ s s A- C- C+ A+ s s s A-", "\xC5\xA1\xC3\x9F\xC5\xA1", true},
      {"a Shift change steps back", "C+ A+ e e S+ e S- A-", "\xC3\xA9", true},
      {"backwards from the first to the last", "C+ A+ e S+ e S- A-", "\xC3\xAB", true},
      {"no variants: the key goes on", "C+ A+ b", "", false},
      {"no variants close an open popup untyped", "C+ A+ e b A-", "", false},
      {"Esc closes untyped", "C+ A+ e Esc A- C-", "", false},
      {"Space offers the euro", "C+ A+ Space A-", "\xE2\x82\xAC", true},
      {"another letter drops the marked variant", "C+ A+ e e a A-", "\xC3\xA1", true},
      {"right Ctrl with right Alt opens it", "K+ R+ o o o R-", "\xC3\xB4", true},
      {"left Ctrl with right Alt is AltGr's chord", "C+ R+ e", "", false},
      {"AltGr is neither Ctrl nor Alt", "C+ G+ e G- C-", "", false},
      {"Ctrl alone", "C+ e C-", "", false},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    m_pApp.reset();
    m_pVnos->Clear();
    const bool vzet = Zaporedje(p.koraki);
    EXPECT_EQ(V8(m_pVnos->GetValue()), p.besedilo);
    EXPECT_EQ(vzet, p.zadnjiVzet);
    EXPECT_FALSE(App().izbira.Vidno());
  }
}

TEST_F(Izbira, OpenPopupShowsTheRowAndMarksOneCell) {
  Aplikacija& app = App();
  EXPECT_TRUE(Zaporedje("C+ A+ o"));
  ASSERT_TRUE(app.izbira.Vidno());
  EXPECT_EQ(app.izbira.Vrstica(), 41);
  EXPECT_EQ(app.izbira.Stolpci(), 5);
  EXPECT_EQ(app.izbira.Cilj(), m_pVnos);
  ASSERT_EQ(app.izbira.Celice().size(), 5u);
  EXPECT_EQ(V8(app.izbira.Celice()[0]->GetWindowText()), "\xC3\xB3");
  EXPECT_TRUE(app.izbira.Celice()[0]->m_bOznacen);
  Zaporedje("o");
  EXPECT_FALSE(app.izbira.Celice()[0]->m_bOznacen);
  EXPECT_TRUE(app.izbira.Celice()[1]->m_bOznacen);
  EXPECT_EQ(app.izbira.Trenutni(), 1);
  // The popup never took the focus; the cells are 8 + i.
  EXPECT_NE(wxWindow::FindFocus(), app.izbira.Okno());
  EXPECT_EQ(app.izbira.Celice()[4]->GetDlgCtrlID(), 12u);
  // The application's end destroys the popup's window.
  app.ExitInstance();
  EXPECT_FALSE(app.izbira.ObstajaOkno());
}

TEST_F(Izbira, ClosingWithoutTyping) {
  // The program losing the activation.
  Zaporedje("C+ A+ e");
  ASSERT_TRUE(App().izbira.Vidno());
  wxActivateEvent deaktivacija(wxEVT_ACTIVATE_APP, false);
  wxTheApp->ProcessEvent(deaktivacija);
  EXPECT_FALSE(App().izbira.Vidno());
  EXPECT_FALSE(Zaporedje("A-"));
  EXPECT_EQ(V8(m_pVnos->GetValue()), "");

  // The picker switched off (0xDF00) while open: closed untyped, the key
  // goes on, the check mark follows.
  m_pApp.reset();
  ModelSistemskegaMenija meni;
  meni.DodajPostavko(ID_IZBIRA_ZNAKOV, u"Izbira", true);
  struct Glavno : OknoAplikacije {
    ModelSistemskegaMenija* meni;
    HWND Rocaj() const override { return reinterpret_cast<HWND>(7); }
    SistemskiMeni* DajSistemskiMeni() override { return meni; }
  } glavno;
  glavno.meni = &meni;
  App().m_pMainWnd = &glavno;
  Zaporedje("C+ A+ e");
  ASSERT_TRUE(App().izbira.Vidno());
  App().OnIzbiraZnakov();
  EXPECT_FALSE(App().izbira.Vidno());
  EXPECT_FALSE(App().m_bEnableCharSelect);
  EXPECT_FALSE(meni.Poisci(ID_IZBIRA_ZNAKOV)->kljukica);
  EXPECT_FALSE(Zaporedje("A- C-"));
  EXPECT_FALSE(Zaporedje("C+ A+ e"));
  EXPECT_FALSE(App().izbira.Vidno());
  EXPECT_EQ(V8(m_pVnos->GetValue()), "");
  App().m_pMainWnd = nullptr;
}

TEST_F(Izbira, TargetGoneWhileOpenGetsNothing) {
  Zaporedje("C+ A+ e");
  ASSERT_TRUE(App().izbira.Vidno());
  // The target closes while the popup is open (its frame stays).
  m_cilj.DestroyWindow();
  m_pVnos = nullptr;
  EXPECT_EQ(App().izbira.Cilj(), nullptr);
  EXPECT_FALSE(App().izbira.Zapri(true));
  EXPECT_FALSE(App().izbira.Vidno());
  // Its frame closing takes the popup with it; a next key makes it again.
  m_pOkvir->Destroy();
  m_pOkvir = nullptr;
  wxYield();
  EXPECT_FALSE(App().izbira.ObstajaOkno());
  EXPECT_FALSE(Zaporedje("A- C-"));
}

TEST_F(Izbira, TypesAsATypedCharacter) {
  // A selection is replaced, at the caret.
  m_pVnos->SetValue("abc");
  m_pVnos->SetSelection(1, 2);
  EXPECT_TRUE(Zaporedje("C+ A+ z A-"));
  EXPECT_EQ(V8(m_pVnos->GetValue()), "a\xC5\xBE" "c");
  // A read-only control takes none, but the character was sent.
  m_pVnos->SetEditable(false);
  EXPECT_TRUE(Zaporedje("C- C+ A+ z A-"));
  EXPECT_EQ(V8(m_pVnos->GetValue()), "a\xC5\xBE" "c");

  // The rich text control types it itself, Latin-1 or not.
  m_pApp.reset();
  CRichEditView pogled;
  ASSERT_TRUE(pogled.Create(m_pOkvir));
  pogled.Kontrola()->SetFocus();
  EXPECT_TRUE(Zaporedje("C+ A+ e A- C- C+ A+ c A-", pogled.GetSafeHwnd()));
  EXPECT_EQ(V8(pogled.GetText()), "\xC3\xA9\xC4\x8D");

  // Any other window gets a character event.
  m_pApp.reset();
  auto* plosca = new wxPanel(m_pOkvir, wxID_ANY);
  Okno okno;
  ASSERT_TRUE(okno.Pripni(plosca));
  std::u16string prejeto;
  plosca->Bind(wxEVT_CHAR, [&prejeto](wxKeyEvent& e) { prejeto += static_cast<char16_t>(e.GetUnicodeKey()); });
  plosca->SetFocus();
  EXPECT_TRUE(Zaporedje("C+ A+ S+ z S- A- C- C+ A+ Space A-", okno.GetSafeHwnd()));
  EXPECT_EQ(V8(prejeto), "\xC5\xBD\xE2\x82\xAC");
}

TEST_F(Izbira, PopupPlaceNearTheCaret) {
  const wxRect zaslon = wxDisplay(0u).GetGeometry();
  struct Primer {
    const char* ime;
    wxPoint okvir;  // where the frame with the text control goes
    bool nad;       // the popup opens above the caret
    bool levo;      // pushed left from 20 pixels left of the caret
  };
  const Primer primeri[] = {
      {"below the caret", {200, 200}, false, false},
      {"above the caret at the bottom", {200, zaslon.GetBottom() - 10}, true, false},
      {"pushed left at the right edge", {zaslon.GetRight() - 5, 300}, false, true},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    m_pApp.reset();
    m_pOkvir->Move(p.okvir);
    wxYield();
    Zaporedje("C+ A+ e");
    const wxWindow* okno = App().izbira.Okno();
    ASSERT_TRUE(okno && okno->IsShown());
    const wxPoint kazalka = KazalkaNaZaslonu(m_pVnos);
    const wxRect r = okno->GetScreenRect();
    if (p.nad) EXPECT_EQ(r.GetBottom() + 1, kazalka.y);  // its bottom at the caret
    else EXPECT_EQ(r.y, kazalka.y + 20);
    if (p.levo) EXPECT_EQ(r.GetRight(), zaslon.GetRight());
    else EXPECT_EQ(r.x, kazalka.x - 20);
    Zaporedje("Esc A- C-");
  }
}

TEST_F(Izbira, ColumnsComeFromTheTemplate) {
  // A template one cell wide stacks the row's cells in lines.
  m_pModul = std::make_unique<plat::MemoryModule>();
  Predloga(30);
  Zaporedje("C+ A+ o");
  const CCharSelectDlg& izbira = App().izbira;
  ASSERT_TRUE(izbira.Vidno());
  EXPECT_EQ(izbira.Stolpci(), 1);
  ASSERT_EQ(izbira.Celice().size(), 5u);
  const wxRect prva = izbira.Celice()[0]->Okno()->GetRect(), zadnja = izbira.Celice()[4]->Okno()->GetRect();
  EXPECT_EQ(prva.x, zadnja.x);
  EXPECT_GT(zadnja.y, prva.y);
  EXPECT_GT(izbira.Okno()->GetClientSize().y, izbira.Okno()->GetClientSize().x);
  Zaporedje("Esc A- C-");

  // No template: no popup, the key goes on.
  m_pApp.reset();
  m_pModul = std::make_unique<plat::MemoryModule>();
  EXPECT_FALSE(Zaporedje("C+ A+ e"));
  EXPECT_FALSE(App().izbira.ObstajaOkno());
}

// The cell of index i drawn into a bitmap: the picture.
wxImage Narisi(CCharSelectCtrl& celica, UINT stanje = 0) {
  wxBitmap bitna(40, 40, 24);
  wxMemoryDC dc(bitna);
  dc.SetBackground(*wxBLUE_BRUSH);
  dc.Clear();
  dc.SetTextBackground(*wxWHITE);
  {
    CDC cdc(&dc);
    RisbaGumba d;
    d.itemState = stanje;
    d.hDC = &cdc;
    d.rcItem = wxRect(0, 0, 40, 40);
    celica.DrawItem(d);
  }
  dc.SelectObject(wxNullBitmap);
  return bitna.ConvertToImage();
}

// A pixel as "#RRGGBB", so that a failure shows the colours.
std::string Piksel(const wxImage& slika, int x, int y) {
  return V8(wxColour(slika.GetRed(x, y), slika.GetGreen(x, y), slika.GetBlue(x, y)).GetAsString(wxC2S_HTML_SYNTAX));
}
std::string Barva(int indeks) { return V8(SistemskaBarva(indeks).GetAsString(wxC2S_HTML_SYNTAX)); }
const std::string kBela = "#FFFFFF", kRdeca = "#FF0000", kModra = "#0000FF";

TEST_F(Izbira, ClassicCellsMarkTheCurrentOneAsAPushButton) {
  Zaporedje("C+ A+ e");
  auto& celice = App().izbira.Celice();
  ASSERT_EQ(celice.size(), 4u);
  const wxImage oznacena = Narisi(*celice[0]), druga = Narisi(*celice[1]);
  EXPECT_EQ(Piksel(oznacena, 3, 3), Barva(COLOR_BTNFACE));
  EXPECT_EQ(Piksel(oznacena, 0, 0), Barva(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(Piksel(oznacena, 39, 39), Barva(COLOR_3DDKSHADOW));
  EXPECT_EQ(Piksel(oznacena, 38, 38), Barva(COLOR_BTNSHADOW));
  // Unmarked: the memory context's start colour, with the text on it.
  EXPECT_EQ(Piksel(druga, 3, 3), kBela);
  EXPECT_EQ(Piksel(druga, 39, 39), kBela);
  int temnih = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (Piksel(druga, x, y) != kBela) ++temnih;
  EXPECT_GT(temnih, 10);
  // Pressed draws as marked.
  EXPECT_EQ(Piksel(Narisi(*celice[2], kOdsIzbran), 39, 39), Barva(COLOR_3DDKSHADOW));
  Zaporedje("Esc A- C-");
}

// Fake visual styles: what was opened and drawn.
struct Slogi {
  std::vector<std::u16string> odprte;
  int zaprtih = 0;
  std::vector<std::pair<int, int>> ozadja;              // part, state
  std::vector<std::pair<std::u16string, int>> besedila;  // text, state
  std::vector<wxRect> mestaBesedil;
  int starsev = 0;
  DWORD tekstura = 0;
  std::int32_t izidOzadja = 0;
};
Slogi g_slogi;

BOOL Da() { return TRUE; }
void* Odpri(HWND, const char16_t* razredi) {
  g_slogi.odprte.emplace_back(razredi);
  return &g_slogi;
}
std::int32_t Zapri(void*) {
  ++g_slogi.zaprtih;
  return 0;
}
std::int32_t Ozadje(void*, wxDC* dc, int del, int stanje, const wxRect* kje, const wxRect*) {
  g_slogi.ozadja.emplace_back(del, stanje);
  if (g_slogi.izidOzadja >= 0) {
    dc->SetBrush(*wxRED_BRUSH);
    dc->SetPen(*wxRED_PEN);
    dc->DrawRectangle(*kje);
  }
  return g_slogi.izidOzadja;
}
std::int32_t Stars(HWND, wxDC*, const wxRect*) {
  ++g_slogi.starsev;
  return 0;
}
std::int32_t Besedilo(void*, wxDC*, int, int stanje, const char16_t* b, int n, DWORD, DWORD, const wxRect* kje) {
  g_slogi.besedila.emplace_back(std::u16string(b, static_cast<std::size_t>(n)), stanje);
  g_slogi.mestaBesedil.push_back(*kje);
  return 0;
}
std::int32_t Vsebina(void*, wxDC*, int, int, const wxRect* meje, wxRect* vsebina) {
  *vsebina = wxRect(*meje).Deflate(3);
  return 0;
}
std::int32_t Tekstura(HWND, DWORD z) {
  g_slogi.tekstura = z;
  return 0;
}

TEST_F(Izbira, ThemedDrawingGoesThroughTheEntryPoints) {
  g_slogi = {};
  Aplikacija& app = App();
  VizualniSlogi& s = app.m_Slogi;
  s.IsAppThemed = reinterpret_cast<void*>(&Da);
  s.IsThemeActive = reinterpret_cast<void*>(&Da);
  s.OpenThemeData = reinterpret_cast<void*>(&Odpri);
  s.CloseThemeData = reinterpret_cast<void*>(&Zapri);
  s.DrawThemeBackground = reinterpret_cast<void*>(&Ozadje);
  s.DrawThemeParentBackground = reinterpret_cast<void*>(&Stars);
  s.DrawThemeText = reinterpret_cast<void*>(&Besedilo);
  s.GetThemeBackgroundContentRect = reinterpret_cast<void*>(&Vsebina);
  s.EnableThemeDialogTexture = reinterpret_cast<void*>(&Tekstura);
  Zaporedje("C+ A+ i");
  ASSERT_TRUE(app.izbira.Vidno());
  // The popup's class list, then one per cell.
  ASSERT_EQ(g_slogi.odprte.size(), 4u);
  EXPECT_EQ(V8(g_slogi.odprte[0]), "REBAR;WINDOW");
  EXPECT_EQ(V8(g_slogi.odprte[1]), "BUTTON");
  EXPECT_EQ(g_slogi.tekstura, 2u);
  auto& celice = app.izbira.Celice();
  ASSERT_EQ(celice.size(), 3u);

  // Marked: the push button's hot background and the text in its content.
  g_slogi.ozadja.clear();
  Narisi(*celice[0]);
  EXPECT_EQ(g_slogi.starsev, 1);
  ASSERT_EQ(g_slogi.ozadja.size(), 1u);
  EXPECT_EQ(g_slogi.ozadja[0], std::make_pair(1, 2));
  ASSERT_EQ(g_slogi.besedila.size(), 1u);
  EXPECT_EQ(V8(g_slogi.besedila[0].first), "\xC3\xAD");
  EXPECT_EQ(g_slogi.besedila[0].second, 2);
  EXPECT_EQ(g_slogi.mestaBesedil[0], wxRect(3, 3, 34, 34));
  // Unmarked: no button, the text in the whole cell; disabled text.
  Narisi(*celice[1]);
  EXPECT_EQ(g_slogi.ozadja.size(), 1u);
  EXPECT_EQ(g_slogi.mestaBesedil[1], wxRect(0, 0, 40, 40));
  Narisi(*celice[2], kOdsOnemogocen);
  EXPECT_EQ(g_slogi.besedila[2].second, 4);

  // The popup's background: the theme's, else the toolkit's erase.
  auto brisi = [&] {
    wxBitmap bitna(20, 20, 24);
    wxMemoryDC dc(bitna);
    dc.SetBackground(*wxBLUE_BRUSH);
    dc.Clear();
    wxEraseEvent dogodek(app.izbira.Okno()->GetId(), &dc);
    dogodek.SetEventObject(app.izbira.Okno());
    app.izbira.Okno()->GetEventHandler()->ProcessEvent(dogodek);
    dc.SelectObject(wxNullBitmap);
    return Piksel(bitna.ConvertToImage(), 5, 5);
  };
  EXPECT_EQ(brisi(), kRdeca);
  EXPECT_EQ(g_slogi.ozadja.back(), std::make_pair(0, 0));
  g_slogi.izidOzadja = -1;
  EXPECT_EQ(brisi(), kModra);

  // A theme change reopens the popup's theme; the end closes every one.
  app.izbira.SendMessage(WM_THEMECHANGED);
  EXPECT_EQ(g_slogi.zaprtih, 1);
  EXPECT_EQ(g_slogi.odprte.size(), 5u);
  app.izbira.UniciOkno();
  EXPECT_EQ(g_slogi.zaprtih, 5);
}

}  // namespace
