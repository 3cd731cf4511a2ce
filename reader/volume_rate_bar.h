// The volume and rate bar of the reader's rebar: a dialog bar from template
// 1 whose two sliders act on the voice at once (volume 0 to 100, rate -10
// to 10). The voice wrapper is the frame's; the bar only borrows it.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/types.h"
#include "reader/voice_wrapper.h"
#include "uiext/okna/bars_ex.h"

inline constexpr UINT IDD_ORODNI_DLG = 1;   // the bar's template
inline constexpr UINT IDC_GLASNOST = 4096;  // the volume slider
inline constexpr UINT IDC_HITROST = 4097;   // the rate slider

class CLyrSAPIOrodniDlg : public CDialogBarEx {
 public:
  // `glas` may be null or without a voice: the sliders then start at 0
  // and move nothing.
  explicit CLyrSAPIOrodniDlg(RLyrSAPILyrovec* glas);

  // The base's (which attaches the sliders), then the ranges and the
  // positions read from the voice.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  CSliderCtrlEx& Glasnost() { return m_wndGlasnost; }
  CSliderCtrlEx& Hitrost() { return m_wndHitrost; }

 private:
  // WM_HSCROLL: the moved slider's position to the voice.
  LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
  ISpVoice* Glas() const { return m_pGlas ? m_pGlas->Glas() : nullptr; }

  CSliderCtrlEx m_wndGlasnost;
  CSliderCtrlEx m_wndHitrost;
  RLyrSAPILyrovec* m_pGlas;
};
