/*
 * Classifies, folds and compares UTF-16 units and code page 1250 bytes through lookup tables, and
 * reads numbers from text. Razred and MalaCrka use two-level tables: the unit's high bits select a
 * block and its low bits an entry within that block. Comparisons and searches fold each unit with
 * ZnakBrezVelikosti. One template, Beri, reads numbers for both text types and returns a magnitude
 * and flags, which Predznaceno turns into a saturated signed value.
 */
#include "base/characters.h"

#include <limits>

namespace {

#include "base/character_tables.inc"

// These are the bits of a table's class byte, each tested on its own by the Je functions below.
constexpr std::uint8_t R_PRESLEDEK = 1;
constexpr std::uint8_t R_STEVKA = 2;
constexpr std::uint8_t R_LOCILO = 4;
constexpr std::uint8_t R_CRKA = 8;
constexpr std::uint8_t R_VELIKA = 16;

inline std::uint8_t Razred(char16_t znak) {
  // The block number found for the high bits is shifted back and joined with the unit's low bits
  // to index kRazredBloki.
  unsigned blok = kRazredIndeks[znak >> kRazredPremik];
  return kRazredBloki[(blok << kRazredPremik) | (znak & ((1u << kRazredPremik) - 1))];
}

inline std::uint8_t RazredCp1250(char bajt) {
  return kRazredCp1250[static_cast<unsigned char>(bajt)];
}

// The value of a digit character, or 36 for anything else.
inline unsigned VrednostStevke(unsigned znak) {
  // Letters of either case give 10 to 35, so in base 16 both "f" and "F" are 15. 36 is at least
  // every allowed base, so it ends the digits.
  if (znak >= u'0' && znak <= u'9') return znak - u'0';
  if (znak >= u'A' && znak <= u'Z') return znak - u'A' + 10;
  if (znak >= u'a' && znak <= u'z') return znak - u'a' + 10;
  return 36;
}

// These overloads let one Beri serve both text types. Koda keeps bytes above 0x7F from turning
// negative, and white space uses the class of the matching text type.
inline unsigned Koda(char16_t znak) { return znak; }
inline unsigned Koda(char bajt) { return static_cast<unsigned char>(bajt); }
inline bool JePresledekZnak(char16_t znak) { return JePresledek(znak); }
inline bool JePresledekZnak(char bajt) { return JePresledekCp1250(bajt); }

// The reader shared by all forms; najvec is the largest magnitude.
// predpona16 lets an explicit base 16 skip "0x" or "0X".
template <class Z>
std::uint64_t Beri(const Z* besedilo, std::size_t n, int osnova, BYTE& zastavice,
                   const Z** konec, std::uint64_t najvec, bool predpona16) {
  zastavice = 0;
  if (konec != nullptr) *konec = besedilo;
  // For a bad base or an empty text, the flags stay 0 and konec stays at the start.
  if (n == 0 || osnova < 0 || osnova == 1 || osnova > 36) return 0;

  std::size_t i = 0;
  while (i < n && besedilo[i] != 0 && JePresledekZnak(besedilo[i])) ++i;
  if (i >= n || besedilo[i] == 0) return 0;

  if (besedilo[i] == '+' || besedilo[i] == '-') {
    if (besedilo[i] == '-') zastavice |= ST_MINUS;
    ++i;
    // A sign with nothing after it reads nothing, and konec stays at the start.
    if (i >= n || besedilo[i] == 0) return 0;
  }

  // "0x" or "0X" as a prefix: both are skipped; should no digit follow, the
  // "0" alone is the number read, and konec points after it.
  auto JePredpona = [&] {
    return besedilo[i] == '0' && i + 1 < n && (besedilo[i + 1] == 'x' || besedilo[i + 1] == 'X');
  };
  const Z* po_nicli = nullptr;  // after a leading "0" taken as the base
  unsigned b = static_cast<unsigned>(osnova);
  // With base 0, "0x1F" gives base 16 with digits from "1", "017" gives base 8 with the zero
  // already consumed, and "17" gives base 10.
  if (b == 0) {
    if (JePredpona()) {
      b = 16;
      // konec is set after the "0" first, so "0x" with no hex digit still reads 0 and ends after
      // the zero.
      po_nicli = besedilo + i + 1;
      i += 2;
    } else if (besedilo[i] == '0') {
      b = 8;
      ++i;
      po_nicli = besedilo + i;
    } else {
      b = 10;
    }
  } else if (b == 16 && predpona16 && JePredpona()) {
    po_nicli = besedilo + i + 1;
    i += 2;
  }
  if (po_nicli != nullptr && konec != nullptr) *konec = po_nicli;

  // Overflow is tested before multiplying: a digit fits only while vrednost is below najvec / b,
  // or equal to it with the digit at most najvec % b. For 32 bits in base 10, meja is 429496729
  // and ostanek is 5, so "4294967295" fits and "4294967296" sets ST_PREKORACITEV.
  const std::uint64_t meja = najvec / b;
  const unsigned ostanek = static_cast<unsigned>(najvec % b);
  std::uint64_t vrednost = 0;
  for (; i < n; ++i) {
    unsigned stevka = VrednostStevke(Koda(besedilo[i]));
    if (stevka >= b) break;
    if (vrednost < meja || (vrednost == meja && stevka <= ostanek)) {
      vrednost = vrednost * b + stevka;
    } else {
      // Past the limit the value stays where it was, but the digit is still consumed and konec
      // moves on.
      zastavice |= ST_PREKORACITEV;
    }
    if (konec != nullptr) *konec = besedilo + i + 1;
  }
  return vrednost;
}

template <class S>
S Predznaceno(std::uint64_t vrednost, BYTE zastavice) {
  constexpr S najvec = std::numeric_limits<S>::max();
  constexpr S najmanj = std::numeric_limits<S>::min();
  const bool minus = (zastavice & ST_MINUS) != 0;
  if ((zastavice & ST_PREKORACITEV) != 0) return minus ? najmanj : najvec;
  const std::uint64_t meja = static_cast<std::uint64_t>(najvec);
  if (!minus) return vrednost > meja ? najvec : static_cast<S>(vrednost);
  // For int32, meja is 2147483647. A minus magnitude of 2147483648 lies above it and yields
  // exactly the minimum, which negating within int32 could not produce.
  if (vrednost > meja) return najmanj;  // meja + 1 is the minimum exactly
  return static_cast<S>(-static_cast<S>(vrednost));
}

}  // namespace

char16_t MalaCrka(char16_t znak) {
  // Same two-level lookup as Razred, but the entry is a difference added to the unit, and the sum
  // is cut to 16 bits.
  unsigned blok = kMaleIndeks[znak >> kMalePremik];
  return static_cast<char16_t>(
      znak + kMaleBloki[(blok << kMalePremik) | (znak & ((1u << kMalePremik) - 1))]);
}

char16_t ZnakBrezVelikosti(char16_t znak) {
  // These two units take the fold named here instead of the lower-case table's entry.
  if (znak == 0x01D1) return 0x01D2;
  if (znak == 0xE005) return 0xE004;
  return MalaCrka(znak);
}

char16_t SestaviZnak(char16_t crka, char16_t oznaka) {
  struct Sestava {
    char16_t oznaka;
    char16_t crke[16];   // base letters
    char16_t sestave[16];  // their precomposed letters, in the same order
  };
  // Each row pairs a combining mark with base letters and their precomposed forms at the same
  // index. The zero after each letter string ends the search.
  static constexpr Sestava kSestave[] = {
      {0x0300, u"aeiouAEIOU", u"\u00E0\u00E8\u00EC\u00F2\u00F9\u00C0\u00C8\u00CC\u00D2\u00D9"},
      {0x0301, u"aeiourcAEIOURC",
       u"\u00E1\u00E9\u00ED\u00F3\u00FA\u0155\u0107\u00C1\u00C9\u00CD\u00D3\u00DA\u0154\u0106"},
      {0x0302, u"aeiouAEIOU", u"\u00E2\u00EA\u00EE\u00F4\u00FB\u00C2\u00CA\u00CE\u00D4\u00DB"},
      {0x0308, u"aeiouAEIOU", u"\u00E4\u00EB\u00EF\u00F6\u00FC\u00C4\u00CB\u00CF\u00D6\u00DC"},
      {0x030C, u"cszCSZ", u"\u010D\u0161\u017E\u010C\u0160\u017D"},
  };
  for (const Sestava& s : kSestave) {
    if (s.oznaka != oznaka) continue;
    for (std::size_t i = 0; s.crke[i] != 0; ++i) {
      if (s.crke[i] == crka) return s.sestave[i];
    }
  }
  // Returns 0 when the mark has no row or the letter is not listed under it.
  return 0;
}

bool JePresledek(char16_t znak) { return (Razred(znak) & R_PRESLEDEK) != 0; }
bool JeStevka(char16_t znak) { return (Razred(znak) & R_STEVKA) != 0; }
bool JeLocilo(char16_t znak) { return (Razred(znak) & R_LOCILO) != 0; }
bool JeCrka(char16_t znak) { return (Razred(znak) & R_CRKA) != 0; }
bool JeVelika(char16_t znak) { return (Razred(znak) & R_VELIKA) != 0; }

char MalaCrkaCp1250(char bajt) {
  return static_cast<char>(kMaleCp1250[static_cast<unsigned char>(bajt)]);
}
bool JePresledekCp1250(char bajt) { return (RazredCp1250(bajt) & R_PRESLEDEK) != 0; }
bool JeStevkaCp1250(char bajt) { return (RazredCp1250(bajt) & R_STEVKA) != 0; }
bool JeLociloCp1250(char bajt) { return (RazredCp1250(bajt) & R_LOCILO) != 0; }

std::int64_t PrimerjajBrezVelikosti(const char16_t* a, const char16_t* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    char16_t x = ZnakBrezVelikosti(a[i]);
    char16_t y = ZnakBrezVelikosti(b[i]);
    if (x != y) {
      // Positions are one-based, so a difference at the first unit is still nonzero. "b" against
      // "a" gives 1, and "ab" against "aC" gives -2.
      std::int64_t mesto = static_cast<std::int64_t>(i) + 1;
      return x > y ? mesto : -mesto;
    }
    // Equal zeros end both texts together, so the result is 0 before n is reached.
    if (x == 0) break;
  }
  return 0;
}

std::int64_t PrimerjajBrezVelikosti(const char16_t* a, const char16_t* b) {
  // Without a count, only a terminator or a difference ends the comparison.
  return PrimerjajBrezVelikosti(a, b, std::numeric_limits<std::size_t>::max());
}

std::int64_t PrimerjajBrezVelikosti(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    // Lowered bytes are compared as signed char, so 0x80 and above count as negative.
    auto x = static_cast<signed char>(MalaCrkaCp1250(a[i]));
    auto y = static_cast<signed char>(MalaCrkaCp1250(b[i]));
    if (x != y) {
      std::int64_t mesto = static_cast<std::int64_t>(i) + 1;
      return x > y ? mesto : -mesto;
    }
    if (x == 0) break;
  }
  return 0;
}

const char16_t* NajdiZnakBrezVelikosti(const char16_t* besedilo, char16_t znak, std::size_t n) {
  const char16_t iskani = ZnakBrezVelikosti(znak);
  // The terminator stops the search before n, so a zero znak is never matched.
  for (std::size_t i = 0; i < n && besedilo[i] != 0; ++i) {
    if (ZnakBrezVelikosti(besedilo[i]) == iskani) return besedilo + i;
  }
  return nullptr;
}

const char16_t* NajdiZnak(const char16_t* besedilo, char16_t znak, std::size_t n) {
  for (std::size_t i = 0; i < n && besedilo[i] != 0; ++i) {
    if (besedilo[i] == znak) return besedilo + i;
  }
  return nullptr;
}

std::uint64_t PretvoriVStevilo(const char16_t* besedilo, std::size_t n, int osnova,
                               BYTE& zastavice, const char16_t** konec) {
  // Only this form passes false for predpona16; the other two skip the prefix in base 16.
  return Beri(besedilo, n, osnova, zastavice, konec, std::numeric_limits<std::uint64_t>::max(),
              false);
}

std::uint32_t PretvoriVStevilo32(const char16_t* besedilo, std::size_t n, int osnova,
                                 BYTE& zastavice, const char16_t** konec) {
  // Beri is capped at the 32-bit maximum, so the cast to 32 bits drops no set bits.
  return static_cast<std::uint32_t>(Beri(besedilo, n, osnova, zastavice, konec,
                                         std::numeric_limits<std::uint32_t>::max(), true));
}

std::uint64_t PretvoriVStevilo(const char* besedilo, std::size_t n, int osnova, BYTE& zastavice,
                               const char** konec) {
  return Beri(besedilo, n, osnova, zastavice, konec, std::numeric_limits<std::uint64_t>::max(),
              true);
}

std::int64_t PredznacenoStevilo(std::uint64_t vrednost, BYTE zastavice) {
  return Predznaceno<std::int64_t>(vrednost, zastavice);
}

std::int32_t PredznacenoStevilo32(std::uint64_t vrednost, BYTE zastavice) {
  return Predznaceno<std::int32_t>(vrednost, zastavice);
}
