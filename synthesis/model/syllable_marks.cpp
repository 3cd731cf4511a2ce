#include "synthesis/model/syllable_marks.h"

#include "base/block.h"
#include "language/analysis/analysis_interface.h"
#include "synthesis/model/synthesis_codes.h"

T_REZULTAT VstaviMejeZlogov(RNizU& oblika) {
  const std::uint64_t n = oblika.Dolzina();
  if (n == 0) return REZ_V_REDU;
  BYTE* meje = static_cast<BYTE*>(PrilagodiBlok(nullptr, static_cast<std::size_t>(n)));
  if (!meje) return LYR_NAPAKA_POMNILNIK;
  T_REZULTAT rezultat = REZ_V_REDU;
  const std::int32_t r = ZJTDeliBesedilo(oblika.Podatki(), meje, n);
  if (r < 0) {
    rezultat = LYR_NAPAKA_DELITVE;
  } else if (r > 0) {
    RNizU nova;
    if (nova.Rezerviraj(2 * n, true) != REZ_V_REDU) {
      rezultat = LYR_NAPAKA_POMNILNIK;
    } else {
      for (std::uint64_t i = 0; i < n && oblika[i] != 0; ++i) {
        nova.DodajZnak(oblika[i]);
        if (meje[i] & 1) nova.DodajZnak(u'|');
      }
      oblika.Nastavi(nova);
    }
  }
  SprostiBlok(meje);
  return rezultat;
}
