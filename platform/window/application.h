// A program with windows: wx started around the program's application
// object. The object sees every key before the window it is for (as a
// message record with Windows' key codes), is given idle time with a
// count, and the messages of the window-message core (posted from any
// thread) are taken and dispatched by the toolkit's main loop, which
// watches the core's descriptor.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/messages.h"
#include "platform/types.h"

class wxWindow;

namespace plat::okna {

// The application object as the loop drives it.
class Gostitelj {
 public:
  virtual ~Gostitelj() = default;
  // The program's start (InitInstance); false ends it at once.
  virtual bool Zacni() = 0;
  // The program's run (Run): normally Zanka(), then Koncaj().
  virtual int Izvedi() = 0;
  // The program's end (ExitInstance): its exit code.
  virtual int Koncaj() = 0;
  // Sees a message before its window; true when it took it.
  virtual bool PredObdelava(MSG& sporocilo) = 0;
  // Idle time, counted from 0 after each input; true asks for more.
  virtual bool Prosti(long stevec) = 0;
};

// Starts wx, then runs the object: Zacni, and Izvedi when it started, or
// Koncaj when it did not; the exit code. Without a display, a message and
// exit code 1.
int ZazeniProgram(int argc, char** argv, Gostitelj& gostitelj);

// The main loop, until WM_QUIT comes through the core or the last top
// window closes; the exit code WM_QUIT carried (0 otherwise).
int Zanka();

// The state of a key as GetKeyState gives it (bit 15 while down): the
// sided and either-side Ctrl, Shift and Alt, from the keys seen.
std::int16_t StanjeTipke(int tipka);

// Takes the messages waiting in the calling thread's core queue now, as
// the loop does when its descriptor is readable; false once WM_QUIT came.
bool ObdelajCakajoca();

// wx's assertions: the failed condition on standard error, and with
// `ustavi` the program ends at once (a test build: a dialog that waits for
// a click would stall a run and hide the fault); without, each place is
// told once and the program goes on (the shipped build).
#ifdef NDEBUG
inline constexpr bool kTrditevUstavi = false;
#else
inline constexpr bool kTrditevUstavi = true;
#endif
void NamestiObravnavoTrditev(bool ustavi = kTrditevUstavi);

// Reports the exception being handled (call it inside a catch) where the
// toolkit handed work to the program: on standard error ("<kje> failed
// and was left: ..."), and to the user in the program's message box, shown
// later from the loop. The program goes on.
void PorociIzjemo(const char* kje);

// A menu loop while it runs: it sees the program's keys and mouse input
// before anything else (all of it is the menu's), and the messages taken
// from the core's queue; once it has ended, the loop takes no more of the
// queue's messages, which wait for the loop that runs next.
class PrestreznikMenija {
 public:
  virtual ~PrestreznikMenija() = default;
  // A key message (as the program gets it) with the character its key types.
  virtual void Tipka(const MSG& sporocilo, char16_t znak) = 0;
  // WM_MOUSEMOVE, WM_LBUTTONDOWN/UP, WM_RBUTTONDOWN/UP with the screen
  // point in lParam (signed 16-bit halves) and in pt.
  virtual void Mis(const MSG& sporocilo) = 0;
  // A message of the core's queue; true when the loop took it.
  virtual bool Sporocilo(const MSG& sporocilo) = 0;
  virtual bool Koncan() const = 0;
  // The program is ending (WM_QUIT): the loop ends without a choice.
  virtual void Prekini() = 0;
};
// Installs the running menu loop (null: none); the previous one.
PrestreznikMenija* NastaviPrestreznik(PrestreznikMenija* prestreznik);

// A window of the program that has the keyboard while it is not shown (a
// hidden menu bar in keyboard menu mode): GTK gives key events to no
// hidden widget, so the toolkit's focus stays where it was and the layer
// addresses every key to this window instead, offers it to the filters
// from this window up, and lets none reach the toolkit's focus. A mouse
// press or the program losing the activation ends it and runs
// `izgubljen` (the window's lost focus); setting another window or null
// ends it without. UI thread only.
void NastaviSkritiFokus(HWND okno, std::function<void()> izgubljen = {});
// The window that has the hidden focus; null for none.
HWND SkritiFokus();

// After a window of the program that had the keyboard goes (a dialog,
// the start card), the keyboard goes back to `okno`, asked of the window
// manager again for a short while as long as none of the program's
// windows has it; nothing while a modal dialog is open. UI thread only.
void VrniTipkovnico(wxWindow* okno);

// Windows key codes of wx key codes: letters and digits as themselves,
// the function, arrow and editing keys, the modifiers; 0 for the rest.
int VirtualnaTipka(int wxKoda);

}  // namespace plat::okna
