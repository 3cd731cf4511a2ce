// The library's main frame: its placement kept in the profile, fitted to
// the work area, and the status-bar prompt of the UI-language items.
#pragma once

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/types.h"
#include "platform/window/frame.h"

inline constexpr UINT IDS_JEZIK_POZIV = 0xDF20;  // the prompt of a language item, %1 its name

class CFrameWndEx : public CFrameWnd {
  LYR_DYNAMIC(CFrameWndEx)

  // A popup about to open (WM_INITMENUPOPUP, from the frame's menu bar)
  // has its items' enabled and checked states set by the frame's update
  // handlers; a command no handler takes is disabled.
  CFrameWndEx();

  // Writes the placement as "WindowPlacement" in section "ZMFC"; TRUE
  // when it was read and written.
  BOOL ZapisiPolozajOkna();
  // Reads it back, fits it to the work area and applies it hidden; a
  // missing or malformed value changes nothing. Always TRUE.
  BOOL PreberiPolozajOkna();

  void GetMessageString(UINT id, std::u16string& besedilo) const override;
};
