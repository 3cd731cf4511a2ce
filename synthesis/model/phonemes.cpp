// The phoneme inventory's table and the reader of the phonetic notation.
#include "synthesis/model/phonemes.h"

#include <cstring>
#include <iterator>

#include "base/characters.h"

namespace {

// One inventory row: a code, its notation symbol (which may be null) and its class letters.
struct T_VRSTICAFONEMA {
  T_LYRFONEM koda;
  const char* zapis;
  const char* razredi;
};

// Codes 0 to 59 sit at their own index, which the static_assert below checks; any rows after them
// hold the higher codes.
constexpr T_VRSTICAFONEMA kFonemi[] = {
#define LYR_FONEM(ime, koda, zapis, razredi) {koda, zapis, razredi},
#include "synthesis/model/phoneme_inventory.def"
#undef LYR_FONEM
};

// The rows of the inventory stand at their codes.
constexpr bool VrsticeNaSvojihMestih() {
  for (std::size_t i = 0; i < LYR_STEVILO_FONEMOV; ++i) {
    if (kFonemi[i].koda != i || kFonemi[i].razredi == nullptr) return false;
  }
  return true;
}
static_assert(VrsticeNaSvojihMestih());

// Codes under 60 index the table directly; higher codes are found by a linear search of the rows
// after them, and null means the table has no row for the code.
const T_VRSTICAFONEMA* Vrstica(T_LYRFONEM f) {
  if (f < LYR_STEVILO_FONEMOV) return &kFonemi[f];
  for (std::size_t i = LYR_STEVILO_FONEMOV; i < std::size(kFonemi); ++i) {
    if (kFonemi[i].koda == f) return &kFonemi[i];
  }
  return nullptr;
}

bool JeBel(char z) { return JePresledekCp1250(z); }
bool JeBel(char16_t z) { return JePresledek(z); }

// Whether the text begins with the ASCII symbol; the symbol's length or 0.
template <class Z>
std::size_t Ujemanje(const Z* besedilo, const char* simbol) {
  // A mismatch returns 0 before any read past the text's NUL, because every symbol character is
  // non-zero and so differs from the NUL.
  std::size_t i = 0;
  for (; simbol[i] != 0; ++i) {
    if (besedilo[i] != static_cast<Z>(static_cast<unsigned char>(simbol[i]))) return 0;
  }
  return i;
}

template <class Z>
T_LYRFONEM Preberi(const Z* besedilo, const Z** naslednji) {
  while (*besedilo != 0 && JeBel(*besedilo)) ++besedilo;
  if (*besedilo == 0) {
    if (naslednji) *naslednji = besedilo;
    return FON_NIC;
  }
  // Longest symbol first, so that "ts" is never read as "t" and "s".
  T_LYRFONEM koda = FON_NEZNAN;
  // Only a strictly longer match replaces the current one, so when two symbols match with equal
  // length, the row that comes first wins.
  std::size_t najdaljsi = 0;
  for (const T_VRSTICAFONEMA& v : kFonemi) {
    if (!v.zapis) continue;
    const std::size_t n = Ujemanje(besedilo, v.zapis);
    if (n > najdaljsi) {
      najdaljsi = n;
      koda = v.koda;
    }
  }
  // When nothing matches, the reader moves one character, so any call on a non-NUL character moves
  // forward.
  if (naslednji) *naslednji = besedilo + (najdaljsi ? najdaljsi : 1);
  return koda;
}

template <class Z>
std::uint64_t Dodaj(RNizF& fonemi, const Z* zapis) {
  // A null text appends nothing.
  if (!zapis) return fonemi.Dolzina();
  std::size_t znakov = 0;
  while (zapis[znakov] != 0) ++znakov;
  // At most one code per character.
  if (fonemi.Rezerviraj(fonemi.Dolzina() + znakov, false) != REZ_V_REDU) return fonemi.Dolzina();
  // If the reservation above fails, the function returns the old length with nothing appended.
  const Z* p = zapis;
  while (*p != 0) {
    // Reading writes its new position back into p; FON_NIC arrives only at the NUL, after any
    // trailing white space.
    const T_LYRFONEM f = Preberi(p, &p);
    if (f == FON_NIC) break;
    // A class symbol is consumed but adds no code.
    if (JeRazredFonemov(f)) continue;
    fonemi.DodajZnak(f);
  }
  return fonemi.Dolzina();
}

}  // namespace

// Only codes 0 to 59 have class letters; every higher code gives null.
const char* RazrediFonema(T_LYRFONEM f) {
  return f < LYR_STEVILO_FONEMOV ? kFonemi[f].razredi : nullptr;
}

// Null when the table has no row for the code, or when its row has no symbol.
const char* ZapisFonema(T_LYRFONEM f) {
  const T_VRSTICAFONEMA* v = Vrstica(f);
  return v ? v->zapis : nullptr;
}

T_LYRFONEM PreberiFonem(const char* besedilo, const char** naslednji) {
  return Preberi(besedilo, naslednji);
}

T_LYRFONEM PreberiFonem(const char16_t* besedilo, const char16_t** naslednji) {
  return Preberi(besedilo, naslednji);
}

std::uint64_t DodajFonetskiZapis(RNizF& fonemi, const char* zapis) { return Dodaj(fonemi, zapis); }

std::uint64_t DodajFonetskiZapis(RNizF& fonemi, const char16_t* zapis) {
  return Dodaj(fonemi, zapis);
}
