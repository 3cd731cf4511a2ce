// The message box's layout applied to the template's controls.
#include "uiext/okna/message_box.h"

#include <algorithm>
#include <cstdio>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/utf8.h"
#include "platform/window/control_colour.h"
#include "platform/window/message_box_layout.h"
#include "platform/window/text.h"

using namespace plat::okna;

namespace {

int Meritev(wxSystemMetric m, int privzeto) {
  const int v = wxSystemSettings::GetMetric(m);
  return v > 0 ? v : privzeto;
}

wxArtID SlikaIkone(IkonaSporocila ikona) {
  switch (ikona) {
    case IkonaSporocila::Vprasanje: return wxART_QUESTION;
    case IkonaSporocila::Opozorilo: return wxART_WARNING;
    case IkonaSporocila::Obvestilo: return wxART_INFORMATION;
    default: return wxART_ERROR;
  }
}

wxRect VWxPravokotnik(const Pravokotnik& r) { return wxRect(r.left, r.top, r.Sirina(), r.Visina()); }

// The work area of the display the box's owner is on (the first display's
// without an owner).
wxRect ObmocjeDela(const wxWindow& dialog) {
  const wxWindow* lastnik = dialog.GetParent();
  int zaslon = lastnik ? wxDisplay::GetFromWindow(lastnik) : wxNOT_FOUND;
  if (zaslon == wxNOT_FOUND) zaslon = 0;
  return wxDisplay(static_cast<unsigned>(zaslon)).GetClientArea();
}

// Centred on its owner (on the work area without one) and kept inside the
// work area, once its size is known.
void Postavi(wxWindow& dialog, const wxRect& podrocje) {
  const wxSize velikost = dialog.GetSize();
  const wxWindow* lastnik = dialog.GetParent();
  const wxRect nad = lastnik && lastnik->IsShown() ? lastnik->GetScreenRect() : podrocje;
  int x = nad.x + (nad.width - velikost.x) / 2;
  int y = nad.y + (nad.height - velikost.y) / 2;
  x = std::max(podrocje.x, std::min(x, podrocje.GetRight() + 1 - velikost.x));
  y = std::max(podrocje.y, std::min(y, podrocje.GetBottom() + 1 - velikost.y));
  dialog.Move(x, y);
}

}  // namespace

CMessageBox::CMessageBox(CWnd* stars) : CDialog(IDD_SPOROCILO, stars) {
  NaUkaz(IDYES, [this] { Koncaj(IDYES); });
  NaUkaz(IDNO, [this] { Koncaj(IDNO); });
}

int CMessageBox::Prikazi(const char16_t* besedilo, const char16_t* napis, UINT vrsta) {
  m_pszBesedilo = besedilo ? besedilo : u"";
  m_pszNapis = napis ? napis : u"";
  m_nVrsta = vrsta;
  const int izid = DoModal();
  if (izid == -1) {
    const std::string utf8 = plat::Utf8FromUtf16(m_pszBesedilo);
    std::fprintf(stderr, "%s\n", utf8.c_str());
  }
  return izid;
}

void CMessageBox::DoDataExchange(CDataExchange* dx) {
  int oznaceno = m_bOznaceno ? 1 : 0;
  DDX_Check(dx, IDC_NE_SPRASUJ, oznaceno);
  m_bOznaceno = oznaceno ? TRUE : FALSE;
}

void CMessageBox::Koncaj(int id) {
  UpdateData(TRUE);
  EndDialog(id);
}

void CMessageBox::Kopiraj() {
  const std::u16string crta = u"---------------------------\n";
  std::u16string besedilo = crta + m_pszNapis + u"\n" + crta + m_pszBesedilo + u"\n" + crta;
  std::u16string gumbi;
  for (UINT id : {IDOK, IDYES, IDNO, IDCANCEL}) {
    wxWindow* gumb = GetDlgItem(id);
    if (!gumb || !gumb->IsShown()) continue;
    if (!gumbi.empty()) gumbi += u"   ";
    gumbi += IzWx(wxControl::RemoveMnemonics(gumb->GetLabel()));
  }
  besedilo += gumbi + u"\n" + crta;
  if (wxTheClipboard->Open()) {
    wxTheClipboard->SetData(new wxTextDataObject(VWx(besedilo)));
    wxTheClipboard->Close();
  }
}

void CMessageBox::OnOK() { Koncaj(IDOK); }

void CMessageBox::OnCancel() { Koncaj(IDCANCEL); }

UINT CMessageBox::VrstaOzadja() const { return CTLCOLOR_MSGBOX; }

BOOL CMessageBox::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_pszNapis);
  wxWindow* dialog = Okno();
  wxWindow* ikona = GetDlgItem(IDC_IKONA_SPOROCILA);
  auto* besedilo = dynamic_cast<wxStaticText*>(GetDlgItem(IDC_BESEDILO_SPOROCILA));
  wxWindow* potrditev = GetDlgItem(IDC_NE_SPRASUJ);
  wxWindow* prvi = GetDlgItem(IDOK);
  if (!besedilo || !prvi) return FALSE;  // a template without them shows its buttons as they are

  Pravokotnik rob{0, 0, 7, 7};
  MapDialogRect(rob);
  MeritveSporocila m;
  m.mx = rob.right;
  m.my = rob.bottom;
  // The screen is the work area of the owner's display, less the window's
  // frame: the box with its frame fits there, however long its text.
  const wxRect podrocje = ObmocjeDela(*dialog);
  const int okvir = std::max(dialog->GetSize().x - dialog->GetClientSize().x, 0);
  m.sirinaZaslona = podrocje.width > 0 ? podrocje.width - okvir : Meritev(wxSYS_SCREEN_X, 1280);
  m.rob = Meritev(wxSYS_EDGE_X, 2);
  m.ikona = {Meritev(wxSYS_ICON_X, 32), Meritev(wxSYS_ICON_Y, 32)};
  const wxSize gumb = prvi->GetClientSize();
  m.gumb = {gumb.x, gumb.y};
  if (potrditev) m.potrditev = {potrditev->GetClientSize().x, potrditev->GetClientSize().y};
  const wxFont pisava = besedilo->GetFont();
  auto sirina = [dialog, &pisava](std::u16string_view kos) {
    wxCoord x = 0, y = 0;
    dialog->GetTextExtent(VWx(kos), &x, &y, nullptr, nullptr, &pisava);
    return static_cast<int>(x);
  };
  const int visinaVrstice = dialog->GetCharHeight();
  m.merilo = [&](std::u16string_view t, int najvec) -> Velikost {
    if (t.empty()) return {};
    int siroka = 0;
    const std::vector<std::u16string> vrstice = PrelomiBesedilo(t, najvec, sirina);
    for (const std::u16string& v : vrstice) siroka = std::max(siroka, sirina(v));
    return {siroka, static_cast<int>(vrstice.size()) * visinaVrstice};
  };

  const RazporedSporocila r = RazporediSporocilo(m_pszBesedilo, m_nVrsta, m);
  if (ikona) {
    if (r.ikona == IkonaSporocila::Nobena) {
      ikona->Hide();
    } else {
      const wxRect kje = VWxPravokotnik(r.polozajIkone);
      if (auto* slika = dynamic_cast<wxStaticBitmap*>(ikona))
        slika->SetBitmap(wxArtProvider::GetBitmap(SlikaIkone(r.ikona), wxART_MESSAGE_BOX, kje.GetSize()));
      ikona->SetSize(kje);
      ikona->Show();
    }
  }
  // The lines as measured, "&" as itself.
  std::u16string vrstice;
  bool prva = true;
  for (const std::u16string& v : PrelomiBesedilo(m_pszBesedilo, r.polozajBesedila.Sirina(), sirina)) {
    if (!prva) vrstice += u'\n';
    vrstice += v;
    prva = false;
  }
  besedilo->SetLabelText(VWx(vrstice));
  besedilo->SetSize(VWxPravokotnik(r.polozajBesedila));
  besedilo->Show();
  if (potrditev && r.potrditev) {
    potrditev->SetSize(VWxPravokotnik(r.polozajPotrditve));
    potrditev->Show();
  }
  for (std::size_t i = 0; i < r.gumbi.size(); ++i) {
    wxWindow* g = GetDlgItem(static_cast<UINT>(r.gumbi[i].id));
    if (!g) continue;
    g->SetSize(VWxPravokotnik(r.gumbi[i].polozaj));
    g->Show();
  }
  SetDefID(0);
  if (r.privzeti >= 0) {
    const UINT id = static_cast<UINT>(r.gumbi[static_cast<std::size_t>(r.privzeti)].id);
    if (auto* g = dynamic_cast<wxButton*>(GetDlgItem(id))) {
      g->SetDefault();
      g->SetFocus();
    }
    SetDefID(id);
  }
  dialog->SetClientSize(r.odjemalec.cx, r.odjemalec.cy);
  Postavi(*dialog, podrocje);
  // Ctrl+C (or Ctrl+Insert) copies the box as text, as the platform's
  // message box does: its caption, its text and its buttons.
  dialog->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& dogodek) {
    const int tipka = dogodek.GetKeyCode();
    if (dogodek.GetModifiers() == wxMOD_CONTROL && (tipka == 'C' || tipka == WXK_INSERT)) return Kopiraj();
    dogodek.Skip();
  });
  if (r.naVrhu) dialog->SetWindowStyleFlag(dialog->GetWindowStyleFlag() | wxSTAY_ON_TOP);
  return FALSE;
}
