// CSplashWnd over a borderless wx frame.
#include "uiext/okna/start_card.h"

#include <algorithm>

#include "platform/resource_bundle.h"
#include "platform/window/application.h"
#include "platform/window/dc.h"
#include "platform/window/fonts.h"
#include "platform/window/frame.h"
#include "platform/window/text.h"
#include "uiext/okna/bars_ex.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

namespace {

constexpr int kTrakX = 1, kTrakY = 244, kTrakSirina = 398, kTrakVisina = 5;
constexpr UINT_PTR kCasovnikZapiranja = 1;
constexpr int kVerzijaX = 395, kVerzijaY = 115;

wxBitmap Bitna(UINT id) {
  wxImage slika;
  return PreberiSliko(plat::RT_BITMAP, id, &slika) ? wxBitmap(slika) : wxBitmap();
}

}  // namespace

CSplashWnd::CSplashWnd() {
  // The close timer comes through the window's core queue.
  NaSporocilo(WM_TIMER, [this](WPARAM id, LPARAM) -> LRESULT {
    if (id == kCasovnikZapiranja && m_nCasovnik) Zapri();
    return 0;
  });
}

CSplashWnd::~CSplashWnd() { DestroyWindow(); }

BOOL CSplashWnd::Ustvari(UINT idOzadja, UINT idTraku, UINT idDrugegaTraku, UINT casZapiranja, CWnd* stars) {
  if (Okno()) return FALSE;
  // 1. The three pictures, all or none.
  m_ozadje = Bitna(idOzadja);
  m_trak = Bitna(idTraku);
  m_drugiTrak = Bitna(idDrugegaTraku);
  if (!m_ozadje.IsOk() || !m_trak.IsOk() || !m_drugiTrak.IsOk()) {
    Sprosti();
    return FALSE;
  }
  // 2. A tool window with no border that stays on top, at the picture's
  // size; owned by the parent's window when there is one.
  wxWindow* lastnik = stars ? stars->Okno() : nullptr;
  long slog = wxBORDER_NONE | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW;
  if (lastnik) slog |= wxFRAME_FLOAT_ON_PARENT;
  auto* okno = new wxFrame(lastnik, wxID_ANY, wxString(), wxPoint(0, 0), m_ozadje.GetSize(), slog);
  okno->SetClientSize(m_ozadje.GetSize());
  okno->SetBackgroundStyle(wxBG_STYLE_PAINT);
  okno->SetCursor(wxCursor(wxCURSOR_ARROW));
  m_pLastnik = lastnik ? stars : nullptr;
  if (!Pripni(okno)) {
    m_pLastnik = nullptr;
    Sprosti();
    return FALSE;
  }
  // 3.
  if (casZapiranja != 0) m_nCasovnik = plat::SetTimer(GetSafeHwnd(), kCasovnikZapiranja, casZapiranja);
  return TRUE;
}

int CSplashWnd::OnCreate() {
  wxWindow* okno = Okno();
  m_pisava = plat::okna::Pisava(u"Arial", 10, true);
  if (!m_pisava.IsOk()) return -1;
  // Windows' height 14 is the cell's height in pixels.
  m_pisava.SetPixelSize(wxSize(0, 14));
  wxImage roka;
  plat::Picture glava;
  if (!PreberiSliko(plat::RT_CURSOR, IDC_ROKA, &roka, &glava)) return -1;
  roka.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, glava.hotX);
  roka.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, glava.hotY);
  m_roka = wxCursor(roka);
  if (!m_roka.IsOk()) return -1;
  // Found through the window: a frame closed waits a while for its
  // deletion, and may be asked to paint when the card object is gone.
  okno->Bind(wxEVT_PAINT, [okno](wxPaintEvent&) {
    wxPaintDC dc(okno);
    auto* karta = dynamic_cast<CSplashWnd*>(CWnd::IzOkna(okno));
    if (!karta) return;
    CDC cilj(&dc);
    CMemDC pomnilnik(cilj);
    karta->Narisi(*pomnilnik.DC());
  });
  // Nothing is erased: the paint covers the card.
  okno->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  // The keys that close the card go to the window that has them (the
  // program sees them there); a card with the keyboard would get them
  // itself, and with no child to take them nobody would.
  auto* karta = static_cast<wxFrame*>(okno);
  plat::okna::DvigniBrezTipkovnice(*karta);
  // Shown first: the toolkit gives a borderless window without children
  // its own small size when it maps it, so the size is set again after.
  okno->Show();
  okno->SetClientSize(m_ozadje.GetSize());
  // Over its owner, or on the screen when it has none.
  if (m_pLastnik) okno->CentreOnParent();
  else okno->Centre(wxBOTH);
  plat::okna::DvigniBrezTipkovnice(*karta);
  return 0;
}

void CSplashWnd::Narisi(wxDC& dc) const {
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetFont(m_pisava);
  if (m_ozadje.IsOk()) dc.DrawBitmap(m_ozadje, 0, 0, false);
  // The version, its bounding box's right bottom corner at the point.
  dc.SetTextForeground(*wxBLACK);
  const wxString verzija = plat::okna::VWx(m_strVerzija);
  const wxSize velikost = dc.GetTextExtent(verzija);
  dc.DrawText(verzija, kVerzijaX - velikost.x, kVerzijaY - velikost.y);
  // The strip's 398 x 5 pixels, or less of a smaller picture: nothing is
  // read past its edges.
  if (m_trak.IsOk()) {
    const int sirina = std::min(kTrakSirina, m_trak.GetWidth()), visina = std::min(kTrakVisina, m_trak.GetHeight());
    wxMemoryDC vir;
    vir.SelectObjectAsSource(m_trak);
    dc.Blit(kTrakX, kTrakY, sirina, visina, &vir, 0, 0, wxCOPY);
  }
}

void CSplashWnd::Zapri() {
  // No modal loop runs in the card: closing is destroying.
  DestroyWindow();
}

BOOL CSplashWnd::DestroyWindow() {
  if (m_nCasovnik && GetSafeHwnd()) plat::KillTimer(GetSafeHwnd(), kCasovnikZapiranja);
  m_nCasovnik = 0;
  const BOOL izid = CWnd::DestroyWindow();
  Sprosti();
  // What the card covered is drawn again at once, and the main window
  // has the keyboard: a window manager may give it to a window of its own
  // when the card goes.
  if (izid) {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) {
      if (CWnd* glavno = CWnd::FromHandle(app->m_pMainWnd->Rocaj()); glavno && glavno->Okno()) {
        glavno->Okno()->Update();
        plat::okna::VrniTipkovnico(glavno->Okno());
      }
    }
  }
  return izid;
}

void CSplashWnd::OnDestroy() {
  // Also when the toolkit destroys the window (its owner closing).
  if (m_nCasovnik && GetSafeHwnd()) plat::KillTimer(GetSafeHwnd(), kCasovnikZapiranja);
  m_nCasovnik = 0;
  m_pLastnik = nullptr;
  Sprosti();
}

void CSplashWnd::Sprosti() {
  m_ozadje = wxBitmap();
  m_trak = wxBitmap();
  m_drugiTrak = wxBitmap();
  m_roka = wxCursor();
  m_pisava = wxFont();
}

bool CSplashWnd::Prikazi(UINT casZapiranja, OknoAplikacije* stars) {
  if (Okno()) return true;
  CWnd* lastnik = stars ? CWnd::FromHandle(stars->Rocaj()) : nullptr;
  if (!Ustvari(IDB_VIZITKA, IDB_VIZITKA_TRAK, IDB_VIZITKA_TRAK2, casZapiranja, lastnik)) return false;
  Okno()->Update();
  return true;
}

bool CSplashWnd::PreTranslateMessage(const MSG& s) {
  if (!Okno()) return false;
  const bool zame = s.hwnd && s.hwnd == GetSafeHwnd();
  const int x = static_cast<std::int16_t>(s.lParam & 0xFFFF), y = static_cast<std::int16_t>((s.lParam >> 16) & 0xFFFF);
  if (zame && s.message == WM_MOUSEMOVE) {
    Okno()->SetCursor(VPovezavi(x, y) && m_roka.IsOk() ? m_roka : wxCursor(wxCURSOR_ARROW));
  }
  if (zame && s.message == WM_LBUTTONDOWN && VPovezavi(x, y)) {
    KlikNaPovezavo();
    return true;
  }
  switch (s.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // A card over its owner (About) has the keyboard on the platform, and
      // the key that closes it goes no further; here the keys stay with the
      // owner's windows (the card takes none, lest they reach nobody), so
      // one of theirs is the card's. The start card's goes on.
      CWnd* cilj = s.hwnd ? CWnd::FromHandle(s.hwnd) : nullptr;
      const bool lastnikov = cilj && cilj->Okno() && m_pLastnik && m_pLastnik->Okno() &&
                             wxGetTopLevelParent(cilj->Okno()) == m_pLastnik->Okno();
      Zapri();
      return zame || lastnikov;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      Zapri();
      return zame;
    default:
      return false;
  }
}
