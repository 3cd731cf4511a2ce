#include "synthesis/model/symbol_classes.h"

#include <iterator>

#include "base/characters.h"

namespace {

constexpr T_RAZREDLOCILA kRazredi[] = {
#define LYR_RAZRED(ime, razred, simboli, besede, spol, beri, enako) \
  {razred, simboli, besede, spol, beri, enako},
#include "synthesis/model/symbol_classes.def"
#undef LYR_RAZRED
};

constexpr bool RazrediNaSvojihMestih() {
  for (std::size_t i = 0; i < std::size(kRazredi); ++i) {
    if (kRazredi[i].razred != static_cast<std::int32_t>(i)) return false;
  }
  return std::size(kRazredi) == RAZ_STEVILO;
}
static_assert(RazrediNaSvojihMestih());

}  // namespace

const T_RAZREDLOCILA* DajRazredLocila(std::int32_t razred) {
  return razred >= 0 && razred < RAZ_STEVILO ? &kRazredi[razred] : nullptr;
}

std::int32_t RazredLocila(const char16_t* besedilo, std::uint64_t stevilo) {
  if (!besedilo) return RAZ_BREZ;
  std::uint64_t n = 0;
  while (n < stevilo && besedilo[n] != 0) ++n;
  if (n == 1 && JePresledek(besedilo[0])) return RAZ_PRESLEDEK;
  if (n == 0) return RAZ_BREZ;
  for (const T_RAZREDLOCILA& r : kRazredi) {
    for (const char16_t* s = r.simboli; *s != 0;) {
      std::uint64_t i = 0;
      while (i < n && s[i] != 0 && s[i] == besedilo[i]) ++i;
      if (i == n && s[i] == 0) return r.razred;
      while (*s != 0) ++s;
      ++s;
    }
  }
  return RAZ_BREZ;
}
