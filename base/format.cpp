/*
 * Formats printf-style text into a caller's buffer: OblikujV walks the format, copies plain units,
 * and for each % parses flags, width, precision and length into a Specifikacija before choosing by
 * the conversion letter. Integers and pointers go to PisiCelo, text to PisiBesedilo and single
 * characters straight to Poravnaj, which adds the space padding around each of them. All output
 * passes through one Izhod, which stores units only while room remains but counts every unit, so
 * the count returned is the full length. Arguments are taken in order through the index ai; a
 * failed conversion either ends the call with -1 or, in checked mode, gives its arguments back and
 * is copied literally. Narrow and UTF-16 units meet through the code page 1250 helpers.
 */
#include "base/format.h"

#include <functional>

#include "base/codepage.h"

namespace {

// Larger widths and precisions are refused: a format from a data file must
// not be able to ask for gigabytes of padding.
constexpr std::int64_t kNajvecjaSirina = 65535;

// Length modifiers as BeriDolzino yields them; Privzeta, l, I32 and w all read 32 bits in
// BitovDolzine.
enum class Dolzina { Privzeta, hh, h, l, ll, I32, I64, I, z, j, t, w };

template <class T>
struct Izhod {
  T* cilj;
  std::size_t prostor;
  // Counts every unit asked for, stored or not, and becomes the result length, which can exceed
  // prostor.
  std::int64_t n = 0;

  void Znak(T c) {
    // n starts at 0 and only grows, so the unsigned comparison is exact; units beyond the room are
    // dropped but still counted.
    if (static_cast<std::uint64_t>(n) < prostor) cilj[n] = c;
    ++n;
  }
  void Ponovi(T c, std::int64_t krat) {
    // A count of zero or less writes nothing.
    for (std::int64_t i = 0; i < krat; ++i) Znak(c);
  }
};

template <class T>
T IzAscii(char c) {
  // Goes through unsigned char so an ASCII character of the format syntax becomes the same code
  // value in char and char16_t.
  return static_cast<T>(static_cast<unsigned char>(c));
}

// One narrow character as a unit of the output type.
template <class T>
T IzOzkega(char c) {
  // An 8-bit output keeps the byte unchanged; a UTF-16 output maps it through code page 1250.
  if constexpr (sizeof(T) == 1) return c;
  else return ZnakIzCp1250(static_cast<unsigned char>(c));
}

template <class T>
T IzSirokega(char16_t c) {
  // UTF-16 units become code page 1250 bytes, "?" where the code page lacks them; a UTF-16 output
  // keeps the unit.
  if constexpr (sizeof(T) == 1) return BajtCp1250AliVprasaj(c);
  else return c;
}

// Width 0 and precision -1 mean none was given; the five flags are set by the flag loop in
// OblikujV.
struct Specifikacija {
  bool levo = false, plus = false, presledek = false, oznaka = false, nicle = false;
  std::int64_t sirina = 0;
  std::int64_t natancnost = -1;
  Dolzina dolzina = Dolzina::Privzeta;
};

// Bits of the integer a length selects: hh 8, h 16, ll, I64, I, z, j and t 64, everything else 32.
// Example: %hhu of 0x1FF masks to 0xFF and prints 255.
int BitovDolzine(Dolzina d) {
  switch (d) {
    case Dolzina::hh: return 8;
    case Dolzina::h: return 16;
    case Dolzina::ll:
    case Dolzina::I64:
    case Dolzina::I:
    case Dolzina::z:
    case Dolzina::j:
    case Dolzina::t: return 64;
    default: return 32;
  }
}

// vsebina must write exactly dolzina units for the padding to reach the width. Example: width 5
// and length 2 give three spaces before the content, or after it with the - flag.
template <class T>
void Poravnaj(Izhod<T>& izhod, const Specifikacija& s, std::int64_t dolzina,
              const std::function<void()>& vsebina) {
  std::int64_t polnilo = s.sirina > dolzina ? s.sirina - dolzina : 0;
  if (!s.levo) izhod.Ponovi(IzAscii<T>(' '), polnilo);
  vsebina();
  if (s.levo) izhod.Ponovi(IzAscii<T>(' '), polnilo);
}

template <class T>
void PisiCelo(Izhod<T>& izhod, const Specifikacija& s, std::uint64_t biti, char pretvorba) {
  int bitov = BitovDolzine(s.dolzina);
  // The 64-bit case is separate because shifting 1 by 64 is undefined.
  std::uint64_t maska = bitov == 64 ? ~0ull : ((1ull << bitov) - 1);
  std::uint64_t vrednost = biti & maska;
  bool negativno = false;
  if (pretvorba == 'd' || pretvorba == 'i') {
    // For signed conversions the top bit of the masked value is the sign.
    bool predznak = bitov < 64 ? (vrednost >> (bitov - 1)) & 1 : (vrednost >> 63) & 1;
    if (predznak) {
      negativno = true;
      // Example with hh: 0xFF gives (0x00 + 1) & 0xFF = 1, printed -1; 0x80 gives 0x80, printed
      // -128.
      vrednost = (~vrednost + 1) & maska;  // magnitude, correct for the minimum too
    }
  }
  // Pointers print in base 16 and, not being 'x', with the uppercase digits.
  unsigned osnova = pretvorba == 'o' ? 8 : (pretvorba == 'x' || pretvorba == 'X' || pretvorba == 'p') ? 16 : 10;
  const char* stevke = pretvorba == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
  char buf[72];
  int n = 0;
  // Digits are collected least significant first and printed in reverse; a zero value yields no
  // digits, so the precision decides whether a 0 appears. 64 bits need at most 22 octal digits.
  for (std::uint64_t v = vrednost; v != 0; v /= osnova) buf[n++] = stevke[v % osnova];
  // No precision means at least one digit; precision 0 with value 0 prints only padding.
  std::int64_t natancnost = s.natancnost < 0 ? 1 : s.natancnost;
  std::int64_t vodilne = natancnost > n ? natancnost - n : 0;
  // With # an octal number gets one leading zero when the precision added none; value 0 with
  // precision 0 then prints a lone 0.
  if (pretvorba == 'o' && s.oznaka && vodilne == 0 && (n == 0 || buf[n - 1] != '0')) vodilne = 1;

  // A sign or space only for d and i; 0x or 0X only for # with a nonzero hex value, in the case of
  // the conversion letter.
  char predpona[3] = {0, 0, 0};
  if (pretvorba == 'd' || pretvorba == 'i') {
    if (negativno) predpona[0] = '-';
    else if (s.plus) predpona[0] = '+';
    else if (s.presledek) predpona[0] = ' ';
  } else if ((pretvorba == 'x' || pretvorba == 'X') && s.oznaka && vrednost != 0) {
    predpona[0] = '0';
    predpona[1] = pretvorba;
  }
  std::int64_t dolzinaPredpone = predpona[0] ? (predpona[1] ? 2 : 1) : 0;
  std::int64_t skupaj = dolzinaPredpone + vodilne + n;
  // Zeros replace the space padding only without -, without a precision and when the width exceeds
  // the total; they go after the sign or 0x. Example: %05d of -42 has total 3, so two more zeros
  // give -0042.
  if (s.nicle && !s.levo && s.natancnost < 0 && s.sirina > skupaj) {
    vodilne += s.sirina - skupaj;
    skupaj = s.sirina;
  }
  // Writes exactly skupaj units, the length Poravnaj was given.
  Poravnaj(izhod, s, skupaj, [&] {
    for (std::int64_t i = 0; i < dolzinaPredpone; ++i) izhod.Znak(IzAscii<T>(predpona[i]));
    izhod.Ponovi(IzAscii<T>('0'), vodilne);
    for (int i = n - 1; i >= 0; --i) izhod.Znak(IzAscii<T>(buf[i]));
  });
}

template <class T, class Z>
void PisiBesedilo(Izhod<T>& izhod, const Specifikacija& s, const Z* besedilo) {
  // A null text prints (null), cut to the precision like any other text.
  static const char kNull[] = "(null)";
  std::int64_t n = 0;
  // Stops at the precision before reading the next unit, so a text bounded by a precision need not
  // be terminated.
  if (besedilo) {
    while ((s.natancnost < 0 || n < s.natancnost) && besedilo[n] != 0) ++n;
  } else {
    n = 6;
    if (s.natancnost >= 0 && s.natancnost < n) n = s.natancnost;
  }
  Poravnaj(izhod, s, n, [&] {
    for (std::int64_t i = 0; i < n; ++i) {
      // Each unit is converted on its own, so the width counts source units.
      if (!besedilo) izhod.Znak(IzAscii<T>(kNull[i]));
      else if constexpr (sizeof(Z) == 1) izhod.Znak(IzOzkega<T>(besedilo[i]));
      else izhod.Znak(IzSirokega<T>(besedilo[i]));
    }
  });
}

template <class T>
bool JeStevka(T c) {
  return c >= IzAscii<T>('0') && c <= IzAscii<T>('9');
}

// Reads a decimal field; false when it is too large.
template <class T>
bool BeriStevilo(const T*& p, std::int64_t* vrednost) {
  std::int64_t v = 0;
  bool ok = true;
  while (JeStevka(*p)) {
    v = v * 10 + (*p - IzAscii<T>('0'));
    // Clamps at kNajvecjaSirina but keeps reading, so long digit runs cannot overflow v and are
    // consumed whole. Example: 99999 exceeds 65535 at its fifth digit.
    if (v > kNajvecjaSirina) {
      ok = false;
      v = kNajvecjaSirina;
    }
    ++p;
  }
  *vrednost = v;
  return ok;
}

template <class T>
Dolzina BeriDolzino(const T*& p) {
  // Advances p only on a full match; the format's terminator differs from every letter, so no unit
  // past it is read.
  auto je = [&](const char* niz) {
    std::size_t i = 0;
    for (; niz[i]; ++i)
      if (p[i] != IzAscii<T>(niz[i])) return false;
    p += i;
    return true;
  };
  // Longer spellings go before their prefixes (hh before h, ll before l, I64 and I32 before I);
  // otherwise %lld would stop after one l.
  if (je("hh")) return Dolzina::hh;
  if (je("h")) return Dolzina::h;
  if (je("ll")) return Dolzina::ll;
  if (je("l")) return Dolzina::l;
  if (je("I64")) return Dolzina::I64;
  if (je("I32")) return Dolzina::I32;
  if (je("I")) return Dolzina::I;
  if (je("z")) return Dolzina::z;
  if (je("j")) return Dolzina::j;
  if (je("t")) return Dolzina::t;
  if (je("w")) return Dolzina::w;
  return Dolzina::Privzeta;
}

// Whether a %c or %s conversion takes UTF-16 text.
template <class T>
bool JeSiroko(T pretvorba, Dolzina d) {
  // h means 8-bit text and l or w UTF-16 text; otherwise the lowercase letter takes the format's
  // own width and the uppercase one the other. Example: in a char16_t format %s is UTF-16 and %S
  // 8-bit.
  if (d == Dolzina::h) return false;
  if (d == Dolzina::l || d == Dolzina::w) return true;
  bool velika = pretvorba == IzAscii<T>('C') || pretvorba == IzAscii<T>('S');
  return (sizeof(T) == 2) != velika;
}

}  // namespace

template <class T>
std::int64_t OblikujV(T* cilj, std::size_t prostor, const T* oblika,
                      std::span<const ArgOblike> argumenti, NacinOblike nacin) {
  Izhod<T> izhod{cilj, prostor};
  // A null format gives an empty result in checked mode and an error otherwise.
  if (!oblika) return nacin == NacinOblike::Preverjeno ? 0 : -1;
  std::size_t ai = 0;
  const bool preverjeno = nacin == NacinOblike::Preverjeno;
  const T* p = oblika;
  while (*p) {
    if (*p != IzAscii<T>('%')) {
      izhod.Znak(*p++);
      continue;
    }
    // Where the conversion began, in the format and in the arguments, so checked mode can copy it
    // literally and give back any arguments it took.
    const T* zacetek = p++;
    const std::size_t aiZacetek = ai;
    Specifikacija s;
    bool napaka = false;
    // Flags may repeat and come in any order.
    for (;; ++p) {
      if (*p == IzAscii<T>('-')) s.levo = true;
      else if (*p == IzAscii<T>('+')) s.plus = true;
      else if (*p == IzAscii<T>(' ')) s.presledek = true;
      else if (*p == IzAscii<T>('#')) s.oznaka = true;
      else if (*p == IzAscii<T>('0')) s.nicle = true;
      else break;
    }
    // A * takes the next argument, which must be an integer, read as a 32-bit int: 0xFFFFFFFF
    // counts as -1.
    auto vzemiCelo = [&](std::int64_t* v) {
      if (ai >= argumenti.size() || !argumenti[ai].JeCelo()) return false;
      *v = static_cast<std::int32_t>(argumenti[ai++].Biti());
      return true;
    };
    if (*p == IzAscii<T>('*')) {
      ++p;
      std::int64_t v;
      if (!vzemiCelo(&v)) napaka = true;
      else {
        // A negative * width means left alignment with its absolute value; coming from 32 bits, it
        // cannot overflow when negated.
        if (v < 0) {
          s.levo = true;
          v = -v;
        }
        if (v > kNajvecjaSirina) napaka = true;
        s.sirina = v;
      }
    } else if (!BeriStevilo(p, &s.sirina)) {
      napaka = true;
    }
    if (*p == IzAscii<T>('.')) {
      ++p;
      // A negative * precision counts as none given.
      if (*p == IzAscii<T>('*')) {
        ++p;
        std::int64_t v;
        if (!vzemiCelo(&v)) napaka = true;
        else if (v > kNajvecjaSirina) napaka = true;
        else s.natancnost = v < 0 ? -1 : v;
      } else if (!BeriStevilo(p, &s.natancnost)) {
        napaka = true;
      }
    }
    s.dolzina = BeriDolzino(p);
    const T pretvorba = *p;
    // At the format's end pretvorba is 0 and p stays on the terminator, so the outer loop ends
    // after the error is handled.
    if (pretvorba != 0) ++p;

    if (!napaka) {
      // arg is the next unused argument or null; each case checks its kind first and advances ai
      // only when it is used.
      const ArgOblike* arg = ai < argumenti.size() ? &argumenti[ai] : nullptr;
      // A UTF-16 unit from 0x80 up becomes '\0' instead of being truncated into a conversion
      // letter, and so reaches the default error.
      char c = pretvorba < 0x80 ? static_cast<char>(pretvorba) : '\0';
      switch (c) {
        // %% writes one % and takes no argument.
        case '%':
          izhod.Znak(IzAscii<T>('%'));
          break;
        case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
          if (!arg || !arg->JeCelo()) { napaka = true; break; }
          ++ai;
          PisiCelo(izhod, s, arg->Biti(), c);
          break;
        case 'p': {
          // %p takes a non-integer argument and prints its address as 16 uppercase hex digits with
          // leading zeros, because precision 16 and a 64-bit length are forced and the sign and #
          // flags dropped.
          if (!arg || arg->JeCelo()) { napaka = true; break; }
          ++ai;
          Specifikacija k = s;
          k.natancnost = 16;
          k.dolzina = Dolzina::I64;
          k.oznaka = k.plus = k.presledek = false;
          PisiCelo(izhod, k, reinterpret_cast<std::uintptr_t>(arg->Kazalec()), 'p');
          break;
        }
        case 'c': case 'C': {
          if (!arg || !arg->JeCelo()) { napaka = true; break; }
          ++ai;
          // The character is the integer's low 16 or 8 bits, chosen by JeSiroko, then converted to
          // the output width.
          T znak = JeSiroko(pretvorba, s.dolzina)
                       ? IzSirokega<T>(static_cast<char16_t>(arg->Biti()))
                       : IzOzkega<T>(static_cast<char>(arg->Biti()));
          Poravnaj(izhod, s, 1, [&] { izhod.Znak(znak); });
          break;
        }
        case 's': case 'S': {
          if (!arg) { napaka = true; break; }
          bool siroko = JeSiroko(pretvorba, s.dolzina);
          // A null pointer argument prints (null) at either width; otherwise the text's kind must
          // match JeSiroko, so UTF-16 text under %hs is an error.
          if (arg->vrsta() == ArgOblike::Vrsta::Kazalec && arg->Kazalec() == nullptr) {
            ++ai;
            PisiBesedilo(izhod, s, static_cast<const char*>(nullptr));
          } else if (siroko && arg->vrsta() == ArgOblike::Vrsta::NizU) {
            ++ai;
            PisiBesedilo(izhod, s, arg->NizU());
          } else if (!siroko && arg->vrsta() == ArgOblike::Vrsta::NizA) {
            ++ai;
            PisiBesedilo(izhod, s, arg->NizA());
          } else {
            napaka = true;
          }
          break;
        }
        default:  // unknown conversion, %n, or the format's end
          napaka = true;
          break;
      }
    }
    if (napaka) {
      // A trusted format stops at its first error with -1, whatever was already written.
      if (!preverjeno) return -1;
      // Checked mode gives back any * arguments this conversion took, copies its text from % up to
      // p unchanged and goes on.
      ai = aiZacetek;
      for (const T* q = zacetek; q < p; ++q) izhod.Znak(*q);
    }
  }
  return izhod.n;
}

template std::int64_t OblikujV<char>(char*, std::size_t, const char*, std::span<const ArgOblike>,
                                     NacinOblike);
template std::int64_t OblikujV<char16_t>(char16_t*, std::size_t, const char16_t*,
                                         std::span<const ArgOblike>, NacinOblike);

// Only NizA and NizU arguments are compared; std::less orders pointers into unrelated objects
// consistently, which a plain < does not promise.
bool ArgumentKazeV(std::span<const ArgOblike> argumenti, const void* od, const void* do_) {
  std::less<const void*> manj;
  for (const ArgOblike& a : argumenti) {
    const void* k = nullptr;
    if (a.vrsta() == ArgOblike::Vrsta::NizA) k = a.NizA();
    else if (a.vrsta() == ArgOblike::Vrsta::NizU) k = a.NizU();
    if (k && !manj(k, od) && manj(k, do_)) return true;
  }
  return false;
}
