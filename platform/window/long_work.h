// Work the main loop cannot break into (a long text's load runs on the
// loop's own thread): the loop's end of the session, which SIGTERM starts,
// and the frame's close would wait until the work is done.
#pragma once

#include <signal.h>

#include <chrono>

class wxWindow;

namespace plat::okna {

// While one lives, SIGTERM ends the program at once with status 0, and
// nothing is written: no setting and no file, as the work had not begun.
// The signal's way through the loop comes back when it goes. With a frame,
// its close (the window manager's close button, Alt+F4) does the same once
// the work calls Poglej. UI thread only; they may nest.
class DolgoDelo {
 public:
  explicit DolgoDelo(wxWindow* okvir = nullptr);
  ~DolgoDelo();
  DolgoDelo(const DolgoDelo&) = delete;
  DolgoDelo& operator=(const DolgoDelo&) = delete;

  // Called often by the work, from the loop's thread: a close of the
  // innermost work's frame that has come from the X server since ends the
  // program there. Cheap: the server's queue is read at most every few
  // milliseconds.
  static void Poglej();

 private:
  struct sigaction m_prej {};
  bool m_bNastavljen = false;
  // The frame's X window (0 for none) and the atoms of its close.
  unsigned long m_nOkno = 0, m_nProtokoli = 0, m_nBrisi = 0;
  DolgoDelo* m_pZunanje = nullptr;
  std::chrono::steady_clock::time_point m_zadnjic{};
};

}  // namespace plat::okna
