/*
 * Compares stretches of UTF-16 text, exactly or with case folded by ZnakBrezVelikosti, keeps a
 * process-wide counter that NovoBesedilo advances and Obdobje reads, and instantiates the pattern
 * element templates for the char16_t and char forms. Both comparison entry points share one
 * template, so their result convention is the same.
 */
#include "base/pattern.h"

namespace {

// The result is 0 when equal; i+1 when a is greater at unit i; ~i, that is -(i+1), when b is. For
// "ab" and "ac" it stops at i=1 and returns ~1 = -2.
template <bool BrezVelikosti>
std::int64_t Primerjaj(const char16_t* a, std::uint64_t na, const char16_t* b, std::uint64_t nb) {
  // A null pointer counts as empty text.
  if (!a) na = 0;
  if (!b) nb = 0;
  auto Enota = [](char16_t c) { return BrezVelikosti ? ZnakBrezVelikosti(c) : c; };
  std::uint64_t i = 0;
  for (; i < na; ++i) {
    const char16_t x = Enota(a[i]);
    // b's stretch ends here, so any non-zero unit left in a makes a the greater.
    if (i == nb) {
      if (x != 0) return static_cast<std::int64_t>(i) + 1;
      break;
    }
    const char16_t y = Enota(b[i]);
    if (x != y) return x > y ? static_cast<std::int64_t>(i) + 1 : ~static_cast<std::int64_t>(i);
    // Both texts end here; nothing after their terminators is theirs.
    if (x == 0) return 0;
  }
  // a ran out first; b is greater only if its next unit is not a terminator.
  if (i < nb && b[i] != 0) return ~static_cast<std::int64_t>(i);
  return 0;
}

}  // namespace

namespace vzorci {

namespace {
// Starts at 1, and relaxed increments only ever raise it.
std::atomic<std::uint64_t> g_Obdobje{1};
}  // namespace

std::atomic<std::atomic<std::uint64_t>*> g_pStevecKorakov{nullptr};

void NovoBesedilo() { g_Obdobje.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t Obdobje() { return g_Obdobje.load(std::memory_order_relaxed); }

}  // namespace vzorci

std::int64_t PrimerjajOdseka(const char16_t* a, std::uint64_t na, const char16_t* b,
                             std::uint64_t nb) {
  return Primerjaj<false>(a, na, b, nb);
}

std::int64_t PrimerjajOdsekaBrezVelikosti(const char16_t* a, std::uint64_t na, const char16_t* b,
                                          std::uint64_t nb) {
  return Primerjaj<true>(a, na, b, nb);
}

template class RRegElementP<char16_t>;
template class RRegElementP<char>;
template class RRegElMaskaP<char16_t>;
template class RRegElNizP<char16_t>;
template class RRegElPresledekP<char16_t>;
template class RRegElZbirkaP<char16_t>;
template class RRegElZbirkaP<char>;
template class RRegElZaporedjeP<char16_t>;
template class RRegElZaporedjeP<char>;
template class RRegElVejitevP<char16_t>;
template class RRegElVejitevP<char>;
template class RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>>;
template class RRegElPonavljanjeP<char16_t>;
template class RRegElPonavljanjeP<char>;
