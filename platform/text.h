// Case and code page 1250 for the platform's own use: registry names and
// token ids compare without case, registry scripts come as code page 1250.
// The base library's character helpers are built on these, so the two
// layers fold case and decode the code page alike.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

namespace case_detail {
#include "platform/case_table.inc"
}  // namespace case_detail

// The simple lower case of a UTF-16 unit (Unicode's one-unit mapping).
// Inline: comparisons without case call it for every unit.
inline char16_t LowerCase(char16_t unit) {
  using namespace case_detail;
  const unsigned block = kMaleIndeks[unit >> kMalePremik];
  return static_cast<char16_t>(
      unit + kMaleBloki[(block << kMalePremik) | (unit & ((1u << kMalePremik) - 1))]);
}

// The fold used for comparing without case: the lower case, plus U+01D1 to
// U+01D2 and U+E005 to U+E004.
inline char16_t FoldCase(char16_t unit) {
  if (unit == 0x01D1) return 0x01D2;
  if (unit == 0xE005) return 0xE004;
  return LowerCase(unit);
}

// The UTF-16 unit of a code page 1250 byte; the five undefined bytes give
// the C1 control of the same value.
char16_t UnitFromCp1250(unsigned char byte);
// The byte of a UTF-16 unit, or -1 when the code page has none.
int Cp1250FromUnit(char16_t unit);
// Decodes exactly n bytes into n units.
void Cp1250ToUtf16(const char* bytes, std::size_t n, char16_t* units);

}  // namespace plat
