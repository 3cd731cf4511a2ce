// bralko-head-screen: the talking head in a test host that stands in for
// the reader's frame (it sends the visemes and has the head painted from
// its idle time, as the frame will), driven as a user would drive it, each
// case saved as build/screens/head-<case>.png and checked where the
// picture can be read back.
//
//   bralko-head-screen --folder BUNDLES --out DIR --case CASE
//
// Cases: light (the head on light grey with its caption), visemes (0, 2,
// 7, 18 and 21, the mouth differing), closed (the eyes), turned (a drag
// and the wheel), noglx (run on an X server without GLX: the error box
// with string 25088, OK ends the host without a frame). Exit 0 when every
// check held; a toolkit assertion ends the run.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/registry.h"
#include "platform/utf8.h"
#include "platform/window/id_map.h"
#include "reader/obraz_x_wnd.h"
#include "reader/tests/screen/screen_host.h"
#include "uiext/izdelek_app.h"
#include "uiext/okna/message_box.h"
#include "uiext/okna/program.h"
#include "uiext/string_resources.h"
#include "uiext/gallery/screen_capture.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

int g_nNapake = 0;

void Napaka(const std::string& besedilo) {
  std::fprintf(stderr, "bralko-head-screen: %s\n", besedilo.c_str());
  ++g_nNapake;
}

namespace {

using bralko_zaslon::Piksel;
using bralko_zaslon::Utf8;

void Posnemi(wxWindow* okno, const std::string& pot, wxImage* slika = nullptr) {
  PosnemiObmocje(okno->GetScreenRect(), pot, slika);
}

// Pixels that differ between two pictures inside a rectangle.
int Razlike(const wxImage& a, const wxImage& b, const wxRect& r) {
  int n = 0;
  for (int y = std::max(r.y, 0); y < std::min(r.GetBottom() + 1, std::min(a.GetHeight(), b.GetHeight())); ++y)
    for (int x = std::max(r.x, 0); x < std::min(r.GetRight() + 1, std::min(a.GetWidth(), b.GetWidth())); ++x)
      n += Piksel(a, x, y) != Piksel(b, x, y);
  return n;
}

class Gostitelj : public bralko_zaslon::GostiteljZaslona {
 public:
  using GostiteljZaslona::GostiteljZaslona;

  BOOL InitInstance() override {
    if (!CIzdelekWinApp::InitInstance()) return FALSE;
    m_pSimulator = std::make_unique<wxUIActionSimulator>();
    Zacni(200);
    // The frame's stand-in: the head fills its client area, as the
    // splitter's right pane does, on the splitter's light grey.
    m_pOkvir = new wxFrame(nullptr, wxID_ANY, "Bralko", wxPoint(0, 0), wxSize(640, 800));
    m_pObraz = std::make_unique<CObrazXWnd>();
    m_pObraz->m_barvaBrisanja = 0xFFBFBFBF;
    if (m_primer == "noglx") Potem([this] { return ZapriSporocilo(); });
    const wxSize velikost = m_pOkvir->GetClientSize();
    if (!m_pObraz->Create(m_pOkvir, wxPoint(0, 0), velikost)) {
      // The program does not start: no frame is ever shown.
      m_pOkvir->Destroy();
      m_pOkvir = nullptr;
      m_pObraz.reset();
      Ustavi();
      if (m_primer != "noglx") Napaka("the head was not created");
      else if (!m_bSporocilo) Napaka("no error box was seen");
      return FALSE;
    }
    if (m_primer == "noglx") {
      Napaka("the head was created without GLX");
      return FALSE;
    }
    // The voice wrapper writes the voice's name into the window.
    m_pObraz->SetWindowText(u"Kelvo Lyrovec");
    // The eyes stay open for the pictures: a blink comes only when a case
    // asks for it.
    m_pObraz->NastaviNakljucje([] { return 0x7FFF; });
    plat::KillTimer(m_pObraz->GetSafeHwnd(), 0);
    m_pOkvir->Show();
    Primer();
    return TRUE;
  }

  int ExitInstance() override {
    Ustavi();
    return CIzdelekWinApp::ExitInstance();
  }

  // The reader's idle handler: a head marked for redrawing is painted.
  BOOL OnIdle(LONG stevec) override {
    const BOOL vec = CIzdelekWinApp::OnIdle(stevec);
    if (m_pObraz && m_pObraz->m_bPrerisi && m_pObraz->Okno()) m_pObraz->Invalidate();
    return vec;
  }

 private:
  wxWindow* Glava() const { return m_pObraz->Okno(); }
  std::string Pot(const std::string& ime) const { return m_izhod + "/head-" + ime + ".png"; }

  // The screen point of a point of the head model, through the window's
  // own transforms (client coordinates of the head window).
  wxPoint Zaslon(float x, float y, float z) const {
    D3DXMATRIX pogled, vse, svet;
    D3DXMatrixLookAtLH(&pogled, &m_pObraz->m_vOko, &m_pObraz->m_vCilj, &m_pObraz->m_vGor);
    D3DXMatrixRotationYawPitchRoll(&svet, m_pObraz->m_fYaw, m_pObraz->m_fPitch, m_pObraz->m_fRoll);
    D3DXMatrixMultiply(&vse, &svet, &pogled);
    D3DXMatrixMultiply(&vse, &vse, &m_pObraz->m_matProjekcija);
    const D3DXVECTOR3 v(x, y, z);
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &v, &vse);
    const wxSize c = Glava()->GetClientSize();
    const wxPoint rob = Glava()->GetScreenPosition() - Glava()->ClientToScreen(wxPoint(0, 0));
    return wxPoint(static_cast<int>((p.x + 1) / 2 * c.x) - rob.x, static_cast<int>((1 - p.y) / 2 * c.y) - rob.y);
  }
  // A square around a point of the model, in the window's picture.
  wxRect Okoli(float x, float y, float z, int pol) const {
    const wxPoint p = Zaslon(x, y, z);
    return wxRect(p.x - pol, p.y - pol, 2 * pol, 2 * pol);
  }
  // Paints now, when the idle handler would, and lets the screen catch up.
  void Posnetek(const std::string& ime, wxImage* slika) {
    Potem([this] { return !m_pObraz->m_bPrerisi; });
    Pocakaj(2);
    Potem([this, ime, slika] {
      Posnemi(Glava(), Pot(ime), slika);
      return true;
    });
  }

  void Primer() {
    Pocakaj(3);
    m_pObraz->m_bPrerisi = TRUE;
    if (m_primer == "light") {
      Posnetek("light", &m_aSlike[0]);
      Potem([this] { return PreveriSvetlo(m_aSlike[0]); });
    } else if (m_primer == "visemes") {
      const int vizemi[] = {0, 2, 7, 18, 21};
      for (int i = 0; i < 5; ++i) {
        // The frame passes on the speech runtime's posted viseme.
        Potem([this, v = vizemi[i]] { return m_pObraz->PostMessage(WM_VIZEM, static_cast<WPARAM>(v)) != FALSE; });
        Potem([this, v = vizemi[i]] { return m_pObraz->m_nVizem == static_cast<DWORD>(v); });
        char ime[16];
        std::snprintf(ime, sizeof ime, "viseme-%02d", vizemi[i]);
        Posnetek(ime, &m_aSlike[static_cast<std::size_t>(i)]);
      }
      Potem([this] {
        const wxRect usta = Okoli(0, -1.02f, -1.45f, 45);
        for (int i = 0; i < 5; ++i)
          for (int j = i + 1; j < 5; ++j)
            if (Razlike(m_aSlike[static_cast<std::size_t>(i)], m_aSlike[static_cast<std::size_t>(j)], usta) < 40)
              Napaka("visemes " + std::to_string(i) + " and " + std::to_string(j) + " look alike at the mouth");
        // Only the mouth changes: the eyes stay as they were.
        if (Razlike(m_aSlike[0], m_aSlike[1], Okoli(0.5f, 0.3f, -1.3f, 20)) > 0) Napaka("the eyes changed with the mouth");
        return true;
      });
    } else if (m_primer == "closed") {
      Posnetek("open", &m_aSlike[0]);
      // The blink timer, due at once: the eyes close; then it stops, so
      // they stay closed for the picture.
      Potem([this] { return plat::SetTimer(m_pObraz->GetSafeHwnd(), 0, 10) != 0; });
      Potem([this] {
        if (m_pObraz->m_nMezik != 1) return false;
        plat::KillTimer(m_pObraz->GetSafeHwnd(), 0);
        return true;
      });
      Posnetek("closed", &m_aSlike[1]);
      Potem([this] {
        for (float x : {-0.5f, 0.5f})
          if (Razlike(m_aSlike[0], m_aSlike[1], Okoli(x, 0.3f, -1.3f, 20)) < 40) Napaka("an eye did not close");
        if (Razlike(m_aSlike[0], m_aSlike[1], Okoli(0, -1.02f, -1.45f, 30)) > 0) Napaka("the mouth changed");
        return true;
      });
    } else if (m_primer == "turned") {
      Posnetek("front", &m_aSlike[0]);
      // The press over the head, once the frame is on the screen.
      Potem([this] {
        m_ptPritisk = Glava()->ClientToScreen(wxPoint(Glava()->GetClientSize().x / 2, 300));
        m_pSimulator->MouseMove(m_ptPritisk);
        m_pSimulator->MouseDown();
        return true;
      });
      for (int i = 1; i <= 6; ++i)
        Potem([this, i] {
          m_pSimulator->MouseMove(m_ptPritisk.x - 20 * i, m_ptPritisk.y + 5 * i);
          return true;
        });
      Potem([this] {
        m_pSimulator->MouseUp();
        return true;
      });
      Potem([this] {
        if (std::fabs(m_pObraz->m_fYaw - 1.2f) > 0.05f || std::fabs(m_pObraz->m_fPitch + 0.3f) > 0.05f)
          Napaka("yaw " + std::to_string(m_pObraz->m_fYaw) + ", pitch " + std::to_string(m_pObraz->m_fPitch) +
                 " after a drag 120 left and 30 down");
        // Three notches up, pointer over the head (button 4 of X's wheel).
        const wxPoint p = Glava()->ClientToScreen(wxPoint(Glava()->GetClientSize().x / 2, 300));
        const std::string ukaz =
            "xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click --repeat 3 4";
        if (std::system(ukaz.c_str()) != 0) Napaka("xdotool failed");
        return true;
      });
      Potem([this] { return m_pObraz->m_fRoll > 0.3f; });
      Posnetek("turned", &m_aSlike[1]);
      Potem([this] {
        if (std::fabs(m_pObraz->m_fRoll - 0.36f) > 0.01f) Napaka("roll " + std::to_string(m_pObraz->m_fRoll));
        if (Razlike(m_aSlike[0], m_aSlike[1], wxRect(0, 0, m_aSlike[0].GetWidth(), m_aSlike[0].GetHeight())) < 5000)
          Napaka("the head did not turn");
        return true;
      });
    } else {
      Napaka("no case " + m_primer);
    }
  }

  bool PreveriSvetlo(const wxImage& s) {
    // The clear colour in a corner, away from head and caption.
    if (Piksel(s, 12, 12) != 0xBFBFBF) {
      char b[64];
      std::snprintf(b, sizeof b, "background 0x%06X, expected 0xBFBFBF", Piksel(s, 12, 12));
      Napaka(b);
    }
    // The caption: white text from 4/5 of the height, between 1/10 and
    // 9/10 of the width.
    const int w = static_cast<int>(m_pObraz->m_d3dpp.BackBufferWidth);
    const int h = static_cast<int>(m_pObraz->m_d3dpp.BackBufferHeight);
    int belih = 0;
    for (int y = h * 4 / 5; y < std::min(h * 4 / 5 + h / 8, s.GetHeight()); ++y)
      for (int x = w / 10; x < w * 9 / 10; ++x) belih += Piksel(s, x, y) == 0xFFFFFF;
    std::printf("light: back buffer %dx%d, %d white caption pixels\n", w, h, belih);
    if (belih < 200) Napaka("the caption has " + std::to_string(belih) + " white pixels");
    // The face, textured and lit, covers the centre.
    if (Piksel(s, w / 2, h * 2 / 5) == 0xBFBFBF) Napaka("no head in the middle");
    return true;
  }

  // The error box, when 3D cannot start: its text is string 25088; OK.
  bool ZapriSporocilo() {
    wxDialog* dialog = nullptr;
    for (wxWindow* okno : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(okno); d && d->IsModal() && d->IsShown()) dialog = d;
    if (!dialog || ++m_nTikovSporocila < 3) return false;  // let it draw
    m_bSporocilo = true;
    RNizU pricakovano;
    DodajVir(pricakovano, AfxGetResourceHandle(), IDR_GLAVA);
    const std::optional<int> idBesedila = plat::okna::Preslikava().ObstojeciWxId(IDC_BESEDILO_SPOROCILA);
    auto* besedilo = idBesedila ? dynamic_cast<wxStaticText*>(dialog->FindWindow(*idBesedila)) : nullptr;
    wxString prebrano = besedilo ? besedilo->GetLabelText() : wxString();
    prebrano.Replace("\n", " ");
    if (pricakovano.Dolzina() == 0 || Utf8(prebrano) != plat::Utf8FromUtf16(pricakovano.Podatki()))
      Napaka("the box says \"" + Utf8(prebrano) + "\"");
    std::printf("noglx: \"%s\"\n", Utf8(prebrano).c_str());
    Posnemi(dialog, Pot("noglx"));
    const std::optional<int> idOk = plat::okna::Preslikava().ObstojeciWxId(IDOK);
    wxWindow* ok = idOk ? dialog->FindWindow(*idOk) : nullptr;
    if (!ok) {
      Napaka("no OK button");
      dialog->EndModal(IDOK);
      return true;
    }
    const wxRect r = ok->GetScreenRect();
    m_pSimulator->MouseMove(r.GetLeft() + r.width / 2, r.GetTop() + r.height / 2);
    m_pSimulator->MouseClick();
    return true;
  }

  std::unique_ptr<wxUIActionSimulator> m_pSimulator;
  wxFrame* m_pOkvir = nullptr;
  std::unique_ptr<CObrazXWnd> m_pObraz;
  wxImage m_aSlike[5];
  bool m_bSporocilo = false;
  int m_nTikovSporocila = 0;
  wxPoint m_ptPritisk;
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<bralko_zaslon::Argumenti> argumenti =
      bralko_zaslon::PreberiArgumente(argc, argv,
                                      "bralko-head-screen --folder BUNDLES --out DIR "
                                      "--case light|visemes|closed|turned|noglx");
  if (!argumenti) return 2;
  const auto& [mapa, izhod, primer] = *argumenti;
  // A scratch registry: the Slovene bundle.
  const bralko_zaslon::ZacasniRegister zacasni("lyr-head");
  if (!zacasni.Ustvarjen()) return 1;
  {
    Gostitelj gostitelj(primer, izhod);
    // The module lies in the bundles' folder: the bundles and the 3D
    // library are found beside it.
    gostitelj.NastaviPotModula(plat::Utf16FromUtf8(mapa + "/bralko"));
    ZazeniAplikacijo(gostitelj, 1, argv);
  }
  return g_nNapake == 0 ? 0 : 1;
}
