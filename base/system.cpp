#include "base/system.h"

#include "platform/clock.h"
#include "platform/module.h"

namespace {

// Written only by start and stop, which run on the main thread.
int g_steviloZagonov = 0;
DWORD g_kodaOS = 0;

// The code of a platform that is none of the listed families.
constexpr DWORD kKodaDrugegaSistema = 0x30500;

}  // namespace

T_REZULTAT ZacniKnjiznico() {
  // No process locale is set: classification and case come from the
  // library's own tables.
  if (g_steviloZagonov++ != 0) return REZ_V_REDU;
  // Sockets need no start on this system.
  g_kodaOS = kKodaDrugegaSistema;
  return REZ_V_REDU;
}

T_REZULTAT KoncajKnjiznico() {
  if (g_steviloZagonov == 0) return REZ_NI_DELA;
  --g_steviloZagonov;
  return REZ_V_REDU;
}

DWORD DajRazlicicoOS() { return g_kodaOS; }

T_REZULTAT DajImeModula(HMODULE modul, char16_t* ime, DWORD* dolzina) {
  DWORD zapisano = plat::GetModuleFileName(modul, ime, dolzina ? *dolzina : 0);
  if (dolzina) *dolzina = zapisano;
  if (zapisano == 0) return NapakaSistema(NAP_IME_MODULA);
  return REZ_V_REDU;
}

bool JeInteraktivnaPostaja() { return true; }

std::int64_t TrenutniCas() {
  // 100-nanosecond units since 1601 to milliseconds, then moved to the
  // scale's zero (1601-01-01 is Julian day 2305814).
  return static_cast<std::int64_t>(plat::GetSystemTimeAsFileTime() / 10000) +
         std::int64_t{0xB531102FE800};
}

void PretvoriJulijanskiDan(std::int32_t julijanskiDan, BYTE* dan, BYTE* mesec,
                           std::int32_t* leto) {
  // 64-bit arithmetic: the same results for every valid date, and no
  // overflow for day numbers near the 32-bit limits.
  const std::int64_t J = julijanskiDan;
  const std::int64_t t = 4 * J - 6884477;
  const std::int64_t y = t / 146097;
  std::int64_t d = (t - 146097 * y) / 4;
  const std::int64_t c = (4 * d + 3) / 1461;
  d = (4 * d + 3 - 1461 * c + 4) / 4;
  const std::int64_t m = (5 * d - 3) / 153;
  const std::int64_t dd = ((5 * d - 3) % 153 + 5) / 5;
  std::int64_t mm, yy;
  if (m < 10) {
    mm = m + 3;
    yy = 100 * y + c;
  } else {
    mm = m - 9;
    yy = 100 * y + c + 1;
  }
  if (dan) *dan = static_cast<BYTE>(dd);
  if (mesec) *mesec = static_cast<BYTE>(mm);
  if (leto) *leto = static_cast<std::int32_t>(yy);
}

void RazstaviCas(std::int64_t cas, BYTE* dan, BYTE* mesec, std::int32_t* leto, BYTE* ura,
                 BYTE* minuta, BYTE* sekunda, WORD* milisekunda) {
  const std::int64_t J = cas / kMsNaDan;
  PretvoriJulijanskiDan(static_cast<std::int32_t>(J), dan, mesec, leto);
  if (!ura && !minuta && !sekunda && !milisekunda) return;
  const std::int64_t r = cas - J * kMsNaDan;
  if (milisekunda) *milisekunda = static_cast<WORD>(r % 1000);
  if (sekunda) *sekunda = static_cast<BYTE>(r / 1000 % 60);
  if (minuta) *minuta = static_cast<BYTE>(r / 60000 % 60);
  if (ura) *ura = static_cast<BYTE>(r / 3600000);
}
