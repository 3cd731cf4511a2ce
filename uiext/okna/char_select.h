// The accented-character picker: while some Ctrl and some Alt key are
// held, a letter (or Space) opens a small popup near the caret with that
// key's variants; the same key steps through them; releasing Ctrl or Alt
// types the marked one into the window that had the focus, as a typed
// character would arrive. The application base feeds it from its
// PreTranslateMessage through the IzbiraZnakov hook; the rules (table,
// stepping, places) are uiext/char_select_rules.h.
//
// The popup never takes the focus (a toolkit popup window), so the
// target keeps its caret and selection while the user picks. The target
// is held weakly: a window closed while the popup is open gets nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/window/button.h"
#include "platform/window/dialog.h"
#include "uiext/okna/themed_window.h"
#include "uiext/window_hooks.h"

#include <wx/font.h>
#include <wx/weakref.h>

inline constexpr UINT IDD_IZBIRA_ZNAKOV = 0x6F01;
inline constexpr UINT IDC_PRVA_CELICA = 8;  // cell i has id 8 + i

// One cell of the popup: an owner-drawn button showing one variant.
class CCharSelectCtrl : public CThemedWndTmpl<CButton> {
 public:
  CCharSelectCtrl() : CThemedWndTmpl<CButton>(u"BUTTON") {}
  void DrawItem(RisbaGumba& risanje) override;
  // The cell is the current variant.
  BOOL m_bOznacen = FALSE;

 protected:
  int OnCreate() override;
};

class CCharSelectDlg : public CThemedWndTmpl<CDialog>, public IzbiraZnakov {
 public:
  CCharSelectDlg();
  ~CCharSelectDlg() override;

  // Shows the popup for a row near the target's caret; FALSE when the
  // popup could not be made (no template 0x6F01).
  BOOL Prikazi(int vrstica, wxWindow* cilj, UINT tipka, UINT scanKoda);

  // IzbiraZnakov.
  bool ObstajaOkno() const override { return Okno() != nullptr; }
  void UniciOkno() override { DestroyWindow(); }
  // With `potrdi`, types the current variant into the target; hides the
  // popup. True when a character went to a target that still exists.
  bool Zapri(bool potrdi) override;
  bool ObdelajTipko(const MSG& sporocilo) override;

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

  // What the popup shows, for tests and the gallery.
  bool Vidno() const;
  std::int64_t Vrstica() const { return m_nVrstica; }
  std::int64_t Trenutni() const { return m_nTrenutni; }
  std::int64_t Stolpci() const { return m_nStolpci; }
  wxWindow* Cilj() const { return m_pCilj.get(); }
  const std::vector<std::unique_ptr<CCharSelectCtrl>>& Celice() const { return m_aCelice; }

 protected:
  int OnCreate() override;
  void OnDestroy() override;

 private:
  void UniciCelice();
  void NaBrisanje(wxEraseEvent& dogodek);
  void NaAktivacijoAplikacije(wxActivateEvent& dogodek);

  std::int64_t m_nVrstica = -1;
  std::int64_t m_nTrenutni = 0;
  BYTE m_nShiftObOdprtju = 0;
  wxWeakRef<wxWindow> m_pCilj;
  std::int64_t m_nTipka = 0;
  UINT m_nScanKoda = 0;
  int m_nRobX = 0, m_nRobY = 0;
  int m_nSirinaCelice = 0, m_nVisinaCelice = 0;
  std::int64_t m_nStolpci = 1;
  std::vector<std::unique_ptr<CCharSelectCtrl>> m_aCelice;
  wxFont m_pisava;
  bool m_bPoslusaAplikacijo = false;
};

// Types a character into a window as a typed character arrives: a text
// control at its caret (replacing its selection; a read-only one takes
// none), any other window as a character event. False when there is no
// window.
bool VpisiZnak(wxWindow* cilj, char16_t znak, UINT scanKoda);

// The text caret of a window in screen coordinates: the caret of a
// window that has one (the rich text control's), the insertion point of
// a text control, else the window's top left corner.
wxPoint KazalkaNaZaslonu(wxWindow* okno);
