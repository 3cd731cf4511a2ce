// Code page 1250 from the generated table.
#include "platform/text.h"

namespace plat {

namespace {
#include "platform/cp1250_table.inc"
}  // namespace

char16_t UnitFromCp1250(unsigned char byte) { return kCp1250ToUnit[byte]; }

int Cp1250FromUnit(char16_t unit) {
  if (unit < 0x80) return unit;
  std::size_t lo = 0, hi = sizeof(kUnitToCp1250) / sizeof(kUnitToCp1250[0]);
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (kUnitToCp1250[mid].unit < unit) lo = mid + 1;
    else hi = mid;
  }
  if (lo < sizeof(kUnitToCp1250) / sizeof(kUnitToCp1250[0]) && kUnitToCp1250[lo].unit == unit)
    return kUnitToCp1250[lo].byte;
  return -1;
}

void Cp1250ToUtf16(const char* bytes, std::size_t n, char16_t* units) {
  for (std::size_t i = 0; i < n; ++i) units[i] = kCp1250ToUnit[static_cast<unsigned char>(bytes[i])];
}

}  // namespace plat
