// The volume and rate bar: sliders read from the voice when the bar is made
// and written to it on every movement.
#include "reader/volume_rate_bar.h"

#include <wx/slider.h>

namespace {

// Attaches a template's slider to its object once.
void PripniDrsnik(CWnd& bar, UINT id, CSliderCtrlEx& drsnik) {
  if (!drsnik.Okno()) drsnik.Pripni(dynamic_cast<wxSlider*>(bar.GetDlgItem(id)));
}

}  // namespace

CLyrSAPIOrodniDlg::CLyrSAPIOrodniDlg(RLyrSAPILyrovec* glas) : m_pGlas(glas) {
  NaSporocilo(WM_HSCROLL, [this](WPARAM w, LPARAM l) { return OnHScroll(w, l); });
}

void CLyrSAPIOrodniDlg::DoDataExchange(CDataExchange* dx) {
  CDialogBarEx::DoDataExchange(dx);
  PripniDrsnik(*this, IDC_GLASNOST, m_wndGlasnost);
  PripniDrsnik(*this, IDC_HITROST, m_wndHitrost);
}

BOOL CLyrSAPIOrodniDlg::OnInitDialog() {
  const BOOL izid = CDialogBarEx::OnInitDialog();
  if (!izid) return izid;
  // A failed read leaves the slider at 0.
  USHORT glasnost = 0;
  LONG hitrost = 0;
  if (ISpVoice* glas = Glas()) {
    if (FAILED(glas->GetVolume(&glasnost))) glasnost = 0;
    if (FAILED(glas->GetRate(&hitrost))) hitrost = 0;
  }
  m_wndGlasnost.SetRange(0, 100);
  m_wndGlasnost.SetPos(glasnost);
  m_wndHitrost.SetRange(-10, 10);
  m_wndHitrost.SetPos(static_cast<int>(hitrost));
  return TRUE;
}

LRESULT CLyrSAPIOrodniDlg::OnHScroll(WPARAM wParam, LPARAM lParam) {
  const auto drsnik = reinterpret_cast<HWND>(lParam);
  ISpVoice* glas = Glas();
  // Every movement, also while speaking, goes to the voice at once; the
  // wrapper stores the values when the frame goes.
  if (drsnik && drsnik == m_wndGlasnost.GetSafeHwnd()) {
    if (glas) glas->SetVolume(static_cast<USHORT>(m_wndGlasnost.GetPos() & 0xFFFF));
    return 0;
  }
  if (drsnik && drsnik == m_wndHitrost.GetSafeHwnd()) {
    if (glas) glas->SetRate(m_wndHitrost.GetPos());
    return 0;
  }
  return DefWindowProc(WM_HSCROLL, wParam, lParam);
}
