// A window of the program over a wx window: the program's ids, messages
// and handlers on one side, wx on the other. Every window has a handle of
// the window-message core, so a message posted to it from any thread (the
// speech runtime's notifications) reaches its handlers on the UI thread.
// The wx window is held weakly: wx may destroy it (a parent closing), and
// the object then simply has no window.
#pragma once

#include <functional>
#include <map>
#include <string>

#include <wx/weakref.h>
#include <wx/window.h>

#include "platform/messages.h"
#include "platform/types.h"
#include "platform/window/message_box_layout.h"
#include "platform/window/runtime_class.h"

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;


class CWnd;

inline constexpr DWORD WS_BORDER = 0x00800000;

// What PreCreateWindow may change before the toolkit's window is made:
// the place and size (-1 and 0: the toolkit's choice), the styles, and the
// window class's styles, cursor and background.
struct CREATESTRUCT {
  int x = -1, y = -1;
  int cx = 0, cy = 0;
  DWORD style = WS_BORDER;
  DWORD dwExStyle = 0;
  UINT classStyle = 0;
  bool arrowCursor = false;  // the class's cursor is the arrow
  int background = 0;        // the class's brush: a colour index + 1, 0 none
};

// The state of one command's user interface during an update: a handler
// enables, checks or names it; a derived one applies that to a button.
class CCmdUI {
 public:
  virtual ~CCmdUI() = default;
  UINT m_nID = 0;
  bool m_bEnableChanged = false;
  virtual void Enable(BOOL omogoci = TRUE);
  virtual void SetCheck(int stanje = 1);
  // Runs the target's update handler of the command; without one, with
  // `onemogociBrez` and no command handler either, the command is
  // disabled. TRUE when a handler ran.
  BOOL DoUpdate(CWnd* cilj, BOOL onemogociBrez);

  BOOL m_bOmogocen = TRUE;
  int m_nKljukica = 0;
};

inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

class CWnd : public CObject {
  LYR_DYNAMIC(CWnd)

  CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  // Destroys the window when it still exists.
  virtual ~CWnd();

  // The wx window; null before creation and once it is gone.
  wxWindow* Okno() const { return m_pOkno.get(); }
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object of a core handle or of a wx window attached to one; null
  // for anything else.
  static CWnd* FromHandle(HWND rocaj);
  static CWnd* IzOkna(const wxWindow* okno);

  // Takes a wx window made for this object: gives it a core handle and
  // runs OnCreate. FALSE (and the wx window destroyed) when OnCreate
  // answers -1 or no handle could be made.
  BOOL Pripni(wxWindow* okno);
  BOOL DestroyWindow();

  // Messages through the core: posted ones from any thread, sent ones on
  // the UI thread.
  BOOL PostMessage(UINT sporocilo, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendMessage(UINT sporocilo, WPARAM wParam = 0, LPARAM lParam = 0);
  // What the window does with a message: WM_COMMAND goes to OnCommand,
  // WM_CLOSE to OnClose, the rest to the handlers of NaSporocilo, and a
  // message without a handler to DefWindowProc.
  virtual LRESULT WindowProc(UINT sporocilo, WPARAM wParam, LPARAM lParam);
  // The platform's default handling: SC_KEYMENU with a letter sends the
  // window WM_MENUCHAR, with 32 opens its system menu (the opener the
  // program's windows install); everything else answers 0.
  virtual LRESULT DefWindowProc(UINT sporocilo, WPARAM wParam, LPARAM lParam);
  static void NastaviSistemskiMeni(std::function<void(CWnd&)> odpri);
  // Sees a key message meant for this window or one inside it before the
  // window does (after the application object); TRUE when it took it.
  virtual BOOL PreTranslateMessage(MSG* sporocilo) {
    (void)sporocilo;
    return FALSE;
  }
  void NaSporocilo(UINT sporocilo, std::function<LRESULT(WPARAM, LPARAM)> rocaj);

  // Commands by the program's ids (never wx ids): the handlers of
  // NaUkaz and NaUkaze; TRUE when one took the id.
  virtual BOOL OnCommand(UINT id);
  void NaUkaz(UINT id, std::function<void()> rocaj);
  void NaUkaze(UINT prvi, UINT zadnji, std::function<void(UINT)> rocaj);

  // Update handlers of the commands' user interface; ImaUkaz: a command
  // handler takes the id.
  void NaPosodobitev(UINT id, std::function<void(CCmdUI&)> rocaj);
  virtual BOOL OnUpdateCommandUI(CCmdUI& ui);
  virtual bool ImaUkaz(UINT id) const;

  // Creation: -1 fails it.
  virtual int OnCreate() { return 0; }
  // Makes the window as a view: a child of that window with that id (the
  // program's), as a frame or a splitter makes the views of a class it
  // knows by its record. FALSE for a class that cannot be made so.
  virtual BOOL UstvariPogled(wxWindow* stars, UINT id, CCreateContext* kontekst);
  // Runs last, once the window is gone (destroyed here or by wx); deletes
  // the object when it was made to go with its window.
  virtual void PostNcDestroy();
  bool m_bIzbrisiZOknom = false;
  virtual void OnClose() { DestroyWindow(); }
  virtual void OnDestroy() {}

  // State and place, in pixels.
  void ShowWindow(int kako);
  BOOL IsWindowVisible() const;
  void EnableWindow(BOOL omogoci);
  BOOL IsWindowEnabled() const;
  void SetWindowText(std::u16string_view besedilo);
  std::u16string GetWindowText() const;
  void MoveWindow(int x, int y, int cx, int cy);
  // Place, size and Z order with the SWP_ flags; of the Z order only the
  // stay-on-top band of a top-level window (HWND_TOPMOST, HWND_NOTOPMOST:
  // the window manager's "above" state) has a meaning here.
  BOOL SetWindowPos(HWND poOknu, int x, int y, int cx, int cy, UINT zastavice);
  // The window is in the stay-on-top band.
  BOOL JeNaVrhu() const;
  plat::okna::Pravokotnik GetClientRect() const;
  plat::okna::Pravokotnik GetWindowRect() const;
  void SetFocus();
  // A child control (a direct child) by the program's id; null when there
  // is none.
  wxWindow* GetDlgItem(UINT id) const;
  // An owner-drawn control's own drawing, asked before its dialog's
  // (the drawing reflected to the control's object); FALSE: not drawn.
  virtual BOOL NarisiKontrolo(wxDC&, const wxRect&, bool /*pritisnjen*/, bool /*fokus*/) { return FALSE; }

 protected:
  // The wx window is going: the object lets go of it and of its handle.
  virtual void Odpni();
  // Lets go of the wx window without destroying it (and of the handle);
  // the window, null when there was none.
  wxWindow* Izpusti();

 private:
  static LRESULT Postopek(HWND rocaj, UINT sporocilo, WPARAM wParam, LPARAM lParam);
  void ObUnicenju(wxWindowDestroyEvent& dogodek);

  wxWeakRef<wxWindow> m_pOkno;
  HWND m_hWnd = nullptr;
  std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_mSporocila;
  std::map<UINT, std::function<void()>> m_mUkazi;
  std::map<UINT, std::function<void(CCmdUI&)>> m_mPosodobitve;
  struct Obmocje {
    UINT prvi, zadnji;
    std::function<void(UINT)> rocaj;
  };
  std::vector<Obmocje> m_aObmocja;
};
