#include "base/codepage.h"

namespace {
#include "base/cp1250_table.inc"
}  // namespace

char16_t ZnakIzCp1250(unsigned char bajt) { return kCp1250ToUnit[bajt]; }

int BajtCp1250(char16_t znak) {
  if (znak < 0x80) return znak;
  std::size_t lo = 0, hi = sizeof(kUnitToCp1250) / sizeof(kUnitToCp1250[0]);
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (kUnitToCp1250[mid].unit < znak) lo = mid + 1;
    else hi = mid;
  }
  if (lo < sizeof(kUnitToCp1250) / sizeof(kUnitToCp1250[0]) && kUnitToCp1250[lo].unit == znak)
    return kUnitToCp1250[lo].byte;
  return -1;
}

void Cp1250VUtf16(const char* izvor, std::size_t n, char16_t* cilj) {
  for (std::size_t i = 0; i < n; ++i) cilj[i] = kCp1250ToUnit[static_cast<unsigned char>(izvor[i])];
}

void Utf16VCp1250(const char16_t* izvor, std::size_t n, char* cilj) {
  for (std::size_t i = 0; i < n; ++i) cilj[i] = BajtCp1250AliVprasaj(izvor[i]);
}
