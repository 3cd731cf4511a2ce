// The accented-character picker's popup and cells over the window layer.
#include "uiext/okna/char_select.h"

#include <algorithm>
#include <string>

#include "platform/window/bars.h"
#include "platform/window/fonts.h"
#include "platform/window/text.h"
#include "uiext/char_select_rules.h"
#include "uiext/okna/bars_ex.h"

#include <wx/caret.h>
#include <wx/display.h>
#include <wx/popupwin.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

namespace {

// DrawText's format bits as the cells use them.
constexpr DWORD DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_TOP = 0x0, DT_VCENTER = 0x4,
                DT_BOTTOM = 0x8, DT_SINGLELINE = 0x20;

const CWinAppEx* Aplikacija() { return dynamic_cast<const CWinAppEx*>(AfxGetApp()); }

// The format of a button's text from its style.
DWORD OblikaBesedila(DWORD slog) {
  DWORD oblika = 0;
  switch (slog & BS_CENTER) {
    case BS_LEFT: oblika |= DT_LEFT; break;
    case BS_RIGHT: oblika |= DT_RIGHT; break;
    case BS_CENTER: oblika |= DT_CENTER; break;
    default: oblika |= DT_CENTER; break;  // a push button's own centring
  }
  if (!(slog & BS_MULTILINE)) oblika |= DT_SINGLELINE;
  switch (slog & BS_VCENTER) {
    case BS_TOP: oblika |= DT_TOP; break;
    case BS_BOTTOM: oblika |= DT_BOTTOM; break;
    default: oblika |= DT_VCENTER; break;
  }
  return oblika;
}

// DrawText: the text placed in the rectangle by the format, in the
// context's font and text colour.
void NarisiBesedilo(wxDC& dc, const wxString& besedilo, const wxRect& kje, DWORD oblika) {
  wxCoord sirina = 0, visina = 0;
  dc.GetMultiLineTextExtent(besedilo, &sirina, &visina);
  int x = kje.x, y = kje.y;
  if (oblika & DT_CENTER) x = kje.x + (kje.width - sirina) / 2;
  else if (oblika & DT_RIGHT) x = kje.GetRight() + 1 - sirina;
  // Vertical placement only on a single line, as DrawText does it.
  if (oblika & DT_SINGLELINE) {
    if (oblika & DT_VCENTER) y = kje.y + (kje.height - visina) / 2;
    else if (oblika & DT_BOTTOM) y = kje.GetBottom() + 1 - visina;
  }
  dc.DestroyClippingRegion();
  dc.SetClippingRegion(kje);
  dc.DrawText(besedilo, x, y);
  dc.DestroyClippingRegion();
}

// DrawFrameControl with DFCS_BUTTONPUSH: a raised two-pixel edge (light
// above and left, dark below and right) round a face of COLOR_BTNFACE.
void NarisiPotisniGumb(wxDC& dc, const wxRect& kje) {
  using plat::okna::SistemskaBarva;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(SistemskaBarva(COLOR_BTNFACE)));
  dc.DrawRectangle(kje);
  // One-pixel strips as rectangles: exact on every drawing back end.
  auto rob = [&dc](const wxRect& r, int svetla, int temna) {
    if (r.width <= 0 || r.height <= 0) return;
    dc.SetBrush(wxBrush(SistemskaBarva(svetla)));
    dc.DrawRectangle(r.x, r.y, r.width - 1, 1);
    dc.DrawRectangle(r.x, r.y, 1, r.height - 1);
    dc.SetBrush(wxBrush(SistemskaBarva(temna)));
    dc.DrawRectangle(r.x, r.GetBottom(), r.width, 1);
    dc.DrawRectangle(r.GetRight(), r.y, 1, r.height);
  };
  rob(kje, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
  rob(wxRect(kje).Deflate(1), COLOR_3DLIGHT, COLOR_BTNSHADOW);
}

}  // namespace

// ---------------------------------------------------------------------------
// Typing into a window and finding its caret

bool VpisiZnak(wxWindow* cilj, char16_t znak, UINT scanKoda) {
  if (!cilj) return false;
  auto* vnos = dynamic_cast<wxTextEntryBase*>(cilj);
  // A read-only control takes no typed key; the character was still sent.
  if (vnos && !vnos->IsEditable()) return true;
  wxKeyEvent dogodek(wxEVT_CHAR);
  dogodek.SetEventObject(cilj);
  dogodek.SetId(cilj->GetId());
  dogodek.m_uniChar = static_cast<wxChar>(znak);
  // The toolkit's rule: a key code only for Latin-1 characters.
  dogodek.m_keyCode = znak < 0x100 ? static_cast<long>(znak) : static_cast<long>(WXK_NONE);
  dogodek.m_rawFlags = scanKoda;
  // A control that types characters itself (the rich text control) takes
  // the event; a native text control leaves it to the toolkit's input,
  // so the text is put at its caret here.
  if (cilj->GetEventHandler()->ProcessEvent(dogodek) || !vnos) return true;
  const wxString besedilo = plat::okna::VWx(std::u16string_view(&znak, 1));
  long od = 0, do_ = 0;
  vnos->GetSelection(&od, &do_);
  if (od != do_) vnos->Replace(od, do_, besedilo);
  else vnos->WriteText(besedilo);
  return true;
}

wxPoint KazalkaNaZaslonu(wxWindow* okno) {
  if (!okno) return wxGetMousePosition();
  wxPoint tocka(0, 0);
  if (const wxCaret* kazalka = okno->GetCaret(); kazalka && kazalka->IsOk()) {
    tocka = kazalka->GetPosition();
  } else if (auto* vnos = dynamic_cast<wxTextCtrl*>(okno)) {
    const wxPoint p = vnos->PositionToCoords(vnos->GetInsertionPoint());
    if (p != wxDefaultPosition) tocka = p;
  }
  return okno->ClientToScreen(tocka);
}

// ---------------------------------------------------------------------------
// CCharSelectCtrl

int CCharSelectCtrl::OnCreate() {
  m_bOznacen = FALSE;
  return CThemedWndTmpl<CButton>::OnCreate();
}

void CCharSelectCtrl::DrawItem(RisbaGumba& risanje) {
  if (!risanje.hDC || !risanje.hDC->DC()) return;
  CMemDC pomnilnik(*risanje.hDC);
  wxDC& dc = *pomnilnik.DC();
  const wxRect kje = risanje.rcItem;
  const DWORD oblika = OblikaBesedila(GetButtonStyle());
  const bool izbran = (risanje.itemState & plat::okna::kOdsIzbran) != 0;
  const bool onemogocen = (risanje.itemState & plat::okna::kOdsOnemogocen) != 0;
  const std::u16string besedilo = GetWindowText();
  if (wxWindow* okno = Okno()) dc.SetFont(okno->GetFont());

  if (slogi::HTHEME tema = Tema()) {
    if (const auto ozadje = slogi::Vstop<slogi::DrawThemeParentBackground>(&VizualniSlogi::DrawThemeParentBackground))
      ozadje(GetSafeHwnd(), &dc, &kje);
    wxRect vsebina = kje;
    if (izbran || m_bOznacen) {
      if (const auto gumb = slogi::Vstop<slogi::DrawThemeBackground>(&VizualniSlogi::DrawThemeBackground))
        gumb(tema, &dc, slogi::BP_PUSHBUTTON, slogi::PBS_HOT, &kje, nullptr);
      if (const auto notranjost =
              slogi::Vstop<slogi::GetThemeBackgroundContentRect>(&VizualniSlogi::GetThemeBackgroundContentRect))
        notranjost(tema, &dc, slogi::BP_PUSHBUTTON, slogi::PBS_HOT, &kje, &vsebina);
    }
    if (const auto pisi = slogi::Vstop<slogi::DrawThemeText>(&VizualniSlogi::DrawThemeText))
      pisi(tema, &dc, slogi::BP_PUSHBUTTON, onemogocen ? slogi::PBS_DISABLED : slogi::PBS_HOT, besedilo.c_str(),
           static_cast<int>(besedilo.size()), oblika, 0, &vsebina);
    return;
  }

  if (izbran || m_bOznacen) NarisiPotisniGumb(dc, kje);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxString tekst = plat::okna::VWx(besedilo);
  if (onemogocen) {
    // Embossed: a light copy one pixel right and down, the grey text on it.
    dc.SetTextForeground(plat::okna::SistemskaBarva(COLOR_WINDOW));
    NarisiBesedilo(dc, tekst, wxRect(kje.x + 1, kje.y + 1, kje.width, kje.height), oblika);
    dc.SetTextForeground(plat::okna::SistemskaBarva(COLOR_GRAYTEXT));
  } else {
    dc.SetTextForeground(plat::okna::SistemskaBarva(COLOR_WINDOWTEXT));
  }
  NarisiBesedilo(dc, tekst, kje, oblika);
}

// ---------------------------------------------------------------------------
// CCharSelectDlg

CCharSelectDlg::CCharSelectDlg() : CThemedWndTmpl<CDialog>(u"REBAR;WINDOW", IDD_IZBIRA_ZNAKOV) {}

CCharSelectDlg::~CCharSelectDlg() {
  if (m_bPoslusaAplikacijo && wxTheApp)
    wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CCharSelectDlg::NaAktivacijoAplikacije, this);
}

bool CCharSelectDlg::Vidno() const {
  const wxWindow* okno = Okno();
  return okno && okno->IsShown();
}

int CCharSelectDlg::OnCreate() {
  if (CThemedWndTmpl<CDialog>::OnCreate() == -1) return -1;
  // "Lucida Sans Unicode", 16-pixel characters, through the font table.
  m_pisava = plat::okna::Pisava(u"Lucida Sans Unicode", 0);
  m_pisava.SetPixelSize(wxSize(0, 16));
  if (const auto tekstura = slogi::Vstop<slogi::EnableThemeDialogTexture>(&VizualniSlogi::EnableThemeDialogTexture))
    tekstura(GetSafeHwnd(), slogi::ETDT_ENABLE);
  wxWindow* okno = Okno();
  okno->Bind(wxEVT_ERASE_BACKGROUND, &CCharSelectDlg::NaBrisanje, this);
  // The popup itself is never active; losing it, or the program losing
  // the activation, closes it without typing.
  okno->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
    e.Skip();
    if (!e.GetActive()) Zapri(false);
  });
  okno->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    e.Skip();
    Zapri(false);
  });
  NaSporocilo(WM_ACTIVATE, [this](WPARAM w, LPARAM) -> LRESULT {
    if ((w & 0xFFFF) == WA_INACTIVE) Zapri(false);
    return 0;
  });
  NaSporocilo(WM_ACTIVATEAPP, [this](WPARAM w, LPARAM) -> LRESULT {
    if (!w) Zapri(false);
    return 0;
  });
  NaSporocilo(WM_KILLFOCUS, [this](WPARAM, LPARAM) -> LRESULT {
    Zapri(false);
    return 0;
  });
  if (wxTheApp && !m_bPoslusaAplikacijo) {
    wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CCharSelectDlg::NaAktivacijoAplikacije, this);
    m_bPoslusaAplikacijo = true;
  }
  return 0;
}

void CCharSelectDlg::NaAktivacijoAplikacije(wxActivateEvent& dogodek) {
  dogodek.Skip();
  if (!dogodek.GetActive()) Zapri(false);
}

BOOL CCharSelectDlg::OnInitDialog() {
  plat::okna::Pravokotnik rob{0, 0, 7, 7}, celica{0, 0, 20, 20};
  MapDialogRect(rob);
  MapDialogRect(celica);
  m_nRobX = rob.Sirina();
  m_nRobY = rob.Visina();
  m_nSirinaCelice = celica.Sirina();
  m_nVisinaCelice = celica.Visina();
  m_nStolpci = izbira_znakov::Stolpci(Okno()->GetClientSize().x, m_nRobX, m_nSirinaCelice);
  return FALSE;
}

void CCharSelectDlg::NaBrisanje(wxEraseEvent& dogodek) {
  const auto jeTematska = slogi::Vstop<slogi::IsAppThemed>(&VizualniSlogi::IsAppThemed);
  const auto ozadje = slogi::Vstop<slogi::DrawThemeBackground>(&VizualniSlogi::DrawThemeBackground);
  if (Tema() && jeTematska && jeTematska() && ozadje && dogodek.GetDC()) {
    const wxRect kje(wxPoint(0, 0), Okno()->GetClientSize());
    if (ozadje(Tema(), dogodek.GetDC(), 0, 0, &kje, nullptr) >= 0) return;
  }
  dogodek.Skip();
}

void CCharSelectDlg::UniciCelice() { m_aCelice.clear(); }

void CCharSelectDlg::OnDestroy() {
  UniciCelice();
  m_nVrstica = -1;
  m_pCilj = nullptr;
  m_nTipka = 0;
  m_nScanKoda = 0;
  m_pisava = wxNullFont;
  if (m_bPoslusaAplikacijo && wxTheApp) {
    wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CCharSelectDlg::NaAktivacijoAplikacije, this);
    m_bPoslusaAplikacijo = false;
  }
  CThemedWndTmpl<CDialog>::OnDestroy();
}

BOOL CCharSelectDlg::Prikazi(int vrstica, wxWindow* cilj, UINT tipka, UINT scanKoda) {
  UniciCelice();
  if (!Okno()) {
    // A popup of the target's top-level window: it never takes the focus
    // and goes with that window.
    wxWindow* stars = cilj ? wxGetTopLevelParent(cilj) : nullptr;
    if (!stars) return FALSE;
    if (!UstvariVOknu(new wxPopupWindow(stars, wxBORDER_SIMPLE))) return FALSE;
    Okno()->SetBackgroundColour(plat::okna::SistemskaBarva(COLOR_BTNFACE));
  }
  wxWindow* okno = Okno();
  m_nVrstica = vrstica;
  m_pCilj = cilj;
  m_nTipka = tipka;
  m_nScanKoda = scanKoda;
  m_nTrenutni = 0;

  const std::u16string_view znaki = izbira_znakov::Znaki(vrstica);
  const int stolpci = static_cast<int>(m_nStolpci);
  for (std::size_t i = 0; i < znaki.size(); ++i) {
    const izbira_znakov::Okvir r =
        izbira_znakov::Celica(static_cast<int>(i), stolpci, m_nRobX, m_nRobY, m_nSirinaCelice, m_nVisinaCelice);
    auto celica = std::make_unique<CCharSelectCtrl>();
    if (!celica->Create(znaki.substr(i, 1), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_CENTER | BS_VCENTER,
                        wxRect(r.left, r.top, r.Sirina(), r.Visina()), okno,
                        IDC_PRVA_CELICA + static_cast<UINT>(i)))
      break;
    celica->SetFont(m_pisava);
    m_aCelice.push_back(std::move(celica));
  }
  const izbira_znakov::Okvir odjemalec = izbira_znakov::Odjemalec(
      static_cast<int>(znaki.size()), stolpci, m_nRobX, m_nRobY, m_nSirinaCelice, m_nVisinaCelice);
  okno->SetClientSize(odjemalec.Sirina(), odjemalec.Visina());
  const wxSize velikost = okno->GetSize();
  if (!m_aCelice.empty()) m_aCelice[0]->m_bOznacen = TRUE;

  // Near the caret, on the desktop of the display it is on.
  const wxPoint kazalka = KazalkaNaZaslonu(cilj);
  const int zaslon = wxDisplay::GetFromPoint(kazalka);
  const wxRect namizje = wxDisplay(zaslon == wxNOT_FOUND ? 0u : static_cast<unsigned>(zaslon)).GetGeometry();
  const izbira_znakov::Tocka kje = izbira_znakov::Polozaj(
      {kazalka.x, kazalka.y}, velikost.x, velikost.y,
      {namizje.x, namizje.y, namizje.x + namizje.width, namizje.y + namizje.height});
  okno->Move(kje.x, kje.y);
  okno->Show();
  okno->Raise();
  okno->Refresh();
  return TRUE;
}

bool CCharSelectDlg::Zapri(bool potrdi) {
  if (!Vidno()) return false;
  bool poslano = false;
  if (potrdi && m_nTrenutni >= 0 && static_cast<std::size_t>(m_nTrenutni) < m_aCelice.size()) {
    const std::u16string znak = m_aCelice[static_cast<std::size_t>(m_nTrenutni)]->GetWindowText();
    if (!znak.empty()) poslano = VpisiZnak(m_pCilj.get(), znak[0], m_nScanKoda);
  }
  Okno()->Hide();
  return poslano;
}

bool CCharSelectDlg::ObdelajTipko(const MSG& s) {
  const auto tipka = static_cast<UINT>(s.wParam);
  const bool vidno = Vidno();
  // 1. Esc closes an open popup untyped.
  if (tipka == static_cast<UINT>(VK_ESCAPE) && vidno) {
    Zapri(false);
    return true;
  }
  // 2. Only letters and Space have rows.
  const CWinAppEx* app = Aplikacija();
  const BYTE shift = app ? app->m_nShiftKeys : 0;
  const int vrstica = izbira_znakov::Vrstica(tipka, shift != 0);
  if (vrstica < 0) return false;
  // 4. The opening key again steps, backwards once Shift changed.
  if (vidno && tipka == m_nTipka) {
    const int stevilo = static_cast<int>(m_aCelice.size());
    if (stevilo == 0) return true;
    const auto stari = static_cast<std::size_t>(m_nTrenutni);
    m_aCelice[stari]->m_bOznacen = FALSE;
    m_nTrenutni = izbira_znakov::NaslednjiZnak(static_cast<int>(m_nTrenutni), stevilo, shift == m_nShiftObOdprtju);
    const auto novi = static_cast<std::size_t>(m_nTrenutni);
    m_aCelice[novi]->m_bOznacen = TRUE;
    m_aCelice[stari]->Invalidate();
    m_aCelice[novi]->Invalidate();
    return true;
  }
  // 5. Another key: a row without variants closes an open popup.
  m_nShiftObOdprtju = shift;
  if (izbira_znakov::Znaki(vrstica).empty()) {
    if (!vidno) return false;
    Zapri(false);
    return true;
  }
  // 6. The window the key was for: the focus, when it lies in the
  // message's window; else that window.
  CWnd* nase = CWnd::FromHandle(s.hwnd);
  wxWindow* okno = nase ? nase->Okno() : nullptr;
  wxWindow* fokus = wxWindow::FindFocus();
  wxWindow* cilj = fokus && (!okno || okno->IsDescendant(fokus)) ? fokus : okno;
  if (!cilj) {
    // Nothing to type into: an open popup closes, the key goes on.
    Zapri(false);
    return false;
  }
  return Prikazi(vrstica, cilj, tipka, static_cast<UINT>((s.lParam >> 16) & 0xFF)) != FALSE;
}
