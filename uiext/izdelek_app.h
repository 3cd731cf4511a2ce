// The maker's application base of both programs, on CWinAppEx: starts and
// stops the base library, keeps the profile under "Zarvik\Lyrovec", names
// the help file, hands the start card its version text, and shows error
// boxes whose texts the derived application supplies.
#pragma once

#include <span>
#include <string>

#include "base/format.h"
#include "base/result.h"
#include "base/rstring.h"
#include "uiext/app_base.h"

// A program's version: major version in bits 24 to 31, minor in 16 to 23,
// followed by its text.
struct T_VERZIJA {
  DWORD Verzija;
  char16_t Besedilo[16];
};

inline constexpr char16_t kRegistrskiKljuc[] = u"Zarvik\\Lyrovec";
inline constexpr char16_t kDatotekaPomoci[] = u"LYROVEC.CHM";

class CIzdelekWinApp : public CWinAppEx {
 public:
  using CWinAppEx::CWinAppEx;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* sporocilo) override;
  int DoMessageBox(const char16_t* besedilo, UINT vrsta, UINT idPomoci) override;
  bool OnCmdMsg(UINT id) override;
  bool ImaUkaz(UINT id) const override;

  // The user-readable text of a failure code, formatted with the
  // arguments; true when the code is known. The base knows none: it gives
  // the code in hexadecimal.
  virtual bool DajBesediloSporocila(RNizU& besedilo, T_REZULTAT koda,
                                    std::span<const ArgOblike> argumenti);
  // The program's version record.
  virtual bool DajVerzijo(const T_VERZIJA** verzija) = 0;

  // Shows the start card (0: no closing time); TRUE when it is up.
  BOOL PrikaziVizitko(UINT casZapiranja, OknoAplikacije* stars);

  // On the running application object: the text of the code in an error
  // box. True when there was an application to show it.
  template <class... A>
  static bool PrikaziNapako(T_REZULTAT koda, const A&... argumenti) {
    const ArgOblike seznam[] = {ArgOblike(argumenti)..., ArgOblike(0)};
    return PrikaziNapakoSeznam(koda, std::span<const ArgOblike>(seznam, sizeof...(A)));
  }
  static bool PrikaziNapakoSeznam(T_REZULTAT koda, std::span<const ArgOblike> argumenti);

  void OnHelp();
  void OnAppAbout();

  // The window layer's start card, or none (the engine never has one).
  Vizitka* m_pVizitka = nullptr;
  std::u16string m_strVerzijaVizitke;
  // The C run-time locale the start would set (".1250"): simulated, as
  // there are no code-page locales and no text depends on the locale.
  std::u16string m_strLokalnaNastavitev;
};
