// CBralkoRazdelilnikWnd: the panes, the ratio and its keeping.
#include "reader/razdelilnik_wnd.h"

#include <algorithm>

#include "reader/bralko_view.h"
#include "reader/mul_div.h"
#include "reader/obraz_x_wnd.h"
#include "uiext/win_app.h"

namespace {

constexpr char16_t kOdsek[] = u"";
constexpr char16_t kRazmerje[] = u"RazmerjeOken";
constexpr int kPolovica = 500, kCelota = 1000;

}  // namespace

CBralkoRazdelilnikWnd::CBralkoRazdelilnikWnd() = default;

CBralkoRazdelilnikWnd::~CBralkoRazdelilnikWnd() {
  // While this class's destroy step can still run: it deletes the head.
  if (Okno()) DestroyWindow();
}

BOOL CBralkoRazdelilnikWnd::Ustvari(CFrameWnd* okvir, CCreateContext* kontekst) {
  if (!CreateStatic(okvir, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
  if (!CreateView(0, 0, RUNTIME_CLASS(CBralkoView), SIZE{0, 0}, kontekst)) return FALSE;
  m_pPogled = dynamic_cast<CBralkoView*>(GetPane(0, 0));
  if (!CreateView(0, 1, RUNTIME_CLASS(CObrazXWnd), SIZE{0, 0}, kontekst)) return FALSE;
  m_pObraz = dynamic_cast<CObrazXWnd*>(GetPane(0, 1));
  if (!m_pPogled || !m_pObraz) return FALSE;
  m_pObraz->m_barvaBrisanja = kBarvaOzadjaGlave;
  m_bPodoknaUstvarjena = TRUE;
  // The splitter already has its place in the frame: its size reaches it
  // now that the panes are there, as the frame's next layout would bring it.
  const plat::okna::Pravokotnik r = GetClientRect();
  OnSize(0, r.Sirina(), r.Visina());
  return TRUE;
}

int CBralkoRazdelilnikWnd::OnCreate() {
  if (CSplitterWnd::OnCreate() == -1) return -1;
  m_bPodoknaUstvarjena = FALSE;
  // The profile is outside input: a share outside 0 to 1000 would widen
  // into a huge width.
  const CWinApp* app = AfxGetApp();
  const int shranjeno = app ? static_cast<int>(app->GetProfileInt(kOdsek, kRazmerje, kPolovica)) : kPolovica;
  m_nRazmerje = static_cast<UINT>(std::clamp(shranjeno, 0, kCelota));
  m_bShrani = true;
  return 0;
}

void CBralkoRazdelilnikWnd::OnSize(UINT vrsta, int cx, int cy) {
  if (m_bPodoknaUstvarjena) {
    const int sirina = std::max(cx, 0);
    const int levi = static_cast<int>(MnoziDeli64(static_cast<std::uint64_t>(sirina), m_nRazmerje, kCelota));
    SetColumnInfo(0, levi, 0);
    SetColumnInfo(1, sirina - levi, 0);
  }
  CSplitterWnd::OnSize(vrsta, cx, cy);
}

void CBralkoRazdelilnikWnd::StopTracking(BOOL sprejmi) {
  CSplitterWnd::StopTracking(sprejmi);
  if (!sprejmi || !m_bPodoknaUstvarjena) return;
  int levi = 0, desni = 0, najmanj = 0;
  GetColumnInfo(0, levi, najmanj);
  GetColumnInfo(1, desni, najmanj);
  // Columns without width (a splitter narrower than its bar) say nothing
  // of the share: the old one stays.
  if (levi + desni <= 0) return;
  m_nRazmerje = static_cast<UINT>(MnoziDeli64(static_cast<std::uint64_t>(levi), kCelota,
                                              static_cast<std::uint64_t>(levi + desni)));
}

void CBralkoRazdelilnikWnd::OnDestroy() {
  if (m_bShrani) {
    if (const CWinApp* app = AfxGetApp()) app->WriteProfileInt(kOdsek, kRazmerje, static_cast<int>(m_nRazmerje));
    m_bShrani = false;
  }
  CSplitterWnd::OnDestroy();
  m_pPogled = nullptr;
  // A plain window is not deleted with its window: the head goes here.
  if (m_pObraz) {
    m_pObraz->DestroyWindow();
    delete m_pObraz;
    m_pObraz = nullptr;
  }
}
