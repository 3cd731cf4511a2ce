// The reader's message boxes through the real window layer (its active
// window, its modeless windows, its box) over the built bundles: the box is
// owned by the program's active window (a sheet over the frame), else by
// the frame, or by none (never one the toolkit picks); the frame's modeless windows are off
// while it is up and the help context is the help id's; and the longest
// texts of both bundles lie inside the screen's work area, whole.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/registry.h"
#include "platform/utf8.h"
#include "platform/window/id_map.h"
#include "platform/window/text.h"
#include "reader/bralko_app.h"
#include "reader/tests/window_test_helpers.h"
#include "uiext/gallery/screen_capture.h"
#include "uiext/okna/frame_ex.h"
#include "uiext/okna/message_box.h"
#include "uiext/okna/program.h"
#include "uiext/okna/rich_edit_view.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

// Xlib last: its macros (True, None, Status) would clash with the others.
#include <gdk/gdkx.h>

namespace {

namespace fs = std::filesystem;

class OkvirSkatel : public CFrameWndEx {
  LYR_DYNCREATE(OkvirSkatel)
};
LYR_IMPLEMENT_DYNCREATE(OkvirSkatel, CFrameWndEx)

class PogledSkatel : public CRichEditViewEx {
  LYR_DYNCREATE(PogledSkatel)
};
LYR_IMPLEMENT_DYNCREATE(PogledSkatel, CRichEditViewEx)

// A top-level window of the program over the frame that takes the
// activation.
class List : public CWnd {};

// The modal box that is up now; null for none.
wxDialog* OdprtaSkatla() {
  for (wxWindow* okno : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(okno); d && d->IsModal()) return d;
  return nullptr;
}

wxWindow* Kontrola(wxDialog& d, UINT id) { return d.FindWindow(*plat::okna::Preslikava().ObstojeciWxId(id)); }

class SkatleBralka : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Mapa = fs::temp_directory_path() / ("bralko-boxes-" + std::to_string(::getpid()));
    fs::remove_all(m_Mapa);
    fs::create_directories(m_Mapa / "registry");
    setenv("LYR_REGISTRY_DIR", (m_Mapa / "registry").c_str(), 1);
  }
  void TearDown() override {
    if (m_pApp) {
      if (CWnd* okvir = m_pApp->m_pMainWnd ? CWnd::FromHandle(m_pApp->m_pMainWnd->Rocaj()) : nullptr)
        okvir->DestroyWindow();
      bralko_test::Tece(50);
      m_pApp->ExitInstance();
    }
    m_pOkna.reset();
    m_pApp.reset();
    unsetenv("LYR_REGISTRY_DIR");
    fs::remove_all(m_Mapa);
  }

  // The reader's application in that language, its windows the real layer's.
  void Zacni(LANGID jezik) {
    plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileInt(u"ZMFC", u"UILanguage", jezik);
    m_pApp = std::make_unique<CBralkoApp>(RUNTIME_CLASS(OkvirSkatel), RUNTIME_CLASS(PogledSkatel));
    m_pApp->NastaviPotModula(plat::Utf16FromUtf8(LYR_READER_BUNDLES "/bralko"));
    m_pOkna = std::make_unique<PriklopOken>(*m_pApp);
    ASSERT_TRUE(m_pApp->InitInstance());
    ASSERT_NE(m_pApp->m_pVizitka, nullptr);
    m_pApp->m_pVizitka->UniciOkno();
    ASSERT_NE(Okvir(), nullptr);
    bralko_test::Tece(100);
  }
  wxWindow* Okvir() const {
    CWnd* okvir = m_pApp->m_pMainWnd ? CWnd::FromHandle(m_pApp->m_pMainWnd->Rocaj()) : nullptr;
    return okvir ? okvir->Okno() : nullptr;
  }

  // A box shown through the application as the program shows it; `korak`
  // runs inside its loop with the box, then the box is closed.
  int Prikazi(const std::u16string& besedilo, UINT vrsta, UINT idPomoci, std::function<void(wxDialog&)> korak) {
    bool videna = false;
    std::function<void()> poskusi;
    poskusi = [&] {
      wxDialog* d = OdprtaSkatla();
      if (!d || !d->IsShown()) {
        wxTheApp->CallAfter(poskusi);
        return;
      }
      videna = true;
      korak(*d);
      d->Close();
    };
    wxTheApp->CallAfter(poskusi);
    const int id = AfxMessageBox(besedilo.c_str(), vrsta, idPomoci);
    EXPECT_TRUE(videna) << "the box never showed";
    return id;
  }

  fs::path m_Mapa;
  std::unique_ptr<CBralkoApp> m_pApp;
  std::unique_ptr<PriklopOken> m_pOkna;
};

TEST_F(SkatleBralka, TheActiveWindowOwnsTheBoxAndTheFramesModelessWindowsAreOffMeanwhile) {
  Zacni(0x0424);
  ASSERT_FALSE(HasFatalFailure());
  // A modeless window of the frame (a find dialog).
  auto* nemodalno = new wxDialog(Okvir(), wxID_ANY, "Najdi", wxPoint(600, 600), wxSize(200, 100));
  nemodalno->Show();
  // A window over the frame, active (the find dialog the user works in):
  // the box is its, though it goes off with the frame's other modeless
  // windows while the box is up.
  List list;
  ASSERT_TRUE(list.Pripni(new wxDialog(Okvir(), wxID_ANY, "Nastavitve", wxPoint(100, 100), wxSize(300, 200))));
  auto* polje = new wxTextCtrl(list.Okno(), wxID_ANY, "", wxPoint(10, 10), wxSize(200, 30));
  list.Okno()->Show();
  list.Okno()->Raise();
  // Without a window manager the keyboard goes where the pointer is.
  wxUIActionSimulator().MouseMove(list.Okno()->GetScreenPosition() + wxPoint(100, 80));
  bralko_test::Tece(100);
  polje->SetFocus();
  ASSERT_TRUE(bralko_test::Cakaj([&] {
    wxWindow* aktivno = wxGetActiveWindow();
    return aktivno && wxGetTopLevelParent(aktivno) == list.Okno();
  }, 5000)) << "the sheet never became active";
  m_pApp->m_dwPromptContext = 5;
  const int id = Prikazi(u"Preskus lastnika.", MB_OK, 77, [&](wxDialog& skatla) {
    EXPECT_EQ(skatla.GetParent(), list.Okno());
    EXPECT_FALSE(nemodalno->IsEnabled());
    EXPECT_FALSE(list.Okno()->IsEnabled());
    EXPECT_EQ(m_pApp->m_dwPromptContext, 0x30000u + 77);
  });
  EXPECT_EQ(id, IDCANCEL);
  EXPECT_TRUE(nemodalno->IsEnabled());
  EXPECT_TRUE(list.Okno()->IsEnabled());
  EXPECT_EQ(m_pApp->m_dwPromptContext, 5u);

  // The sheet had the keyboard: the frame has it back once the sheet goes,
  // with no window manager too.
  list.DestroyWindow();
  wxUIActionSimulator().MouseMove(1270, 1010);
  EXPECT_TRUE(bralko_test::Cakaj([&] {
    wxWindow* aktivno = wxGetActiveWindow();
    return aktivno && wxGetTopLevelParent(aktivno) == Okvir();
  }, 5000)) << "the frame did not get the keyboard back after the sheet";
  // Nothing of the program active (another program took the keyboard, once
  // the frame's requests for it are over): the frame owns the box, a real
  // window.
  bralko_test::Tece(2000);
  XSetInputFocus(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), PointerRoot, RevertToPointerRoot, CurrentTime);
  ASSERT_TRUE(bralko_test::Cakaj([] { return wxGetActiveWindow() == nullptr; }, 5000));
  Prikazi(u"Preskus lastnika.", MB_OK, 0, [&](wxDialog& skatla) {
    EXPECT_EQ(skatla.GetParent(), Okvir());
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(skatla.GetHandle())), GTK_WINDOW(Okvir()->GetHandle()));
  });
  // No owner at all (no main window yet): none, not one the toolkit picks.
  OknoAplikacije* glavno = m_pApp->m_pMainWnd;
  m_pApp->m_pMainWnd = nullptr;
  Prikazi(u"Preskus lastnika.", MB_OK, 0, [&](wxDialog& skatla) {
    EXPECT_EQ(skatla.GetParent(), nullptr);
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(skatla.GetHandle())), nullptr);
  });
  m_pApp->m_pMainWnd = glavno;
  nemodalno->Destroy();
}

// The longest string of a bundle's text: the text a box may have to show.
UINT NajdaljsiNiz(const char* datoteka) {
  std::ifstream f(datoteka);
  const std::regex niz(R"re(^string (0x[0-9A-Fa-f]+|[0-9]+) "(.*)"$)re");
  UINT id = 0;
  std::size_t najvec = 0;
  for (std::string v; std::getline(f, v);) {
    std::smatch m;
    if (!std::regex_match(v, m, niz)) continue;
    if (m[2].length() > static_cast<long>(najvec)) {
      najvec = static_cast<std::size_t>(m[2].length());
      id = static_cast<UINT>(std::stoul(m[1].str(), nullptr, 0));
    }
  }
  return id;
}

TEST_F(SkatleBralka, LongTextsOfBothBundlesLieWholeInsideTheScreen) {
  struct Primer {
    LANGID jezik;
    const char* besedila;
  };
  for (const Primer& p : {Primer{0x0424, LYR_SOURCE_DIR "/resources/bralko/BralkoSL.txt"},
                          Primer{0x0409, LYR_SOURCE_DIR "/resources/bralko/BralkoEN.txt"}}) {
    SCOPED_TRACE(p.jezik);
    Zacni(p.jezik);
    ASSERT_FALSE(HasFatalFailure());
    // The frame at the screen's right edge: a box centred on it would reach
    // past the edge.
    Okvir()->SetSize(900, 300, 370, 300);
    bralko_test::Tece(100);
    const wxRect podrocje = wxDisplay(0u).GetClientArea();
    for (UINT niz : {IDS_NI_ZVOCNE_NAPRAVE, NajdaljsiNiz(p.besedila)}) {
      SCOPED_TRACE(niz);
      RNizU besedilo;
      besedilo.PreberiVir(AfxGetResourceHandle(), niz, p.jezik);
      ASSERT_GT(besedilo.Pogled().size(), 100u);
      Prikazi(std::u16string(besedilo.Pogled()), MB_ICONERROR, 0, [&](wxDialog& skatla) {
        const wxRect kje = skatla.GetScreenRect();
        bralko_test::Tece(200);
        // The screen with the box, for a person to look at.
        const std::string ime = std::string(LYR_SCREENS_DIR "/reader-box-") + std::to_string(niz) +
                                (p.jezik == 0x0424 ? "-sl" : "-en") + ".png";
        EXPECT_TRUE(PosnemiObmocje(podrocje, ime));
        EXPECT_TRUE(podrocje.Contains(kje)) << kje.x << "," << kje.y << " " << kje.width << "x" << kje.height;
        auto* oznaka = dynamic_cast<wxStaticText*>(Kontrola(skatla, IDC_BESEDILO_SPOROCILA));
        ASSERT_NE(oznaka, nullptr);
        const wxRect polje = oznaka->GetRect();
        EXPECT_TRUE(wxRect(skatla.GetClientSize()).Contains(polje));
        // Every line of the text within its control, and all of the text there.
        std::u16string vse;
        for (const wxString& vrstica : wxSplit(oznaka->GetLabelText(), '\n', 0)) {
          EXPECT_LE(oznaka->GetTextExtent(vrstica).x, polje.width) << vrstica.utf8_string();
          vse += plat::okna::IzWx(vrstica);
        }
        std::u16string brez(besedilo.Pogled());
        std::erase_if(brez, [](char16_t z) { return z == u' ' || z == u'\n'; });
        std::erase(vse, u' ');
        EXPECT_EQ(vse, brez);
      });
    }
    if (CWnd* okvir = CWnd::FromHandle(m_pApp->m_pMainWnd->Rocaj())) okvir->DestroyWindow();
    bralko_test::Tece(50);
    m_pApp->ExitInstance();
    m_pOkna.reset();
    m_pApp.reset();
  }
}

}  // namespace
