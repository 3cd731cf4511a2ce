// CFrameWndEx: placement and language prompts.
#include "uiext/okna/frame_ex.h"

#include <vector>

#include "uiext/app_base.h"
#include "uiext/message_inserts.h"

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
