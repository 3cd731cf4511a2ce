// Reads arbitrary bytes as a pronunciation of the lexicon, 8-bit and as
// UTF-16: every symbol read moves forward, stays inside the text and gives
// a code of the notation, and a word's phoneme string never holds a
// pattern class.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "synthesis/model/phonemes.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

bool JeKodaZapisa(T_LYRFONEM f) {
  return (f >= 1 && f <= 59) || f == FON_NEZNAN || f == FON_MEJA_ZLOGA ||
         (f >= FON_R_SOGLASNIK && f <= FON_R_NEZVENECI) || f == FON_R_ZVENECI_NEZVOCNIK;
}

template <class Z>
void Beri(const std::vector<Z>& besedilo) {
  const Z* p = besedilo.data();
  const Z* konec = p + besedilo.size() - 1;  // the terminator
  while (*p != 0) {
    const Z* naslednji = nullptr;
    const T_LYRFONEM f = PreberiFonem(p, &naslednji);
    Preveri(naslednji != nullptr && naslednji <= konec, "reading stays inside the text");
    if (f == FON_NIC) {
      Preveri(*naslednji == 0, "code 0 only at the end");
      break;
    }
    Preveri(naslednji > p, "every symbol moves forward");
    Preveri(JeKodaZapisa(f), "a code of the notation");
    p = naslednji;
  }
  RNizF fonemi;
  DodajFonetskiZapis(fonemi, besedilo.data());
  Preveri(fonemi.Dolzina() <= besedilo.size(), "at most one code per character");
  for (std::uint64_t i = 0; i < fonemi.Dolzina(); ++i) {
    Preveri(fonemi[i] != 0 && !JeRazredFonemov(fonemi[i]), "no class in a word's phonemes");
  }
  Preveri(fonemi[fonemi.Dolzina()] == 0, "terminated");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  std::vector<char> osem(podatki, podatki + n);
  osem.push_back(0);
  Beri(osem);
  std::vector<char16_t> siroko;
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    siroko.push_back(static_cast<char16_t>(podatki[i] | (podatki[i + 1] << 8)));
  }
  siroko.push_back(0);
  Beri(siroko);
  return 0;
}
