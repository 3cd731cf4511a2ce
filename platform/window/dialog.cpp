// CDialog from a template, its controls and data exchange.
#include "platform/window/dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/module.h"
#include "platform/window/application.h"
#include "platform/window/control_colour.h"
#include "platform/window/fonts.h"
#include "platform/window/id_map.h"
#include "platform/window/menu_keys.h"
#include "platform/window/text.h"

namespace plat::okna {

namespace {

constexpr WORD kVrstaDialog = 5;
constexpr WORD kVrstaBitna = 2;

std::function<VirPredlog()>& Vir() {
  static std::function<VirPredlog()> vir;
  return vir;
}

}  // namespace

std::function<VirPredlog()> NastaviVirPredlog(std::function<VirPredlog()> vir) {
  std::function<VirPredlog()> prej = std::move(Vir());
  Vir() = std::move(vir);
  return prej;
}

VirPredlog TrenutniVirPredlog() { return Vir() ? Vir()() : VirPredlog{}; }

bool PreberiPredlogo(UINT id, DialogTemplate* predloga) {
  if (id > 0xFFFF) return false;
  const VirPredlog vir = TrenutniVirPredlog();
  std::span<const BYTE> blok;
  if (!FindResourceBlock(vir.modul, kVrstaDialog, static_cast<WORD>(id), vir.jezik, &blok)) return false;
  return DecodeDialog(blok, predloga);
}

wxSize OsnovneEnote(const wxWindow& okno, const wxFont& pisava) {
  // The average width of the 52 letters, rounded, and the line height.
  wxCoord sirina = 0, visina = 0;
  okno.GetTextExtent(wxString::FromAscii("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), &sirina,
                     &visina, nullptr, nullptr, &pisava);
  return {std::max(1, (sirina / 26 + 1) / 2), std::max(1, visina)};
}

namespace {

// A bitmap of the resources (its id in decimal), or none.
wxBitmap BitnaSlika(std::u16string_view besedilo) {
  UINT id = 0;
  for (char16_t c : besedilo) {
    if (c < u'0' || c > u'9' || id > 0xFFFF) return {};
    id = id * 10 + (c - u'0');
  }
  if (besedilo.empty() || id > 0xFFFF) return {};
  const VirPredlog vir = TrenutniVirPredlog();
  std::span<const BYTE> blok;
  Picture slika;
  if (!FindResourceBlock(vir.modul, kVrstaBitna, static_cast<WORD>(id), vir.jezik, &blok) ||
      !DecodePicture(blok, &slika))
    return {};
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
  wxMemoryInputStream tok(slika.image.data(), slika.image.size());
  wxImage podoba;
  if (!podoba.LoadFile(tok, slika.format == PictureFormat::Jpeg ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG))
    return {};
  if (slika.keyColour) podoba.SetMaskColour(0xC0, 0xC0, 0xC0);
  return wxBitmap(podoba);
}

// A push button the dialog draws itself. It keeps the template's alignment
// of its text as its own (GetAlignment) for whoever draws it.
class RisanGumb : public wxControl {
 public:
  RisanGumb(wxWindow* stars, int wxId, RisalecKontrol& dialog, UINT id, const wxString& besedilo, const wxPoint& kje,
            const wxSize& velikost, long poravnava)
      : wxControl(stars, wxId, kje, velikost, wxBORDER_NONE | poravnava), m_dialog(dialog), m_id(id) {
    SetLabel(besedilo);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      // An object that took the control over draws it; else the dialog.
      CWnd* nase = CWnd::IzOkna(this);
      if (nase && nase->NarisiKontrolo(dc, GetClientRect(), m_bPritisnjen, HasFocus())) return;
      m_dialog.OnDrawItem(m_id, dc, GetClientRect(), m_bPritisnjen, HasFocus());
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
      m_bPritisnjen = true;
      CaptureMouse();
      Refresh();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
      if (HasCapture()) ReleaseMouse();
      const bool klik = m_bPritisnjen && GetClientRect().Contains(e.GetPosition());
      m_bPritisnjen = false;
      Refresh();
      if (klik) Klik();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_bPritisnjen = false; });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_SPACE) Klik(); else e.Skip();
    });
  }
  bool AcceptsFocus() const override { return IsEnabled(); }

 private:
  void Klik() {
    wxCommandEvent dogodek(wxEVT_BUTTON, GetId());
    dogodek.SetEventObject(this);
    ProcessWindowEvent(dogodek);
  }
  RisalecKontrol& m_dialog;
  UINT m_id;
  bool m_bPritisnjen = false;
};

}  // namespace

void VPiksle(Pravokotnik& r, const wxSize& osnova) {
  r.left = r.left * osnova.x / 4;
  r.right = r.right * osnova.x / 4;
  r.top = r.top * osnova.y / 8;
  r.bottom = r.bottom * osnova.y / 8;
}

bool UstvariKontrole(wxWindow& stars, const DialogTemplate& predloga, const wxSize& osnova,
                     RisalecKontrol& risalec, UINT* privzeti) {
  wxWindow* dialog = &stars;
  bool vSkupini = false;  // the last control was a radio button
  for (const DialogControl& k : predloga.controls) {
    const std::optional<int> wxId = Preslikava().WxId(k.id);
    if (!wxId) return false;  // no wx id left: the dialog cannot be made
    Pravokotnik r{k.x, k.y, k.x + k.cx, k.y + k.cy};
    VPiksle(r, osnova);
    const wxPoint kje(r.left, r.top);
    const wxSize velikost(r.Sirina(), r.Visina());
    const wxString besedilo = VWx(k.text);
    long poravnava = 0;
    if (k.flags & kKontrolaDesno) poravnava = wxALIGN_RIGHT;
    if (k.flags & kKontrolaSredina) poravnava = wxALIGN_CENTRE_HORIZONTAL;
    wxWindow* kontrola = nullptr;
    const bool radio = k.kind == ControlKind::Radio;
    switch (k.kind) {
      case ControlKind::Static: {
        auto* s = new wxStaticText(dialog, *wxId, wxString(), kje, velikost, wxST_NO_AUTORESIZE | poravnava);
        if (k.flags & kKontrolaBrezPredpone) s->SetLabelText(besedilo); else s->SetLabel(besedilo);
        VprasajZaOzadje(*s, CTLCOLOR_STATIC);
        kontrola = s;
        break;
      }
      case ControlKind::Button:
      case ControlKind::DefaultButton:
        if (k.flags & kKontrolaLastnoRisanje) {
          kontrola = new RisanGumb(dialog, *wxId, risalec, k.id, besedilo, kje, velikost, poravnava);
        } else {
          auto* g = new wxButton(dialog, *wxId, besedilo, kje, velikost);
          if (k.kind == ControlKind::DefaultButton) {
            g->SetDefault();
            if (privzeti) *privzeti = k.id;
          }
          kontrola = g;
        }
        break;
      case ControlKind::CheckBox:
        kontrola = new wxCheckBox(dialog, *wxId, besedilo, kje, velikost, poravnava ? wxALIGN_RIGHT : 0);
        break;
      case ControlKind::Radio:
        kontrola = new wxRadioButton(dialog, *wxId, besedilo, kje, velikost, vSkupini ? 0 : wxRB_GROUP);
        break;
      case ControlKind::Edit: {
        long slog = poravnava == wxALIGN_RIGHT ? wxTE_RIGHT : poravnava ? wxTE_CENTRE : 0;
        if (k.flags & kKontrolaVecVrstic) slog |= wxTE_MULTILINE;
        kontrola = new wxTextCtrl(dialog, *wxId, besedilo, kje, velikost, slog);
        break;
      }
      case ControlKind::ListBox:
        if (k.flags & kKontrolaPotrditve)
          kontrola = new wxCheckListBox(dialog, *wxId, kje, velikost);
        else
          kontrola = new wxListBox(dialog, *wxId, kje, velikost);
        break;
      case ControlKind::ComboBox:
        // A sorted list sorts by the UI language's collation when filled
        // (RazvrscenoVstavi), never by the toolkit's locale.
        // The template's height includes the dropped-down list; the
        // control itself is one line high.
        kontrola = new wxComboBox(dialog, *wxId, wxString(), kje, wxSize(velikost.x, -1), 0, nullptr, wxCB_READONLY);
        if (k.flags & kKontrolaRazvrscena) kontrola->SetName(wxString::FromAscii("razvrscen"));
        break;
      case ControlKind::GroupBox:
        kontrola = new wxStaticBox(dialog, *wxId, besedilo, kje, velikost);
        break;
      case ControlKind::Picture:
        kontrola = new wxStaticBitmap(dialog, *wxId,
                                      (k.flags & kKontrolaIkona) ? wxBitmap() : BitnaSlika(k.text),
                                      kje, velikost);
        break;
      case ControlKind::Slider:
        // A trackbar asks for its background as a static does.
        kontrola = new wxSlider(dialog, *wxId, 0, 0, 100, kje, velikost);
        VprasajZaOzadje(*kontrola, CTLCOLOR_STATIC);
        break;
      case ControlKind::RichEdit:
        kontrola = new wxTextCtrl(dialog, *wxId, besedilo, kje, velikost, wxTE_MULTILINE | wxTE_RICH2);
        break;
      case ControlKind::Custom:
        kontrola = new wxPanel(dialog, *wxId, kje, velikost);
        break;
    }
    vSkupini = radio;
    if (!kontrola) return false;
    if (k.flags & kKontrolaSkrita) kontrola->Hide();
    if (k.flags & kKontrolaOnemogocena) kontrola->Disable();
  }
  return true;
}

namespace {

// The control after `kontrola` among its siblings that takes the focus.
wxWindow* NaslednjaKontrola(wxWindow& kontrola) {
  wxWindow* stars = kontrola.GetParent();
  if (!stars) return nullptr;
  bool za = false;
  for (wxWindow* otrok : stars->GetChildren()) {
    if (otrok == &kontrola) za = true;
    else if (za && otrok->IsShown() && otrok->IsEnabled() && otrok->AcceptsFocus()) return otrok;
  }
  return nullptr;
}

void PosljiUkaz(wxWindow& kontrola, wxEventType vrsta, int vrednost) {
  wxCommandEvent dogodek(vrsta, kontrola.GetId());
  dogodek.SetEventObject(&kontrola);
  dogodek.SetInt(vrednost);
  kontrola.ProcessWindowEvent(dogodek);
}

// Answers the mnemonic as the control of that label would; false when the
// control takes none.
bool OdgovoriKontrola(wxWindow& k) {
  if (auto* potrditev = dynamic_cast<wxCheckBox*>(&k)) {
    potrditev->SetFocus();
    potrditev->SetValue(!potrditev->GetValue());
    PosljiUkaz(k, wxEVT_CHECKBOX, potrditev->GetValue() ? 1 : 0);
    return true;
  }
  if (auto* izbira = dynamic_cast<wxRadioButton*>(&k)) {
    izbira->SetFocus();
    izbira->SetValue(true);
    PosljiUkaz(k, wxEVT_RADIOBUTTON, 1);
    return true;
  }
  if (dynamic_cast<wxStaticText*>(&k) || dynamic_cast<wxStaticBox*>(&k)) {
    wxWindow* naslednja = NaslednjaKontrola(k);
    if (naslednja) naslednja->SetFocus();
    return naslednja != nullptr;
  }
  // A push button, the toolkit's or one the dialog draws.
  if (dynamic_cast<wxButton*>(&k) || dynamic_cast<RisanGumb*>(&k)) {
    PosljiUkaz(k, wxEVT_BUTTON, 0);
    return true;
  }
  return false;
}

bool IsciMnemonik(wxWindow& okno, char16_t tipka) {
  for (wxWindow* otrok : okno.GetChildren()) {
    if (!otrok->IsShown() || !otrok->IsEnabled() || otrok->IsTopLevel()) continue;
    if (MnemonikOznake(IzWx(otrok->GetLabel())) == tipka && OdgovoriKontrola(*otrok)) return true;
    if (IsciMnemonik(*otrok, tipka)) return true;
  }
  return false;
}

}  // namespace

bool OdgovoriNaMnemonik(wxWindow& vrh, const MSG& s) {
  wxWindow* fokus = wxWindow::FindFocus();
  if (fokus && wxGetTopLevelParent(fokus) != &vrh) fokus = nullptr;
  // A control that types takes its letters (an edit, a list's search).
  const bool tipka = dynamic_cast<wxTextEntry*>(fokus) || dynamic_cast<wxListBox*>(fokus);
  const bool ctrl = (StanjeTipke(VK_CONTROL) & 0x8000) != 0;
  if (!JeTipkaMnemonika(s, ctrl, tipka)) return false;
  return IsciMnemonik(vrh, static_cast<char16_t>(s.wParam));
}

}  // namespace plat::okna

using plat::ControlKind;
using plat::okna::Preslikava;
using plat::okna::Pravokotnik;

CDialog::CDialog(UINT idPredloge, CWnd* stars) : m_idPredloge(idPredloge), m_pStars(stars) {}

void CDialog::MapDialogRect(Pravokotnik& r) const { plat::okna::VPiksle(r, m_osnova); }

int CDialog::DoModal() {
  if (Okno() || !plat::okna::PreberiPredlogo(m_idPredloge, &m_predloga)) return -1;
  // A real owner or none: without one the toolkit would choose a window
  // of its own for the dialog (a hidden one, or one on its way out).
  wxWindow* stars = m_pStars ? m_pStars->Okno() : nullptr;
  if (stars && stars->IsBeingDeleted()) stars = nullptr;
  auto* dialog = new wxDialog(stars, wxID_ANY, plat::okna::VWx(m_predloga.caption), wxDefaultPosition,
                              wxDefaultSize, wxDEFAULT_DIALOG_STYLE | (stars ? 0 : wxDIALOG_NO_PARENT));
  // The templates' buttons carry the program's ids: wx's own Enter and Esc
  // handling, which looks for wx's OK and Cancel, stays out of the way.
  dialog->SetEscapeId(wxID_NONE);
  dialog->SetAffirmativeId(wxID_NONE);
  const wxFont pisava = plat::okna::Pisava(m_predloga.fontFace, m_predloga.fontSize);
  dialog->SetFont(pisava);
  m_osnova = plat::okna::OsnovneEnote(*dialog, pisava);
  Pravokotnik velikost{0, 0, m_predloga.cx, m_predloga.cy};
  MapDialogRect(velikost);
  dialog->SetClientSize(velikost.Sirina(), velikost.Visina());
  plat::okna::VprasajPriBrisanju(*dialog, VrstaOzadja());
  if (!Pripni(dialog)) return -1;
  if (!plat::okna::UstvariKontrole(*dialog, m_predloga, m_osnova, *this, &m_nPrivzeti)) {
    DestroyWindow();
    return -1;
  }
  dialog->Bind(wxEVT_CHAR_HOOK, &CDialog::NaTipko, this);
  dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& dogodek) {
    if (dogodek.CanVeto()) dogodek.Veto();
    OnClose();
  });
  dialog->CentreOnParent();
  OnInitDialog();
  m_bModalno = true;
  const int koda = dialog->ShowModal();
  m_bModalno = false;
  DestroyWindow();
  return koda;
}

void CDialog::NaTipko(wxKeyEvent& dogodek) {
  const int koda = dogodek.GetKeyCode();
  if (koda == WXK_ESCAPE && !dogodek.HasAnyModifiers()) {
    OnCommand(IDCANCEL);
    return;
  }
  if ((koda == WXK_RETURN || koda == WXK_NUMPAD_ENTER) && !dogodek.HasAnyModifiers()) {
    wxWindow* fokus = wxWindow::FindFocus();
    auto* vnos = dynamic_cast<wxTextCtrl*>(fokus);
    // A focused button presses itself; an edit of several lines takes
    // the line break.
    if (dynamic_cast<wxButton*>(fokus) || (vnos && vnos->IsMultiLine())) {
      dogodek.Skip();
      return;
    }
    wxWindow* privzeti = GetDlgItem(m_nPrivzeti);
    if (!privzeti || (privzeti->IsShown() && privzeti->IsEnabled())) OnCommand(m_nPrivzeti);
    return;
  }
  dogodek.Skip();
}

BOOL CDialog::PreTranslateMessage(MSG* sporocilo) {
  wxWindow* okno = Okno();
  wxWindow* vrh = okno ? wxGetTopLevelParent(okno) : nullptr;
  if (sporocilo && vrh && plat::okna::OdgovoriNaMnemonik(*vrh, *sporocilo)) return TRUE;
  return CWnd::PreTranslateMessage(sporocilo);
}

BOOL CDialog::UstvariKotPlosco(wxWindow* stars) {
  if (!stars || Okno() || !plat::okna::PreberiPredlogo(m_idPredloge, &m_predloga)) return FALSE;
  auto* plosca = new wxPanel(stars, wxID_ANY);
  const wxFont pisava = plat::okna::Pisava(m_predloga.fontFace, m_predloga.fontSize);
  plosca->SetFont(pisava);
  m_osnova = plat::okna::OsnovneEnote(*plosca, pisava);
  Pravokotnik velikost{0, 0, m_predloga.cx, m_predloga.cy};
  MapDialogRect(velikost);
  plosca->SetSize(velikost.Sirina(), velikost.Visina());
  plosca->SetMinSize(wxSize(velikost.Sirina(), velikost.Visina()));
  plat::okna::VprasajPriBrisanju(*plosca, VrstaOzadja());
  if (!Pripni(plosca)) return FALSE;
  if (!plat::okna::UstvariKontrole(*plosca, m_predloga, m_osnova, *this, &m_nPrivzeti)) {
    DestroyWindow();
    return FALSE;
  }
  OnInitDialog();
  return TRUE;
}

BOOL CDialog::UstvariVOknu(wxWindow* okno) {
  if (!okno) return FALSE;
  if (Okno() || !plat::okna::PreberiPredlogo(m_idPredloge, &m_predloga)) {
    okno->Destroy();
    return FALSE;
  }
  const wxFont pisava = plat::okna::Pisava(m_predloga.fontFace, m_predloga.fontSize);
  okno->SetFont(pisava);
  m_osnova = plat::okna::OsnovneEnote(*okno, pisava);
  Pravokotnik velikost{0, 0, m_predloga.cx, m_predloga.cy};
  MapDialogRect(velikost);
  okno->SetClientSize(velikost.Sirina(), velikost.Visina());
  plat::okna::VprasajPriBrisanju(*okno, VrstaOzadja());
  if (!Pripni(okno)) return FALSE;
  if (!plat::okna::UstvariKontrole(*okno, m_predloga, m_osnova, *this, &m_nPrivzeti)) {
    DestroyWindow();
    return FALSE;
  }
  OnInitDialog();
  return TRUE;
}

UINT CDialog::VrstaOzadja() const { return CTLCOLOR_DLG; }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDialog::OnCommand(UINT id) {
  if (CWnd::OnCommand(id)) return TRUE;
  if (id == IDOK) {
    OnOK();
    return TRUE;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int koda) {
  wxDialog* dialog = Dialog();
  if (!dialog) return;
  if (m_bModalno && dialog->IsModal()) dialog->EndModal(koda);
  else dialog->SetReturnCode(koda);
}

BOOL CDialog::UpdateData(BOOL shrani) {
  if (!Okno()) return FALSE;
  CDataExchange dx{this, shrani};
  DoDataExchange(&dx);
  return TRUE;
}

namespace {

template <class T>
T* Kontrola(CDataExchange* dx, UINT id) {
  return dx && dx->m_pDlgWnd ? dynamic_cast<T*>(dx->m_pDlgWnd->GetDlgItem(id)) : nullptr;
}

}  // namespace

void DDX_Check(CDataExchange* dx, UINT id, int& vrednost) {
  auto* k = Kontrola<wxCheckBox>(dx, id);
  if (!k) return;
  if (dx->m_bSaveAndValidate) vrednost = k->GetValue() ? 1 : 0;
  else k->SetValue(vrednost != 0);
}

void DDX_Text(CDataExchange* dx, UINT id, std::u16string& vrednost) {
  wxWindow* k = dx && dx->m_pDlgWnd ? dx->m_pDlgWnd->GetDlgItem(id) : nullptr;
  if (!k) return;
  if (auto* vnos = dynamic_cast<wxTextCtrl*>(k)) {
    if (dx->m_bSaveAndValidate) vrednost = plat::okna::IzWx(vnos->GetValue());
    else vnos->ChangeValue(plat::okna::VWx(vrednost));
  } else if (dx->m_bSaveAndValidate) {
    vrednost = plat::okna::IzWx(k->GetLabel());
  } else {
    k->SetLabel(plat::okna::VWx(vrednost));
  }
}

void DDX_Radio(CDataExchange* dx, UINT id, int& vrednost) {
  auto* prvi = Kontrola<wxRadioButton>(dx, id);
  if (!prvi) return;
  // The group runs from the first button through the dialog's order of
  // children until a control that is no radio button or starts a group.
  const wxWindowList& otroci = prvi->GetParent()->GetChildren();
  auto it = otroci.Find(prvi);
  int indeks = 0;
  if (dx->m_bSaveAndValidate) vrednost = -1;
  for (; it; it = it->GetNext(), ++indeks) {
    auto* gumb = dynamic_cast<wxRadioButton*>(it->GetData());
    if (!gumb || (indeks > 0 && gumb->HasFlag(wxRB_GROUP))) break;
    if (dx->m_bSaveAndValidate) {
      if (gumb->GetValue()) vrednost = indeks;
    } else {
      gumb->SetValue(indeks == vrednost);
    }
  }
}

void DDX_CBIndex(CDataExchange* dx, UINT id, int& vrednost) {
  auto* k = Kontrola<wxComboBox>(dx, id);
  if (!k) return;
  if (dx->m_bSaveAndValidate) vrednost = k->GetSelection();
  else k->SetSelection(vrednost >= 0 && static_cast<unsigned>(vrednost) < k->GetCount() ? vrednost : wxNOT_FOUND);
}

void DDX_LBIndex(CDataExchange* dx, UINT id, int& vrednost) {
  auto* k = Kontrola<wxListBox>(dx, id);
  if (!k) return;
  if (dx->m_bSaveAndValidate) vrednost = k->GetSelection();
  else k->SetSelection(vrednost >= 0 && static_cast<unsigned>(vrednost) < k->GetCount() ? vrednost : wxNOT_FOUND);
}

void DDX_Slider(CDataExchange* dx, UINT id, int& vrednost) {
  auto* k = Kontrola<wxSlider>(dx, id);
  if (!k) return;
  if (dx->m_bSaveAndValidate) vrednost = k->GetValue();
  else k->SetValue(vrednost);
}
