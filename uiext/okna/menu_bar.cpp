/*
 * Runs a menu bar on a plain toolkit child window. The constructor routes the layer's messages
 * (popup opening, cancel mode, popup init, owner-draw measuring and drawing, selection, idle) to
 * the bar's handlers. Ustvari makes the window, binds its paint, click, motion, leave and
 * focus-loss events, and attaches it. The other methods give the rest of the bar what it needs:
 * focus, the owning frame, screen and client coordinates, desktop bounds, text size and layout.
 * Most of them work through the bar's window, so they return null, zero or unchanged values until
 * Ustvari has run.
 */
#include "uiext/okna/menu_bar.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include "platform/window/application.h"
#include "platform/window/bars.h"
#include "platform/window/fonts.h"
#include "platform/window/frame.h"
#include "platform/window/id_map.h"
#include "uiext/okna/menu_painter.h"
#include "uiext/okna/popup_menu.h"

namespace {

// The bar's layer id. Ustvari maps it to a toolkit id and fails when the map has no entry for it.
constexpr UINT kIdVrstice = 2;

// The bar's window: takes the focus in keyboard menu mode.
class OknoVrstice : public wxWindow {
 public:
  OknoVrstice(wxWindow* stars, wxWindowID id)
      : wxWindow(stars, id, wxDefaultPosition, wxSize(0, 0), wxBORDER_NONE | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE) {}
  // The bar can be given the focus in code (keyboard menu mode), but Tab never moves onto it.
  bool AcceptsFocus() const override { return true; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
};

using izris_menija::CDIS_HOT;
using izris_menija::CDIS_SELECTED;
using izris_menija::CDRF_NOTIFYITEMDRAW;
using izris_menija::CDRF_SKIPDEFAULT;

}  // namespace

CMenuBar::CMenuBar() {
  // Registered in the constructor, so every handler is in place before Ustvari attaches a window.
  NaSporocilo(WM_ODPRI_POJAVNI, [this](WPARAM, LPARAM) -> LRESULT {
    NaOdpriPojavni();
    return 0;
  });
  NaSporocilo(WM_CANCELMODE, [](WPARAM, LPARAM) -> LRESULT {
    PrekliciMeniZanko();
    return 0;
  });
  NaSporocilo(WM_INITMENUPOPUP, [this](WPARAM w, LPARAM l) -> LRESULT {
    // The low word of l is the popup's position and the high word is its system-menu flag.
    NaInitMenuPopup(reinterpret_cast<HMENU>(w), static_cast<UINT>(l & 0xFFFF), (l >> 16) & 0xFFFF);
    return 0;
  });
  NaSporocilo(WM_MEASUREITEM, [this](WPARAM, LPARAM l) -> LRESULT {
    NaMeriPostavko(reinterpret_cast<MEASUREITEMSTRUCT*>(l));
    return TRUE;
  });
  NaSporocilo(WM_DRAWITEM, [this](WPARAM, LPARAM l) -> LRESULT {
    const auto* risba = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
    // In this layer hDC holds a wxDC pointer; a null one means the item is not drawn.
    if (!risba || !risba->hDC) return FALSE;
    wxDC& dc = *reinterpret_cast<wxDC*>(risba->hDC);
    izris_menija::IzrisiNacrt(dc, NacrtPostavke(*risba), m_pisava, &m_slike);
    return TRUE;
  });
  NaSporocilo(WM_MENUSELECT, [this](WPARAM w, LPARAM l) -> LRESULT {
    NaMenuSelect(w, l);
    return 0;
  });
  NaSporocilo(WM_ENTERIDLE, [this](WPARAM w, LPARAM l) -> LRESULT {
    NaEnterIdle(w, l);
    return 0;
  });
}

CMenuBar::~CMenuBar() {
  // Releases the layer's hidden focus only if this bar still holds it, so the layer keeps no
  // handle to a destroyed bar.
  if (GetSafeHwnd() && plat::okna::SkritiFokus() == GetSafeHwnd()) plat::okna::NastaviSkritiFokus(nullptr);
}

BOOL CMenuBar::Ustvari(CWnd* stars) {
  // Fails without a parent window, or when the bar already has a window.
  if (!stars || !stars->Okno() || Okno()) return FALSE;
  const std::optional<int> id = plat::okna::Preslikava().WxId(kIdVrstice);
  if (!id) return FALSE;
  auto* okno = new OknoVrstice(stars->Okno(), *id);
  okno->SetBackgroundStyle(wxBG_STYLE_PAINT);
  okno->Bind(wxEVT_PAINT, [this, okno](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(okno);
    // Each handler first checks that the window still belongs to this bar, so events arriving
    // after it is detached do nothing.
    if (CWnd::IzOkna(okno) == this) Narisi(dc);
  });
  okno->Bind(wxEVT_LEFT_DOWN, [this, okno](wxMouseEvent& e) {
    // The press never reaches the control's own handling.
    if (CWnd::IzOkna(okno) == this) NaLevemPritisku({e.GetX(), e.GetY()});
  });
  okno->Bind(wxEVT_MOTION, [this, okno](wxMouseEvent& e) {
    // While the bar has the keyboard, mouse motion leaves the hot button alone, so keyboard
    // navigation keeps its place.
    if (CWnd::IzOkna(okno) != this || Fokus() == Rocaj()) return;
    NastaviVroci(ZadetekGumba({e.GetX(), e.GetY()}));
  });
  okno->Bind(wxEVT_LEAVE_WINDOW, [this, okno](wxMouseEvent&) {
    if (CWnd::IzOkna(okno) == this && Fokus() != Rocaj()) NastaviVroci(-1);
  });
  okno->Bind(wxEVT_KILL_FOCUS, [this, okno](wxFocusEvent& e) {
    e.Skip();
    if (CWnd::IzOkna(okno) == this) NaIzgubiFokus();
  });
  if (!Pripni(okno)) return FALSE;
  // The 16×16 image list is made last; if it fails, Ustvari returns FALSE even though the window
  // is already attached.
  return m_slike.Ustvari(16, 16, 0);
}

CWnd* CMenuBar::NajdiOkvir() const {
  wxWindow* okno = Okno();
  if (!okno || !okno->GetParent()) return nullptr;
  CWnd* vrh = nullptr;
  // Walks up the parents and returns the first wrapped CFrameWnd; with none, it returns the
  // outermost wrapped ancestor, or null.
  for (wxWindow* w = okno->GetParent(); w; w = w->GetParent()) {
    CWnd* nase = CWnd::IzOkna(w);
    if (nase) vrh = nase;
    if (nase && dynamic_cast<CFrameWnd*>(nase)) return nase;
  }
  return vrh;
}

BOOL CMenuBar::OnCommand(UINT id) { return PosredujUkaz(id, 0); }

BOOL CMenuBar::PreTranslateMessage(MSG* s) {
  // The bar translates messages only while it holds the focus, real or hidden.
  if (!s || Fokus() != Rocaj()) return FALSE;
  return PredPrevodom(*s);
}

HWND CMenuBar::Fokus() const {
  // Hidden focus set through the layer comes before the toolkit's real focus.
  if (const HWND skriti = plat::okna::SkritiFokus()) return skriti;
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent()) {
    if (CWnd* nase = CWnd::IzOkna(w)) return nase->GetSafeHwnd();
    // The search stops at the first top-level window, so focus outside this window's own chain
    // gives null.
    if (w->IsTopLevel()) break;
  }
  return nullptr;
}

void CMenuBar::DajFokus(HWND okno) {
  const HWND moj = GetSafeHwnd();
  if (moj && okno == moj && Okno() && !Okno()->IsShown()) {
    // Hidden (as the reader keeps it), the bar takes the keyboard through
    // the layer: GTK would give the keys to no widget.
    plat::okna::NastaviSkritiFokus(moj, [this] { NaIzgubiFokus(); });
    return;
  }
  const bool skrit = moj && plat::okna::SkritiFokus() == moj;
  // Hidden focus is released before the real focus moves, so Fokus does not go on reporting the
  // bar.
  if (skrit) plat::okna::NastaviSkritiFokus(nullptr);
  if (CWnd* w = CWnd::FromHandle(okno); w && w->Okno()) w->Okno()->SetFocus();
  // The focus it had while hidden is lost, as a shown bar hears it.
  if (skrit) NaIzgubiFokus();
}

// The high bit of the key state means the key is down.
bool CMenuBar::CtrlDrzan() const { return (plat::okna::StanjeTipke(VK_CONTROL) & 0x8000) != 0; }

bool CMenuBar::Obstaja(HWND okno) const {
  CWnd* w = CWnd::FromHandle(okno);
  // A window already being deleted counts as gone.
  return w && w->Okno() && !w->Okno()->IsBeingDeleted();
}

LRESULT CMenuBar::PosljiOkvirju(UINT sporocilo, WPARAM wParam, LPARAM lParam) {
  CWnd* okvir = NajdiOkvir();
  // With no frame found, nothing is sent and the result is 0.
  return okvir ? okvir->SendMessage(sporocilo, wParam, lParam) : 0;
}

POINT CMenuBar::VZaslon(POINT t) const {
  const wxPoint z = Okno() ? Okno()->ClientToScreen(wxPoint(t.x, t.y)) : wxPoint(t.x, t.y);
  return {z.x, z.y};
}

POINT CMenuBar::VOdjemalca(POINT t) const {
  const wxPoint o = Okno() ? Okno()->ScreenToClient(wxPoint(t.x, t.y)) : wxPoint(t.x, t.y);
  return {o.x, o.y};
}

izris_menija::RECT CMenuBar::Namizje() const {
  // The desktop window spans every display.
  wxRect namizje;
  // Example: two 1920×1080 displays side by side give {0, 0, 3840, 1080}; one is added to right
  // and bottom because wxRect's edges are inclusive.
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) namizje.Union(wxDisplay(i).GetGeometry());
  return {namizje.GetLeft(), namizje.GetTop(), namizje.GetRight() + 1, namizje.GetBottom() + 1};
}

BOOL CMenuBar::Sledi(CMenu* meni, UINT zastavice, POINT kje, const TPMPARAMS* izkljuci) {
  return TrackPopupMenuEx(meni, zastavice, kje.x, kje.y, this, izkljuci);
}

izris_menija::SIZE CMenuBar::MeriBesedilo(std::u16string_view besedilo) const {
  wxScreenDC dc;
  // Until NastaviPisavo has run, text is measured in the default interface font.
  return izris_menija::IzmeriBesedilo(dc, besedilo, m_pisava.IsOk() ? m_pisava : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

void CMenuBar::NastaviPisavo() {
  // The toolkit's menus use its default interface font.
  m_pisava = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (Okno()) Okno()->SetFont(m_pisava);
}

void CMenuBar::Prerisi() {
  if (wxWindow* okno = Okno()) {
    okno->Refresh();
    okno->Update();
  }
}

void CMenuBar::Postavi(izris_menija::SIZE velikost) {
  wxWindow* okno = Okno();
  if (!okno || !okno->GetParent()) return;
  CWnd* stars = CWnd::IzOkna(okno->GetParent());
  // Inside a rebar, the band holding the bar gets the new minimum size; anywhere else the window
  // itself is resized.
  if (auto* rebar = dynamic_cast<CReBar*>(stars)) {
    for (UINT i = 0; i < rebar->GetBandCount(); ++i) {
      REBARBANDINFO info;
      info.fMask = RBBIM_CHILD;
      if (!rebar->GetBandInfo(i, &info) || info.hwndChild != okno) continue;
      info.fMask = RBBIM_CHILDSIZE;
      info.cxMinChild = static_cast<UINT>(velikost.cx);
      info.cyMinChild = static_cast<UINT>(velikost.cy);
      rebar->SetBandInfo(i, info);
      // The rebar lays itself out again, then its frame.
      const auto r = rebar->GetClientRect();
      const wxPoint kje = rebar->Okno()->GetPosition();
      // The 1×1 move and back makes the rebar lay out again even when its size has not changed.
      rebar->MoveWindow(kje.x, kje.y, 1, 1);
      rebar->MoveWindow(kje.x, kje.y, r.right - r.left, r.bottom - r.top);
      for (wxWindow* w = rebar->Okno()->GetParent(); w; w = w->GetParent()) {
        if (auto* okvir = dynamic_cast<CFrameWnd*>(CWnd::IzOkna(w))) {
          okvir->RecalcLayout();
          break;
        }
      }
      return;
    }
    // A rebar with no band for this window: nothing changes.
    return;
  }
  okno->SetMinSize(wxSize(velikost.cx, velikost.cy));
  okno->SetSize(0, 0, velikost.cx, velikost.cy);
}

void CMenuBar::Narisi(wxDC& dc) {
  const wxSize velikost = Okno()->GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(plat::okna::SistemskaBarva(COLOR_MENUBAR)));
  dc.DrawRectangle(0, 0, velikost.x, velikost.y);
  // Per-button custom drawing is asked for only when the prepaint response requests item
  // notifications.
  const bool postavke = OdzivPredbarvanja() == CDRF_NOTIFYITEMDRAW;
  for (int i = 0; i < SteviloGumbov(); ++i) {
    const Gumb& g = DajGumb(i);
    // A pressed button counts as selected, and the button at the hot index counts as hot.
    const UINT stanje = (g.pritisnjen ? CDIS_SELECTED : 0) | (VrociGumb() == i ? CDIS_HOT : 0);
    int barva = COLOR_MENUTEXT;
    if (postavke) {
      const izris_menija::Nacrt nacrt = NacrtGumba(i, stanje);
      // A plan that skips the default drawing replaces the whole button.
      if (nacrt.odziv == CDRF_SKIPDEFAULT) {
        izris_menija::IzrisiNacrt(dc, nacrt, m_pisava, &m_slike);
        continue;
      }
      // A negative colour in the plan keeps COLOR_MENUTEXT.
      if (nacrt.barva_besedila >= 0) barva = nacrt.barva_besedila;
    }
    // The control's own flat button: raised when hot, sunken when pressed.
    const wxRect r = izris_menija::VWx(g.kje);
    if (stanje) {
      const bool vdrt = (stanje & CDIS_SELECTED) != 0;
      izris_menija::Nacrt rob;
      izris_menija::Korak k;
      k.vrsta = izris_menija::Korak::Vrsta::Rob;
      k.pravokotnik = g.kje;
      k.rob = vdrt ? izris_menija::BDR_SUNKENOUTER : izris_menija::BDR_RAISEDINNER;
      k.stranice = izris_menija::BF_RECT;
      rob.koraki.push_back(k);
      izris_menija::IzrisiNacrt(dc, rob, m_pisava, nullptr);
    }
    // A pressed button's text moves one pixel right and down to match the sunken edge.
    const wxRect besedilo = (stanje & CDIS_SELECTED) ? wxRect(r.x + 1, r.y + 1, r.width, r.height) : r;
    // Mnemonic underlines are hidden unless Namigi is on.
    izris_menija::NarisiBesedilo(dc, g.besedilo, besedilo,
                                 izris_menija::DT_CENTER | izris_menija::DT_VCENTER | izris_menija::DT_SINGLELINE |
                                     (Namigi() ? 0 : izris_menija::DT_HIDEPREFIX),
                                 plat::okna::SistemskaBarva(barva), m_pisava);
  }
}
