// The reader's settings sheet and its voice and output pages.
#include "reader/settings_pages.h"

#include <filesystem>
#include <vector>

#include "base/characters.h"
#include "base/registry_key.h"
#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/utf8.h"
#include "platform/window/frame.h"
#include "platform/window/text.h"
#include "uiext/app_base.h"
#include "uiext/izdelek_app.h"
#include "uiext/string_resources.h"
#include "uiext/win_app.h"

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

using plat::okna::IzWx;
using plat::okna::VWx;

namespace {

constexpr const char16_t* kKljucPredogleda = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Preview";
constexpr std::u16string_view kStrojniKoren = u"HKEY_LOCAL_MACHINE\\";
constexpr UINT kDatotecneKontrole[] = {IDC_DATOTEKA_OKVIR, IDC_DATOTEKA_OZNAKA, IDC_DATOTEKA, IDC_PREBRSKAJ,
                                       IDC_ZAPIS_OZNAKA, IDC_ZAPIS};
constexpr LONG kPrviZapis = SPSF_Default, kZadnjiZapis = SPSF_NUM_FORMATS - 1;

LANGID JezikVmesnika() {
  if (auto* app = dynamic_cast<CWinAppEx*>(AfxGetApp())) return app->m_wUILanguage;
  return plat::okna::TrenutniVirPredlog().jezik;
}

std::u16string Niz(UINT id) { return CFrameWnd::NizVira(id); }

// A string of the current resources as a checked format with one text.
std::u16string Oblikuj(UINT id, const std::u16string& argument) {
  const plat::okna::VirPredlog vir = plat::okna::TrenutniVirPredlog();
  RNizU niz;
  OblikujVir(niz, vir.modul, id, vir.jezik, argument.c_str());
  return niz.Podatki() ? std::u16string(niz.Podatki(), static_cast<std::size_t>(niz.Dolzina())) : std::u16string();
}

std::u16string Sestavi(const RNizU& niz) {
  return niz.Podatki() ? std::u16string(niz.Podatki(), static_cast<std::size_t>(niz.Dolzina())) : std::u16string();
}

ISpObjectToken* ZetonPostavke(const wxComboBox& seznam, int indeks) {
  return reinterpret_cast<ISpObjectToken*>(plat::okna::PodatkiPostavke(seznam, indeks));
}

std::u16string IdZetona(ISpObjectToken* zeton) {
  WCHAR* id = nullptr;
  if (!zeton || FAILED(zeton->GetId(&id))) {
    plat::CoTaskMemFree(id);
    return {};
  }
  return plat::SpTakeString(id);
}

// Whether an item names a word: the item equals the word's beginning of
// the item's own length, without case.
bool Ustreza(const std::u16string& postavka, const char16_t* beseda) {
  return PrimerjajBrezVelikosti(postavka.c_str(), beseda, postavka.size()) == 0;
}

}  // namespace

int DajIdImenaJezika(LANGID jezik) {
  static constexpr std::pair<LANGID, int> kImena[] = {
      {0x0007, 27677}, {0x0009, 27670}, {0x001C, 27675}, {0x0024, 27673}, {0x007F, 27669}, {0x0400, 27667},
      {0x0407, 27678}, {0x0409, 27672}, {0x041C, 27676}, {0x0424, 27674}, {0x0800, 27668}, {0x0809, 27671}};
  for (const auto& [j, id] : kImena) {
    if (j == jezik) return id;
  }
  return -1;
}

std::u16string BesediloAtributa(Atribut atribut, std::u16string_view vrednost, LANGID* prviJezik) {
  static constexpr std::pair<const char16_t*, UINT> kSpoli[] = {{u"Male", IDS_MOSKI}, {u"Female", IDS_ZENSKI}};
  static constexpr std::pair<const char16_t*, UINT> kStarosti[] = {
      {u"Child", IDS_OTROK}, {u"Teen", IDS_NAJSTNIK}, {u"Adult", IDS_ODRASEL}, {u"Senior", IDS_STAREJSI}};
  std::u16string izid;
  bool prvi = true;
  std::size_t zacetek = 0;
  while (zacetek <= vrednost.size()) {
    std::size_t konec = vrednost.find(u';', zacetek);
    if (konec == std::u16string_view::npos) konec = vrednost.size();
    const std::u16string postavka(vrednost.substr(zacetek, konec - zacetek));
    zacetek = konec + 1;
    // An empty item (a ";" at the end) would match every word.
    if (postavka.empty()) continue;
    std::u16string beseda = postavka;
    auto poTabeli = [&](std::span<const std::pair<const char16_t*, UINT>> tabela) {
      for (const auto& [ime, id] : tabela) {
        if (Ustreza(postavka, ime)) {
          beseda = Niz(id);
          return;
        }
      }
    };
    switch (atribut) {
      case Atribut::Proizvajalec:
        break;
      case Atribut::Jezik: {
        BYTE zastavice = 0;
        const std::uint64_t vrednost = PretvoriVPredznacenoStevilo(postavka.c_str(), postavka.size(), 16, &zastavice);
        // A sign, an overflow or more than 16 bits names no language
        // ("10424" is not 0x424).
        const LANGID stevilo = (zastavice & 3) == 0 && vrednost <= 0xFFFF ? static_cast<LANGID>(vrednost) : 0;
        if (prvi && prviJezik) *prviJezik = stevilo;
        const int id = stevilo != 0 ? DajIdImenaJezika(stevilo) : -1;
        if (id >= 0) {
          if (std::u16string ime = Niz(static_cast<UINT>(id)); !ime.empty()) beseda = std::move(ime);
        }
        break;
      }
      case Atribut::Spol:
        poTabeli(kSpoli);
        break;
      case Atribut::Starost:
        poTabeli(kStarosti);
        break;
    }
    if (!prvi) izid += u", ";
    izid += beseda;
    prvi = false;
  }
  return izid;
}

HRESULT NapolniSeznamZetonov(wxComboBox& seznam, const char16_t* kategorija, const char16_t* izbrani,
                             LANGID jezik) {
  IEnumSpObjectTokens* nastevanje = nullptr;
  HRESULT hr = plat::SpEnumTokens(kategorija, nullptr, nullptr, &nastevanje);
  if (FAILED(hr)) return hr;
  if (!nastevanje) return E_POINTER;
  // The description's value is named by the language in lower-case hex.
  char16_t ime[16] = u"0";
  const ArgOblike argument[] = {ArgOblike(static_cast<unsigned>(jezik))};
  const std::int64_t n = OblikujV<char16_t>(ime, 15, u"%x", argument);
  if (n > 0 && n < 16) ime[n] = 0;
  else ime[0] = u'0', ime[1] = 0;
  for (;;) {
    ISpObjectToken* zeton = nullptr;
    ULONG dobljenih = 0;
    hr = nastevanje->Next(1, &zeton, &dobljenih);
    if (hr != S_OK || dobljenih != 1 || !zeton) break;
    WCHAR* opis = nullptr;
    HRESULT hrOpis = zeton->GetStringValue(ime, &opis);
    if (hrOpis == SPERR_NOT_FOUND) hrOpis = zeton->GetStringValue(nullptr, &opis);
    if (FAILED(hrOpis) || !opis) {
      plat::CoTaskMemFree(opis);
      zeton->Release();
      continue;
    }
    const std::u16string besedilo = plat::SpTakeString(opis);
    const int indeks =
        plat::okna::RazvrscenoVstavi(seznam, besedilo, reinterpret_cast<std::uintptr_t>(zeton), jezik);
    if (indeks < 0) {
      zeton->Release();
      continue;
    }
    if (izbrani && PrimerjajBrezVelikosti(IdZetona(zeton).c_str(), izbrani) == 0) seznam.SetSelection(indeks);
  }
  nastevanje->Release();
  return hr;
}

void SprostiZetoneSeznama(wxComboBox& seznam) {
  for (unsigned i = 0; i < seznam.GetCount(); ++i) {
    if (ISpObjectToken* zeton = ZetonPostavke(seznam, static_cast<int>(i))) {
      zeton->Release();
      seznam.SetClientData(i, nullptr);
    }
  }
}

IzbiraDatoteke PreveriIzbranoDatoteko(std::u16string_view pot) {
  namespace fs = std::filesystem;
  IzbiraDatoteke izbira{IzbiraDatoteke::Izid::Sprejeta, std::u16string(pot)};
  const fs::path izbrana(plat::Utf8FromUtf16(pot));
  const bool dodana = !izbrana.filename().empty() && !izbrana.has_extension();
  if (dodana) izbira.pot += u".wav";
  const fs::path koncna(plat::Utf8FromUtf16(izbira.pot));
  std::error_code napaka;
  const fs::path mapa = koncna.has_parent_path() ? koncna.parent_path() : fs::path(".");
  if (koncna.filename().empty() || !fs::is_directory(mapa, napaka)) {
    izbira.izid = IzbiraDatoteke::Izid::NiMape;
  } else if (dodana && fs::exists(koncna, napaka)) {
    izbira.izid = IzbiraDatoteke::Izid::Zamenjava;
  }
  return izbira;
}

std::u16string FilterShranjevanja(std::u16string_view niz) {
  std::vector<std::u16string_view> deli;
  std::size_t zacetek = 0;
  while (zacetek < niz.size()) {
    std::size_t konec = niz.find(u'|', zacetek);
    if (konec == std::u16string_view::npos) konec = niz.size();
    // The list ends at the first empty part (the "||" at its end).
    if (konec == zacetek) break;
    deli.push_back(niz.substr(zacetek, konec - zacetek));
    zacetek = konec + 1;
  }
  // A description without its pattern would shift every pair after it.
  if (deli.size() % 2) deli.pop_back();
  if (deli.empty()) return u"*.wav";
  std::u16string filter;
  for (std::u16string_view del : deli) {
    if (!filter.empty()) filter += u'|';
    filter += del;
  }
  return filter;
}

// ---- The voice page ------------------------------------------------------------------

CLyrSAPINastGlasDlg::CLyrSAPINastGlasDlg(RLyrSAPILyrovec* glas)
    : CPropertyPage(IDD_NASTAVITVE_GLASU), m_pLyrovec(glas) {
  NaUkaz(IDC_PREDPOSLUH, [this] { OnPredposluh(); });
  NaUkaz(IDC_NASTAVITVE_MEHANIZMA, [this] { OnNastavitveMehanizma(); });
}

CLyrSAPINastGlasDlg::~CLyrSAPINastGlasDlg() {
  if (m_pPredposluh) m_pPredposluh->Release();
}

int CLyrSAPINastGlasDlg::OnCreate() {
  if (CPropertyPage::OnCreate() == -1) return -1;
  const HRESULT hr = plat::CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                            reinterpret_cast<void**>(&m_pPredposluh));
  if (FAILED(hr) || !m_pPredposluh) {
    m_pPredposluh = nullptr;
    return -1;
  }
  return 0;
}

wxComboBox* CLyrSAPINastGlasDlg::Seznam() const { return dynamic_cast<wxComboBox*>(GetDlgItem(IDC_GLAS)); }

ISpObjectToken* CLyrSAPINastGlasDlg::IzbraniZeton() const {
  wxComboBox* seznam = Seznam();
  return seznam ? ZetonPostavke(*seznam, seznam->GetSelection()) : nullptr;
}

BOOL CLyrSAPINastGlasDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_wJezikPredposluha = JezikVmesnika();
  if (wxWindow* okno = Okno()) {
    wxFont krepka = okno->GetFont();
    krepka.SetWeight(wxFONTWEIGHT_BOLD);
    for (UINT id : {IDC_PROIZVAJALEC, IDC_JEZIK_GLASU, IDC_SPOL, IDC_STAROST}) {
      if (wxWindow* polje = GetDlgItem(id)) polje->SetFont(krepka);
    }
  }
  wxComboBox* seznam = Seznam();
  const char16_t* izbrani = m_pLyrovec ? m_pLyrovec->IdGlasu().Podatki() : nullptr;
  const HRESULT hr = seznam ? NapolniSeznamZetonov(*seznam, SPCAT_VOICES, izbrani, JezikVmesnika()) : E_FAIL;
  if (FAILED(hr)) {
    for (UINT id : {IDC_GLAS_OZNAKA, IDC_GLAS, IDC_PREDPOSLUH, IDC_NASTAVITVE_MEHANIZMA}) {
      if (wxWindow* k = GetDlgItem(id)) k->Disable();
    }
    return TRUE;
  }
  if (seznam->GetSelection() < 0 && seznam->GetCount() > 0) seznam->SetSelection(0);
  seznam->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
    e.Skip();
    OnIzbiraGlasu();
  });
  OnIzbiraGlasu();
  return TRUE;
}

void CLyrSAPINastGlasDlg::OnIzbiraGlasu() {
  wxComboBox* seznam = Seznam();
  if (!seznam || seznam->GetSelection() < 0) return;
  m_wJezikPredposluha = JezikVmesnika();
  ISpObjectToken* zeton = IzbraniZeton();
  if (!zeton) return;
  BOOL podprto = FALSE;
  const HRESULT hr = zeton->IsUISupported(u"EngineProperties", nullptr, 0, nullptr, &podprto);
  if (wxWindow* gumb = GetDlgItem(IDC_NASTAVITVE_MEHANIZMA)) gumb->Enable(SUCCEEDED(hr) && podprto);
  if (wxWindow* oznaka = GetDlgItem(IDC_OPIS_GLASU))
    oznaka->SetLabel(VWx(Oblikuj(IDS_OPIS_GLASU, IzWx(seznam->GetStringSelection()))));
  NastaviAtribute(zeton);
  SetModified(TRUE);
}

void CLyrSAPINastGlasDlg::NastaviAtribute(ISpObjectToken* zeton) {
  static constexpr std::pair<UINT, const char16_t*> kPolja[] = {{IDC_PROIZVAJALEC, u"Vendor"},
                                                                {IDC_JEZIK_GLASU, u"Language"},
                                                                {IDC_SPOL, u"Gender"},
                                                                {IDC_STAROST, u"Age"}};
  static constexpr Atribut kVrste[] = {Atribut::Proizvajalec, Atribut::Jezik, Atribut::Spol, Atribut::Starost};
  auto nastavi = [this](UINT id, const std::u16string& besedilo) {
    if (wxWindow* polje = GetDlgItem(id)) polje->SetLabel(VWx(besedilo));
  };
  std::u16string pot = IdZetona(zeton);
  RRegister kljuc;
  bool odprt = false;
  if (!pot.empty()) {
    if (pot.size() >= kStrojniKoren.size() &&
        PrimerjajBrezVelikosti(pot.c_str(), kStrojniKoren.data(), kStrojniKoren.size()) == 0)
      pot.erase(0, kStrojniKoren.size());
    pot += u"\\Attributes";
    odprt = !JeNapaka(kljuc.Odpri(HKEY_LOCAL_MACHINE, pot.c_str(), KEY_READ));
  }
  for (std::size_t i = 0; i < std::size(kPolja); ++i) {
    RNizU vrednost;
    // A value that cannot be read shows nothing rather than the last
    // voice's word.
    if (!odprt || JeNapaka(kljuc.BeriNiz(kPolja[i].second, vrednost))) {
      nastavi(kPolja[i].first, u"");
      continue;
    }
    LANGID jezik = 0;
    nastavi(kPolja[i].first, BesediloAtributa(kVrste[i], Sestavi(vrednost), &jezik));
    // An item that names no language leaves the UI language.
    if (kVrste[i] == Atribut::Jezik && jezik != 0) m_wJezikPredposluha = jezik;
  }
}

std::u16string CLyrSAPINastGlasDlg::BesediloPredposluha(ISpObjectToken* zeton) const {
  std::u16string besedilo;
  ISpObjectToken* predogled = nullptr;
  HRESULT hr = plat::CoCreateInstance(CLSID_SpObjectToken, nullptr, CLSCTX_ALL, IID_ISpObjectToken,
                                      reinterpret_cast<void**>(&predogled));
  if (SUCCEEDED(hr) && predogled) hr = predogled->SetId(nullptr, kKljucPredogleda, FALSE);
  WCHAR* oblika = nullptr;
  WCHAR* opis = nullptr;
  if (SUCCEEDED(hr) && predogled) hr = plat::SpGetDescription(predogled, &oblika, m_wJezikPredposluha);
  if (SUCCEEDED(hr)) hr = plat::SpGetDescription(zeton, &opis, m_wJezikPredposluha);
  if (SUCCEEDED(hr) && oblika && opis) {
    // The format comes from the registry: checked, one text argument.
    RNizU niz;
    niz.OblikujPreverjeno(oblika, static_cast<const char16_t*>(opis));
    besedilo = Sestavi(niz);
  }
  plat::CoTaskMemFree(oblika);
  plat::CoTaskMemFree(opis);
  if (predogled) predogled->Release();
  if (FAILED(hr) || besedilo.empty()) besedilo = Niz(IDS_PREDPOSLUH);
  return besedilo;
}

void CLyrSAPINastGlasDlg::OnPredposluh() {
  ISpObjectToken* zeton = IzbraniZeton();
  if (!zeton || !m_pPredposluh) return;
  const std::u16string besedilo = BesediloPredposluha(zeton);
  m_pPredposluh->SetVoice(zeton);
  const HRESULT hr =
      m_pPredposluh->Speak(besedilo.c_str(), SPF_ASYNC | SPF_PURGEBEFORESPEAK | SPF_IS_NOT_XML, nullptr);
  if (hr == SPERR_NOT_FOUND) CIzdelekWinApp::PrikaziNapako(kNapakaNiGlasu);
  else if (FAILED(hr)) CIzdelekWinApp::PrikaziNapako(kNapakaBranja, static_cast<std::uint32_t>(hr));
}

void CLyrSAPINastGlasDlg::OnNastavitveMehanizma() {
  if (ISpObjectToken* zeton = IzbraniZeton())
    zeton->DisplayUI(GetSafeHwnd(), nullptr, u"EngineProperties", nullptr, 0, nullptr);
}

BOOL CLyrSAPINastGlasDlg::OnApply() {
  if (ISpObjectToken* zeton = IzbraniZeton(); zeton && m_pLyrovec) {
    WCHAR* id = nullptr;
    if (SUCCEEDED(zeton->GetId(&id)) && id) m_pLyrovec->IzberiGlas(id);
    plat::CoTaskMemFree(id);
  }
  return CPropertyPage::OnApply();
}

void CLyrSAPINastGlasDlg::OnDestroy() {
  CPropertyPage::OnDestroy();
  if (wxComboBox* seznam = Seznam()) SprostiZetoneSeznama(*seznam);
  if (m_pPredposluh) {
    // Silences a preview still speaking.
    m_pPredposluh->Speak(u"", SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
    m_pPredposluh->Release();
    m_pPredposluh = nullptr;
  }
}

// ---- The output page -----------------------------------------------------------------

CLyrSAPINastIzhodDlg::CLyrSAPINastIzhodDlg(RLyrSAPILyrovec* glas)
    : CPropertyPage(IDD_NASTAVITVE_IZHODA), m_pLyrovec(glas) {
  NaUkaz(IDC_PREBRSKAJ, [this] { OnPrebrskaj(); });
}

wxComboBox* CLyrSAPINastIzhodDlg::Seznam(UINT id) const { return dynamic_cast<wxComboBox*>(GetDlgItem(id)); }

BOOL CLyrSAPINastIzhodDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  wxComboBox* seznam = Seznam(IDC_IZHOD);
  const LANGID jezik = JezikVmesnika();
  HRESULT hr = E_FAIL;
  if (seznam) {
    const int datoteka = plat::okna::RazvrscenoVstavi(*seznam, Niz(IDS_DATOTEKA_WAV), 0, jezik);
    const bool vDatoteko = m_pLyrovec && m_pLyrovec->VDatoteko();
    if (vDatoteko) seznam->SetSelection(datoteka);
    const char16_t* izbrani = m_pLyrovec && !vDatoteko ? m_pLyrovec->IdIzhoda().Podatki() : nullptr;
    hr = NapolniSeznamZetonov(*seznam, SPCAT_AUDIOOUT, izbrani, jezik);
  }
  if (FAILED(hr)) {
    for (UINT id : {IDC_IZHOD_OZNAKA, IDC_IZHOD}) {
      if (wxWindow* k = GetDlgItem(id)) k->Disable();
    }
  } else if (seznam->GetSelection() < 0 && seznam->GetCount() > 0) {
    seznam->SetSelection(0);
  }
  auto* ime = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_DATOTEKA));
  if (ime && m_pLyrovec) ime->ChangeValue(VWx(Sestavi(m_pLyrovec->Datoteka())));
  OnIzbiraIzhoda();
  if (wxComboBox* zapisi = Seznam(IDC_ZAPIS)) {
    const LONG trenutni = m_pLyrovec ? m_pLyrovec->Zapis() : SPSF_16kHz16BitMono;
    for (LONG i = kPrviZapis; i <= kZadnjiZapis; ++i) {
      const std::u16string besedilo = Niz(static_cast<UINT>(static_cast<LONG>(IDS_ZAPIS_PRVI) + i));
      if (besedilo.empty()) continue;
      const int indeks = plat::okna::RazvrscenoVstavi(*zapisi, besedilo, static_cast<std::uintptr_t>(i), jezik);
      if (i == trenutni && indeks >= 0) zapisi->SetSelection(indeks);
    }
    zapisi->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
      e.Skip();
      SetModified(TRUE);
    });
  }
  if (seznam) {
    seznam->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
      e.Skip();
      OnIzbiraIzhoda();
    });
  }
  if (ime) {
    ime->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
      e.Skip();
      SetModified(TRUE);
    });
  }
  return TRUE;
}

void CLyrSAPINastIzhodDlg::OnIzbiraIzhoda() {
  wxComboBox* seznam = Seznam(IDC_IZHOD);
  if (!seznam || seznam->GetSelection() < 0) return;
  const bool datoteka = plat::okna::PodatkiPostavke(*seznam, seznam->GetSelection()) == 0;
  for (UINT id : kDatotecneKontrole) {
    if (wxWindow* k = GetDlgItem(id)) k->Enable(datoteka);
  }
  SetModified(TRUE);
}

std::u16string CLyrSAPINastIzhodDlg::IzberiDatoteko(const std::u16string& zacetno) {
  namespace fs = std::filesystem;
  const fs::path pot(plat::Utf8FromUtf16(zacetno));
  const std::u16string naslov = Niz(IDS_NASLOV_SHRANI);
  wxFileDialog dialog(Okno(), naslov.empty() ? wxString(wxFileSelectorPromptStr) : VWx(naslov),
                      wxString::FromUTF8(pot.parent_path().string()), wxString::FromUTF8(pot.filename().string()),
                      VWx(FilterShranjevanja(Niz(IDS_FILTER_WAV))), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return {};
  return IzWx(dialog.GetPath());
}

void CLyrSAPINastIzhodDlg::OnPrebrskaj() {
  auto* ime = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_DATOTEKA));
  if (!ime) return;
  std::u16string zacetno = IzWx(ime->GetValue());
  for (;;) {
    const std::u16string izbrana = IzberiDatoteko(zacetno);
    if (izbrana.empty()) return;
    const IzbiraDatoteke izbira = PreveriIzbranoDatoteko(izbrana);
    zacetno = izbira.pot;
    if (izbira.izid == IzbiraDatoteke::Izid::NiMape) {
      std::u16string besedilo = Oblikuj(IDS_NI_MAPE, izbira.pot);
      if (besedilo.empty()) besedilo = izbira.pot;
      AfxMessageBox(besedilo.c_str(), MB_OK | MB_ICONWARNING);
      continue;
    }
    if (izbira.izid == IzbiraDatoteke::Izid::Zamenjava) {
      std::u16string besedilo = Oblikuj(IDS_ZAMENJAJ, izbira.pot);
      if (besedilo.empty()) besedilo = izbira.pot;
      if ((AfxMessageBox(besedilo.c_str(), MB_YESNO | MB_ICONWARNING) & 0xFFFF) != IDYES) continue;
    }
    ime->SetValue(VWx(izbira.pot));
    SetModified(TRUE);
    return;
  }
}

BOOL CLyrSAPINastIzhodDlg::OnApply() {
  wxComboBox* seznam = Seznam(IDC_IZHOD);
  if (seznam && seznam->GetSelection() >= 0 && m_pLyrovec) {
    if (ISpObjectToken* zeton = ZetonPostavke(*seznam, seznam->GetSelection())) {
      WCHAR* id = nullptr;
      if (SUCCEEDED(zeton->GetId(&id)) && id) m_pLyrovec->IzberiIzhod(false, id, -1);
      plat::CoTaskMemFree(id);
    } else {
      auto* ime = dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_DATOTEKA));
      const std::u16string datoteka = ime ? IzWx(ime->GetValue()) : std::u16string();
      LONG zapis = SPSF_16kHz16BitMono;
      wxComboBox* zapisi = Seznam(IDC_ZAPIS);
      if (zapisi && zapisi->GetSelection() >= 0)
        zapis = static_cast<LONG>(static_cast<std::intptr_t>(plat::okna::PodatkiPostavke(*zapisi, zapisi->GetSelection())));
      m_pLyrovec->IzberiIzhod(true, datoteka.c_str(), zapis);
    }
  }
  return CPropertyPage::OnApply();
}

void CLyrSAPINastIzhodDlg::OnDestroy() {
  CPropertyPage::OnDestroy();
  if (wxComboBox* seznam = Seznam(IDC_IZHOD)) SprostiZetoneSeznama(*seznam);
}

// ---- The sheet -----------------------------------------------------------------------

CBralkoNastPS::CBralkoNastPS(CWnd* stars, RLyrSAPILyrovec& glas)
    : CPropertySheetEx2(IDS_NASTAVITVE_BRALKA, stars), m_GlasDlg(&glas), m_IzhodDlg(&glas) {
  AddPage(&m_GlasDlg);
  AddPage(&m_IzhodDlg);
  AddPage(&m_ZMFCDlg);
}
