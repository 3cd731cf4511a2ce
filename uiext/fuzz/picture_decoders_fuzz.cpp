// Drives the bars' picture decoders over any bytes: the first byte chooses
// PNG or JPEG, the rest is the file in a buffer of exactly its size. An
// accepted picture must be a well-formed buffer within the bundles' sides;
// a PNG must encode and decode back to the same bytes; every filter and
// depth conversion walks it, in place too, without leaving it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "uiext/pixels.h"

namespace {

void Preveri(bool pogoj) {
  if (!pogoj) std::abort();
}

void Filtriraj(const SlikovniMedpomnilnik& s) {
  using Filter = bool (*)(const SlikovniMedpomnilnik&, SlikovniMedpomnilnik&);
  const Filter filtri32[] = {PretvoriOnemogoceno32, PretvoriVroce32};
  const Filter filtri24[] = {PretvoriOnemogoceno24, PretvoriOnemogoceno24K, PretvoriVroce24, PretvoriVroce24K};
  SlikovniMedpomnilnik cilj = s;
  SlikovniMedpomnilnik naMestu = s;
  if (s.bitov == 32) {
    for (Filter f : filtri32) {
      Preveri(f(s, cilj) && f(naMestu, naMestu));
      for (std::size_t i = 3; i < s.bajti.size(); i += 4) Preveri(cilj.bajti[i] == s.bajti[i]);  // alpha
    }
  } else {
    for (Filter f : filtri24) Preveri(f(s, cilj) && f(naMestu, naMestu));
  }
  const SlikovniMedpomnilnik d24 = V24(s), d32 = V32(s, true);
  Preveri(d24.sirina == s.sirina && d24.visina == s.visina && d24.bitov == 24);
  Preveri(d32.sirina == s.sirina && d32.visina == s.visina && d32.bitov == 32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<BYTE> datoteka(data + 1, data + size);  // exactly the file's size
  SlikovniMedpomnilnik s;
  std::string napaka;
  const bool png = data[0] % 2 == 0;
  const bool ok = png ? DekodirajPng(datoteka, &s, &napaka) : DekodirajJpeg(datoteka, &s, &napaka);
  if (!ok) {
    Preveri(!napaka.empty() && s.Prazen());
    return 0;
  }
  Preveri(s.sirina >= 1 && s.visina >= 1 && s.sirina <= 4096 && s.visina <= 4096);
  Preveri(png ? (s.bitov == 32 || s.bitov == 24) : s.bitov == 24);
  Preveri(s.korak >= static_cast<std::size_t>(s.sirina) * (s.bitov / 8) && s.korak % 4 == 0);
  Preveri(s.bajti.size() == s.korak * static_cast<std::size_t>(s.visina));
  if (png) {
    std::vector<BYTE> znova;
    SlikovniMedpomnilnik d;
    Preveri(KodirajPng(s, &znova) && DekodirajPng(znova, &d) && d.bitov == s.bitov && d.bajti == s.bajti);
  }
  // Large pictures only cost time here; the walk is the same.
  if (s.bajti.size() <= 256 * 1024) Filtriraj(s);
  return 0;
}
