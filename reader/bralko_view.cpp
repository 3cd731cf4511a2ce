// CBralkoView: the font and the context menu.
#include "reader/bralko_view.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/toplevel.h>

#include "platform/window/fonts.h"
#include "reader/view_state_report.h"
#include "uiext/okna/menu_bar.h"

LYR_IMPLEMENT_DYNCREATE(CBralkoView, CRichEditViewEx)

namespace {

// The view's face and its height in pixels (the cell's, as a font
// record's positive height gives it).
constexpr char16_t kObraz[] = u"Comic Sans MS";
constexpr int kVisina = 18;
// How far below the top of the selection's end the keyboard's menu opens.
constexpr int kPodIzbiro = 10;

}  // namespace

CBralkoView::CBralkoView() {
  NaSporocilo(WM_CONTEXTMENU, [this](WPARAM w, LPARAM l) { return OnContextMenu(w, l); });
}

CBralkoView::~CBralkoView() = default;

int CBralkoView::OnCreate() {
  if (CRichEditViewEx::OnCreate() == -1) return -1;
  wxFont pisava = plat::okna::Pisava(kObraz, 0);
  if (pisava.IsOk()) {
    pisava.SetPixelSize(wxSize(0, kVisina));
    m_pisava = pisava;
    Kontrola()->SetFont(m_pisava);
    Kontrola()->Refresh();
  }
  m_pPorocilo = PorociloPogleda::IzOkolja(*this);
  return 0;
}

wxPoint CBralkoView::PolozajZnaka(long znak) const {
  wxRichTextCtrl* k = Kontrola();
  if (!k) return {};
  // The control's caret positions count the character before the caret.
  wxRect kazalec;
  if (!k->GetCaretPositionForIndex(std::clamp(znak, 0L, k->GetLastPosition()) - 1, kazalec)) return {};
  return k->GetPhysicalPoint(kazalec.GetTopLeft());
}

LRESULT CBralkoView::OnContextMenu(WPARAM okno, LPARAM tocka) {
  DefWindowProc(WM_CONTEXTMENU, okno, tocka);
  wxWindow* k = Okno();
  if (!k) return 0;
  auto* izvor = dynamic_cast<IzvorMenijaPogleda*>(CWnd::IzOkna(wxGetTopLevelParent(k)));
  CMenuBar* vrstica = izvor ? izvor->MenijskaVrstica() : nullptr;
  if (!vrstica) return 0;
  POINT kje{static_cast<std::int16_t>(tocka & 0xFFFF), static_cast<std::int16_t>((tocka >> 16) & 0xFFFF)};
  if (kje.x == -1 && kje.y == -1) {
    const wxPoint zaslon = k->ClientToScreen(PolozajZnaka(GetSel().konec) + wxPoint(0, kPodIzbiro));
    kje = {zaslon.x, zaslon.y};
  }
  vrstica->PrikaziPojavniMeni(kje);
  return 0;
}
