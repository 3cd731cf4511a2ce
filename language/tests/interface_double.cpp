// A stand-in for the start and stop of the language-analysis interface, as
// far as the lexicon load relies on them (language/analysis_interface.h):
// the first start fills a settings record and loads once, the last stop
// releases whatever the load reached. Replaced by the interface itself once
// it is part of the library.
#include <cstring>
#include <string>

#include "language/analysis_interface.h"
#include "language/analysis_settings.h"
#include "language/lexicon_load.h"

namespace {

std::uint64_t g_Zagoni = 0;
std::u16string g_Osnovna, g_Podatkovna;

}  // namespace

T_REZULTAT ZJTZacni(HMODULE, const char16_t* mapa, BYTE predhodnoNalozi) {
  if (g_Zagoni++ != 0) return REZ_V_REDU;
  g_Osnovna = mapa ? mapa : u"";
  g_Podatkovna = g_Osnovna + u"Podatki\\";
  T_ZJTNASTAVITVE nastavitve;
  std::memset(&nastavitve, 0, sizeof nastavitve);
  nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
  nastavitve.osnovnaMapa = g_Osnovna.c_str();
  nastavitve.podatkovnaMapa = g_Podatkovna.c_str();
  nastavitve.podatkovnaMapa2 = g_Podatkovna.c_str();
  nastavitve.predhodnoNalozi = predhodnoNalozi;
  ZJTNaloziPodatke(&nastavitve);
  return REZ_V_REDU;
}

T_REZULTAT ZJTKoncaj() {
  if (g_Zagoni == 0) return ZJT_NI_ZAGNANO;
  if (--g_Zagoni == 0) SprostiSlovarje();
  return REZ_V_REDU;
}
