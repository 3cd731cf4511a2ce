// bralko-splitter-screen: the reader's splitter in a test frame of its own
// (its client made by the splitter, a hidden menu bar for the view's
// context menu), with the real talking head, driven as a user would drive
// it; pictures in build/screens/bars-reader-<case>.png.
//
//   bralko-splitter-screen --folder BUNDLES --out DIR --case CASE
//
// Cases: splitter (the layout: half and half, the text in Comic Neue, the
// head on its light grey), ratio (stored ratios as a table, a drag to 30 %
// kept through a resize and a restart, columns without width), cancel (a
// drag cancelled with Escape), context (Shift+F10 opens the edit menu just
// below the end of the selection, and a command chosen in it reaches the
// frame). Every close checks that the ratio was written once. Exit 0 when
// every check held; a toolkit assertion ends the run.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/registry.h"
#include "platform/utf8.h"
#include "platform/window/text.h"
#include "reader/bralko_view.h"
#include "reader/obraz_x_wnd.h"
#include "reader/razdelilnik_wnd.h"
#include "reader/tests/screen/screen_host.h"
#include "uiext/izdelek_app.h"
#include "uiext/menu.h"
#include "uiext/okna/menu_bar.h"
#include "uiext/okna/popup_menu.h"
#include "uiext/okna/program.h"
#include "uiext/gallery/screen_capture.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

int g_nNapake = 0;

void Napaka(const std::string& besedilo) {
  std::fprintf(stderr, "bralko-splitter-screen: %s\n", besedilo.c_str());
  ++g_nNapake;
}

namespace {

using bralko_zaslon::Piksel;
using bralko_zaslon::Utf8;

const plat::Profile& Profil() {
  static const plat::Profile profil(kRegistrskiKljuc, u"Bralko");
  return profil;
}
std::optional<int> Shranjeno() {
  constexpr int kNic = -12345;
  const int v = static_cast<int>(Profil().GetProfileInt(u"", u"RazmerjeOken", kNic));
  return v == kNic ? std::nullopt : std::optional<int>(v);
}

// The splitter with the ends of its drags counted.
class Razdelilnik : public CBralkoRazdelilnikWnd {
 public:
  std::vector<BOOL> m_aKonci;
  void StopTracking(BOOL sprejmi) override {
    m_aKonci.push_back(sprejmi);
    CBralkoRazdelilnikWnd::StopTracking(sprejmi);
  }
};

// The reader's frame in small: the splitter as its client, the menu bar
// made hidden after it, the commands that reach it recorded.
class Okvir : public CFrameWnd, public IzvorMenijaPogleda {
 public:
  CMenuBar m_vrstica;
  Razdelilnik m_razdelilnik;
  std::vector<UINT> m_aUkazi;

  CMenuBar* MenijskaVrstica() override { return &m_vrstica; }
  BOOL OnCreateClient(CCreateContext* kontekst) override { return m_razdelilnik.Ustvari(this, kontekst); }

 protected:
  int OnCreate() override {
    if (CFrameWnd::OnCreate() == -1) return -1;
    if (!m_vrstica.Ustvari(this) || !m_vrstica.PreberiMeni()) return -1;
    m_vrstica.ShowWindow(SW_HIDE);
    CMenu* urejanje = m_vrstica.Meni()->GetSubMenu(1);
    for (int i = 0; urejanje && i < urejanje->GetMenuItemCount(); ++i) {
      const UINT id = urejanje->GetMenuItemID(i);
      if (id != 0 && id != static_cast<UINT>(-1)) NaUkaz(id, [this, id] { m_aUkazi.push_back(id); });
    }
    return 0;
  }
};

class Gostitelj : public bralko_zaslon::GostiteljZaslona {
 public:
  using GostiteljZaslona::GostiteljZaslona;

  BOOL InitInstance() override {
    if (!CIzdelekWinApp::InitInstance()) return FALSE;
    // The frame is made and closed again, as restarts: its closing must
    // not end the run.
    wxTheApp->SetExitOnFrameDelete(false);
    m_pSimulator = std::make_unique<wxUIActionSimulator>();
    Zacni(100);
    if (m_primer == "splitter") Postavitev();
    else if (m_primer == "ratio") Razmerja();
    else if (m_primer == "cancel") Preklic();
    else if (m_primer == "context") Prirocni();
    else Napaka("no case " + m_primer);
    return TRUE;
  }

  int ExitInstance() override {
    Ustavi();
    m_pOkvir.reset();
    return CIzdelekWinApp::ExitInstance();
  }

  // The reader's idle handler: a head marked for redrawing is painted.
  BOOL OnIdle(LONG stevec) override {
    const BOOL vec = CIzdelekWinApp::OnIdle(stevec);
    CObrazXWnd* obraz = m_pOkvir ? m_pOkvir->m_razdelilnik.m_pObraz : nullptr;
    if (obraz && obraz->m_bPrerisi && obraz->Okno()) obraz->Invalidate();
    return vec;
  }

 private:
  std::string Pot(const std::string& ime) const { return m_izhod + "/bars-reader-" + ime + ".png"; }

  Razdelilnik& R() { return m_pOkvir->m_razdelilnik; }
  CBralkoView& Pogled() { return *R().m_pPogled; }
  int Stolpec(int i) {
    int trenutna = 0, najmanjsa = 0;
    R().GetColumnInfo(i, trenutna, najmanjsa);
    return trenutna;
  }
  // The splitter's width without its bar.
  int Prostor() { return R().GetClientRect().Sirina() - R().SirinaPrecke(); }
  wxPoint SredinaPrecke() {
    const wxWindow* okno = R().Okno();
    return okno->ClientToScreen(wxPoint(Stolpec(0) + R().SirinaPrecke() / 2, okno->GetClientSize().y / 2));
  }

  // The frame made anew (a start of the program), shown and settled.
  void Odpri(int sirina = 800, int visina = 560) {
    Potem([this, sirina, visina] {
      m_pOkvir = std::make_unique<Okvir>();
      if (!m_pOkvir->Create(u"Bralko", plat::okna::Pravokotnik{0, 0, sirina, visina})) {
        Napaka("the frame with the splitter could not be made");
        m_pOkvir.reset();
        Opusti();
        return false;  // no steps left: the next tick ends the run
      }
      m_pOkvir->ShowWindow(SW_SHOW);
      // The voice wrapper writes the voice's name into the head.
      R().m_pObraz->SetWindowText(u"Kelvo Lyrovec");
      // The eyes stay open for the pictures.
      R().m_pObraz->NastaviNakljucje([] { return 0x7FFF; });
      plat::KillTimer(R().m_pObraz->GetSafeHwnd(), 0);
      return true;
    });
    Pocakaj(4);
  }
  // The program's end: the frame goes; its splitter writes the ratio as it
  // goes, once: a value put in its place after that stays.
  void Zapri(std::function<int()> pricakovano) {
    Potem([this] {
      m_pOkvir->DestroyWindow();
      return true;
    });
    Potem([this, pricakovano] {
      if (R().Okno()) return false;
      const std::optional<int> v = Shranjeno();
      if (v != pricakovano()) Napaka("stored " + (v ? std::to_string(*v) : std::string("nothing")) +
                                     ", expected " + std::to_string(pricakovano()));
      if (R().m_pObraz || R().m_pPogled) Napaka("the splitter kept a pane");
      Profil().WriteProfileInt(u"", u"RazmerjeOken", 123);
      m_pOkvir.reset();
      if (Shranjeno() != 123) Napaka("the ratio was written again");
      return true;
    });
  }
  // Column 0 as the ratio lays it out at this width (within a pixel).
  void PreveriStolpce(const std::string& kdaj, int razmerje) {
    const int sirina = R().GetClientRect().Sirina();
    const int pricakovano = std::min(sirina * razmerje / 1000, Prostor());
    std::printf("%s: ratio %u, width %d, columns %d + %d\n", kdaj.c_str(), R().m_nRazmerje, sirina, Stolpec(0),
                Stolpec(1));
    if (std::abs(Stolpec(0) - pricakovano) > 1)
      Napaka(kdaj + ": column 0 is " + std::to_string(Stolpec(0)) + ", expected " + std::to_string(pricakovano));
    if (Stolpec(0) + Stolpec(1) != Prostor()) Napaka(kdaj + ": the columns do not fill the splitter");
    // The panes are where the columns say.
    if (std::abs(Pogled().Okno()->GetSize().x - Stolpec(0)) > 1 ||
        std::abs(R().m_pObraz->Okno()->GetSize().x - Stolpec(1)) > 1)
      Napaka(kdaj + ": the panes are " + std::to_string(Pogled().Okno()->GetSize().x) + " and " +
             std::to_string(R().m_pObraz->Okno()->GetSize().x) + " wide");
  }
  // The bar dragged with the mouse to `x` (splitter client), released or
  // cancelled with Escape.
  void Vleci(std::function<int()> x, bool preklici) {
    Potem([this] {
      m_ptZacetek = SredinaPrecke();
      m_pSimulator->MouseMove(m_ptZacetek);
      return true;
    });
    Potem([this] {
      m_pSimulator->MouseDown();
      return true;
    });
    Potem([this] { return R().IsTracking() != FALSE; });
    for (int i = 1; i <= 4; ++i)
      Potem([this, i, x] {
        // The mouse keeps its hold in the middle of the bar.
        const int cilj = R().Okno()->ClientToScreen(wxPoint(x() + R().SirinaPrecke() / 2, 0)).x;
        m_pSimulator->MouseMove(m_ptZacetek.x + (cilj - m_ptZacetek.x) * i / 4, m_ptZacetek.y);
        return true;
      });
    Pocakaj(2);
    if (preklici) {
      Potem([this, x] {
        // The bar follows the mouse while it is held.
        if (std::abs(Stolpec(0) - x()) > 1) Napaka("the bar did not follow the mouse: " + std::to_string(Stolpec(0)));
        m_pSimulator->Char(WXK_ESCAPE);
        return true;
      });
      Potem([this] { return !R().IsTracking(); });
    }
    Potem([this] {
      m_pSimulator->MouseUp();
      return true;
    });
    Potem([this] { return !R().IsTracking(); });
    Pocakaj(2);
  }

  void Postavitev() {
    Profil().WriteProfileString(u"", u"RazmerjeOken", nullptr);
    Odpri();
    Potem([this] {
      PreveriStolpce("no stored ratio", 500);
      // Half of the splitter's width each, the bar taken from the right.
      if (std::abs(Stolpec(0) - R().GetClientRect().Sirina() / 2) > 1 || std::abs(Stolpec(0) - Stolpec(1)) > R().SirinaPrecke() + 1)
        Napaka("the panes are not half and half");
      wxRichTextCtrl* k = Pogled().Kontrola();
      const std::string obraz = Utf8(k->GetFont().GetFaceName());
      const std::string obrazBesedila = Utf8(k->GetBasicStyle().GetFont().GetFaceName());
      std::printf("view font \"%s\" (text \"%s\"), %d pixels\n", obraz.c_str(), obrazBesedila.c_str(),
                  k->GetFont().GetPixelSize().y);
      if (obraz != "Comic Neue" || obrazBesedila != "Comic Neue") Napaka("the view's font is not Comic Neue");
      k->SetValue(wxString::FromUTF8("Dober dan. Bralko bere besedilo na glas, beseda za besedo.\n"
                                     "Levo je besedilo, desno glava, ki govori."));
      R().m_pObraz->m_bPrerisi = TRUE;
      return true;
    });
    Pocakaj(4);
    Potem([this] {
      wxImage slika;
      PosnemiObmocje(m_pOkvir->Okno()->GetScreenRect(), Pot("splitter"), &slika);
      // The head's light grey, read from the screen in its pane's corner.
      const wxPoint vogal = R().m_pObraz->Okno()->ClientToScreen(wxPoint(12, 12)) - m_pOkvir->Okno()->GetScreenPosition();
      const std::uint32_t p = Piksel(slika, vogal.x, vogal.y);
      if (p != 0xBFBFBF) {
        char b[64];
        std::snprintf(b, sizeof b, "head background 0x%06X, expected 0xBFBFBF", p);
        Napaka(b);
      }
      return true;
    });
    Zapri([] { return 500; });
  }

  void Razmerja() {
    // Stored values: none, out of range both ways, one in range.
    struct Primer {
      std::optional<int> shranjeno;
      int razmerje;
    };
    for (const Primer& p : {Primer{std::nullopt, 500}, Primer{-5, 0}, Primer{5000, 1000}, Primer{250, 250}}) {
      Potem([p] {
        if (p.shranjeno) Profil().WriteProfileInt(u"", u"RazmerjeOken", *p.shranjeno);
        else Profil().WriteProfileString(u"", u"RazmerjeOken", nullptr);
        return true;
      });
      Odpri();
      Potem([this, p] {
        const std::string kdaj = "stored " + (p.shranjeno ? std::to_string(*p.shranjeno) : std::string("nothing"));
        if (R().m_nRazmerje != static_cast<UINT>(p.razmerje))
          Napaka(kdaj + ": ratio " + std::to_string(R().m_nRazmerje));
        PreveriStolpce(kdaj, p.razmerje);
        return true;
      });
      Zapri([p] { return p.razmerje; });
    }
    // A drag to 30 % of the columns, kept through a resize and a restart.
    Potem([] { return Profil().WriteProfileString(u"", u"RazmerjeOken", nullptr) != FALSE; });
    Odpri();
    Vleci([this] { return Prostor() * 3 / 10; }, false);
    Potem([this] {
      if (R().m_aKonci != std::vector<BOOL>{TRUE}) Napaka("the drag did not end accepted once");
      if (R().m_nRazmerje < 298 || R().m_nRazmerje > 302) Napaka("ratio after the drag " + std::to_string(R().m_nRazmerje));
      PreveriStolpce("after the drag", static_cast<int>(R().m_nRazmerje));
      PosnemiObmocje(m_pOkvir->Okno()->GetScreenRect(), Pot("dragged"));
      m_pOkvir->Okno()->SetSize(1100, 700);
      return true;
    });
    Pocakaj(3);
    Potem([this] {
      if (R().GetClientRect().Sirina() < 1000) return false;
      PreveriStolpce("resized", static_cast<int>(R().m_nRazmerje));
      m_nRazmerje = static_cast<int>(R().m_nRazmerje);
      return true;
    });
    Zapri([this] { return m_nRazmerje; });
    Potem([this] { return Profil().WriteProfileInt(u"", u"RazmerjeOken", m_nRazmerje) != FALSE; });
    Odpri(640, 480);
    Potem([this] {
      std::printf("restarted: ratio %u\n", R().m_nRazmerje);
      if (R().m_nRazmerje < 298 || R().m_nRazmerje > 302) Napaka("ratio read back " + std::to_string(R().m_nRazmerje));
      PreveriStolpce("restarted", static_cast<int>(R().m_nRazmerje));
      // Columns without width say nothing of the share: it stays.
      const UINT prej = R().m_nRazmerje;
      R().Okno()->SetSize(R().SirinaPrecke(), 200);
      if (Stolpec(0) != 0 || Stolpec(1) != 0) Napaka("a splitter as narrow as its bar has columns");
      R().StopTracking(TRUE);
      if (R().m_nRazmerje != prej) Napaka("zero widths changed the ratio to " + std::to_string(R().m_nRazmerje));
      m_pOkvir->RecalcLayout();
      return true;
    });
    Potem([this] {
      PreveriStolpce("laid out again", static_cast<int>(R().m_nRazmerje));
      m_nRazmerje = static_cast<int>(R().m_nRazmerje);
      return true;
    });
    Zapri([this] { return m_nRazmerje; });
  }

  void Preklic() {
    Profil().WriteProfileString(u"", u"RazmerjeOken", nullptr);
    Odpri();
    Potem([this] {
      m_nPrej = Stolpec(0);
      return true;
    });
    Vleci([this] { return Prostor() * 7 / 10; }, true);
    Potem([this] {
      if (R().m_aKonci != std::vector<BOOL>{FALSE}) Napaka("the drag did not end cancelled once");
      if (R().m_nRazmerje != 500) Napaka("a cancelled drag changed the ratio to " + std::to_string(R().m_nRazmerje));
      if (Stolpec(0) != m_nPrej) Napaka("the bar did not go back: " + std::to_string(Stolpec(0)));
      PreveriStolpce("cancelled", 500);
      m_pOkvir->Okno()->SetSize(1000, 600);
      return true;
    });
    Pocakaj(3);
    Potem([this] {
      if (R().GetClientRect().Sirina() < 900) return false;
      PreveriStolpce("resized after the cancel", 500);
      return true;
    });
    Zapri([] { return 500; });
  }

  void Prirocni() {
    Profil().WriteProfileString(u"", u"RazmerjeOken", nullptr);
    Odpri();
    Potem([this] {
      // Keys go where the pointer is: over the view, away from the menu;
      // a click there gives the view the focus.
      const wxRect r = Pogled().Kontrola()->GetScreenRect();
      m_pSimulator->MouseMove(r.GetRight() - 20, r.GetBottom() - 20);
      return true;
    });
    Potem([this] {
      m_pSimulator->MouseClick();
      return true;
    });
    Pocakaj(2);
    Potem([this] {
      wxRichTextCtrl* k = Pogled().Kontrola();
      k->SetValue(wxString::FromUTF8("Dober dan. Bralko bere besedilo na glas.\nDruga vrstica."));
      // "bere" selected: its end is character 22.
      Pogled().SetSel(18, 22);
      return true;
    });
    Pocakaj(2);
    Potem([this] {
      m_pSimulator->KeyDown(WXK_F10, wxMOD_SHIFT);
      m_pSimulator->KeyUp(WXK_F10, wxMOD_SHIFT);
      return true;
    });
    Potem([] { return !OknaPojavnihMenijev().empty(); });
    Pocakaj(2);
    Potem([this] {
      wxRichTextCtrl* k = Pogled().Kontrola();
      const wxPoint vogal = OknaPojavnihMenijev().front()->GetScreenPosition();
      const wxPoint pricakovano = k->ClientToScreen(Pogled().PolozajZnaka(22) + wxPoint(0, 10));
      std::printf("context menu at (%d, %d), end of the selection + 10 at (%d, %d)\n", vogal.x, vogal.y,
                  pricakovano.x, pricakovano.y);
      if (vogal != pricakovano) Napaka("the menu is not just below the end of the selection");
      // Read back another way: the character under the point 10 above the
      // menu's corner is the one after the selection.
      const long znak = Pogled().CharFromPos(k->ScreenToClient(vogal - wxPoint(-2, 8)));
      if (znak != 22) Napaka("the menu opens at character " + std::to_string(znak));
      if (Pogled().GetSel() != IzbiraBesedila{18, 22}) Napaka("the selection changed");
      wxRect obmocje = m_pOkvir->Okno()->GetScreenRect();
      obmocje.Union(OknaPojavnihMenijev().front()->GetScreenRect());
      PosnemiObmocje(obmocje, Pot("context"));
      m_pSimulator->Char(WXK_DOWN);
      return true;
    });
    Pocakaj(2);
    Potem([this] {
      m_pSimulator->Char(WXK_RETURN);
      return true;
    });
    Potem([this] { return !m_pOkvir->m_aUkazi.empty(); });
    Potem([this] {
      CMenu* urejanje = m_pOkvir->m_vrstica.Meni()->GetSubMenu(1);
      UINT prvi = 0;
      for (int i = 0; urejanje && i < urejanje->GetMenuItemCount() && !prvi; ++i) {
        const UINT id = urejanje->GetMenuItemID(i);
        if (id != 0 && id != static_cast<UINT>(-1)) prvi = id;
      }
      std::printf("chosen command 0x%04X\n", m_pOkvir->m_aUkazi.empty() ? 0u : m_pOkvir->m_aUkazi.front());
      if (m_pOkvir->m_aUkazi != std::vector<UINT>{prvi}) Napaka("the chosen command did not reach the frame");
      return !TekocaZanka();
    });
    Zapri([] { return 500; });
  }

  std::unique_ptr<wxUIActionSimulator> m_pSimulator;
  std::unique_ptr<Okvir> m_pOkvir;
  wxPoint m_ptZacetek;
  int m_nPrej = 0, m_nRazmerje = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<bralko_zaslon::Argumenti> argumenti =
      bralko_zaslon::PreberiArgumente(argc, argv,
                                      "bralko-splitter-screen --folder BUNDLES --out DIR "
                                      "--case splitter|ratio|cancel|context");
  if (!argumenti) return 2;
  const auto& [mapa, izhod, primer] = *argumenti;
  // A scratch registry: the Slovene bundle.
  const bralko_zaslon::ZacasniRegister zacasni("lyr-splitter");
  if (!zacasni.Ustvarjen()) return 1;
  int koda = 0;
  {
    Gostitelj gostitelj(primer, izhod);
    // The module lies in the bundles' folder: the bundles and the 3D
    // library are found beside it.
    gostitelj.NastaviPotModula(plat::Utf16FromUtf8(mapa + "/bralko"));
    koda = ZazeniAplikacijo(gostitelj, 1, argv);
  }
  return koda != 0 ? koda : (g_nNapake == 0 ? 0 : 1);
}
