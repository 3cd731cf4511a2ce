// The property sheet and pages, and the collation of sorted lists.
#include "platform/window/property_sheet.h"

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
  auto* dialog = new wxDialog(m_pStars ? m_pStars->Okno() : nullptr, wxID_ANY, plat::okna::VWx(m_strCaption));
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
  std::vector<std::pair<UINT, const char*>> seznam;
  if (JeCarovnik()) seznam = {{ID_WIZBACK, "< &Back"}, {ID_WIZNEXT, "&Next >"}, {ID_WIZFINISH, "Finish"}, {IDCANCEL, "Cancel"}};
  else seznam = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}};
  if (m_psh.dwFlags & PSH_HASHELP) seznam.push_back({IDHELP, "&Help"});
  for (const auto& [id, besedilo] : seznam) {
    const std::optional<int> wxId = Preslikava().WxId(id);
    if (!wxId) return -1;
    gumbi->Add(new wxButton(dialog, *wxId, wxString::FromAscii(besedilo)), 0, wxALL, 4);
  }
  auto* razpored = new wxBoxSizer(wxVERTICAL);
  razpored->Add(zvezek, 1, wxEXPAND | wxALL, 6);
  razpored->Add(gumbi, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  dialog->SetSizer(razpored);
  if (!Pripni(dialog)) return -1;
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

// A letter's base letter and whether it carries a mark (the Latin letters
// of the European languages the bundles may name themselves in).
struct Crka {
  char16_t osnova;
  bool znak;
};

Crka Razstavi(char16_t c) {
  static constexpr std::pair<char16_t, char16_t> kTabela[] = {
      {u'à', u'a'}, {u'á', u'a'}, {u'â', u'a'}, {u'ã', u'a'}, {u'ä', u'a'}, {u'å', u'a'}, {u'ą', u'a'},
      {u'ç', u'c'}, {u'ć', u'c'}, {u'č', u'c'}, {u'ď', u'd'}, {u'đ', u'd'}, {u'è', u'e'}, {u'é', u'e'},
      {u'ê', u'e'}, {u'ë', u'e'}, {u'ě', u'e'}, {u'ę', u'e'}, {u'ì', u'i'}, {u'í', u'i'}, {u'î', u'i'},
      {u'ï', u'i'}, {u'ľ', u'l'}, {u'ĺ', u'l'}, {u'ł', u'l'}, {u'ñ', u'n'}, {u'ń', u'n'}, {u'ň', u'n'},
      {u'ò', u'o'}, {u'ó', u'o'}, {u'ô', u'o'}, {u'õ', u'o'}, {u'ö', u'o'}, {u'ő', u'o'}, {u'ŕ', u'r'},
      {u'ř', u'r'}, {u'ś', u's'}, {u'š', u's'}, {u'ş', u's'}, {u'ť', u't'}, {u'ţ', u't'}, {u'ù', u'u'},
      {u'ú', u'u'}, {u'û', u'u'}, {u'ü', u'u'}, {u'ů', u'u'}, {u'ű', u'u'}, {u'ý', u'y'}, {u'ÿ', u'y'},
      {u'ź', u'z'}, {u'ż', u'z'}, {u'ž', u'z'}};
  for (const auto& [z, o] : kTabela) {
    if (c == z) return {o, true};
  }
  return {c, false};
}

char16_t Mala(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
  // Latin Extended-A: upper and lower case alternate.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    const bool lihiPari = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (lihiPari ? (c % 2 == 1) : (c % 2 == 0)) return static_cast<char16_t>(c + 1);
  }
  return c;
}

// The primary weight of a character under the language.
std::uint32_t Utez(char16_t c, LANGID jezik) {
  const char16_t mala = Mala(c);
  const Crka k = Razstavi(mala);
  const bool slovensko = (jezik & 0x3FF) == 0x24;
  // Slovene letters of their own come after their base letter.
  const bool svoja = slovensko && (mala == u'č' || mala == u'š' || mala == u'ž');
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
    const bool x = Razstavi(Mala(a[i])).znak, y = Razstavi(Mala(b[i])).znak;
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
