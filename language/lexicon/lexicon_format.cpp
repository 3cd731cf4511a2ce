/*
 * Builds the data file name of a language pair and turns a word of entity text into the character
 * codes of the word trie. ImeZbirke joins the folder with a name made from LnKodeJezikov.
 * PretvoriVKode walks the word byte by byte, taking an eight-byte caron entity as a single code.
 */
#include "language/lexicon/lexicon_format.h"

#include <cstring>

#include "base/codepage.h"

const char* const LnKodeJezikov[LN_STEVILO_JEZIKOV] = {"SL", "DE", "EN", "IT", "FR", "LA",
                                                       "HR", "ES", "PT", "CS", "SQ"};

bool ImeZbirke(const char16_t* mapa, int izvorniJezik, int ciljniJezik, bool zEnko, RNizU* ime) {
  if (izvorniJezik < 0 || izvorniJezik >= LN_STEVILO_JEZIKOV || ciljniJezik < 0 ||
      ciljniJezik >= LN_STEVILO_JEZIKOV) {
    return false;
  }
  // The codes are 8-bit text; they go through the code page like any other.
  char osem[16];
  // For indexes 0 and 1 the name is "LYSLDE.ZLZ", 10 characters, or "LYSLDE1.ZLZ" with zEnko; osem
  // holds no NUL, and n carries the length.
  std::memcpy(osem, "LY", 2);
  std::memcpy(osem + 2, LnKodeJezikov[izvorniJezik], 2);
  std::memcpy(osem + 4, LnKodeJezikov[ciljniJezik], 2);
  std::size_t n = 6;
  if (zEnko) osem[n++] = '1';
  std::memcpy(osem + n, ".ZLZ", 4);
  n += 4;
  char16_t ime16[16];
  Cp1250VUtf16(osem, n, ime16);
  ime->Nastavi(mapa ? mapa : u"");
  const std::uint64_t dolzinaMape = ime->Dolzina();
  ime->Dodaj(ime16, n);
  // The length check shows that Dodaj appended all n characters, which fails when memory ran out.
  return ime->Dolzina() == dolzinaMape + n;
}

namespace {

// "&" + one of c, s, z in either case + "caron;".
int KodaKaron(const char* p) {
  int koda;
  switch (p[1]) {
    case 'c': case 'C': koda = 31; break;
    case 's': case 'S': koda = 28; break;
    case 'z': case 'Z': koda = 1; break;
    default: return 0;
  }
  // The rest must be "caron;" exactly: "&Scaron;" gives 28 and consumes 8 bytes, and "&sx" gives
  // 0.
  return std::strncmp(p + 2, "caron;", 6) == 0 ? koda : 0;
}

}  // namespace

int PretvoriVKode(const char* beseda, BYTE* kode, std::size_t kapaciteta) {
  std::size_t n = 0;
  for (const char* p = beseda; *p;) {
    int koda;
    int dolzina = 1;
    const char c = *p;
    // An "&" that does not start a caron entity falls through to the blank code and consumes one
    // byte.
    if (c == '&' && (koda = KodaKaron(p)) != 0) {
      dolzina = 8;
    } else if (c >= 'a' && c <= 'z') {
      koda = c - 'a' + 2;
    } else if (c >= 'A' && c <= 'Z') {
      koda = c - 'A' + 2;
    } else if (c >= '0' && c <= '9') {
      koda = c - '0' + 33;
    } else if (c == '\'') {
      koda = 29;
    } else if (c == '-') {
      koda = 30;
    } else if (c == ' ' || c == '&' || c == ';' || c == '.' || c == '(' || c == ')') {
      koda = LN_KODA_PRESLEDEK;
    } else {
      return -1;
    }
    // Checked before each write, so a word needing one code more than kapaciteta returns -1 and
    // nothing is written past the buffer.
    if (n == kapaciteta) return -1;
    kode[n++] = static_cast<BYTE>(koda);
    p += dolzina;
  }
  return static_cast<int>(n);
}
