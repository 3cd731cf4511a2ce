// The property sheet and pages, and the collation of sorted lists.
#include "platform/window/property_sheet.h"

#include <cstddef>
#include <iterator>

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/window/id_map.h"
#include "platform/window/text.h"

using plat::okna::Preslikava;

CPropertyPage::CPropertyPage(UINT idPredloge) : CDialog(idPredloge) {}

void CPropertyPage::SetModified(BOOL spremenjena) {
  m_bSpremenjena = spremenjena != FALSE;
  if (m_pSheet) m_pSheet->Posodobi();
}

CPropertySheet::CPropertySheet(std::u16string napis, CWnd* stars, UINT prva)
    : m_strCaption(std::move(napis)), m_pStars(stars), m_nPrva(prva) {
  NaUkaz(IDOK, [this] {
    if (Uporabi()) EndDialog(IDOK);
  });
  NaUkaz(IDCANCEL, [this] { EndDialog(IDCANCEL); });
  NaUkaz(ID_APPLY_NOW, [this] { Uporabi(); });
  NaUkaz(ID_WIZBACK, [this] { SetActivePage(GetActiveIndex() - 1); });
  NaUkaz(ID_WIZNEXT, [this] { SetActivePage(GetActiveIndex() + 1); });
  NaUkaz(ID_WIZFINISH, [this] {
    if (Uporabi()) EndDialog(IDOK);
  });
}

void CPropertySheet::AddPage(CPropertyPage* stran) {
  if (!stran) return;
  stran->m_pSheet = this;
  m_aStrani.push_back(stran);
}

CPropertyPage* CPropertySheet::GetPage(int i) const {
  return i >= 0 && i < GetPageCount() ? m_aStrani[static_cast<std::size_t>(i)] : nullptr;
}

int CPropertySheet::DoModal() {
  if (Okno() || m_aStrani.empty()) return -1;
  // Every way out below before the loop leaves nothing made: the buttons'
  // ids are had first, and a refused dialog takes its tab panels along.
  std::vector<std::pair<UINT, const char*>> seznam;
  if (JeCarovnik()) seznam = {{ID_WIZBACK, "< &Back"}, {ID_WIZNEXT, "&Next >"}, {ID_WIZFINISH, "Finish"}, {IDCANCEL, "Cancel"}};
  else seznam = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}};
  if (m_psh.dwFlags & PSH_HASHELP) seznam.push_back({IDHELP, "&Help"});
  std::vector<int> wxIdi;
  for (const auto& par : seznam) {
    const std::optional<int> wxId = Preslikava().WxId(par.first);
    if (!wxId) return -1;
    wxIdi.push_back(*wxId);
  }
  m_aMesta.clear();
  // A real owner or none, never one the toolkit chooses.
  wxWindow* stars = m_pStars ? m_pStars->Okno() : nullptr;
  if (stars && stars->IsBeingDeleted()) stars = nullptr;
  auto* dialog = new wxDialog(stars, wxID_ANY, plat::okna::VWx(m_strCaption), wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE | (stars ? 0 : wxDIALOG_NO_PARENT));
  dialog->SetEscapeId(wxID_NONE);
  dialog->SetAffirmativeId(wxID_NONE);
  auto* zvezek = new wxNotebook(dialog, wxID_ANY);
  // Each page's place is an empty panel until its tab is first shown.
  for (CPropertyPage* stran : m_aStrani) {
    auto* mesto = new wxPanel(zvezek);
    m_aMesta.push_back(mesto);
    plat::DialogTemplate predloga;
    std::u16string naslov;
    if (plat::okna::PreberiPredlogo(stran->IdPredloge(), &predloga)) naslov = predloga.caption;
    zvezek->AddPage(mesto, plat::okna::VWx(naslov));
  }
  auto* gumbi = new wxBoxSizer(wxHORIZONTAL);
  gumbi->AddStretchSpacer();
  for (std::size_t i = 0; i < seznam.size(); ++i)
    gumbi->Add(new wxButton(dialog, wxIdi[i], wxString::FromAscii(seznam[i].second)), 0, wxALL, 4);
  auto* razpored = new wxBoxSizer(wxVERTICAL);
  razpored->Add(zvezek, 1, wxEXPAND | wxALL, 6);
  razpored->Add(gumbi, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  dialog->SetSizer(razpored);
  if (!Pripni(dialog)) {
    // Pripni destroyed the dialog and its panels with it.
    m_aMesta.clear();
    return -1;
  }
  dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (e.CanVeto()) e.Veto();
    EndDialog(IDCANCEL);
  });
  dialog->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE) OnCommand(IDCANCEL);
    else e.Skip();
  });
  zvezek->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    e.Skip();
    if (e.GetSelection() >= 0) Izdelaj(e.GetSelection());
  });
  const int prva = m_nPrva < m_aStrani.size() ? static_cast<int>(m_nPrva) : 0;
  Izdelaj(prva);
  zvezek->ChangeSelection(static_cast<std::size_t>(prva));
  OnInitDialog();
  Posodobi();
  dialog->Fit();
  dialog->CentreOnParent();
  m_bModalno = true;
  const int koda = dialog->ShowModal();
  m_bModalno = false;
  for (CPropertyPage* stran : m_aStrani) stran->DestroyWindow();
  m_aMesta.clear();
  DestroyWindow();
  return koda;
}

void CPropertySheet::Izdelaj(int i) {
  CPropertyPage* stran = GetPage(i);
  if (!stran || stran->Okno() || static_cast<std::size_t>(i) >= m_aMesta.size()) return;
  wxWindow* mesto = m_aMesta[static_cast<std::size_t>(i)];
  if (stran->UstvariKotPlosco(mesto)) {
    auto* razpored = new wxBoxSizer(wxVERTICAL);
    razpored->Add(stran->Okno(), 1, wxEXPAND | wxALL, 4);
    mesto->SetSizer(razpored);
    mesto->Layout();
    if (wxWindow* okno = Okno()) okno->Fit();
  }
}

BOOL CPropertySheet::SetActivePage(int i) {
  auto* zvezek = Okno() ? dynamic_cast<wxNotebook*>(Okno()->GetChildren().GetFirst()->GetData()) : nullptr;
  if (!zvezek || i < 0 || i >= GetPageCount()) return FALSE;
  Izdelaj(i);
  zvezek->SetSelection(static_cast<std::size_t>(i));
  return TRUE;
}

int CPropertySheet::GetActiveIndex() const {
  auto* zvezek = Okno() ? dynamic_cast<wxNotebook*>(Okno()->GetChildren().GetFirst()->GetData()) : nullptr;
  return zvezek ? zvezek->GetSelection() : -1;
}

BOOL CPropertySheet::OnInitDialog() {
  SetWindowText(m_strCaption);
  return TRUE;
}

void CPropertySheet::Posodobi() {
  bool spremenjena = false;
  for (const CPropertyPage* stran : m_aStrani) spremenjena = spremenjena || stran->Spremenjena();
  if (wxWindow* uporabi = GetDlgItem(ID_APPLY_NOW)) uporabi->Enable(spremenjena);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* sporocilo) {
  if (sporocilo && Okno() && plat::okna::OdgovoriNaMnemonik(*Okno(), *sporocilo)) return TRUE;
  return CWnd::PreTranslateMessage(sporocilo);
}

BOOL CPropertySheet::Uporabi() {
  for (CPropertyPage* stran : m_aStrani) {
    if (!stran->Okno()) continue;
    stran->UpdateData(TRUE);
    if (!stran->OnApply()) return FALSE;
    stran->SetModified(FALSE);
  }
  Posodobi();
  return TRUE;
}

void CPropertySheet::EndDialog(int koda) {
  auto* dialog = dynamic_cast<wxDialog*>(Okno());
  if (dialog && m_bModalno && dialog->IsModal()) dialog->EndModal(koda);
}

// ---------------------------------------------------------------------------

namespace plat::okna {

namespace {

struct MalaInOsnova {
  char16_t mala, osnova;
};

// The Latin letters from U+00C0 to U+024F: those of every European
// language the bundles may name themselves in. Each row is a unit's lower
// case and that lower case's base letter (tools/gen_latin_letters.py);
// after them, the rows of the lower cases past U+024F of those letters
// (ɓ of Ɓ), so that both cases of a letter sort alike.
constexpr MalaInOsnova kLatinica[] = {
#include "platform/window/latin_letters.inc"
};
constexpr char16_t kPrvaLatinice = 0x00C0, kKonecLatinice = 0x0250;
constexpr std::size_t kVrsticObmocja = kKonecLatinice - kPrvaLatinice;
static_assert(std::size(kLatinica) > kVrsticObmocja);

// A unit's lower case, its base letter and whether it carries a mark: a
// letter of the table by its own row, a lower case past it by its row
// after the range, an ASCII capital as its small letter, anything else
// itself.
struct Crka {
  char16_t mala, osnova;
  bool znak;
};

Crka Razstavi(char16_t c) {
  if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  if (c >= kPrvaLatinice && c < kKonecLatinice) {
    const MalaInOsnova& v = kLatinica[c - kPrvaLatinice];
    return {v.mala, v.osnova, v.osnova != v.mala};
  }
  for (std::size_t i = kVrsticObmocja; i < std::size(kLatinica); ++i) {
    if (kLatinica[i].mala == c) return {c, kLatinica[i].osnova, kLatinica[i].osnova != c};
  }
  return {c, c, false};
}

// The primary weight of a character under the language.
std::uint32_t Utez(char16_t c, LANGID jezik) {
  const Crka k = Razstavi(c);
  const bool slovensko = (jezik & 0x3FF) == 0x24;
  // Slovene letters of their own come after their base letter.
  const bool svoja = slovensko && (k.mala == u'č' || k.mala == u'š' || k.mala == u'ž');
  return static_cast<std::uint32_t>(k.osnova) * 2 + (svoja ? 1 : 0);
}

}  // namespace

int PrimerjajPoJeziku(std::u16string_view a, std::u16string_view b, LANGID jezik) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t x = Utez(a[i], jezik), y = Utez(b[i], jezik);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal by letters: marks, then case, decide.
  for (std::size_t i = 0; i < n; ++i) {
    const bool x = Razstavi(a[i]).znak, y = Razstavi(b[i]).znak;
    if (x != y) return x ? 1 : -1;
  }
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

int RazvrscenoVstavi(wxComboBox& seznam, std::u16string_view besedilo, std::uintptr_t podatki, LANGID jezik) {
  unsigned kam = seznam.GetCount();
  if (seznam.GetName() == "razvrscen") {
    kam = 0;
    while (kam < seznam.GetCount() && PrimerjajPoJeziku(IzWx(seznam.GetString(kam)), besedilo, jezik) <= 0) ++kam;
  }
  return seznam.Insert(VWx(besedilo), kam, reinterpret_cast<void*>(podatki));
}

std::uintptr_t PodatkiPostavke(const wxComboBox& seznam, int indeks) {
  if (indeks < 0 || static_cast<unsigned>(indeks) >= seznam.GetCount()) return 0;
  return reinterpret_cast<std::uintptr_t>(seznam.GetClientData(static_cast<unsigned>(indeks)));
}

}  // namespace plat::okna
