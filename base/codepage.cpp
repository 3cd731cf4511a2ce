/*
 * Maps single bytes of code pages 1250 and 1252 to UTF-16 units through fixed tables, and maps
 * UTF-16 units back to 1250 bytes by binary search. The buffer converters are built on the two
 * 1250 mappings.
 */
#include "base/codepage.h"

namespace {
#include "base/cp1250_table.inc"

// Code page 1252 differs from ISO 8859-1 only in 0x80 to 0x9F.
constexpr char16_t kCp1252Od80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

char16_t ZnakIzCp1252(unsigned char bajt) {
  // Bytes outside 0x80 to 0x9F map to the unit of the same value.
  return bajt >= 0x80 && bajt < 0xA0 ? kCp1252Od80[bajt - 0x80] : char16_t{bajt};
}

char16_t ZnakIzCp1250(unsigned char bajt) { return kCp1250ToUnit[bajt]; }

int BajtCp1250(char16_t znak) {
  // ASCII maps to itself without a search.
  if (znak < 0x80) return znak;
  std::size_t lo = 0, hi = sizeof(kUnitToCp1250) / sizeof(kUnitToCp1250[0]);
  // Lower-bound binary search, which needs kUnitToCp1250 sorted by ascending unit. lo ends at the
  // first entry not below znak.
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
  // Units with no byte in the code page become "?".
  for (std::size_t i = 0; i < n; ++i) cilj[i] = BajtCp1250AliVprasaj(izvor[i]);
}
