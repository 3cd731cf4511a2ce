// What the reader's window tests share: waiting by running the loop (posted
// core messages and the toolkit's events go on while a condition is
// awaited), and the application's message boxes recorded.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/application.h"
#include "uiext/window_hooks.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace bralko_test {

// Runs the loop until the condition holds or the time is up.
inline bool Cakaj(const std::function<bool()>& pogoj, int milisekund = 15000) {
  const auto konec = std::chrono::steady_clock::now() + std::chrono::milliseconds(milisekund);
  while (!pogoj()) {
    if (std::chrono::steady_clock::now() > konec) return false;
    plat::okna::ObdelajCakajoca();
    wxYield();
    wxMilliSleep(2);
  }
  return true;
}

// Runs the loop for a while.
inline void Tece(int milisekund) {
  Cakaj([] { return false; }, milisekund);
}

// Message boxes recorded, answered with a set button.
class Skatle : public OknoSporocila {
 public:
  int Prikazi(OknoAplikacije*, const std::u16string& besedilo, const std::u16string&, UINT vrsta) override {
    m_aBesedila.push_back(besedilo);
    m_aVrste.push_back(vrsta);
    return m_nOdgovor;
  }
  std::vector<std::u16string> m_aBesedila;
  std::vector<UINT> m_aVrste;
  int m_nOdgovor = IDOK;
};

}  // namespace bralko_test
