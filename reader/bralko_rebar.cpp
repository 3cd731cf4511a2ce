// The reader's rebar: its bars and bands made in order, the stored layout
// applied at creation and written at destruction, Alt's cues.
#include "reader/bralko_rebar.h"

#include <array>
#include <vector>

#include "platform/window/frame.h"
#include "uiext/win_app.h"

namespace {

constexpr const char16_t* kOblika = u"OblikaVrsticja";

// The tool bars' bands keep their gripper; the volume and rate bar's
// starts a row of its own and never stands upright.
constexpr UINT kSlogOrodij = RBBS_GRIPPERALWAYS;
constexpr UINT kSlogOrodnegaDlg = RBBS_GRIPPERALWAYS | RBBS_NOVERT | RBBS_BREAK;

}  // namespace

CBralkoReBar::CBralkoReBar(RLyrSAPILyrovec* glas) : m_wndOrodniDlg(glas) {}

CBralkoReBar::~CBralkoReBar() {
  // Here OnDestroy is still this class's: the layout is saved even when
  // the object goes before its window.
  if (Okno()) DestroyWindow();
}

BOOL CBralkoReBar::Create(CWnd* okvir, DWORD slogKontrole, DWORD slog, UINT id) {
  if (!okvir || !okvir->Okno() || !CReBarEx::Create(okvir->Okno(), id, slogKontrole)) return FALSE;
  if (!(slog & WS_VISIBLE)) ShowWindow(SW_HIDE);
  // A frame stacks its top bars itself; a band moved to another row
  // changes the rebar's height, and the frame lays itself out again.
  auto* okvirWnd = dynamic_cast<CFrameWnd*>(okvir);
  if (okvirWnd) {
    okvirWnd->DodajVrstico(Okno());
    okvirWnd->RecalcLayout();
    m_fnSpremenjeno = [okvirWnd] { okvirWnd->RecalcLayout(); };
  }

  // The menu bar lies in the frame, outside the bands, and stays hidden.
  if (!m_wndMenuBar.Ustvari(okvir) || !m_wndMenuBar.PreberiMeni()) return FALSE;
  m_wndMenuBar.ShowWindow(SW_HIDE);

  if (!m_wndOrodjaA.Ustvari(Okno(), IDR_ORODJA_A) ||
      !m_wndOrodjaA.PreberiOrodnoVrstico(IDR_ORODJA_A))
    return FALSE;
  if (!m_wndOrodjaB.Ustvari(Okno(), IDR_ORODJA_B) ||
      !m_wndOrodjaB.PreberiOrodnoVrstico(IDR_ORODJA_B))
    return FALSE;
  if (!m_wndOrodniDlg.Create(Okno(), IDD_ORODNI_DLG, CBRS_ALIGN_TOP, IDW_ORODNI_DLG)) return FALSE;

  if (!DodajPas(&m_wndOrodjaA, kSlogOrodij, IDR_ORODJA_A) ||
      !DodajPas(&m_wndOrodjaB, kSlogOrodij, IDR_ORODJA_B) ||
      !DodajPas(&m_wndOrodniDlg, kSlogOrodnegaDlg, IDW_ORODNI_DLG))
    return FALSE;
  // Tool bar B takes the rest of the first row.
  MaximizeBand(1);

  // A stored layout applies as far as its sound records go; a damaged
  // one never stops the start.
  std::vector<BYTE> oblika;
  if (CWinApp* app = AfxGetApp(); app && app->GetProfileBinary(u"", kOblika, &oblika))
    PreberiPostavitev(oblika);
  if (okvirWnd) okvirWnd->RecalcLayout();
  m_bUstvarjen = 1;
  return TRUE;
}

void CBralkoReBar::OnDestroy() {
  if (m_bUstvarjen) {
    std::array<BYTE, kPostavitevPasov> zapis{};
    CWinApp* app = AfxGetApp();
    if (app && ZapisiPostavitev(zapis))
      app->WriteProfileBinary(u"", kOblika, zapis.data(), kPostavitevPasov);
    m_bUstvarjen = 0;
  }
  CReBarEx::OnDestroy();
}

BOOL CBralkoReBar::PreTranslateMessage(MSG* s) {
  if (s && s->wParam == static_cast<WPARAM>(VK_MENU)) {
    if (s->message == WM_SYSKEYDOWN)
      m_wndMenuBar.PrikaziNamige(TRUE);
    else if (s->message == WM_KEYUP)
      m_wndMenuBar.PrikaziNamige(FALSE);
  }
  return FALSE;
}
