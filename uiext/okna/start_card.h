// The start card: a borderless popup that stays on top and out of the
// task bar, showing the card's picture with the program's version and the
// strip under it. It goes at its closing time, at the first key or mouse
// press anywhere in the program (a press elsewhere still does its work),
// or when a message box comes; a press in its link area keeps it.
#pragma once

#include <memory>
#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/types.h"
#include "platform/window/window.h"
#include "uiext/win_app.h"
#include "uiext/window_hooks.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/font.h>

inline constexpr UINT IDB_VIZITKA_TRAK = 28161, IDB_VIZITKA_TRAK2 = 28162, IDB_VIZITKA = 28163;
inline constexpr UINT IDC_ROKA = 0x6F00;

class CSplashWnd : public CWnd, public Vizitka {
 public:
  CSplashWnd();
  ~CSplashWnd() override;

  // Loads the three bitmaps, makes and shows the card over its owner (or
  // the screen) and starts the close timer when `casZapiranja` is not 0.
  // FALSE when a bitmap or the hand cursor is missing or the window could
  // not be made; FALSE and nothing changed while the card is up.
  BOOL Ustvari(UINT idOzadja, UINT idTraku, UINT idDrugegaTraku, UINT casZapiranja, CWnd* stars);
  // A press in the link area; nothing in this class.
  virtual void KlikNaPovezavo() {}
  // Closes the card.
  virtual void Zapri();
  // Stops the timer, destroys the window, lets the bitmaps go and updates
  // the main window at once.
  BOOL DestroyWindow();

  // Whether a client point lies in the link area (both ends included).
  static bool VPovezavi(int x, int y) { return x >= 4 && x <= 89 && y >= 225 && y <= 238; }
  // The card as it paints itself, into any drawing context.
  void Narisi(wxDC& dc) const;
  bool ImaZapiralniCasovnik() const { return m_nCasovnik != 0; }
  CWnd* Lastnik() const { return m_pLastnik; }

  // The application base's hooks.
  bool ObstajaOkno() const override { return Okno() != nullptr; }
  void UniciOkno() override { DestroyWindow(); }
  bool Prikazi(UINT casZapiranja, OknoAplikacije* stars) override;
  bool PreTranslateMessage(const MSG& sporocilo) override;
  void NastaviVerzijo(const std::u16string& besedilo) override { m_strVerzija = besedilo; }

  std::u16string m_strVerzija;

 protected:
  int OnCreate() override;
  void OnDestroy() override;

 private:
  void Sprosti();

  wxBitmap m_ozadje, m_trak, m_drugiTrak;
  wxFont m_pisava;
  wxCursor m_roka;
  UINT_PTR m_nCasovnik = 0;  // the close timer, 0 when none
  CWnd* m_pLastnik = nullptr;
};
