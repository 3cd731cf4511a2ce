// Reads arbitrary bytes as 8-bit text with entities: decoding, entity
// look-up and walking in both directions must stay inside the text and
// agree with one another, and SgmlKotJe with the decoding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/entities.h"
#include "base/rstring.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

struct Korak {
  char16_t znak;
  std::size_t od, konec;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  // Exactly n bytes and no terminator, so that any read past the text is seen.
  std::unique_ptr<char[]> hramba(new char[n == 0 ? 1 : n]);
  if (n != 0) std::memcpy(hramba.get(), podatki, n);
  const char* t = hramba.get();

  std::vector<char16_t> izhod(n + 1, 0xFFFF);
  const std::size_t enot = DekodirajSgml(izhod.data(), n + 1, t, n);
  Preveri(enot <= n, "decoding writes at most one unit per byte");
  Preveri(izhod[enot] == 0, "decoding terminates");
  for (std::size_t i = 0; i < enot; ++i) Preveri(izhod[i] != 0, "no zero unit inside the text");
  // SgmlKotJe: yes only where the decoding is the bytes themselves, and on
  // ASCII text exactly there (a byte of the upper half it never vouches for).
  bool kotJe = enot == n, ascii = true;
  for (std::size_t i = 0; i < n; ++i) {
    kotJe = kotJe && izhod[i] == static_cast<unsigned char>(t[i]);
    ascii = ascii && static_cast<unsigned char>(t[i]) < 0x80;
  }
  const bool pravi = SgmlKotJe(t, n);
  Preveri(!pravi || kotJe, "SgmlKotJe vouches only for text the decoding keeps");
  Preveri(!ascii || pravi == kotJe, "SgmlKotJe answers ASCII text exactly");

  // A small output holds the start of the whole decoding.
  const std::size_t kapaciteta = n / 3;
  std::unique_ptr<char16_t[]> malo(new char16_t[kapaciteta == 0 ? 1 : kapaciteta]);
  const std::size_t delno = DekodirajSgml(malo.get(), kapaciteta, t, n);
  Preveri(delno <= kapaciteta, "decoding respects the capacity");
  Preveri(std::memcmp(malo.get(), izhod.data(), delno * sizeof(char16_t)) == 0,
          "a small output holds a prefix");

  std::vector<Korak> naprej;
  for (std::size_t p = 0; p < n;) {
    std::size_t naslednji = 0;
    const char16_t z = ZnakNaprej(t, p, n, naslednji);
    Preveri(naslednji > p && naslednji <= n, "forwards: the next position lies ahead, in the text");
    naprej.push_back({z, p, naslednji});
    p = naslednji;
  }
  std::vector<Korak> nazaj;
  for (std::size_t p = n; p > 0;) {
    std::size_t zacetek = p;
    const char16_t z = ZnakNazaj(t, p, n, zacetek);
    Preveri(zacetek < p, "backwards: the start lies behind");
    nazaj.push_back({z, zacetek, p});
    p = zacetek;
  }
  Preveri(naprej.size() == nazaj.size(), "both directions read as many characters");
  for (std::size_t i = 0; i < naprej.size(); ++i) {
    const Korak& a = naprej[i];
    const Korak& b = nazaj[nazaj.size() - 1 - i];
    Preveri(a.znak == b.znak && a.od == b.od && a.konec == b.konec,
            "both directions read the same characters");
  }
  Preveri(ZnakNaprej(t, n, n) == 0 && ZnakNazaj(t, 0, n) == 0, "nothing beyond the ends");

  DajZnakEntitete(t, n);
  if (n > 1) DajZnakEntitete(t + 1, n - 1);

  RNizU niz;
  if (DodeliSgml(niz, t, n) == 0) {
    Preveri(niz.Dolzina() == enot, "a string holds as many units");
    Preveri(std::memcmp(niz.Podatki(), izhod.data(), niz.Dolzina() * sizeof(char16_t)) == 0,
            "a string holds the decoding");
  }
  return 0;
}
