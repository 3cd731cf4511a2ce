// The annotation readers over any text: the grammar check, the positions
// reader, the member and phrase feature readers and the special-entry test
// at every "(" of the input. Whatever the text: nothing reads past its NUL,
// the positions stay within their 2000, a member reader's length lies
// within the text, features are letters, and every appended or wrapped
// piece either fits whole or leaves the buffer as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../tests/test_lexicon.h"
#include "language/parser/annotation.h"
#include "language/parser/parser.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

LnTestnaZbirka& Zbirka() {
  static LnTestnaZbirka* z = [] {
    auto* zbirka = new LnTestnaZbirka();
    zbirka->DodajOznako("Somei");
    zbirka->DodajOznako("Ppnzer");
    zbirka->DodajOznako("Zotzei-------d");
    zbirka->Znacilka(0x3c, 'c', 0x10);
    zbirka->Znacilka(0x40, 'c', 0x20);
    zbirka->NastaviVrednostGlave(40, 0x77);
    return zbirka;
  }();
  return *z;
}

void PreveriZnacilke(const T_UJEMANJE& z) {
  for (char c : z.crke) Preveri(c != 0, "feature letter");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t velikost) {
  // An exact-size copy with its NUL, so that the sanitizer sees any read past it.
  std::vector<char> t(podatki, podatki + velikost);
  t.push_back(0);
  const std::size_t n = std::strlen(t.data());
  (void)JeVeljavenOpis(t.data(), velikost);

  static std::int32_t polozaji[LN_NAJVEC_POLOZAJEV_VOZLISCA];
  LnTestnaZbirka& zbirka = Zbirka();
  Preveri(ImaPosebnoGeslo(t.data(), &zbirka) <= 1, "special entry answer");
  for (std::size_t i = 0; i < n; ++i) {
    if (t[i] != '(') continue;
    const char* s = t.data() + i;
    const std::int32_t k = BeriPolozaje(s, polozaji);
    Preveri(k >= 0 && k <= LN_NAJVEC_POLOZAJEV_VOZLISCA, "position count");
    T_UJEMANJE z;
    const std::int32_t d = BeriZnacilkeClena(s, &z, &zbirka);
    Preveri(d == -1 || (d > 0 && static_cast<std::size_t>(d) <= n - i), "member length");
    PreveriZnacilke(z);
    const std::int32_t f = BeriZnacilkeFraze(s, &z, &zbirka);
    Preveri(f == 0 || f == -1, "phrase answer");
    PreveriZnacilke(z);
  }

  // Sense scoring reorders values inside lists only: the same characters,
  // as many of each.
  std::vector<char> ocenjen(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n) + 1);
  (void)OceniPomene(&zbirka, ocenjen.data());
  Preveri(std::strlen(ocenjen.data()) == n, "scored length");
  std::size_t prej[256] = {}, potem[256] = {};
  for (std::size_t i = 0; i < n; ++i) {
    ++prej[static_cast<unsigned char>(t[i])];
    ++potem[static_cast<unsigned char>(ocenjen[i])];
  }
  Preveri(std::memcmp(prej, potem, sizeof prej) == 0, "scored characters");

  // Appends and wraps of the input's halves into a phrase-sized buffer.
  std::vector<char> b(LN_BESEDILO_FRAZE);
  std::uint64_t dolzina = 0;
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    const std::uint64_t pred = dolzina;
    const char kos[2] = {t[i], 0};
    if (t[i + 1] & 1) {
      const bool ok = OviBesedilo(b.data(), &dolzina, b.size(), pred / 2, kos);
      Preveri(ok ? dolzina == pred + 1 : dolzina == pred, "wrap length");
    } else {
      const bool ok = PripniBesedilo(b.data(), &dolzina, b.size(), t.data() + i, 2);
      Preveri(ok ? dolzina == pred + 2 : dolzina == pred, "append length");
    }
    Preveri(dolzina <= b.size() - 1, "room for the NUL");
  }
  return 0;
}
