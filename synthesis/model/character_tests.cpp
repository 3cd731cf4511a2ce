/*
 * Tests over UTF-16 text given as a pointer and a count. Each scan stops at the count or at the
 * first NUL, whichever comes first, so a count larger than a terminated text does no harm.
 */
#include "synthesis/model/character_tests.h"

#include "base/characters.h"

bool JeNaglasenZnak(char16_t z) {
  switch (z) {
    case 0xE000: case 0xE001:
    case 0x00C0: case 0x00C1: case 0x00C4:
    case 0x00C8: case 0x00C9: case 0x00CA: case 0x00CB:
    case 0x00CC: case 0x00CD: case 0x00CF:
    case 0x00D2: case 0x00D3: case 0x00D4: case 0x00D6:
    case 0x00D9: case 0x00DA: case 0x00DC:
    case 0x00E0: case 0x00E1: case 0x00E4:
    case 0x00E8: case 0x00E9: case 0x00EA: case 0x00EB:
    case 0x00EC: case 0x00ED: case 0x00EF:
    case 0x00F2: case 0x00F3: case 0x00F4: case 0x00F6:
    case 0x00F9: case 0x00FA: case 0x00FC:
    case 0x0154: case 0x0155:
      return true;
    default:
      return false;
  }
}

bool ImaNaglasneZnake(const char16_t* besedilo, std::uint64_t stevilo) {
  // A null text has no accented character, the same answer as an empty one.
  if (!besedilo) return false;
  for (std::uint64_t i = 0; i < stevilo && besedilo[i] != 0; ++i) {
    if (JeNaglasenZnak(besedilo[i])) return true;
  }
  return false;
}

bool SoSameCrke(const char16_t* besedilo, std::uint64_t stevilo) {
  if (!besedilo) return true;
  for (std::uint64_t i = 0; i < stevilo && besedilo[i] != 0; ++i) {
    if (!JeCrka(besedilo[i]) && !JeOznaka(besedilo[i])) return false;
  }
  return true;
}

bool SoSameVelikeCrke(const char16_t* besedilo, std::uint64_t stevilo) {
  if (!besedilo) return true;
  for (std::uint64_t i = 0; i < stevilo && besedilo[i] != 0; ++i) {
    const char16_t z = besedilo[i];
    // U+E005 and U+E007 are skipped before the case test, so a word made only of those two markers
    // still counts as capitals.
    if (z == 0xE005 || z == 0xE007) continue;
    if (!JeVelika(z)) return false;
  }
  return true;
}
