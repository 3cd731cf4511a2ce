#include "language/analysis/run_helpers.h"

#include <cstring>

#include "base/characters.h"
#include "base/entities.h"

namespace {

constexpr std::uint64_t kNikjer = ~std::uint64_t{0};

constexpr char16_t kZacetekOznacenega = 0x12;
constexpr char16_t kKonecOznacenega = 0x13;

// What the previous character of the chunk walk was.
enum class Prejsnji { Drugo, Presledek, KonecPovedi, NovaVrstica };

// Longest 8-bit form of one unit: "&", the longest name of the entity table
// (11 bytes) or "#x" and four digits, ";". Names are copied bounded by it.
constexpr std::size_t kNajdaljsiZnak = 32;

bool OstaneBajt(char16_t c) { return (c >= 1 && c <= 35) || (c >= 39 && c <= 127); }

// Writes the 8-bit form of one unit into `izhod` (kNajdaljsiZnak bytes) and
// returns its length.
std::size_t ZapisiZnak(char16_t c, char* izhod) {
  if (OstaneBajt(c)) {
    izhod[0] = static_cast<char>(c);
    return 1;
  }
  std::size_t n = 0;
  izhod[n++] = '&';
  if (const std::uint16_t vrstica = IndeksEntitet[c]; vrstica != 0) {
    for (const char* i = TabelaEntitet[vrstica].ime; *i != 0 && n < kNajdaljsiZnak - 1; ++i) {
      izhod[n++] = *i;
    }
  } else {
    static constexpr char kStevke[] = "0123456789abcdef";
    izhod[n++] = '#';
    izhod[n++] = 'x';
    int premik = 12;
    while (premik > 0 && ((c >> premik) & 0xF) == 0) premik -= 4;
    for (; premik >= 0; premik -= 4) izhod[n++] = kStevke[(c >> premik) & 0xF];
  }
  izhod[n++] = ';';
  return n;
}

std::uint64_t DolzinaZnaka(char16_t c) {
  char kos[kNajdaljsiZnak];
  return OstaneBajt(c) ? 1 : ZapisiZnak(c, kos);
}

// Leaves the table with the closing record alone, or empty when it has no
// room for even that.
void SamoZakljucni(RDinTabela<T_DoLoCeNiRaZrEz>& razrezi) {
  razrezi.NastaviStevilo(0);
  if (razrezi.Kapaciteta() > 0) {
    razrezi[0] = T_DoLoCeNiRaZrEz{};
    razrezi.NastaviStevilo(1);
  }
}

// The chunk-relative record of a caller's span; false when it is not taken.
bool VOdsek(const T_ZJTRAZREZ& element, std::uint64_t zacetek, std::uint64_t konec,
            T_DoLoCeNiRaZrEz* zapis) {
  if (element.konec <= zacetek || element.zacetek >= konec || element.konec <= element.zacetek) {
    return false;
  }
  std::int64_t od;
  if (element.zacetek >= zacetek) {
    const std::uint64_t d = element.zacetek - zacetek;
    if (d >= ZJT_NAJVECJI_ODMIK) return false;  // beyond any text a chunk converts to
    od = static_cast<std::int64_t>(d);
  } else {
    const std::uint64_t d = zacetek - element.zacetek;
    od = -static_cast<std::int64_t>(d < ZJT_NAJVECJI_ODMIK ? d : ZJT_NAJVECJI_ODMIK);
  }
  const std::uint64_t d = element.konec - zacetek;  // above 0
  const auto doKonca = static_cast<std::int64_t>(d < ZJT_NAJVECJI_ODMIK ? d : ZJT_NAJVECJI_ODMIK);
  if (zapis) {
    *zapis = T_DoLoCeNiRaZrEz{};
    zapis->zacetek = static_cast<std::int32_t>(od);
    zapis->dolzina = static_cast<std::int32_t>(doKonca - od);
    for (std::size_t i = 0; i + 1 < ZJT_DOLZINA_OZNAKE && element.oznaka[i] != 0; ++i) {
      zapis->oznaka[i] = element.oznaka[i];
    }
  }
  return true;
}

}  // namespace

std::uint64_t NajdiKonecOdseka(const char16_t* besedilo, std::uint64_t zacetek,
                               std::uint64_t konec, std::uint32_t nacin) {
  if (!besedilo || zacetek >= konec) return zacetek;

  std::uint64_t pogledanih = 0, koncevBesed = 0, koncevPovedi = 0, zaporednihLF = 0;
  std::uint64_t zadnjiKonecPovedi = kNikjer, zadnjiKonecBesede = kNikjer, prelom = kNikjer;
  Prejsnji stanje = Prejsnji::Drugo;
  std::uint64_t p = zacetek;
  while (p < konec) {
    const char16_t c = besedilo[p];
    if (c == 0 || pogledanih >= ZJT_ODSEK_ZNAKOV || koncevBesed >= ZJT_ODSEK_BESED ||
        koncevPovedi >= ZJT_ODSEK_POVEDI) {
      break;
    }
    ++pogledanih;
    if (c == u'\n') {
      if (stanje != Prejsnji::NovaVrstica) prelom = p;
      ++zaporednihLF;
      if (nacin == ZJT_ODSTAVEK_VRSTICA ||
          (nacin == ZJT_ODSTAVEK_PRAZNA_VRSTICA && zaporednihLF >= 2)) {
        // The next chunk begins with the next line's first character; the
        // blanks skipped stay within the caller's range.
        ++p;
        while (p < konec && besedilo[p] != 0 && JePresledek(besedilo[p])) ++p;
        return p;
      }
      stanje = Prejsnji::NovaVrstica;
    } else if (JePresledek(c)) {
      if (stanje == Prejsnji::Drugo || stanje == Prejsnji::NovaVrstica) {
        ++koncevBesed;
        zadnjiKonecBesede = p;
      }
      stanje = Prejsnji::Presledek;
    } else if (c == u'.' || c == u'!' || c == u'?') {
      // Only the first mark of a run such as "?!" or "..." counts.
      if (stanje != Prejsnji::KonecPovedi) {
        ++koncevPovedi;
        ++koncevBesed;
        zadnjiKonecPovedi = p;
        zadnjiKonecBesede = p;
      }
      stanje = Prejsnji::KonecPovedi;
      zaporednihLF = 0;
    } else if (c == kZacetekOznacenega) {
      // A marked stretch is never cut, so it may end past the range.
      ++p;
      while (besedilo[p] != 0) {
        ++pogledanih;
        if (besedilo[p++] == kKonecOznacenega) break;
      }
      stanje = Prejsnji::Drugo;
      continue;
    } else {
      stanje = Prejsnji::Drugo;
      zaporednihLF = 0;
    }
    ++p;
  }

  if (besedilo[p] == 0) return p;
  // A line break at the chunk's own start would give an empty chunk, and the
  // caller would never get past it.
  if ((nacin == ZJT_ODSTAVEK_VRSTICA || nacin == ZJT_ODSTAVEK_PRAZNA_VRSTICA) &&
      prelom != kNikjer && prelom > zacetek) {
    return prelom;
  }
  if (zadnjiKonecPovedi != kNikjer) return zadnjiKonecPovedi + 1;
  if (zadnjiKonecBesede != kNikjer) return zadnjiKonecBesede + 1;
  return p;
}

std::uint64_t PripraviDolocenRazrez(RDinTabela<T_DoLoCeNiRaZrEz>& razrezi,
                                    const T_ZJTRAZREZ* elementi, std::uint64_t stevilo,
                                    std::uint64_t zacetek, std::uint64_t konec,
                                    T_REZULTAT* stanje) {
  if (stanje) *stanje = REZ_V_REDU;
  razrezi.NastaviStevilo(0);
  if (!elementi) stevilo = 0;

  // Room for all of them first, so that no span is lost halfway.
  std::uint64_t prepisanih = 0;
  for (std::uint64_t i = 0; i < stevilo; ++i) {
    if (VOdsek(elementi[i], zacetek, konec, nullptr)) ++prepisanih;
  }
  if (JeNapaka(razrezi.Rezerviraj(prepisanih + 1, false))) {
    SamoZakljucni(razrezi);
    if (stanje) *stanje = NAP_POMNILNIK;
    return 0;
  }
  for (std::uint64_t i = 0; i < stevilo; ++i) {
    T_DoLoCeNiRaZrEz zapis;
    if (VOdsek(elementi[i], zacetek, konec, &zapis)) razrezi.Dodaj(zapis);
  }
  razrezi.Dodaj(T_DoLoCeNiRaZrEz{});
  return prepisanih;
}

std::uint64_t PretvoriVSgml(RNizA& izhod, RDinTabela<T_DoLoCeNiRaZrEz>& razrezi,
                            const char16_t* besedilo, std::uint64_t zacetek,
                            std::uint64_t konec, const T_ZJTRAZREZ* elementi,
                            std::uint64_t stevilo, T_REZULTAT* stanje) {
  T_REZULTAT rezultat = REZ_V_REDU;
  const std::uint64_t n =
      PripraviDolocenRazrez(razrezi, elementi, stevilo, zacetek, konec, &rezultat);
  if (stanje) *stanje = rezultat;
  izhod.Nastavi(static_cast<const char*>(nullptr));  // empty, the buffer kept

  // Measure first, so that the buffer grows once and the text is whole.
  std::uint64_t konecPretvorbe = zacetek;
  std::uint64_t bajtov = 0;
  if (besedilo) {
    for (std::uint64_t p = zacetek; p < konec && besedilo[p] != 0; ++p) {
      const std::uint64_t w = DolzinaZnaka(besedilo[p]);
      if (bajtov + w > ZJT_NAJVECJI_ODMIK) break;
      bajtov += w;
      konecPretvorbe = p + 1;
    }
  }
  if (JeNapaka(izhod.Rezerviraj(bajtov, false))) {
    SamoZakljucni(razrezi);
    if (stanje) *stanje = NAP_POMNILNIK;
    return 0;
  }

  T_DoLoCeNiRaZrEz* const tabela = razrezi.Podatki();
  char kos[256];
  std::size_t vKosu = 0;
  std::int64_t b = 0;  // where the current unit's bytes begin
  for (std::uint64_t p = zacetek; p < konecPretvorbe; ++p) {
    if (vKosu + kNajdaljsiZnak > sizeof kos) {
      izhod.Dodaj(kos, vKosu);
      vKosu = 0;
    }
    const std::size_t w = ZapisiZnak(besedilo[p], kos + vKosu);
    vKosu += w;
    if (w > 1) {
      // Spans that begin after this unit move, spans that hold it grow.
      const auto d = static_cast<std::int32_t>(w - 1);
      for (std::uint64_t i = 0; i < n; ++i) {
        T_DoLoCeNiRaZrEz& r = tabela[i];
        if (r.zacetek > b) {
          r.zacetek += d;
        } else if (std::int64_t{r.zacetek} + r.dolzina > b) {
          r.dolzina += d;
        }
      }
    }
    b += static_cast<std::int64_t>(w);
  }
  izhod.Dodaj(kos, vKosu);
  return izhod.Dolzina();
}
