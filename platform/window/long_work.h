// Work the main loop cannot break into (a long text's load runs on the
// loop's own thread): the loop's end of the session, which SIGTERM starts,
// would wait until the work is done.
#pragma once

#include <signal.h>

namespace plat::okna {

// While one lives, SIGTERM ends the program at once with status 0, and
// nothing is written: no setting and no file, as the work had not begun.
// The signal's way through the loop comes back when it goes. UI thread
// only; they may nest.
class DolgoDelo {
 public:
  DolgoDelo();
  ~DolgoDelo();
  DolgoDelo(const DolgoDelo&) = delete;
  DolgoDelo& operator=(const DolgoDelo&) = delete;

 private:
  struct sigaction m_prej {};
  bool m_bNastavljen = false;
};

}  // namespace plat::okna
