// The library's main frame: its placement kept in the profile, fitted to
// the work area, and the status-bar prompt of the UI-language items.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/types.h"
#include "platform/window/frame.h"
#include "uiext/okna/program.h"

class CMenu;

inline constexpr UINT IDS_JEZIK_POZIV = 0xDF20;  // the prompt of a language item, %1 its name

class CFrameWndEx : public CFrameWnd {
  LYR_DYNAMIC(CFrameWndEx)

  // A popup about to open (WM_INITMENUPOPUP, from the frame's menu bar)
  // has its items' enabled and checked states set by the frame's update
  // handlers; a command no handler takes is disabled. A popup holding the
  // recent-file list's first command shows the list there.
  CFrameWndEx();
  // No longer the application's main window.
  ~CFrameWndEx() override;

  // The frame as a top-level window of the program (its system menu); the
  // application's main window when it is the main frame.
  OknoPrograma& Program() { return m_program; }

  // Commands nobody in the frame takes go to the application object.
  BOOL OnCommand(UINT id) override;
  bool ImaUkaz(UINT id) const override;

  // Writes the placement as "WindowPlacement" in section "ZMFC"; TRUE
  // when it was read and written.
  BOOL ZapisiPolozajOkna();
  // Reads it back, fits it to the work area and applies it hidden; a
  // missing or malformed value changes nothing. Always TRUE.
  BOOL PreberiPolozajOkna();

  void GetMessageString(UINT id, std::u16string& besedilo) const override;

 protected:
  void OnDestroy() override;

 private:
  void PosodobiNedavne(CMenu& meni);

  OknoPrograma m_program{*this};
  std::u16string m_strNedavnePrazno;  // the list's place while it is empty
};

// The text of place i (from 0) of the recent-file list in a menu: "&1 "
// and the path, a long one shortened in its middle.
std::u16string BesediloNedavne(std::size_t i, const std::u16string& pot);
