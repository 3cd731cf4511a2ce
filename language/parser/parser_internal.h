// Helpers the parser's rule files share: walks over a word's surviving
// analyses with a test on the analysis and its tag text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "language/parser/parser.h"

namespace lnp {

inline bool Zavrnjena(const T_LNANALIZABESEDE& a) { return (a.oznaka & LN_OZNAKA_ZAVRNJENA) != 0; }

// The end of the part two texts share from `od` on (the scorers keep what
// they found in the text before while the texts agree).
inline std::size_t SkupniDo(std::string_view a, std::string_view b, std::size_t od = 0) {
  // The first difference lies in [i, konec) if anywhere: halved by a few
  // long compares, then looked for letter by letter.
  std::size_t konec = std::min(a.size(), b.size());
  std::size_t i = std::min(od, konec);
  while (konec - i > 64) {
    const std::size_t sredina = i + (konec - i) / 2;
    if (std::memcmp(a.data() + i, b.data() + i, sredina - i) == 0) i = sredina;
    else konec = sredina;
  }
  while (i < konec && a[i] == b[i]) ++i;
  return i;
}

// The first place of s (m letters) in t (n letters), or null, as memmem
// finds it; memmem steps a few letters at a time through these texts
// (nearly every other letter a "(", the first letter of most searched
// texts). Sixteen places are tried at once by the first and the last
// letter; only where both fit are the letters between compared.
inline const char* NajdiNiz(const char* t, std::size_t n, const char* s, std::size_t m) {
  if (m == 0) return t;
  if (m > n) return nullptr;
  if (m == 1) return static_cast<const char*>(std::memchr(t, s[0], n));
  // Places 0 to n - m may start it.
  const std::size_t mest = n - m + 1;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i prva = _mm_set1_epi8(s[0]);
  const __m128i zadnja = _mm_set1_epi8(s[m - 1]);
  for (; i + 16 <= mest; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + m - 1));
    auto maska = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, prva), _mm_cmpeq_epi8(b, zadnja))));
    for (; maska; maska &= maska - 1) {
      const std::size_t k = i + static_cast<std::size_t>(__builtin_ctz(maska));
      if (std::memcmp(t + k + 1, s + 1, m - 2) == 0) return t + k;
    }
  }
#endif
  for (; i < mest; ++i) {
    if (t[i] == s[0] && t[i + m - 1] == s[m - 1] && std::memcmp(t + i + 1, s + 1, m - 2) == 0)
      return t + i;
  }
  return nullptr;
}

// Rejects (keeping the word's last surviving analysis) every surviving
// analysis of word w that the test picks, visiting them from the first or
// from the last.
template <class Test>
void ZavrziIzbrane(LnAnaliza1& p, std::int32_t w, Test test, bool odZadaj = false) {
  const std::int32_t n = p.SteviloAnaliz(w);
  T_LNANALIZABESEDE* a = p.Analize(w);
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t i = odZadaj ? n - 1 - k : k;
    if (!Zavrnjena(a[i]) && test(a[i], p.OznakaAnalize(a[i]))) p.ZavrziAnalizo(w, i);
  }
}

// 1 when some surviving analysis of word w passes the test.
template <class Test>
bool ImaZivo(const LnAnaliza1& p, std::int32_t w, Test test) {
  const std::int32_t n = p.SteviloAnaliz(w);
  const T_LNANALIZABESEDE* a = p.Analize(w);
  for (std::int32_t i = 0; i < n; ++i) {
    if (!Zavrnjena(a[i]) && test(a[i], p.OznakaAnalize(a[i]))) return true;
  }
  return false;
}

// 1 when word w has surviving analyses and every one passes the test.
template <class Test>
bool VseZive(const LnAnaliza1& p, std::int32_t w, Test test) {
  const std::int32_t n = p.SteviloAnaliz(w);
  const T_LNANALIZABESEDE* a = p.Analize(w);
  std::int32_t zivih = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    if (Zavrnjena(a[i])) continue;
    if (!test(a[i], p.OznakaAnalize(a[i]))) return false;
    ++zivih;
  }
  return zivih > 0;
}

// The clause state's fields by the names the clause acceptance, the pattern
// rule and the clause scorer use (docs/parser.md, "One parser, two naming
// schemes", has the table).
template <class S> auto& VlogaOsebka(S& s) { return s.pravila[0]; }     // role code
template <class S> auto& OznakaPovedka(S& s) { return s.pravila[1]; }   // predicate mark
template <class S> auto& GlagolA(S& s) { return s.pravila[2]; }         // auxiliary kind
template <class S> auto& GlagolB(S& s) { return s.pravila[3]; }
template <class S> auto& GlagolC(S& s) { return s.pravila[4]; }
template <class S> auto& GlagolD(S& s) { return s.pravila[5]; }
template <class S> auto& Zanikanje(S& s) { return s.pravila[6]; }       // negation mark
template <class S> auto& DrugiClenov(S& s) { return s.pravila[7]; }     // adverbial members

// The predicate's number, gender and person from the agreement slice
// ("-" unset), as the unexpressed subject writes them.
inline void TriCrkePovedka(const T_STANJE_ANALIZE& s, char* c) {
  auto set = [](char x) { return x != 0 && x != '-'; };
  c[0] = set(s.ujemanje[5]) ? s.ujemanje[5] : set(s.ujemanje[1]) ? s.ujemanje[1] : '-';
  c[1] = set(s.ujemanje[0]) ? s.ujemanje[0] : '-';
  c[2] = set(s.ujemanje[3]) ? s.ujemanje[3] : '-';
}

}  // namespace lnp
