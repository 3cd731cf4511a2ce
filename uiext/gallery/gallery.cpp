// uiext-gallery: the library's windows one case at a time, driven by
// simulated input as a user would drive them, each saved as a PNG for a
// person to look at and checked where the result can be read back.
//
//   uiext-gallery --folder BUNDLES --out DIR --msgbox CASE
//   uiext-gallery --folder BUNDLES --out DIR --frame CASE
//   uiext-gallery --folder BUNDLES --out DIR --card CASE
//
// Cases of the message box: yesno-sl, yesno-en (Yes/No with the check box,
// ticked, then Yes), esc (Esc on Yes/No), empty (an empty text), amp (a
// text with "&"), slovene (Slovene texts, also under LANG=C). Cases of the
// frame and its view: frame_cases.cpp. Exit 0 when every check held.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/registry.h"
#include "platform/utf8.h"
#include "platform/window/id_map.h"
#include "platform/window/text.h"
#include "uiext/gallery/gallery.h"
#include "uiext/izdelek_app.h"
#include "uiext/okna/message_box.h"
#include "uiext/okna/program.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

int g_nNapake = 0;

void Napaka(const std::string& besedilo) {
  std::fprintf(stderr, "uiext-gallery: %s\n", besedilo.c_str());
  ++g_nNapake;
}

std::string Utf8(const wxString& s) { return std::string(s.ToUTF8().data()); }

bool Posnemi(wxWindow* okno, const std::string& pot, wxImage* slika) {
  return PosnemiObmocje(okno->GetScreenRect(), pot, slika);
}

GalerijaApp::GalerijaApp(LANGID jezik) : CIzdelekWinApp(u"Bralko"), m_jezik(jezik) {}

bool GalerijaApp::DajVerzijo(const T_VERZIJA** verzija) {
  static constexpr T_VERZIJA kVerzija = {0x02040000, u"2.4"};
  *verzija = &kVerzija;
  return true;
}

BOOL GalerijaApp::InitInstance() {
  if (!CIzdelekWinApp::InitInstance()) return FALSE;
  if (m_wUILanguage != m_jezik) {
    char b[80];
    std::snprintf(b, sizeof b, "UI language 0x%04X, expected 0x%04X", m_wUILanguage, m_jezik);
    Napaka(b);
  }
  return TRUE;
}

GalerijaKorakov::GalerijaKorakov(std::string primer, std::string izhod, LANGID jezik)
    : GalerijaApp(jezik), m_primer(std::move(primer)), m_izhod(std::move(izhod)) {}

BOOL GalerijaKorakov::InitInstance() {
  if (!GalerijaApp::InitInstance()) return FALSE;
  m_pSimulator = std::make_unique<wxUIActionSimulator>();
  m_pCasovnik = std::make_unique<wxTimer>();
  m_pCasovnik->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Korak(); });
  return TRUE;
}

int GalerijaKorakov::ExitInstance() {
  m_pCasovnik.reset();
  return GalerijaApp::ExitInstance();
}

void GalerijaKorakov::ZacniKorake() { m_pCasovnik->Start(150); }

void GalerijaKorakov::Ko(std::function<bool()> pogoj, std::function<void()> nato, int tikov) {
  Potem([this, pogoj, nato, tikov] {
    if (pogoj() || tikov <= 1) return nato();
    // Not yet: the same step again at the next tick.
    auto prej = std::move(m_aKoraki);
    m_aKoraki.clear();
    Ko(pogoj, nato, tikov - 1);
    for (auto& k : prej) m_aKoraki.push_back(std::move(k));
  });
}

void GalerijaKorakov::Korak() {
  if (m_aKoraki.empty()) {
    m_pCasovnik->Stop();
    plat::PostQuitMessage(0);
    return;
  }
  auto korak = std::move(m_aKoraki.front());
  m_aKoraki.erase(m_aKoraki.begin());
  korak();
}

namespace {

struct Primer {
  const char* ime;
  LANGID jezik;
  const char16_t* besedilo;
  UINT vrsta;
  int pricakovano;  // the answer AfxMessageBox must give
};

// "Ali želite končati branje?" and the like: letters outside ASCII.
constexpr Primer kPrimeri[] = {
    {"yesno-sl", 0x0424, u"Ali \u017eelite kon\u010dati branje?", MB_YESNO | MB_ICONQUESTION | MB_NE_SPRASUJ,
     static_cast<int>(IDYES | MB_NE_SPRASUJ)},
    {"yesno-en", 0x0409, u"Do you want to stop reading?", MB_YESNO | MB_ICONQUESTION | MB_NE_SPRASUJ,
     static_cast<int>(IDYES | MB_NE_SPRASUJ)},
    {"esc", 0x0424, u"Ali naj shranim spremembe?", MB_YESNO | MB_DEFBUTTON2, IDCANCEL},
    {"empty", 0x0424, u"", MB_OK | MB_USERICON, IDOK},
    {"amp", 0x0409, u"Tom & Jerry && co: \"&\" stays as it is.", MB_OKCANCEL | MB_ICONINFORMATION, IDOK},
    {"slovene", 0x0424, u"Datoteke \u00bbpo\u010ditnice.rtf\u00ab ni mogo\u010de odpreti.", MB_OK | MB_ICONERROR,
     IDOK},
};

class Galerija : public GalerijaApp {
 public:
  Galerija(const Primer& primer, std::string izhod)
      : GalerijaApp(primer.jezik), m_primer(primer), m_izhod(std::move(izhod)) {}

  BOOL InitInstance() override {
    if (!GalerijaApp::InitInstance()) return FALSE;
    // The box is driven from a timer, which runs inside its modal loop.
    // (Made here: wx starts after the object is constructed.)
    m_pCasovnik = std::make_unique<wxTimer>();
    m_pSimulator = std::make_unique<wxUIActionSimulator>();
    m_pCasovnik->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Korak(); });
    m_pCasovnik->Start(100);
    const int odgovor = AfxMessageBox(m_primer.besedilo, m_primer.vrsta);
    m_pCasovnik.reset();
    if (odgovor != m_primer.pricakovano) {
      char b[80];
      std::snprintf(b, sizeof b, "answer 0x%08X, expected 0x%08X", static_cast<unsigned>(odgovor),
                    static_cast<unsigned>(m_primer.pricakovano));
      Napaka(b);
    }
    if (!m_bPosneto) Napaka("the box was never seen");
    plat::PostQuitMessage(0);
    return TRUE;
  }

 private:
  static wxDialog* OdprtaSkatla() {
    for (wxWindow* okno : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(okno);
      if (dialog && dialog->IsModal() && dialog->IsShown()) return dialog;
    }
    return nullptr;
  }

  static wxWindow* Kontrola(wxDialog* dialog, UINT id) {
    const std::optional<int> wxId = plat::okna::Preslikava().ObstojeciWxId(id);
    return wxId ? dialog->FindWindow(*wxId) : nullptr;
  }

  void Klikni(wxWindow* okno) {
    const wxRect r = okno->GetScreenRect();
    m_pSimulator->MouseMove(r.GetLeft() + std::min(8, r.width / 2), r.GetTop() + r.height / 2);
    wxYield();
    m_pSimulator->MouseClick();
  }

  void Korak() {
    wxDialog* dialog = OdprtaSkatla();
    if (!dialog) return;
    if (++m_nKorak < 3) return;  // let it draw
    if (m_nKorak == 3) {
      Preveri(dialog);
      Posnemi(dialog);
      // The pointer over the box: without a window manager the keyboard
      // goes where the pointer is.
      const wxRect r = dialog->GetScreenRect();
      m_pSimulator->MouseMove(r.GetLeft() + 2, r.GetTop() + 2);
      return;
    }
    if (m_nKorak != 4) {
      if (m_nKorak > 40) {
        Napaka("the box did not close");
        dialog->EndModal(-2);
      }
      return;
    }
    const std::string ime = m_primer.ime;
    if (ime == "yesno-sl" || ime == "yesno-en") {
      if (wxWindow* potrditev = Kontrola(dialog, IDC_NE_SPRASUJ)) Klikni(potrditev);
      for (int i = 0; i < 5; ++i) wxYield();
      if (auto* p = dynamic_cast<wxCheckBox*>(Kontrola(dialog, IDC_NE_SPRASUJ)); !p || !p->GetValue())
        Napaka("the check box did not tick");
      if (wxWindow* da = Kontrola(dialog, IDYES)) Klikni(da);
    } else if (ime == "esc") {
      m_pSimulator->Char(WXK_ESCAPE);
    } else {
      m_pSimulator->Char(WXK_RETURN);
    }
  }

  void Preveri(wxDialog* dialog) {
    m_bPosneto = true;
    auto* besedilo = dynamic_cast<wxStaticText*>(Kontrola(dialog, IDC_BESEDILO_SPOROCILA));
    if (!besedilo) {
      Napaka("no text control");
      return;
    }
    // The lines as shown, joined again, give the text back.
    wxString prebrano = besedilo->GetLabelText();
    prebrano.Replace("\n", " ");
    if (Utf8(prebrano) != plat::Utf8FromUtf16(m_primer.besedilo))
      Napaka("text read back as \"" + Utf8(prebrano) + "\"");
    if (dialog->GetClientSize().x < 150) Napaka("client width " + std::to_string(dialog->GetClientSize().x));
    if (Utf8(dialog->GetTitle()) != plat::Utf8FromUtf16(m_pszAppName))
      Napaka("caption read back as \"" + Utf8(dialog->GetTitle()) + "\"");
    // Button labels as the bundle has them, "č" of "Prekliči" included.
    const bool slovensko = m_primer.jezik == 0x0424;
    struct { UINT id; const char* sl; const char* en; } gumbi[] = {
        {IDOK, "V redu", "OK"}, {IDCANCEL, "Prekli\xC4\x8Di", "Cancel"}, {IDYES, "&Da", "&Yes"}, {IDNO, "&Ne", "&No"}};
    for (const auto& g : gumbi) {
      wxWindow* gumb = Kontrola(dialog, g.id);
      if (!gumb) continue;
      if (Utf8(gumb->GetLabel()) != (slovensko ? g.sl : g.en))
        Napaka("button " + std::to_string(g.id) + " read back as \"" + Utf8(gumb->GetLabel()) + "\"");
    }
    std::printf("%s: client %dx%d\n", m_primer.ime, dialog->GetClientSize().x, dialog->GetClientSize().y);
  }

  void Posnemi(wxDialog* dialog) { ::Posnemi(dialog, m_izhod + "/msgbox-" + m_primer.ime + ".png"); }

  const Primer& m_primer;
  std::string m_izhod;
  std::unique_ptr<wxTimer> m_pCasovnik;
  std::unique_ptr<wxUIActionSimulator> m_pSimulator;
  int m_nKorak = 0;
  bool m_bPosneto = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (const int koda = ZazeniGalerijoIzbire(argc, argv); koda >= 0) return koda;
  std::string mapa, izhod, primer, okvir, vrstice, listi, meni;
  std::string vizitka;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string kljuc = argv[i], vrednost = argv[i + 1];
    if (kljuc == "--folder") mapa = vrednost;
    else if (kljuc == "--out") izhod = vrednost;
    else if (kljuc == "--msgbox") primer = vrednost;
    else if (kljuc == "--frame") okvir = vrednost;
    else if (kljuc == "--bars") vrstice = vrednost;
    else if (kljuc == "--sheet") listi = vrednost;
    else if (kljuc == "--menu") meni = vrednost;
    else if (kljuc == "--card") vizitka = vrednost;
  }
  const Primer* izbran = nullptr;
  for (const Primer& p : kPrimeri) {
    if (primer == p.ime) izbran = &p;
  }
  const bool jeOkvir = JePrimerOkvirja(okvir), soVrstice = JePrimerVrstic(vrstice), soListi = JePrimerListov(listi);
  const bool jeMeni = JePrimerMenija(meni);
  const bool jeVizitka = JePrimerVizitke(vizitka);
  if (mapa.empty() || izhod.empty() || (!izbran && !jeOkvir && !soVrstice && !soListi && !jeMeni && !jeVizitka)) {
    std::fprintf(stderr,
                 "usage: uiext-gallery --folder BUNDLES --out DIR (--msgbox CASE | --frame CASE | --bars CASE | --sheet sl|en | --menu CASE | --card CASE)\ncases:");
    for (const Primer& p : kPrimeri) std::fprintf(stderr, " %s", p.ime);
    std::fprintf(stderr, "\nframe cases: %s\nbars cases: hot disabled 24bit drag help\n", PrimeriOkvirja());
    std::fprintf(stderr, "card cases: strip timeout about url\n");
    return 2;
  }
  // A scratch registry holding the case's UI language.
  char vzorec[] = "/tmp/lyr-gallery-XXXXXX";
  if (!mkdtemp(vzorec)) return 1;
  setenv("LYR_REGISTRY_DIR", vzorec, 1);
  const LANGID jezik = izbran ? izbran->jezik : soListi ? JezikListov(listi) : LANGID{0x0424};
  plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileInt(u"ZMFC", u"UILanguage", jezik);
  int koda = 0;
  {
    std::unique_ptr<GalerijaApp> galerija;
    if (izbran) galerija = std::make_unique<Galerija>(*izbran, izhod);
    else if (jeOkvir) galerija = UstvariGalerijoOkvirja(okvir, izhod);
    else if (soVrstice) galerija = UstvariGalerijoVrstic(vrstice, izhod);
    else if (jeMeni) galerija = UstvariGalerijoMenija(meni, izhod);
    else if (jeVizitka) galerija = UstvariGalerijoVizitke(vizitka, izhod);
    else galerija = UstvariGalerijoListov(listi, izhod);
    galerija->NastaviPotModula(plat::Utf16FromUtf8(mapa + "/bralko"));
    koda = ZazeniAplikacijo(*galerija, 1, argv);
  }
  std::filesystem::remove_all(vzorec);
  return koda != 0 ? koda : (g_nNapake == 0 ? 0 : 1);
}
