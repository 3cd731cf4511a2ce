#include "synthesis/model/symbol_classes.h"

#include <algorithm>
#include <iterator>
#include <vector>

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

// Every symbol of the table with its class, ordered by the first character
// and within that as the table has them.
struct T_SIMBOL {
  const char16_t* Besedilo;
  std::uint64_t Dolzina;
  std::int32_t Razred;
};

const std::vector<T_SIMBOL>& SimboliPoZnaku() {
  static const std::vector<T_SIMBOL> kSimboli = [] {
    std::vector<T_SIMBOL> v;
    for (const T_RAZREDLOCILA& r : kRazredi) {
      for (const char16_t* s = r.simboli; *s != 0;) {
        std::uint64_t d = 0;
        while (s[d] != 0) ++d;
        v.push_back({s, d, r.razred});
        s += d + 1;
      }
    }
    std::stable_sort(v.begin(), v.end(),
                     [](const T_SIMBOL& a, const T_SIMBOL& b) { return a.Besedilo[0] < b.Besedilo[0]; });
    return v;
  }();
  return kSimboli;
}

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
  // Only the symbols that start with the text's character, in the table's
  // order: the first class that has the text still answers.
  const std::vector<T_SIMBOL>& simboli = SimboliPoZnaku();
  auto it = std::lower_bound(simboli.begin(), simboli.end(), besedilo[0],
                             [](const T_SIMBOL& s, char16_t z) { return s.Besedilo[0] < z; });
  for (; it != simboli.end() && it->Besedilo[0] == besedilo[0]; ++it) {
    if (it->Dolzina == n && std::equal(besedilo, besedilo + n, it->Besedilo)) return it->Razred;
  }
  return RAZ_BREZ;
}
