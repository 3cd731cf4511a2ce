// The application object of the reader's window and voice tests: the
// reader's profile (its registry key, program "Bralko"), a UI language
// when the test names one, and error boxes whose text is the failure's
// code and arguments in hexadecimal, so that a test reads which failure
// was told. The boxes themselves are recorded by the bundle fixture's
// application.
#pragma once

#include <cstdint>
#include <span>

#include "uiext/izdelek_app.h"
#include "uiext/tests/bundle_fixture.h"

namespace bralko_test {

class AplikacijaBralka : public test_svezenj::Aplikacija {
 public:
  explicit AplikacijaBralka(LANGID jezik = 0) {
    m_pszRegistryKey = kRegistrskiKljuc;
    m_pszProfileName = u"Bralko";
    if (jezik != 0) m_wUILanguage = jezik;
  }
  bool DajBesediloSporocila(RNizU& besedilo, T_REZULTAT koda, std::span<const ArgOblike> argumenti) override {
    besedilo.Oblikuj(u"%08X", static_cast<std::uint32_t>(koda));
    for (const ArgOblike& a : argumenti) besedilo.DodajOblikovano(u" %08X", a);
    return true;
  }
};

}  // namespace bralko_test
