// The gallery's cases of the bars: a frame with a rebar of three bands
// (tool bars 4 and 3 with alpha pictures, the volume and rate bar made
// from dialog template 1 with two sliders):
//   hot       one button under the mouse: its pixels are the hot filter's
//             of the normal picture, the status bar shows its prompt;
//   disabled  one button disabled by its update handler: its pixels are
//             the disabled filter's, a transparent one shows the bar;
//   24bit     the lists of common controls before 6: transparent pixels
//             show the bar in all three states;
//   drag      a band dragged to another row, the frame made again: the
//             layout comes back from the profile;
//   help      the volume and rate bar's help button shown with help, hidden
//             without.
#include <array>
#include <functional>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/utf8.h"
#include "uiext/app_base.h"
#include "uiext/gallery/gallery.h"
#include "uiext/okna/bars_ex.h"
#include "uiext/okna/frame_ex.h"
#include "uiext/okna/program.h"

#include <wx/timer.h>
#include <wx/uiaction.h>

namespace {

constexpr UINT kVrsticaA = 4, kVrsticaB = 3, kVrsticaDlg = 1;

class OknoZVrsticami : public CFrameWndEx {
 public:
  OknoZVrsticami() : m_okno(*this) {}
  OknoPrograma m_okno;
  CReBarEx rebar;
  CAlphaToolBar a, b;
  CDialogBarEx dlg;
  CSliderCtrlEx glasnost, hitrost;
  UINT onemogocen = 0;  // a command whose update handler disables it

 protected:
  int OnCreate() override {
    if (CFrameWndEx::OnCreate() == -1) return -1;
    PreberiPolozajOkna();
    if (!rebar.Create(Okvir(), AFX_IDW_REBAR)) return -1;
    if (!a.Ustvari(rebar.Okno(), kVrsticaA) || !a.PreberiOrodnoVrstico(kVrsticaA)) return -1;
    if (!b.Ustvari(rebar.Okno(), kVrsticaB) || !b.PreberiOrodnoVrstico(kVrsticaB)) return -1;
    if (!dlg.Create(rebar.Okno(), kVrsticaDlg, CBRS_ALIGN_TOP, 0xE805)) return -1;
    glasnost.Pripni(static_cast<wxSlider*>(dlg.GetDlgItem(4096)));
    hitrost.Pripni(static_cast<wxSlider*>(dlg.GetDlgItem(4097)));
    rebar.DodajPas(&a, RBBS_GRIPPERALWAYS, 4);
    rebar.DodajPas(&b, RBBS_GRIPPERALWAYS, 3);
    rebar.DodajPas(&dlg, RBBS_GRIPPERALWAYS | RBBS_BREAK, 1);
    rebar.MaximizeBand(1);
    std::vector<BYTE> shranjeno;
    if (AfxGetApp()->GetProfileBinary(u"Galerija", u"OblikaVrsticja", &shranjeno)) rebar.PreberiPostavitev(shranjeno);
    DodajVrstico(rebar.Okno());
    RecalcLayout();
    for (const CAlphaToolBar* v : {&a, &b}) {
      for (int i = 0; i < v->GetCount(); ++i) {
        const UINT id = v->GetItemID(i);
        if (id == 0) continue;
        NaUkaz(id, [] {});
        NaPosodobitev(id, [this](CCmdUI& ui) { ui.Enable(ui.m_nID != onemogocen); });
      }
    }
    return 0;
  }
  void OnDestroy() override {
    std::array<BYTE, kPostavitevPasov> zapis{};
    if (rebar.ZapisiPostavitev(zapis))
      AfxGetApp()->WriteProfileBinary(u"Galerija", u"OblikaVrsticja", zapis.data(), static_cast<UINT>(zapis.size()));
  }
};

// The colour of a pixel of the screenshot at a point of a window.
wxColour Piksel(const wxImage& slika, wxWindow* okvir, wxWindow* okno, const wxPoint& tocka) {
  const wxPoint p = okno->ClientToScreen(tocka) - okvir->GetScreenPosition();
  return wxColour(slika.GetRed(p.x, p.y), slika.GetGreen(p.x, p.y), slika.GetBlue(p.x, p.y));
}

std::string Barva(const wxColour& c) {
  return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue());
}

class GalerijaVrstic : public GalerijaKorakov {
 public:
  using GalerijaKorakov::GalerijaKorakov;

  BOOL InitInstance() override {
    if (!GalerijaKorakov::InitInstance()) return FALSE;
    if (m_primer == "24bit") m_dwComCtlVersion = 5u << 16;
    if (!NovoOkno()) return FALSE;
    if (m_primer == "hot") Vroc();
    else if (m_primer == "disabled") Onemogocen();
    else if (m_primer == "24bit") Kljuc();
    else if (m_primer == "drag") Vleka();
    else Pomoc();
    ZacniKorake();
    return TRUE;
  }

  int ExitInstance() override {
    m_pOkno.reset();
    return GalerijaKorakov::ExitInstance();
  }

 private:
  bool NovoOkno() {
    m_pMainWnd = nullptr;
    m_pOkno = std::make_unique<OknoZVrsticami>();
    if (!m_pOkno->Create(m_pszAppName, plat::okna::Pravokotnik{40, 40, 760, 400})) {
      Napaka("the frame with its bars could not be made");
      return false;
    }
    m_pMainWnd = &m_pOkno->m_okno;
    m_pOkno->ShowWindow(SW_SHOW);
    return true;
  }

  wxImage Posnetek() {
    wxImage slika;
    Posnemi(m_pOkno->Okno(), m_izhod + "/bars-" + m_primer + ".png", &slika);
    return slika;
  }

  // An opaque and a transparent pixel of picture 0 of a bar's normal list.
  static bool Piksla(const CAlphaToolBar& v, int vrsta, wxPoint* neprozoren, wxPoint* prozoren, wxColour* barva) {
    const wxBitmap* b = v.Slike().DajSeznam(vrsta)->Slika(0);
    if (!b) return false;
    const wxImage slika = b->ConvertToImage();
    bool najden = false;
    for (int y = 0; y < slika.GetHeight(); ++y)
      for (int x = 0; x < slika.GetWidth(); ++x) {
        const bool prosojen = slika.HasAlpha() ? slika.GetAlpha(x, y) == 0 : slika.IsTransparent(x, y);
        const bool poln = slika.HasAlpha() ? slika.GetAlpha(x, y) == 255 : !slika.IsTransparent(x, y);
        if (poln && !najden) {
          *neprozoren = {x, y};
          *barva = wxColour(slika.GetRed(x, y), slika.GetGreen(x, y), slika.GetBlue(x, y));
          najden = true;
        }
        if (prosojen) *prozoren = {x, y};
      }
    return najden;
  }

  // The bar's own background: the corner of its separator (item 3).
  wxColour Ozadje(const wxImage& slika) {
    return Piksel(slika, m_pOkno->Okno(), m_pOkno->a.Okno(), m_pOkno->a.GetItemRect(3).GetPosition() + wxPoint(1, 1));
  }

  // Where image pixel `p` of button 0 of the bar lies in the bar.
  static wxPoint NaGumbu(const CAlphaToolBar& v, const wxPoint& p) {
    const wxRect r = v.GetItemRect(0);
    return {r.x + (r.width - v.m_sizeImage.x) / 2 + p.x, r.y + (r.height - v.m_sizeImage.y) / 2 + p.y};
  }

  void Vroc() {
    Potem([this] {
      const wxRect r = m_pOkno->a.GetItemRect(0);
      m_pSimulator->MouseMove(m_pOkno->a.Okno()->ClientToScreen(r.GetPosition() + wxPoint(2, 2)));
    });
    Potem([this] {
      wxPoint poln(-1, -1), prozoren(-1, -1);
      wxColour normalna;
      if (!Piksla(m_pOkno->a, 0, &poln, &prozoren, &normalna)) return Napaka("button 0 has no picture");
      const wxImage slika = Posnetek();
      const wxColour na = Piksel(slika, m_pOkno->Okno(), m_pOkno->a.Okno(), NaGumbu(m_pOkno->a, poln));
      const wxColour pricakovana(VrociBajt(normalna.Red()), VrociBajt(normalna.Green()), VrociBajt(normalna.Blue()));
      if (na != pricakovana) Napaka("hot pixel " + Barva(na) + ", expected " + Barva(pricakovana));
      std::u16string poziv;
      m_pOkno->GetMessageString(m_pOkno->a.GetItemID(0), poziv);
      if (poziv.empty() || m_pOkno->GetMessageText() != poziv)
        Napaka("status \"" + plat::Utf8FromUtf16(m_pOkno->GetMessageText()) + "\", prompt \"" +
               plat::Utf8FromUtf16(poziv) + "\"");
    });
  }

  void Onemogocen() {
    Potem([this] {
      m_pOkno->onemogocen = m_pOkno->a.GetItemID(0);
      m_pOkno->rebar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
      m_pSimulator->MouseMove(m_pOkno->Okno()->GetScreenPosition() + wxPoint(400, 300));
    });
    Potem([this] {
      if (m_pOkno->a.IsButtonEnabled(m_pOkno->onemogocen)) Napaka("the update handler did not disable it");
      wxPoint poln(-1, -1), prozoren(-1, -1);
      wxColour normalna;
      if (!Piksla(m_pOkno->a, 0, &poln, &prozoren, &normalna)) return Napaka("button 0 has no picture");
      BYTE modra = static_cast<BYTE>(normalna.Blue()), zelena = static_cast<BYTE>(normalna.Green()),
           rdeca = static_cast<BYTE>(normalna.Red());
      OnemogocenPiksel(modra, zelena, rdeca);
      const wxImage slika = Posnetek();
      const wxColour na = Piksel(slika, m_pOkno->Okno(), m_pOkno->a.Okno(), NaGumbu(m_pOkno->a, poln));
      if (na != wxColour(rdeca, zelena, modra))
        Napaka("disabled pixel " + Barva(na) + ", expected " + Barva(wxColour(rdeca, zelena, modra)));
      if (prozoren.x >= 0) {
        const wxColour ozadje = Ozadje(slika);
        const wxColour skozi = Piksel(slika, m_pOkno->Okno(), m_pOkno->a.Okno(), NaGumbu(m_pOkno->a, prozoren));
        if (skozi != ozadje) Napaka("a transparent pixel shows " + Barva(skozi) + ", the bar " + Barva(ozadje));
      }
    });
  }

  void Kljuc() {
    Potem([this] {
      if (m_pOkno->a.Slike().Globina() != 24) Napaka("the lists are not 24-bit");
      m_pOkno->onemogocen = m_pOkno->a.GetItemID(2);
      m_pOkno->rebar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
      const wxRect r = m_pOkno->a.GetItemRect(0);
      m_pSimulator->MouseMove(m_pOkno->a.Okno()->ClientToScreen(r.GetPosition() + wxPoint(2, 2)));
    });
    Potem([this] {
      const wxImage slika = Posnetek();
      const wxColour ozadje = Ozadje(slika);
      // Buttons 1 (normal), 2 (disabled) and 0 (hot, under the mouse but
      // drawn on its pushed face, so only the normal and disabled ones).
      for (int gumb : {1, 2}) {
        const wxRect r = m_pOkno->a.GetItemRect(gumb);
        int prosojnih = 0, ozadja = 0;
        const wxImage normalna = m_pOkno->a.Slike().DajSeznam(0)->Slika(gumb)->ConvertToImage();
        for (int y = 0; y < normalna.GetHeight(); ++y)
          for (int x = 0; x < normalna.GetWidth(); ++x) {
            if (!normalna.IsTransparent(x, y)) continue;
            ++prosojnih;
            const wxPoint p(r.x + (r.width - 16) / 2 + x, r.y + (r.height - 16) / 2 + y);
            if (Piksel(slika, m_pOkno->Okno(), m_pOkno->a.Okno(), p) == ozadje) ++ozadja;
          }
        if (prosojnih == 0 || ozadja != prosojnih)
          Napaka("button " + std::to_string(gumb) + ": " + std::to_string(ozadja) + " of " +
                 std::to_string(prosojnih) + " transparent pixels show the bar");
      }
    });
  }

  void Vleka() {
    Potem([this] {
      // Tool bar B's gripper, dragged down into the second row.
      const wxRect r = m_pOkno->rebar.PravokotnikPasu(1);
      const wxPoint od = m_pOkno->rebar.Okno()->ClientToScreen(wxPoint(r.x + 4, r.y + r.height / 2));
      m_pSimulator->MouseMove(od);
      wxYield();
      m_pSimulator->MouseDown();
      wxYield();
      m_pSimulator->MouseMove(od + wxPoint(120, r.height));
      wxYield();
      m_pSimulator->MouseUp();
    });
    Potem([this] {
      m_vrste = m_pOkno->rebar.Vrste();
      if (m_vrste.size() != 2 || m_vrste[1].size() != 2)
        return Napaka("the band did not move into the second row");
      for (UINT i = 0; i < m_pOkno->rebar.GetBandCount(); ++i) {
        REBARBANDINFO info;
        info.fMask = RBBIM_ID | RBBIM_SIZE;
        m_pOkno->rebar.GetBandInfo(i, &info);
        m_pasovi.push_back({info.wID, info.cx});
      }
      m_pOkno->DestroyWindow();  // saves the layout
      m_pOkno.reset();
      NovoOkno();
    });
    Potem([this] {
      std::vector<std::pair<UINT, UINT>> pasovi;
      for (UINT i = 0; i < m_pOkno->rebar.GetBandCount(); ++i) {
        REBARBANDINFO info;
        info.fMask = RBBIM_ID | RBBIM_SIZE;
        m_pOkno->rebar.GetBandInfo(i, &info);
        pasovi.push_back({info.wID, info.cx});
      }
      if (pasovi != m_pasovi) Napaka("the bands came back in another order or size");
      if (m_pOkno->rebar.Vrste() != m_vrste) Napaka("the rows came back otherwise");
      Posnetek();
    });
  }

  void Pomoc() {
    Potem([this] {
      wxWindow* pomoc = m_pOkno->dlg.GetDlgItem(ID_HELP);
      if (!pomoc || !pomoc->IsShown()) Napaka("the help button is hidden though help is enabled");
      Posnetek();
      m_pszHelpFilePath.clear();
      m_pOkno->DestroyWindow();
      m_pOkno.reset();
      NovoOkno();
    });
    Potem([this] {
      wxWindow* pomoc = m_pOkno->dlg.GetDlgItem(ID_HELP);
      if (!pomoc || pomoc->IsShown()) Napaka("the help button shows without help");
    });
  }

  std::unique_ptr<OknoZVrsticami> m_pOkno;
  std::vector<std::vector<UINT>> m_vrste;
  std::vector<std::pair<UINT, UINT>> m_pasovi;
};

}  // namespace

bool JePrimerVrstic(const std::string& ime) {
  for (const char* p : {"hot", "disabled", "24bit", "drag", "help"}) {
    if (ime == p) return true;
  }
  return false;
}

std::unique_ptr<GalerijaApp> UstvariGalerijoVrstic(const std::string& ime, const std::string& izhod) {
  return std::make_unique<GalerijaVrstic>(ime, izhod);
}
