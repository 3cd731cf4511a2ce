// The engine's settings sheet and its three own pages.
#include "engine/settings/tonjak_sheet.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "platform/window/text.h"

namespace {

const CWinApp* Aplikacija() { return AfxGetApp(); }

template <typename T>
T* Kontrola(const CWnd& stran, UINT id) {
  return dynamic_cast<T*>(stran.GetDlgItem(id));
}

}  // namespace

// ---------------------------------------------------------------------------
// The analyser's mode

CLyrNastAnalizatorDlg::CLyrNastAnalizatorDlg() : CPropertyPage(IDD_NAST_ANALIZATOR) {
  // Either radio button marks the page as modified; the chosen mode is read only in OnApply.
  NaUkaz(IDC_POPOLNA_ANALIZA, [this] { SetModified(TRUE); });
  NaUkaz(IDC_HITRA_ANALIZA, [this] { SetModified(TRUE); });
}

BOOL CLyrNastAnalizatorDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const CWinApp* app = Aplikacija();
  // Without an application object the full-analysis button is checked; otherwise the profile picks
  // the button through GumbAnalizatorja. A missing or wrongly typed control leaves both buttons as
  // the template has them.
  if (auto* gumb = Kontrola<wxRadioButton>(*this, app ? GumbAnalizatorja(*app) : IDC_POPOLNA_ANALIZA))
    gumb->SetValue(true);
  return TRUE;
}

BOOL CLyrNastAnalizatorDlg::OnApply() {
  // Only the fast button is read: when it is unchecked, the full mode is written. Without the
  // application or the button nothing is written, but the base OnApply still runs.
  const auto* hitra = Kontrola<wxRadioButton>(*this, IDC_HITRA_ANALIZA);
  if (const CWinApp* app = Aplikacija(); app && hitra)
    ZapisiAnalizator(*app, hitra->GetValue() ? IDC_HITRA_ANALIZA : IDC_POPOLNA_ANALIZA);
  return CPropertyPage::OnApply();
}

// ---------------------------------------------------------------------------
// The reading options

CLyrNastBesednikDlg::CLyrNastBesednikDlg() : CPropertyPage(IDD_NAST_BESEDNIK) {
  NaUkaz(IDC_PRIVZETO, [this] { Privzeto(); });
}

BOOL CLyrNastBesednikDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  auto* seznam = Kontrola<wxCheckListBox>(*this, IDC_MOZNOSTI);
  const CWinApp* app = Aplikacija();
  // Without the list or the application the page stays empty and m_aVrstice keeps what it had;
  // Privzeto and Postavke only walk the shorter of the two.
  if (!seznam || !app) return TRUE;
  // Both are cleared together so that list index i and m_aVrstice[i] always name the same option,
  // also if the page is made again.
  seznam->Clear();
  m_aVrstice.clear();
  const plat::okna::VirPredlog vir = plat::okna::TrenutniVirPredlog();
  for (const PostavkaMoznosti& p : PreberiMoznosti(*app, vir.modul, vir.jezik)) {
    const int i = seznam->Append(plat::okna::VWx(p.oznaka));
    // The index Append returns is the one checked, so each check lands on its own item.
    seznam->Check(static_cast<unsigned>(i), p.oznacena);
    m_aVrstice.push_back(p.vrstica);
  }
  // Selecting the first item shows its description at once; an empty list leaves the description
  // control as the template has it.
  if (!m_aVrstice.empty()) {
    seznam->SetSelection(0);
    PokaziOpis();
  }
  seznam->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) {
    // Skip lets the event go on to any other handler.
    e.Skip();
    PokaziOpis();
  });
  seznam->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& e) {
    // Only a change of a check marks the page modified; moving the selection does not.
    e.Skip();
    SetModified(TRUE);
  });
  // The distances the controls keep from the page's bottom when it is
  // resized.
  const int dno = Okno()->GetClientSize().y;
  wxWindow* oznaka = GetDlgItem(IDC_OPIS_OZNAKA);
  wxWindow* opis = GetDlgItem(IDC_OPIS);
  wxWindow* gumb = GetDlgItem(IDC_PRIVZETO);
  // If any of the three controls is missing, the offsets stay -1 and no size handler is bound, so
  // the layout is never changed.
  if (oznaka && opis && gumb) {
    // Each offset is measured once, from the template's layout. For example, with a page 300 high
    // and the list's bottom at 250, the offset is 50, so the list's bottom stays 50 above the
    // page's bottom.
    m_nOdmikSeznama = dno - seznam->GetRect().GetBottom();
    m_nOdmikOznake = dno - oznaka->GetRect().GetBottom();
    m_nOdmikOpisa = dno - opis->GetRect().GetBottom();
    m_nOdmikGumba = dno - gumb->GetRect().GetBottom();
    Okno()->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      e.Skip();
      Razporedi();
    });
  }
  return TRUE;
}

void CLyrNastBesednikDlg::PokaziOpis() {
  auto* seznam = Kontrola<wxCheckListBox>(*this, IDC_MOZNOSTI);
  auto* opis = Kontrola<wxStaticText>(*this, IDC_OPIS);
  if (!seznam || !opis) return;
  // GetSelection gives -1 with no selection. That index, or one past m_aVrstice, shows an empty
  // description.
  const int i = seznam->GetSelection();
  const plat::okna::VirPredlog vir = plat::okna::TrenutniVirPredlog();
  const std::u16string besedilo =
      i >= 0 && static_cast<std::size_t>(i) < m_aVrstice.size()
          ? OpisMoznosti(vir.modul, vir.jezik, m_aVrstice[static_cast<std::size_t>(i)])
          : std::u16string();
  // A text from the bundle, shown as it stands ("&" is no mnemonic here).
  opis->SetLabelText(plat::okna::VWx(besedilo));
  // Wrapping at the control's own width breaks a long description into lines inside it.
  opis->Wrap(opis->GetSize().x);
}

void CLyrNastBesednikDlg::Privzeto() {
  auto* seznam = Kontrola<wxCheckListBox>(*this, IDC_MOZNOSTI);
  if (!seznam) return;
  std::vector<PostavkaMoznosti> postavke;
  // The loop is bounded by both counts, so a list and a row table of different lengths never read
  // past either.
  for (std::size_t i = 0; i < m_aVrstice.size() && i < seznam->GetCount(); ++i)
    postavke.push_back({m_aVrstice[i], {}, seznam->IsChecked(static_cast<unsigned>(i))});
  // PrivzeteKljukice rewrites the checks in the vector. They are copied back by index, which is
  // the list's order.
  PrivzeteKljukice(&postavke);
  for (std::size_t i = 0; i < postavke.size(); ++i) seznam->Check(static_cast<unsigned>(i), postavke[i].oznacena);
  // The page is marked modified even if no check changed.
  SetModified(TRUE);
}

void CLyrNastBesednikDlg::Razporedi() {
  wxWindow* seznam = GetDlgItem(IDC_MOZNOSTI);
  // Nothing is done until OnInitDialog has measured the offsets.
  if (!Okno() || !seznam || m_nOdmikSeznama < 0) return;
  const int dno = Okno()->GetClientSize().y;
  const wxRect r = seznam->GetRect();
  // The list grows or shrinks; its top stays.
  seznam->SetSize(r.x, r.y, r.width, std::max(0, dno - m_nOdmikSeznama - r.y + 1));
  const std::pair<UINT, int> premakni[] = {
      {IDC_OPIS_OZNAKA, m_nOdmikOznake}, {IDC_OPIS, m_nOdmikOpisa}, {IDC_PRIVZETO, m_nOdmikGumba}};
  for (const auto& [id, odmik] : premakni) {
    // Each control keeps its x and its size and moves so that its bottom is dno − odmik, with the
    // same +1 as above.
    if (wxWindow* k = GetDlgItem(id)) k->Move(k->GetPosition().x, dno - odmik - k->GetSize().y + 1);
  }
}

std::vector<PostavkaMoznosti> CLyrNastBesednikDlg::Postavke() const {
  std::vector<PostavkaMoznosti> postavke;
  const auto* seznam = Kontrola<wxCheckListBox>(*this, IDC_MOZNOSTI);
  if (!seznam) return postavke;
  for (std::size_t i = 0; i < m_aVrstice.size() && i < seznam->GetCount(); ++i)
    postavke.push_back({m_aVrstice[i], {}, seznam->IsChecked(static_cast<unsigned>(i))});
  return postavke;
}

BOOL CLyrNastBesednikDlg::OnApply() {
  // Without an application object nothing is written; the base OnApply still runs.
  if (const CWinApp* app = Aplikacija()) ZapisiMoznosti(*app, Postavke());
  return CPropertyPage::OnApply();
}

// ---------------------------------------------------------------------------
// The lexicon

CZJTNastJedroPP::CZJTNastJedroPP() : CPropertyPage(IDD_NAST_JEDRO) {
  NaUkaz(IDC_SLOVAR_V_POMNILNIKU, [this] { SetModified(TRUE); });
}

BOOL CZJTNastJedroPP::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const CWinApp* app = Aplikacija();
  if (auto* izbira = Kontrola<wxCheckBox>(*this, IDC_SLOVAR_V_POMNILNIKU); izbira && app)
    izbira->SetValue(SlovarVPomnilniku(*app));
  return TRUE;
}

BOOL CZJTNastJedroPP::OnApply() {
  const auto* izbira = Kontrola<wxCheckBox>(*this, IDC_SLOVAR_V_POMNILNIKU);
  if (const CWinApp* app = Aplikacija(); app && izbira) ZapisiSlovarVPomnilniku(*app, izbira->GetValue());
  return CPropertyPage::OnApply();
}

// ---------------------------------------------------------------------------
// The sheet

CTonjakNastPS::CTonjakNastPS(CWnd* stars) : CPropertySheetEx2(IDS_NASTAVITVE_TONJAKA, stars) {
  // The pages are added in this order and are members, so they live as long as the sheet.
  AddPage(&m_stranAnalizator);
  AddPage(&m_stranBesednik);
  AddPage(&m_stranJedro);
  AddPage(&m_stranZMFC);
}
