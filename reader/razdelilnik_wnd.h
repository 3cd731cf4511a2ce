// The reader's splitter: the text view on the left and the talking head on
// the right, the left pane's share of the width kept in permille through
// resizes, changed by an accepted drag of the bar and kept in the
// profile's "RazmerjeOken" (read when the splitter is made, written when
// it goes).
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/window/frame.h"
#include "platform/window/splitter.h"

class CBralkoView;
class CObrazXWnd;

// The head's background: opaque light grey.
inline constexpr DWORD kBarvaOzadjaGlave = 0xFFBFBFBF;

class CBralkoRazdelilnikWnd : public CSplitterWnd {
 public:
  CBralkoRazdelilnikWnd();
  ~CBralkoRazdelilnikWnd() override;

  // Called by the frame's OnCreateClient: the splitter, the view in its
  // left pane and the head in its right one. FALSE at the first failure.
  BOOL Ustvari(CFrameWnd* okvir, CCreateContext* kontekst);

  int OnCreate() override;
  void OnSize(UINT vrsta, int cx, int cy) override;
  void StopTracking(BOOL sprejmi) override;
  void OnDestroy() override;

  CObrazXWnd* m_pObraz = nullptr;    // the right pane, deleted here
  CBralkoView* m_pPogled = nullptr;  // the left pane, deleted with its window
  BOOL m_bPodoknaUstvarjena = FALSE;
  UINT m_nRazmerje = 0;  // permille of the width for the left pane
  bool m_bShrani = false;  // the ratio was read and goes back at the end
};
