// The engine's settings sheet under a display, opened as a program with
// windows opens it: through the speech runtime's token (DisplayUI), inside
// the program's own toolkit loop and over a window of the program. Driven
// by the toolkit's input simulator: the caption and the four pages in the
// UI language, the reading options named by the bundle, a box unticked and
// the analyser changed and applied (the engine's profile holds them), the
// defaults button, the reset question (the message box of the engine's
// bundle) answered, the reading page resized, Cancel. A PNG per page in the screens folder.
//
//   tonjak-sheet-screen sl|en ENGINE_LIBRARY REGSVR32 SCREENS
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "engine/settings/settings_model.h"
#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "platform/speech/speech_api.h"
#include "platform/utf8.h"
#include "platform/window/id_map.h"
#include "platform/window/property_sheet.h"
#include "uiext/gallery/gallery.h"
#include "uiext/okna/program.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

int g_nNapake = 0;

void Napaka(const std::string& besedilo) {
  std::fprintf(stderr, "tonjak-sheet-screen: %s\n", besedilo.c_str());
  ++g_nNapake;
}

std::string Utf8(const wxString& s) { return std::string(s.ToUTF8().data()); }

namespace {

namespace fs = std::filesystem;

const plat::Profile& ProfilTonjaka() {
  static const plat::Profile profil(u"Zarvik\\Lyrovec", u"Tonjak");
  return profil;
}

// A window of the program by its program id, inside `v`.
wxWindow* Kontrola(wxWindow* v, UINT id) {
  const std::optional<int> wxId = plat::okna::Preslikava().WxId(id);
  return v && wxId ? v->FindWindow(*wxId) : nullptr;
}

wxDialog* NajdiDialog(const std::function<bool(wxDialog&)>& pogoj) {
  for (wxWindow* okno : wxTopLevelWindows) {
    auto* d = dynamic_cast<wxDialog*>(okno);
    if (d && d->IsShown() && pogoj(*d)) return d;
  }
  return nullptr;
}

wxNotebook* Zvezek(wxWindow* list) {
  for (wxWindow* otrok : list->GetChildren()) {
    if (auto* z = dynamic_cast<wxNotebook*>(otrok)) return z;
  }
  return nullptr;
}

class GostiteljLista : public CIzdelekWinApp {
 public:
  GostiteljLista(std::string jezik, std::string izhod, fs::path mapaTonjaka)
      : CIzdelekWinApp(u"TonjakGostitelj"), m_jezik(std::move(jezik)), m_izhod(std::move(izhod)),
        m_mapa(std::move(mapaTonjaka)) {}

  bool DajVerzijo(const T_VERZIJA** verzija) override {
    static constexpr T_VERZIJA kVerzija = {0x02040000, u"2.4"};
    *verzija = &kVerzija;
    return true;
  }

  BOOL InitInstance() override {
    if (!CIzdelekWinApp::InitInstance()) return FALSE;
    std::string razlog;
    m_pSvezenj = plat::BundleModule::FromFile(
        plat::Utf16FromUtf8((m_mapa / (m_jezik == "en" ? "TonjakEN.zjv" : "TonjakSL.zjv")).string()), &razlog);
    if (!m_pSvezenj) {
      Napaka("the engine's bundle does not load: " + razlog);
      return FALSE;
    }
    m_nJezik = m_pSvezenj->Translations().empty() ? 0 : m_pSvezenj->Translations()[0].language;
    auto* okvir = new wxFrame(nullptr, wxID_ANY, "Gostitelj", wxPoint(10, 10), wxSize(320, 200));
    if (!m_okno.Pripni(okvir)) return FALSE;
    okvir->Show();
    m_pSimulator = std::make_unique<wxUIActionSimulator>();

    ISpObjectToken* zeton = nullptr;
    if (FAILED(plat::SpGetTokenFromId(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo",
                                      &zeton))) {
      Napaka("no token LyrKelvo");
      return FALSE;
    }
    BOOL podprto = FALSE;
    if (zeton->IsUISupported(SPDUI_EngineProperties, nullptr, 0, nullptr, &podprto) != S_OK || !podprto)
      Napaka("the token says it has no engine properties");
    Koraki();
    Tik();
    const HRESULT hr = zeton->DisplayUI(m_okno.GetSafeHwnd(), u"Kelvo Lyrovec", SPDUI_EngineProperties, nullptr, 0,
                                        nullptr);
    zeton->Release();
    if (hr != S_OK) Napaka("DisplayUI answered " + std::to_string(hr));
    if (m_nKorak < m_aKoraki.size()) Napaka("the sheet ended before step " + std::to_string(m_nKorak));
    // Applied before Cancel: the dates off and the quicker analysis stay;
    // the defaults pressed after Apply were cancelled.
    if (ProfilTonjaka().GetProfileInt(u"LyrOdj", u"BeriDatume", 7) != 0) Napaka("BeriDatume is not 0 after Cancel");
    if (ProfilTonjaka().GetProfileInt(u"LyrOdj", u"Analizator", 7) != 1) Napaka("Analizator is not 1 after Cancel");
    m_aCasovniki.clear();
    m_okno.DestroyWindow();
    return FALSE;
  }

 private:
  struct Korak {
    std::function<bool()> pogoj;  // null: at once
    std::function<void()> delo;
  };

  void Potem(std::function<void()> delo, std::function<bool()> pogoj = nullptr) {
    m_aKoraki.push_back({std::move(pogoj), std::move(delo)});
  }

  // A step per tick of its own timer: the next timer is started before a
  // step runs, so a step whose input opens a modal loop does not hold the
  // ones after it back.
  void Tik() {
    if (m_nKorak >= m_aKoraki.size()) return;
    auto casovnik = std::make_unique<wxTimer>();
    casovnik->Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      Tik();
      Izvedi();
    });
    casovnik->StartOnce(250);
    m_aCasovniki.push_back(std::move(casovnik));
  }

  void Izvedi() {
    if (m_bVKoraku || m_nKorak >= m_aKoraki.size()) return;
    Korak& k = m_aKoraki[m_nKorak];
    if (k.pogoj && !k.pogoj()) {
      if (++m_nCakanje < 40) return;
      Napaka("step " + std::to_string(m_nKorak) + " waited in vain");
    }
    m_nCakanje = 0;
    ++m_nKorak;
    m_bVKoraku = true;
    k.delo();
    m_bVKoraku = false;
  }

  std::u16string Niz(UINT id) const {
    std::u16string s;
    plat::LoadStringResource(m_pSvezenj.get(), id, m_nJezik, &s);
    return s;
  }
  std::string Niz8(UINT id) const { return plat::Utf8FromUtf16(Niz(id)); }

  // The window of page i (made once its tab was shown).
  wxWindow* Stran(int i) const {
    wxNotebook* z = m_pList ? Zvezek(m_pList) : nullptr;
    wxWindow* mesto = z && i < static_cast<int>(z->GetPageCount()) ? z->GetPage(static_cast<std::size_t>(i)) : nullptr;
    return mesto && !mesto->GetChildren().empty() ? mesto->GetChildren().GetFirst()->GetData() : nullptr;
  }

  void Klikni(wxWindow* kontrola, int x = -1) {
    if (!kontrola) return Napaka("nothing to click");
    const wxRect r = kontrola->GetScreenRect();
    m_pSimulator->MouseMove(x < 0 ? r.x + r.width / 2 : r.x + x, r.y + r.height / 2);
    wxYield();
    m_pSimulator->MouseClick();
  }

  void Posnetek(const std::string& stran) {
    const std::string pripona = m_jezik == "en" ? "-en" : "";
    PosnemiObmocje(m_pList->GetScreenRect(), m_izhod + "/settings-engine-" + stran + pripona + ".png");
  }

  bool Pokazana(int i) const { return Stran(i) && Stran(i)->IsShownOnScreen(); }

  void PokaziStran(int i) {
    if (wxNotebook* z = Zvezek(m_pList)) z->SetSelection(static_cast<std::size_t>(i));
  }

  bool Uporabi() const {
    wxWindow* g = Kontrola(m_pList, ID_APPLY_NOW);
    return g && g->IsEnabled();
  }

  void Koraki() {
    // The sheet over the program's window, its caption and pages; a tick
    // more so that it is drawn.
    Potem([] {}, [this] {
      m_pList = NajdiDialog([](wxDialog& d) { return Zvezek(&d) != nullptr; });
      return m_pList != nullptr && Stran(0) && Stran(0)->IsShownOnScreen();
    });
    Potem(
        [this] {
          if (Utf8(m_pList->GetLabel()) != Niz8(IDS_NASTAVITVE_TONJAKA))
            Napaka("caption \"" + Utf8(m_pList->GetLabel()) + "\"");
          if (m_pList->GetParent() != m_okno.Okno()) Napaka("the sheet is not over the program's window");
          wxNotebook* z = Zvezek(m_pList);
          if (!z || z->GetPageCount() != 4) return Napaka("the sheet has no four pages");
          const UINT predloge[] = {IDD_NAST_ANALIZATOR, IDD_NAST_BESEDNIK, IDD_NAST_JEDRO, 0x6F02};
          for (std::size_t i = 0; i < 4; ++i) {
            std::span<const BYTE> blok;
            plat::DialogTemplate p;
            if (!m_pSvezenj->FindResource(plat::RT_DIALOG, static_cast<WORD>(predloge[i]), m_nJezik, &blok) ||
                !plat::DecodeDialog(blok, &p) || Utf8(z->GetPageText(i)) != plat::Utf8FromUtf16(p.caption))
              Napaka("tab " + std::to_string(i) + " reads \"" + Utf8(z->GetPageText(i)) + "\"");
          }
          if (Uporabi()) Napaka("Apply enabled before any change");
          auto* polna = dynamic_cast<wxRadioButton*>(Kontrola(Stran(0), IDC_POPOLNA_ANALIZA));
          if (!polna || !polna->GetValue()) Napaka("full analysis is not chosen with no value");
          Posnetek("analysis");
          Klikni(Kontrola(Stran(0), IDC_HITRA_ANALIZA), 8);
        });
    Potem(
        [this] {
          auto* hitra = dynamic_cast<wxRadioButton*>(Kontrola(Stran(0), IDC_HITRA_ANALIZA));
          if (!hitra || !hitra->GetValue()) Napaka("the quicker analysis was not chosen by the click");
          if (!Uporabi()) Napaka("Apply stays disabled after the analyser's click");
          PokaziStran(1);
        },
        [this] {
          auto* hitra = dynamic_cast<wxRadioButton*>(Kontrola(Stran(0), IDC_HITRA_ANALIZA));
          return hitra && hitra->GetValue() && Uporabi();
        });
    // The reading options: the bundle's labels, every box but the months
    // ticked, the first one's description.
    Potem(
        [this] {
          auto* seznam = dynamic_cast<wxCheckListBox*>(Kontrola(Stran(1), IDC_MOZNOSTI));
          if (!seznam || seznam->GetCount() != 7) return Napaka("the option list does not hold seven options");
          for (unsigned i = 0; i < 7; ++i) {
            const std::u16string niz = Niz(IDS_BRALNA_MOZNOST + i);
            if (Utf8(seznam->GetString(i)) != plat::Utf8FromUtf16(niz.substr(0, niz.find(u'\n'))))
              Napaka("option " + std::to_string(i) + " reads \"" + Utf8(seznam->GetString(i)) + "\"");
            if (seznam->IsChecked(i) != (i != 2)) Napaka("option " + std::to_string(i) + " has the wrong box");
          }
          auto* opis = dynamic_cast<wxStaticText*>(Kontrola(Stran(1), IDC_OPIS));
          const std::u16string prvi = Niz(IDS_BRALNA_MOZNOST);
          wxString pricakovan = wxString::FromUTF8(plat::Utf8FromUtf16(prvi.substr(prvi.find(u'\n') + 1)));
          if (!opis || Utf8(opis->GetLabelText()).find(Utf8(pricakovan.BeforeFirst(' '))) != 0)
            Napaka("the first option's description is not shown");
          // The dates' box, at the left end of the row the list's own hit
          // test found.
          const wxPoint kje = seznam->ClientToScreen(wxPoint(0, m_nVrsticaDatumov));
          m_pSimulator->MouseMove(kje.x + 12, kje.y);
          wxYield();
          m_pSimulator->MouseClick();
        },
        [this] {
          // Shown and laid out: the hit test finds the dates' row.
          auto* seznam = Stran(1) ? dynamic_cast<wxCheckListBox*>(Kontrola(Stran(1), IDC_MOZNOSTI)) : nullptr;
          if (!seznam || !seznam->IsShownOnScreen()) return false;
          int y1 = -1, y2 = -1;
          for (int y = 0; y < seznam->GetClientSize().y; ++y) {
            const int i = seznam->HitTest(wxPoint(10, y));
            if (i == 1 && y1 < 0) y1 = y;
            if (i == 1) y2 = y;
          }
          m_nVrsticaDatumov = (y1 + y2) / 2;
          return y1 >= 0;
        });
    Potem(
        [this] {
          Posnetek("reading");
          Klikni(Kontrola(m_pList, ID_APPLY_NOW));
        },
        [this] {
          auto* seznam = dynamic_cast<wxCheckListBox*>(Kontrola(Stran(1), IDC_MOZNOSTI));
          return seznam && !seznam->IsChecked(1);
        });
    // Applied: the engine's profile has the dates off and the quicker
    // analysis; the defaults button ticks the dates again.
    Potem(
        [this] {
          if (ProfilTonjaka().GetProfileInt(u"LyrOdj", u"BeriDatume", 7) != 0) Napaka("Apply did not store BeriDatume 0");
          if (ProfilTonjaka().GetProfileInt(u"LyrOdj", u"BeriUre", 7) != 1) Napaka("Apply did not store BeriUre 1");
          if (ProfilTonjaka().GetProfileInt(u"LyrOdj", u"Analizator", 7) != 1) Napaka("Apply did not store Analizator 1");
          // Months by name ticked and Roman numerals unticked as well: the
          // button puts back every default, not only the one changed.
          if (auto* seznam = dynamic_cast<wxCheckListBox*>(Kontrola(Stran(1), IDC_MOZNOSTI))) {
            seznam->Check(0, false);
            seznam->Check(2, true);
          }
          Klikni(Kontrola(Stran(1), IDC_PRIVZETO));
        },
        [this] { return !Uporabi(); });
    Potem(
        [this] { PokaziStran(2); },
        [this] {
          auto* seznam = dynamic_cast<wxCheckListBox*>(Kontrola(Stran(1), IDC_MOZNOSTI));
          if (!seznam || seznam->GetCount() != 7 || !Uporabi()) return false;
          const bool privzeto[7] = {true, true, false, true, true, true, true};
          for (unsigned i = 0; i < 7; ++i) {
            if (seznam->IsChecked(i) != privzeto[i]) return false;
          }
          return true;
        });
    Potem([] {}, [this] { return Pokazana(2); });
    Potem(
        [this] {
          auto* slovar = dynamic_cast<wxCheckBox*>(Kontrola(Stran(2), IDC_SLOVAR_V_POMNILNIKU));
          if (!slovar || slovar->GetValue()) Napaka("the lexicon's box is not there or ticked with no value");
          Posnetek("lexicon");
          PokaziStran(3);
        },
        [this] { return Pokazana(2); });
    Potem([] {}, [this] { return Pokazana(3); });
    // The library's page; its button 12 asks the reset question.
    Potem(
        [this] {
          Posnetek("general");
          wxWindow* gumb = Kontrola(Stran(3), 12);
          if (!gumb) return Napaka("no reset button");
          const wxRect r = gumb->GetScreenRect();
          m_pSimulator->MouseMove(r.x + r.width / 2, r.y + r.height / 2);
          // Clicked from the idle queue, not from this timer: the box's
          // loop must not stop the ticks.
          wxTheApp->CallAfter([this] { m_pSimulator->MouseClick(); });
        });
    // The box found; its picture a tick later, once it is drawn in place.
    Potem([] {}, [this] {
      wxDialog* skatla = NajdiDialog([this](wxDialog& d) { return &d != m_pList && d.IsModal(); });
      if (!skatla) return false;
      const std::string vprasanje = Niz8(28426);
      for (wxWindow* otrok : skatla->GetChildren()) {
        auto* s = dynamic_cast<wxStaticText*>(otrok);
        if (s && s->IsShown() && Utf8(s->GetLabelText()) == vprasanje) return true;
      }
      return false;
    });
    Potem(
        [this] {
          wxDialog* skatla = NajdiDialog([this](wxDialog& d) { return &d != m_pList && d.IsModal(); });
          if (!skatla) return Napaka("the reset question went away");
          if (Utf8(skatla->GetLabel()) != "Tonjak") Napaka("the question's caption \"" + Utf8(skatla->GetLabel()) + "\"");
          wxWindow* da = Kontrola(skatla, 6);
          std::span<const BYTE> blok;
          plat::DialogTemplate p;
          std::string daBesedilo;
          if (m_pSvezenj->FindResource(plat::RT_DIALOG, 0x6F00, m_nJezik, &blok) && plat::DecodeDialog(blok, &p)) {
            for (const auto& k : p.controls) {
              if (k.id == 6) daBesedilo = plat::Utf8FromUtf16(k.text);
            }
          }
          if (!da || !da->IsShown() || Utf8(da->GetLabel()) != daBesedilo)
            Napaka("the question's Yes button is not the engine bundle's \"" + daBesedilo + "\"");
          PosnemiObmocje(skatla->GetScreenRect(), m_izhod + "/settings-engine-reset" +
                                                      std::string(m_jezik == "en" ? "-en" : "") + ".png");
          Klikni(da);
        });
    // The reading page made taller (as a taller page beside it would
    // make it): the list grows, the description and the button move down.
    Potem(
        [this] {
          wxWindow* stran = Stran(1);
          m_nVisinaSeznama = Kontrola(stran, IDC_MOZNOSTI)->GetSize().y;
          m_nVrhGumba = Kontrola(stran, IDC_PRIVZETO)->GetPosition().y;
          m_nVrhOpisa = Kontrola(stran, IDC_OPIS)->GetPosition().y;
          stran->SetSize(stran->GetSize().x, stran->GetSize().y + 40);
        },
        [this] { return !NajdiDialog([this](wxDialog& d) { return &d != m_pList && d.IsModal(); }); });
    Potem(
        [this] {
          wxWindow* stran = Stran(1);
          if (Kontrola(stran, IDC_MOZNOSTI)->GetSize().y != m_nVisinaSeznama + 40)
            Napaka("the list did not grow with the page");
          if (Kontrola(stran, IDC_PRIVZETO)->GetPosition().y != m_nVrhGumba + 40 ||
              Kontrola(stran, IDC_OPIS)->GetPosition().y != m_nVrhOpisa + 40)
            Napaka("the description and the defaults button did not keep their place at the bottom");
          Klikni(Kontrola(m_pList, IDCANCEL));
        },
        [this] { return Kontrola(Stran(1), IDC_MOZNOSTI)->GetSize().y != m_nVisinaSeznama; });
  }

  std::string m_jezik, m_izhod;
  fs::path m_mapa;
  std::unique_ptr<plat::BundleModule> m_pSvezenj;
  LANGID m_nJezik = 0;
  CWnd m_okno;
  std::unique_ptr<wxUIActionSimulator> m_pSimulator;
  std::vector<std::unique_ptr<wxTimer>> m_aCasovniki;
  std::vector<Korak> m_aKoraki;
  std::size_t m_nKorak = 0;
  int m_nCakanje = 0;
  bool m_bVKoraku = false;
  wxDialog* m_pList = nullptr;
  int m_nVrsticaDatumov = 0;
  int m_nVisinaSeznama = 0, m_nVrhGumba = 0, m_nVrhOpisa = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 || (std::string(argv[1]) != "sl" && std::string(argv[1]) != "en")) {
    std::fprintf(stderr, "usage: tonjak-sheet-screen sl|en ENGINE_LIBRARY REGSVR32 SCREENS\n");
    return 2;
  }
  const std::string jezik = argv[1];
  const fs::path knjiznica = fs::absolute(argv[2]);
  char vzorec[] = "/tmp/lyr-tonjak-sheet-XXXXXX";
  if (!mkdtemp(vzorec)) return 2;
  const fs::path koren = vzorec;
  setenv("LYR_REGISTRY_DIR", (koren / "reg").c_str(), 1);
  unsetenv("LYR_REGISTRY_HKLM");
  unsetenv("LYR_REGISTRY_HKCU");
  fs::create_directories(argv[4]);
  int koda = 1;
  const std::string ukaz = std::string(argv[3]) + " -s \"" + knjiznica.string() + "\"";
  if (std::system(ukaz.c_str()) != 0) {
    std::fprintf(stderr, "tonjak-sheet-screen: the engine library does not register\n");
  } else {
    // The engine's UI language.
    ProfilTonjaka().WriteProfileInt(u"ZMFC", u"UILanguage", jezik == "en" ? 0x0409 : 0x0424);
    plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
      GostiteljLista gostitelj(jezik, argv[4], knjiznica.parent_path());
      ZazeniAplikacijo(gostitelj, 1, argv);
    }
    plat::CoUninitialize();
    koda = g_nNapake ? 1 : 0;
  }
  fs::remove_all(koren);
  return koda;
}
