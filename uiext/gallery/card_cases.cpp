// The gallery's cases of the start card and the link button, on the
// reader's bundles:
//   strip    the card's strip on the screen at (1, 244) is the strip
//            picture's first pixel;
//   timeout  a card started with 500 ms is up at first and gone after;
//   about    the About card over the gallery's window: a press in its link
//            area keeps it, a press on the gallery's button closes it and
//            still clicks the button;
//   url      the link button's text is RGB(0, 0, 128) without the focus
//            and RGB(0, 0, 255) with it.
#include <memory>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/resource_bundle.h"
#include "uiext/gallery/gallery.h"
#include "uiext/okna/bars_ex.h"
#include "uiext/okna/buttons.h"
#include "uiext/okna/program.h"
#include "uiext/okna/start_card.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/time.h>

namespace {

constexpr UINT kIdPovezave = 0x0501;

class OknoGalerije : public CWnd {
 public:
  OknoGalerije() : m_okno(*this) {}
  OknoPrograma m_okno;
  wxPanel* m_pPlosca = nullptr;
  wxButton* m_pGumb = nullptr;
  CButtonURL m_povezava;
  int m_nKlikov = 0;
};

class GalerijaVizitke : public GalerijaKorakov {
 public:
  using GalerijaKorakov::GalerijaKorakov;

  BOOL InitInstance() override {
    if (!GalerijaKorakov::InitInstance()) return FALSE;
    m_pKarta = dynamic_cast<CSplashWnd*>(m_pVizitka);
    if (!m_pKarta) {
      Napaka("the program has no start card");
      return FALSE;
    }
    if (!NovoOkno()) return FALSE;
    if (m_primer == "strip") Trak();
    else if (m_primer == "timeout") Cas();
    else if (m_primer == "about") OProgramu();
    else Povezava();
    ZacniKorake();
    return TRUE;
  }

  int ExitInstance() override {
    const int izid = GalerijaKorakov::ExitInstance();
    m_pMainWnd = nullptr;
    m_pOkno.reset();
    return izid;
  }

 private:
  bool NovoOkno() {
    m_pOkno = std::make_unique<OknoGalerije>();
    auto* okvir = new wxFrame(nullptr, wxID_ANY, "Bralko", wxPoint(100, 100), wxSize(700, 500));
    // A panel holds the controls: a frame's only child would fill it.
    m_pOkno->m_pPlosca = new wxPanel(okvir);
    m_pOkno->m_pGumb = new wxButton(m_pOkno->m_pPlosca, wxID_ANY, "Gumb", wxPoint(20, 20), wxSize(120, 40));
    m_pOkno->m_pGumb->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++m_pOkno->m_nKlikov; });
    if (!m_pOkno->Pripni(okvir)) {
      Napaka("the gallery's window could not be made");
      return false;
    }
    okvir->Show();
    m_pMainWnd = &m_pOkno->m_okno;
    return true;
  }

  void Klikni(const wxPoint& kje) {
    m_pSimulator->MouseMove(kje);
    wxYield();
    m_pSimulator->MouseClick();
  }

  void Trak() {
    if (!PrikaziVizitko(0, nullptr)) Napaka("the card did not come up");
    Potem([] {});
    Potem([this] {
      if (!m_pKarta->ObstajaOkno()) return Napaka("no card");
      wxImage slika, trak;
      Posnemi(m_pKarta->Okno(), m_izhod + "/card-strip.png", &slika);
      if (slika.GetWidth() < 400 || slika.GetHeight() < 250)
        return Napaka("the card is " + std::to_string(slika.GetWidth()) + "x" + std::to_string(slika.GetHeight()));
      if (!PreberiSliko(plat::RT_BITMAP, IDB_VIZITKA_TRAK, &trak)) return Napaka("no strip picture");
      const wxColour zaslon(slika.GetRed(1, 244), slika.GetGreen(1, 244), slika.GetBlue(1, 244));
      const wxColour slikin(trak.GetRed(0, 0), trak.GetGreen(0, 0), trak.GetBlue(0, 0));
      if (zaslon != slikin)
        Napaka("the strip's pixel reads " + Utf8(zaslon.GetAsString()) + ", the picture's is " + Utf8(slikin.GetAsString()));
    });
  }

  void Cas() {
    m_nZacetek = wxGetLocalTimeMillis().GetValue();
    if (!PrikaziVizitko(500, nullptr)) Napaka("the card did not come up");
    Potem([this] {
      if (wxGetLocalTimeMillis().GetValue() - m_nZacetek < 450 && !m_pKarta->ObstajaOkno())
        Napaka("the card went before its time");
      if (m_pKarta->ObstajaOkno()) Posnemi(m_pKarta->Okno(), m_izhod + "/card-timeout.png");
    });
    for (int i = 0; i < 6; ++i) Potem([] {});
    Potem([this] {
      if (wxGetLocalTimeMillis().GetValue() - m_nZacetek < 600) Napaka("the steps came too early to tell");
      if (m_pKarta->ObstajaOkno()) Napaka("the card is still up after 500 ms");
    });
  }

  void OProgramu() {
    OnAppAbout();
    if (!m_pKarta->ObstajaOkno()) return Napaka("the About card did not come up");
    Potem([this] { Klikni(m_pKarta->Okno()->GetScreenPosition() + wxPoint(40, 231)); });
    Potem([this] {
      if (!m_pKarta->ObstajaOkno()) return Napaka("a press in the link area closed the card");
      Posnemi(m_pKarta->Okno(), m_izhod + "/card-about.png");
      Klikni(m_pOkno->m_pGumb->GetScreenRect().GetPosition() + wxPoint(30, 20));
    });
    Potem([] {});
    Potem([this] {
      if (m_pKarta->ObstajaOkno()) Napaka("a press on the gallery left the card up");
      if (m_pOkno->m_nKlikov != 1)
        Napaka("the gallery's button was clicked " + std::to_string(m_pOkno->m_nKlikov) + " times");
    });
  }

  // Whether the window's pixels on the screen hold that colour exactly.
  bool ImaBarvo(wxWindow* okno, const wxColour& barva, const std::string& ime) {
    wxImage slika;
    Posnemi(okno, m_izhod + "/card-" + ime + ".png", &slika);
    for (int y = 0; y < slika.GetHeight(); ++y)
      for (int x = 0; x < slika.GetWidth(); ++x)
        if (wxColour(slika.GetRed(x, y), slika.GetGreen(x, y), slika.GetBlue(x, y)) == barva) return true;
    return false;
  }

  void Povezava() {
    wxWindow* okvir = m_pOkno->Okno();
    if (!m_pOkno->m_povezava.Create(m_pOkno->m_pPlosca, kIdPovezave, u"Spletna stran", wxRect(20, 100, 200, 24),
                                    BS_LEFT | BS_VCENTER)) {
      return Napaka("the link button could not be made");
    }
    Potem([this, okvir] {
      // The pointer over the window: without a window manager the focus
      // follows it.
      m_pSimulator->MouseMove(okvir->GetScreenPosition() + wxPoint(300, 300));
      m_pOkno->m_pGumb->SetFocus();
    });
    Potem([this] {
      wxWindow* gumb = m_pOkno->m_povezava.Okno();
      if (!ImaBarvo(gumb, wxColour(0, 0, 128), "url-nofocus")) Napaka("no RGB(0, 0, 128) without the focus");
      if (ImaBarvo(gumb, wxColour(0, 0, 255), "url-nofocus")) Napaka("RGB(0, 0, 255) without the focus");
      Klikni(gumb->GetScreenRect().GetPosition() + wxPoint(10, 12));
    });
    Potem([] {});
    Potem([this] {
      wxWindow* gumb = m_pOkno->m_povezava.Okno();
      if (!gumb->HasFocus()) Napaka("the link button did not take the focus");

      if (!ImaBarvo(gumb, wxColour(0, 0, 255), "url")) Napaka("no RGB(0, 0, 255) with the focus");
    });
  }

  std::unique_ptr<OknoGalerije> m_pOkno;
  CSplashWnd* m_pKarta = nullptr;
  long long m_nZacetek = 0;
};

}  // namespace

bool JePrimerVizitke(const std::string& ime) {
  return ime == "strip" || ime == "timeout" || ime == "about" || ime == "url";
}

std::unique_ptr<GalerijaApp> UstvariGalerijoVizitke(const std::string& ime, const std::string& izhod) {
  return std::make_unique<GalerijaVizitke>(ime, izhod);
}
