// CFrameWndEx: placement and language prompts.
#include "uiext/okna/frame_ex.h"

#include <vector>

#include "uiext/app_base.h"
#include "uiext/menu.h"
#include "uiext/message_inserts.h"

namespace {

// A popup item's state as an update handler sets it.
class PostavkaMenija : public CCmdUI {
 public:
  PostavkaMenija(CMenu& meni, UINT polozaj) : m_meni(meni), m_nPolozaj(polozaj) {}
  void Enable(BOOL omogoci) override {
    CCmdUI::Enable(omogoci);
    m_meni.EnableMenuItem(m_nPolozaj, MF_BYPOSITION | (omogoci ? MF_ENABLED : MF_GRAYED));
  }
  void SetCheck(int stanje) override {
    CCmdUI::SetCheck(stanje);
    m_meni.CheckMenuItem(m_nPolozaj, MF_BYPOSITION | (stanje ? MF_CHECKED : MF_UNCHECKED));
  }

 private:
  CMenu& m_meni;
  UINT m_nPolozaj;
};

}  // namespace

LYR_IMPLEMENT_DYNAMIC(CFrameWndEx, CFrameWnd)

CFrameWndEx::CFrameWndEx() {
  NaSporocilo(WM_INITMENUPOPUP, [this](WPARAM w, LPARAM l) -> LRESULT {
    // Popup handles are the program's own menu objects; a system menu's
    // items are the application's, not the frame's.
    CMenu* meni = reinterpret_cast<CMenu*>(w);
    if (!meni || ((l >> 16) & 0xFFFF)) return 0;
    for (int i = 0; i < meni->GetMenuItemCount(); ++i) {
      const UINT id = meni->GetMenuItemID(i);
      if (id == 0 || id == kNiPostavke) continue;  // separators and sub-menus
      PostavkaMenija ui(*meni, static_cast<UINT>(i));
      ui.m_nID = id;
      // A command with a handler and no update handler is enabled.
      if (!ui.DoUpdate(this, TRUE) && !ui.m_bEnableChanged) ui.Enable(TRUE);
    }
    return 0;
  });
}

BOOL CFrameWndEx::ZapisiPolozajOkna() {
  PolozajOkna polozaj;
  CWinApp* app = AfxGetApp();
  if (!app || !GetWindowPlacement(&polozaj)) return FALSE;
  const auto bajti = ZapisiPolozaj(polozaj);
  return app->WriteProfileBinary(u"ZMFC", u"WindowPlacement", bajti.data(), static_cast<UINT>(bajti.size()));
}

BOOL CFrameWndEx::PreberiPolozajOkna() {
  CWinApp* app = AfxGetApp();
  std::vector<BYTE> vrednost;
  if (!app || !app->GetProfileBinary(u"ZMFC", u"WindowPlacement", &vrednost)) return TRUE;
  std::optional<PolozajOkna> polozaj = PreberiPolozaj(vrednost);
  if (!polozaj) return TRUE;
  const plat::okna::Pravokotnik obmocje = DelovnoObmocje();
  PrilagodiObmocju(*polozaj, obmocje.left, obmocje.top, obmocje.right, obmocje.bottom);
  polozaj->showCmd = SW_HIDE;
  SetWindowPlacement(*polozaj);
  return TRUE;
}

void CFrameWndEx::GetMessageString(UINT id, std::u16string& besedilo) const {
  const auto* app = dynamic_cast<const CWinAppEx*>(AfxGetApp());
  if (app && id >= ID_JEZIK_PRVI && id <= 0xDFF0 && (id & 0xF) == 0) {
    const std::size_t i = (id - ID_JEZIK_PRVI) / 16;
    if (i < app->m_aResourceDLLs.size()) {
      const std::u16string_view ime[] = {app->m_aResourceDLLs[i].name};
      besedilo = RazsiriVstavke(NizVira(IDS_JEZIK_POZIV), ime);
      return;
    }
  }
  CFrameWnd::GetMessageString(id, besedilo);
}
