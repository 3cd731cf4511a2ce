// Converts an arbitrary chunk of arbitrary UTF-16 text with arbitrary marked
// spans into 8-bit text. The text must be ASCII, decode to the very units
// converted, and each span must sit where the widths of the units put it;
// spans inside the text must come back to their units through the
// container's byte-to-character walk. The chunk walk over the same text must
// move on with every chunk and stay within the text.
//
// Input: mode, chunk start (2 bytes), chunk end (2 bytes, 0xFFFF to the
// NUL), span count, per span start and end (2 bytes each), then the text as
// little-endian UTF-16 units.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "base/entities.h"
#include "language/analysis/run_helpers.h"
#include "language/common/text_data.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

struct Bralnik {
  const std::uint8_t* podatki;
  std::size_t n;
  std::size_t p = 0;
  unsigned Bajt() { return p < n ? podatki[p++] : 0; }
  unsigned Beseda() {
    const unsigned a = Bajt();
    return a | (Bajt() << 8);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  Bralnik b{podatki, n};
  const std::uint32_t nacin = b.Bajt() % 4;
  std::uint64_t zacetek = b.Beseda();
  const unsigned konecVhod = b.Beseda();
  const unsigned steviloRazrezov = b.Bajt() % 17;
  std::vector<T_ZJTRAZREZ> elementi(steviloRazrezov);
  for (T_ZJTRAZREZ& e : elementi) {
    e.zacetek = b.Beseda();
    e.konec = b.Beseda();
    const char oznaka[] = "Somei--ne-s-------x";
    for (std::size_t i = 0; i < sizeof e.oznaka; ++i) e.oznaka[i] = oznaka[i];
  }

  // The text in a block of exactly its units and the NUL.
  const std::size_t enot = (n - b.p) / 2;
  std::unique_ptr<char16_t[]> besedilo(new char16_t[enot + 1]);
  for (std::size_t i = 0; i < enot; ++i) besedilo[i] = static_cast<char16_t>(b.Beseda());
  besedilo[enot] = 0;
  std::size_t dolzina = 0;
  while (besedilo[dolzina] != 0) ++dolzina;
  if (zacetek > dolzina) zacetek = dolzina;  // a start inside the text is the caller's part
  const std::uint64_t konec = konecVhod == 0xFFFF ? ~std::uint64_t{0} : konecVhod;

  RNizA izhod;
  RDinTabela<T_DoLoCeNiRaZrEz> razrezi;
  T_REZULTAT stanje = -1;
  const std::uint64_t bajtov = PretvoriVSgml(izhod, razrezi, besedilo.get(), zacetek, konec,
                                             elementi.data(), elementi.size(), &stanje);
  if (stanje != REZ_V_REDU) return 0;
  Preveri(bajtov == izhod.Dolzina() && izhod[bajtov] == 0, "length");
  for (std::uint64_t i = 0; i < bajtov; ++i) {
    Preveri(izhod[i] > 0 && izhod[i] != '$' && izhod[i] != '%', "ASCII without $ and %");
  }

  // Units converted, and where each one's bytes begin.
  const std::uint64_t konecPretvorbe = konec < dolzina ? (konec > zacetek ? konec : zacetek)
                                                       : dolzina;
  const std::uint64_t c = konecPretvorbe - zacetek;
  std::vector<std::int64_t> odmik(c + 1, 0);
  {
    std::size_t p = 0;
    for (std::uint64_t i = 0; i < c; ++i) {
      std::size_t naslednji = 0;
      const char16_t z = ZnakNaprej(izhod.Podatki(), p, bajtov, naslednji);
      Preveri(z == besedilo[zacetek + i], "each unit decodes to itself");
      odmik[i] = static_cast<std::int64_t>(p);
      p = naslednji;
    }
    Preveri(p == bajtov, "no bytes beyond the units");
    odmik[c] = static_cast<std::int64_t>(p);
  }
  auto polozaj = [&](std::int64_t k) -> std::int64_t {
    if (k <= 0) return k;
    if (static_cast<std::uint64_t>(k) <= c) return odmik[k];
    return odmik[c] + (k - static_cast<std::int64_t>(c));
  };

  // Each span as the widths put it; those inside the text come back.
  LnPodatkiBesedila vsebnik;
  const bool zVsebnikom = !JeNapaka(vsebnik.NastaviZmogljivosti(1, 1, 1, 0, 1));
  std::vector<std::pair<std::int64_t, std::int64_t>> znotraj;
  std::uint64_t j = 0;
  for (const T_ZJTRAZREZ& e : elementi) {
    if (e.konec <= zacetek || e.zacetek >= konec || e.konec <= e.zacetek) continue;
    Preveri(j < razrezi.Stevilo(), "span count");
    const T_DoLoCeNiRaZrEz& r = razrezi[j++];
    const auto od = static_cast<std::int64_t>(e.zacetek) - static_cast<std::int64_t>(zacetek);
    const auto doK = static_cast<std::int64_t>(e.konec) - static_cast<std::int64_t>(zacetek);
    Preveri(r.zacetek == polozaj(od), "span start");
    Preveri(r.dolzina == polozaj(doK) - polozaj(od), "span length");
    if (zVsebnikom && od >= 0 && static_cast<std::uint64_t>(doK) <= c) {
      vsebnik.m_BesedaZacetek[vsebnik.m_SteviloBesed] = r.zacetek;
      vsebnik.m_BesedaDolzina[vsebnik.m_SteviloBesed] = r.dolzina;
      if (!JeNapaka(vsebnik.DodajBesedo())) znotraj.emplace_back(od, doK - od);
    }
  }
  Preveri(razrezi.Stevilo() == j + 1, "closing record");
  const T_DoLoCeNiRaZrEz& zadnji = razrezi[j];
  Preveri(zadnji.zacetek == 0 && zadnji.dolzina == 0 && zadnji.oznaka[0] == 0, "closing record");
  if (zVsebnikom) {
    vsebnik.PopraviOdmike(izhod.Podatki());
    for (std::size_t i = 0; i < znotraj.size(); ++i) {
      Preveri(vsebnik.m_BesedaZacetek[i] == znotraj[i].first, "span start back in units");
      Preveri(vsebnik.m_BesedaDolzina[i] == znotraj[i].second, "span length back in units");
    }
  }

  // The chunk walk over the same text.
  const std::uint64_t meja = konec < dolzina ? konec : dolzina;
  std::uint64_t p = zacetek;
  for (std::size_t korakov = 0; p < meja; ++korakov) {
    Preveri(korakov <= dolzina, "chunks end");
    const std::uint64_t k = NajdiKonecOdseka(besedilo.get(), p, meja, nacin);
    Preveri(k > p && k <= dolzina, "a chunk moves on within the text");
    bool oznaceno = false;
    for (std::uint64_t i = p; i < meja; ++i) oznaceno = oznaceno || besedilo[i] == 0x12;
    Preveri(k <= meja || oznaceno, "only a marked stretch passes the range end");
    p = k;
  }
  return 0;
}
