// Process-wide state of the library: start and stop, the operating-system
// code, the module's name, the window station, and the library's time scale
// (milliseconds from the start of Julian day 0, UTC).
#pragma once

#include <cstdint>

#include "base/element.h"
#include "base/result.h"
#include "platform/types.h"

// Counted: only the first start does the work, only the last stop undoes it.
T_REZULTAT ZacniKnjiznico();
// 1 when the library was not started.
T_REZULTAT KoncajKnjiznico();

// The operating-system code: the family in the high 16 bits (3 = NT, which
// every Linux system reports), 0 before the first start.
DWORD DajRazlicicoOS();

// The full path of a module (null: the program) into `ime`, whose size in
// units `dolzina` gives; on return `dolzina` holds the units written. A
// path cut to the buffer is not reported.
T_REZULTAT DajImeModula(HMODULE modul, char16_t* ime, DWORD* dolzina);

// True when the process runs on the interactive window station. Linux has
// no window stations: every process counts as interactive.
bool JeInteraktivnaPostaja();

// Milliseconds per day on the library's time scale.
inline constexpr std::int64_t kMsNaDan = 86400000;

// The current UTC time on the library's scale.
std::int64_t TrenutniCas();

// The Gregorian date of a Julian day number (year 1 and later); null
// out-parameters are skipped.
void PretvoriJulijanskiDan(std::int32_t julijanskiDan, BYTE* dan, BYTE* mesec,
                           std::int32_t* leto);

// Date and time of day of a value on the library's scale; the time of day
// is not computed when all four of its out-parameters are null.
void RazstaviCas(std::int64_t cas, BYTE* dan, BYTE* mesec, std::int32_t* leto, BYTE* ura,
                 BYTE* minuta, BYTE* sekunda, WORD* milisekunda);

// A point in time on the library's scale.
class RDatum : public RElement {
 public:
  RDatum() = default;
  explicit RDatum(std::int64_t cas) : m_Cas(cas) {}

  std::int64_t m_Cas = 0;
};
