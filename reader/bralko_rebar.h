// The reader's rebar: the menu bar kept hidden in the frame (it still takes
// the keyboard's menu commands and gives the text view its context menu),
// tool bar A (file and edit), tool bar B (speaking) and the volume and rate
// bar in three bands, their layout kept in the profile as
// "OblikaVrsticja". The frame owns it and hands it the menu keys.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/types.h"
#include "reader/volume_rate_bar.h"
#include "uiext/okna/bars_ex.h"
#include "uiext/okna/menu_bar.h"

// Tool bars A and B: their control ids, resources and band ids.
inline constexpr UINT IDR_ORODJA_A = 4;
inline constexpr UINT IDR_ORODJA_B = 3;
// The volume and rate bar's control and band id.
inline constexpr UINT IDW_ORODNI_DLG = 1;

class CBralkoReBar : public CReBarEx {
 public:
  // `glas` is the frame's voice wrapper, for the volume and rate bar.
  explicit CBralkoReBar(RLyrSAPILyrovec* glas);
  // Saves the layout when the window still exists (its object going first).
  ~CBralkoReBar() override;

  // The rebar at the top of `okvir`, with the menu bar, the two tool bars
  // and the volume and rate bar; the stored layout applied. FALSE when
  // any bar or band cannot be made. The frame passes RBS_BANDBORDERS,
  // WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP
  // and AFX_IDW_REBAR.
  BOOL Create(CWnd* okvir, DWORD slogKontrole, DWORD slog, UINT id);

  // Alt down shows the menu bar's mnemonic cues, Alt up hides them; the
  // message always goes on (FALSE).
  BOOL PreTranslateMessage(MSG* sporocilo) override;

  // What the frame hands the menu bar: the key of SC_KEYMENU (TRUE:
  // taken), a settings change, its activation, a menu character (TRUE:
  // a title opens).
  BOOL ObdelajTipkoMenija(UINT tipka) { return m_wndMenuBar.ObdelajTipkoMenija(tipka); }
  void PosodobiMere() { m_wndMenuBar.PosodobiMere(); }
  void NastaviAktivno(BOOL aktivno) { m_wndMenuBar.NastaviAktivno(aktivno); }
  BOOL OdpriPoTipki(UINT tipka) { return m_wndMenuBar.OdpriPoTipki(tipka); }

  // The hidden menu bar: the text view's context menu is its second popup.
  CMenuBar& VrsticaMenija() { return m_wndMenuBar; }
  CAlphaToolBar& OrodjaA() { return m_wndOrodjaA; }
  CAlphaToolBar& OrodjaB() { return m_wndOrodjaB; }
  CLyrSAPIOrodniDlg& OrodniDlg() { return m_wndOrodniDlg; }

 protected:
  // WM_DESTROY: the layout written once as "OblikaVrsticja".
  void OnDestroy() override;

 private:
  CMenuBar m_wndMenuBar;
  CAlphaToolBar m_wndOrodjaA;
  CAlphaToolBar m_wndOrodjaB;
  CLyrSAPIOrodniDlg m_wndOrodniDlg;
  BYTE m_bUstvarjen = 0;
};
