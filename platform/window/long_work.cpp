// SIGTERM during work that keeps the loop waiting.
#include "platform/window/long_work.h"

#include <unistd.h>

namespace plat::okna {

namespace {

// Only what is safe in a signal handler: the process ends here.
void KoncajTakoj(int) { _exit(0); }

}  // namespace

DolgoDelo::DolgoDelo() {
  struct sigaction akcija {};
  akcija.sa_handler = &KoncajTakoj;
  sigemptyset(&akcija.sa_mask);
  m_bNastavljen = sigaction(SIGTERM, &akcija, &m_prej) == 0;
}

DolgoDelo::~DolgoDelo() {
  if (m_bNastavljen) sigaction(SIGTERM, &m_prej, nullptr);
}

}  // namespace plat::okna
