// The tagger's walk over a container: tokens from the last to the first,
// the analyses of each appended at the free end of the one flat analysis
// array, contracted words split into tokens, dates and expressions of
// several words put in front of their first token's analyses.
#include "language/tagger/tagger.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/characters.h"
#include "base/entities.h"
#include "base/progress.h"
#include "language/common/analysis_settings.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/tag_table.h"
#include "language/tagger/similar_words.h"
#include "language/tagger/word_shape.h"

const char* const LnOznakeOznacevalnika[LN_OZNAK_OZNACEVALNIKA] = {
    "Kg---a",
    "Kg-e-a",
    "Kg-m-a",
    "Kv---a",
    "Kv---r",
    "Rro",
    "Ox",
    "Oi",
    "Om",
    "Od",
    "Or",
    // rules 2 and 3
    "Someo---e",
    "Sommd---m",
    "Someo---e---------l",
    "Sommd---m---------l",
    "Someo---e---------s",
    "Sommd---m---------s",
    "Sommr---m",
    "Somdr---d",
    "Sommr---m---------l",
    "Somdr---d---------l",
    "Sommr---m---------s",
    "Somdr---d---------s",
    "Somdd---d",
    "Somdo---d",
    "Somdd---d---------l",
    "Somdo---d---------l",
    "Somdd---d---------s",
    "Somdo---d---------s",
    // an unknown word in capitals
    "Szmei---e---------x",
    "Szmet--ne---------x",
    "Szmer---e---------x",
    "Szmed---e---------x",
    "Szmem---e---------x",
    "Szmeo---e---------x",
    // rules 5, 6, 7, 18 and 19
    "Sozdd---d",
    "Sozdo---d",
    "Sozdd---d---------n",
    "Sozdo---d---------n",
    "Somei---e",
    "Somei---e---------n",
    "Sozmr---m",
    "Sozmr---m---------n",
    "Sozdr---d",
    "Sozdr---d---------n",
    "Sozeo---e",
    "Sozeo---e---------n",
    "Sozmo---m",
    "Sozmo---m---------n",
    // an amount of money with its currency sign, a telephone number
    "Oo",
    "Ot",
};

namespace {

constexpr std::int32_t kSlovenscina = 0;
constexpr std::int32_t kNemscina = 1;
constexpr std::int32_t kAnglescina = 2;

// Token kinds that get an analysis of their own, and its tag.
struct T_VRSTA {
  std::int32_t vrsta;
  const char* oznaka;
};
constexpr T_VRSTA kVrste[8] = {{1, "Onu"}, {2, "Oni"}, {3, "One"}, {4, "Ons"},
                               {9, "Os"},  {30, "Or"}, {41, "Ot"}, {42, "Of"}};
constexpr std::int32_t kFormula = 42;

constexpr const char* kAngleske[3] = {"P-o---------------x", "Sd-e----e---------x",
                                      "Sd-m----m---------x"};

// The usable part of the container's arrays: a container whose arrays are
// missing, or whose counts pass its capacities, is read only as far as it
// holds.
std::int32_t SteviloBesed(const LnPodatkiBesedila* p) {
  if (!p->m_BesedaZacetek || !p->m_BesedaDolzina || !p->m_BesedaLocilo || !p->m_BesedaVrsta ||
      !p->m_BesedaSteviloAnaliz || !p->m_BesedaPrvaAnaliza || !p->m_BesedaIzbranaAnaliza ||
      !p->m_BesedaPrednostnaVrednost) {
    return 0;
  }
  return std::clamp(p->m_SteviloBesed, 0, std::max(p->m_KapacitetaBesed, 0));
}

std::int32_t SteviloStavkov(const LnPodatkiBesedila* p) {
  if (!p->m_StavekPrvaBeseda || !p->m_StavekSteviloBesed) return 0;
  return std::clamp(p->m_SteviloStavkov, 0, std::max(p->m_KapacitetaStavkov, 0));
}

std::int32_t KapacitetaAnaliz(const LnPodatkiBesedila* p) {
  return p->m_Analize ? std::max(p->m_KapacitetaAnaliz, 0) : 0;
}

// The record of a span table at an index; null past the closing record.
const T_DoLoCeNiRaZrEz* Razrez(const T_DoLoCeNiRaZrEz* razrezi, std::int32_t indeks) {
  if (!razrezi || indeks < 0) return nullptr;
  for (std::int32_t i = 0;; ++i) {
    if (razrezi[i].dolzina == 0) return nullptr;
    if (i == indeks) return &razrezi[i];
  }
}

// The token's bytes, when they lie inside the text.
bool BesedaZetona(const LnPodatkiBesedila* p, std::int32_t t, const char* besedilo,
                  std::size_t dolzina, const char** zacetek, std::int32_t* bajtov) {
  const std::int64_t z = p->m_BesedaZacetek[t];
  const std::int64_t d = p->m_BesedaDolzina[t];
  if (!besedilo || z < 0 || d < 0 || static_cast<std::uint64_t>(z + d) > dolzina) return false;
  *zacetek = besedilo + z;
  *bajtov = static_cast<std::int32_t>(d);
  return true;
}

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// The word's analyses with the tag move in front of the others, both in
// their order.
void NaprejOznaka(LnPodatkiBesedila* p, std::int32_t v, DWORD oznaka) {
  T_LNANALIZABESEDE* a = p->m_Analize + p->m_BesedaPrvaAnaliza[v];
  const std::int32_t n = p->m_BesedaSteviloAnaliz[v];
  std::stable_partition(a, a + n, [oznaka](const T_LNANALIZABESEDE& x) {
    return (x.oznaka & LN_OZNAKA_ODMIK) == (oznaka & LN_OZNAKA_ODMIK);
  });
}

// An analysis of the tagger's own: entry 0, one token, no text, no features.
void Zapisi(T_LNANALIZABESEDE& a, DWORD oznaka) {
  PocistiAnalizo(a);
  a.oznaka = oznaka;
  a.steviloBesed = 1;
}

// In place: "&" + an ASCII letter other than "c" and "C" + "acute;",
// "grave;" or "circ;" becomes the bare letter ("&cacute;" is a letter of
// its own). True when anything changed.
bool OdstraniNaglase(char* beseda) {
  static constexpr const char* kNaglasi[] = {"acute;", "grave;", "circ;"};
  std::size_t beri = 0, pisi = 0;
  bool spremenjeno = false;
  while (beseda[beri]) {
    const char c = beseda[beri + 1];
    if (beseda[beri] == '&' && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) && c != 'c' &&
        c != 'C') {
      bool naglas = false;
      for (const char* n : kNaglasi) {
        const std::size_t d = std::strlen(n);
        if (std::strncmp(beseda + beri + 2, n, d) == 0) {
          beseda[pisi++] = c;
          beri += 2 + d;
          naglas = spremenjeno = true;
          break;
        }
      }
      if (naglas) continue;
    }
    beseda[pisi++] = beseda[beri++];
  }
  beseda[pisi] = 0;
  return spremenjeno;
}

// A soft hyphen ("&shy;", byte 0xAD) or a combining mark ("&#x...;" or
// "&#...;" of U+0300 to U+036F) at the start of the n bytes: its length and
// code; 0 for anything else.
std::int32_t NevidenZnak(const char* t, std::int32_t n, char16_t* znak) {
  if (n >= 1 && static_cast<unsigned char>(t[0]) == 0xAD) {
    *znak = 0x00AD;
    return 1;
  }
  if (n < 4 || t[0] != '&') return 0;
  std::int32_t konec = 1;
  while (konec < n && konec < 12 && t[konec] != ';') ++konec;
  if (konec >= n || t[konec] != ';') return 0;
  const char16_t z = DajZnakEntitete(t + 1, static_cast<std::size_t>(konec - 1));
  if (!JeMehkiVezaj(z) && !JeKombiniranaOznaka(z)) return 0;
  *znak = z;
  return konec + 1;
}

// The lookup word: the token's bytes, typographic apostrophes as plain
// ones, without what NevidenZnak finds. A
// caron on c, s, z and an acute on c make the letters of their own (č, š,
// ž, ć, as entities); an accent on a vowel is left out, as the look-up
// leaves out typed accents anyway.
std::int32_t BesedaZaIskanje(const char* izvor, std::int32_t bajtov, char* beseda) {
  std::int32_t w = 0;
  std::int32_t zadnji = -1;  // where the last character written begins
  for (std::int32_t i = 0; i < bajtov;) {
    char16_t znak = 0;
    if (static_cast<unsigned char>(izvor[i]) == 0x92) {
      zadnji = w;
      beseda[w++] = '\'';
      ++i;
    } else if (bajtov - i >= 7 && std::memcmp(izvor + i, "&rsquo;", 7) == 0) {
      zadnji = w;
      beseda[w++] = '\'';
      i += 7;
    } else if (const std::int32_t d = NevidenZnak(izvor + i, bajtov - i, &znak); d > 0 && w > 0) {
      i += d;
      if (zadnji < 0 || w - zadnji != 1 || (znak != 0x030C && znak != 0x0301)) continue;
      const char crka = beseda[zadnji];
      const bool lastna = znak == 0x030C || crka == 'c' || crka == 'C';
      const char16_t sestavljen = lastna ? SestaviZnak(static_cast<unsigned char>(crka), znak) : 0;
      const std::uint16_t vrstica = sestavljen ? IndeksEntitet[sestavljen] : 0;
      if (vrstica == 0) continue;
      const char* ime = TabelaEntitet[vrstica].ime;
      const std::int32_t dolzina = static_cast<std::int32_t>(std::strlen(ime)) + 2;
      if (zadnji + dolzina > LN_NAJDALJSI_ZETON) continue;
      beseda[zadnji] = '&';
      std::memcpy(beseda + zadnji + 1, ime, static_cast<std::size_t>(dolzina - 2));
      beseda[zadnji + dolzina - 1] = ';';
      w = zadnji + dolzina;
    } else {
      zadnji = w;
      beseda[w++] = izvor[i++];
      // An entity is one character: copied whole.
      if (izvor[i - 1] == '&') {
        for (std::int32_t k = i; k < bajtov && k - i < 12; ++k) {
          if (izvor[k] != ';') continue;
          while (i <= k) beseda[w++] = izvor[i++];
          break;
        }
      }
    }
  }
  beseda[w] = 0;
  return w;
}

// Moves record i to w (w < i) without sharing its feature array.
void Premakni(T_LNANALIZABESEDE* a, std::int32_t w, std::int32_t i) {
  if (w == i) return;
  std::memcpy(static_cast<void*>(&a[w]), &a[i], sizeof a[w]);
  a[i].vecZnacilk = nullptr;
}

}  // namespace

// ---- the family ------------------------------------------------------------------

LnOznacevalnik::LnOznacevalnik(LnZbirka* zbirka) : m_Zbirka(zbirka), m_Stanje(zbirka ? 0 : -1) {
  if (const auto* z = dynamic_cast<const LnZbirka0*>(zbirka)) {
    m_Nastavitve = z->Nastavitve();
    m_Jezik = z->IzvorniJezik();
  }
}

LnOznacevalnik::~LnOznacevalnik() = default;

std::int32_t LnOznacevalnik::Stanje() const { return m_Stanje; }

RKazalnikNapredka* LnOznacevalnik::Napredek() const {
  if (m_pNapredekSerije) return m_pNapredekSerije;
  return m_Nastavitve ? m_Nastavitve->napredek : nullptr;
}

T_REZULTAT LnOznacevalnik::OznaciVec(std::int32_t stevilo, LnPodatkiBesedila* const* podatki,
                                     const char* const* besedila,
                                     const T_DoLoCeNiRaZrEz* const* razrezi) {
  if (stevilo <= 0) return REZ_V_REDU;
  if (!podatki || !besedila) return NAP_NEVELJAVEN_PARAMETER;
  // The batch reports through a sub-range indicator of its own; the
  // settings record is left as it is.
  RKazalnikNapredka* zunanji = Napredek();
  RGlobalniKazalnikNapredka podrejeni(zunanji);
  podrejeni.m_ZunanjiMin = 0;
  podrejeni.m_ZunanjiMax = 100 * static_cast<LONGLONG>(stevilo);
  if (zunanji) zunanji->NastaviObseg(podrejeni.m_ZunanjiMin, podrejeni.m_ZunanjiMax);
  RKazalnikNapredka* prejsnji = m_pNapredekSerije;
  m_pNapredekSerije = &podrejeni;

  T_REZULTAT r = REZ_V_REDU;
  for (std::int32_t i = 0; i < stevilo; ++i) {
    podrejeni.m_ZacetekRezine = 100 * static_cast<LONGLONG>(i);
    podrejeni.m_KonecRezine = podrejeni.m_ZacetekRezine + 100;
    r = Oznaci(podatki[i], besedila[i], razrezi ? razrezi[i] : nullptr);
    if (JeNapaka(r) || r == LN_USTAVLJEN_OZNACEVALNIK) break;
  }
  m_pNapredekSerije = prejsnji;
  return r;
}

LnOznacevalnik1::LnOznacevalnik1(LnZbirka* zbirka) : LnOznacevalnik(zbirka) {
  if (!m_Zbirka) return;
  for (std::size_t i = 0; i < LN_OZNAK_OZNACEVALNIKA; ++i) {
    m_Oznake[i] = m_Zbirka->DodajOznako(LnOznakeOznacevalnika[i]);
  }
  // Resolved once as well: they are asked for at every such token.
  for (std::size_t i = 0; i < 8; ++i) m_OznakeVrst[i] = m_Zbirka->DodajOznako(kVrste[i].oznaka);
  for (std::size_t i = 0; i < 3; ++i) m_AngleskeOznake[i] = m_Zbirka->DodajOznako(kAngleske[i]);
}

LnOznacevalnik1::~LnOznacevalnik1() = default;

void LnOznacevalnik1::BesediloOznake(DWORD oznaka, char* besedilo) {
  const char* t = m_Zbirka ? m_Zbirka->DajOznako(oznaka & LN_OZNAKA_ODMIK) : nullptr;
  std::size_t i = 0;
  for (; t && i < LN_DOLZINA_OZNAKE && t[i]; ++i) besedilo[i] = t[i];
  for (; i < LN_DOLZINA_OZNAKE; ++i) besedilo[i] = '-';
  besedilo[LN_DOLZINA_OZNAKE] = 0;
}

// ---- the walk ----------------------------------------------------------------------

T_REZULTAT LnOznacevalnik1::Oznaci(LnPodatkiBesedila* podatki, const char* besedilo,
                                   const T_DoLoCeNiRaZrEz* razrezi) {
  if (!podatki || m_Stanje != 0 || !m_Zbirka) return NAP_NEVELJAVEN_PARAMETER;
  RKazalnikNapredka* napredek = Napredek();
  if (napredek) {
    if (napredek->JePrekinjeno()) return LN_USTAVLJEN_OZNACEVALNIK;
    napredek->NastaviObseg(0, SteviloBesed(podatki));
    napredek->NastaviPolozaj(0);
  }

  const std::int32_t staro =
      std::min(std::max(podatki->m_SteviloAnaliz, 0), KapacitetaAnaliz(podatki));
  for (std::int32_t i = 0; i < staro; ++i) SprostiZnacilke(podatki->m_Analize[i]);
  podatki->m_SteviloAnaliz = 0;
  // No token keeps analyses of an earlier run: after a stop the tokens not
  // reached have none rather than a range past the emptied array.
  for (std::int32_t t = 0, n = SteviloBesed(podatki); t < n; ++t) {
    podatki->m_BesedaSteviloAnaliz[t] = 0;
    podatki->m_BesedaPrvaAnaliza[t] = 0;
    podatki->m_BesedaIzbranaAnaliza[t] = 0;
  }

  m_Besedilo = besedilo;
  m_DolzinaBesedila = besedilo ? std::strlen(besedilo) : 0;

  // The count is read again each time: a split adds tokens behind the walk.
  for (std::int32_t c = 0; c < SteviloBesed(podatki); ++c) {
    const std::int32_t v = SteviloBesed(podatki) - 1 - c;
    if (napredek) {
      if (napredek->JePrekinjeno()) {
        m_Besedilo = nullptr;
        return LN_USTAVLJEN_OZNACEVALNIK;
      }
      napredek->NastaviPolozaj(c);
    }
    c += OznaciZeton(podatki, besedilo, m_DolzinaBesedila, razrezi, v, &m_Seznam);
  }
  m_Besedilo = nullptr;
  return REZ_V_REDU;
}

std::int32_t LnOznacevalnik1::OznaciZeton(LnPodatkiBesedila* p, const char* besedilo,
                                          std::size_t dolzina, const T_DoLoCeNiRaZrEz* razrezi,
                                          std::int32_t v,
                                          std::unique_ptr<LnSeznamPodobnihBesed>* seznam) {
  T_LNANALIZABESEDE* const a = p->m_Analize;
  const std::int32_t k = KapacitetaAnaliz(p);
  std::int32_t q = p->m_SteviloAnaliz;

  bool zacetekStavka = false;
  for (std::int32_t i = 0, n = SteviloStavkov(p); i < n && !zacetekStavka; ++i) {
    zacetekStavka = p->m_StavekPrvaBeseda[i] == v;
  }
  p->m_BesedaSteviloAnaliz[v] = 0;
  p->m_BesedaIzbranaAnaliza[v] = 0;
  p->m_BesedaPrednostnaVrednost[v] = 0;
  p->m_BesedaPrvaAnaliza[v] = q;

  const std::int32_t vrsta = p->m_BesedaVrsta[v];
  if (vrsta < 0) {
    // A span without its record (no table, or an index past its end) is
    // read as an ordinary word.
    if (const T_DoLoCeNiRaZrEz* r = Razrez(razrezi, ~vrsta)) {
      if (q < k) {
        char t[LN_REZA_OZNAKE] = {};
        for (std::size_t i = 0; i < LN_DOLZINA_OZNAKE && r->oznaka[i]; ++i) t[i] = r->oznaka[i];
        Zapisi(a[q], m_Zbirka->DodajOznako(t));
        p->m_BesedaSteviloAnaliz[v] = 1;
        p->m_SteviloAnaliz = q + 1;
      }
      return 0;
    }
  }
  if (p->m_BesedaLocilo[v]) return 0;
  const char* izvor;
  std::int32_t bajtov;
  if (!BesedaZetona(p, v, besedilo, dolzina, &izvor, &bajtov)) return 0;
  if (bajtov == 0 || bajtov >= LN_NAJDALJSI_ZETON) return 0;

  char beseda[LN_NAJDALJSI_ZETON + 1];
  BesedaZaIskanje(izvor, bajtov, beseda);

  auto analiziraj = [&](std::int32_t od) {
    if (k - od <= 0) return 0;
    return std::clamp(AnalizirajBesedo(beseda, a + od, k - od, 0), 0, k - od);
  };
  std::int32_t y = analiziraj(q);
  if (y == 0 && m_Jezik == kSlovenscina && OdstraniNaglase(beseda)) y = analiziraj(q);

  for (std::size_t i = 0; i < 8; ++i) {
    if (kVrste[i].vrsta != vrsta) continue;
    if (vrsta == kFormula && y > 0 && bajtov < 3) break;
    if (q + y < k) Zapisi(a[q + y++], m_OznakeVrst[i]);
    break;
  }

  const std::int32_t skrcenk = m_Zbirka->PoisciSkrcenko(beseda, nullptr);
  if (k - q > 0) y = Variante(beseda, y, zacetekStavka, a + q, k - q, seznam, skrcenk);

  if (y == 0 && skrcenk == 0) {
    if (k - q > 0) y = std::clamp(m_Zbirka->UgibajPoKoncnici(beseda, a + q, k - q), 0, k - q);
    if (y == 0 && m_Jezik == kAnglescina) {
      const std::size_t d = std::strlen(beseda);
      const bool mnozina = d > 0 && beseda[d - 1] == 's';
      for (std::size_t i = 0; i < (mnozina ? 3u : 2u) && q + y < k; ++i) {
        Zapisi(a[q + y++], m_AngleskeOznake[i]);
      }
    }
  }
  p->m_BesedaSteviloAnaliz[v] = y;
  q += y;
  p->m_SteviloAnaliz = q;

  const std::int32_t dodanih = skrcenk > 0 ? RazcleniSkrcenko(p, v, beseda) : 0;

  // Expressions and dates go in front of the token's own analyses.
  q = p->m_SteviloAnaliz;
  const std::int32_t n = std::clamp(ZdruziDatum(v, p, besedilo), 0, k - q);
  if (n > 0) {
    const std::int32_t prva = p->m_BesedaPrvaAnaliza[v];
    std::rotate(a + prva, a + q, a + q + n);
    p->m_BesedaSteviloAnaliz[v] += n;
    for (std::int32_t t = v + 1; t <= v + dodanih; ++t) p->m_BesedaPrvaAnaliza[t] += n;
    p->m_SteviloAnaliz = q + n;
  }
  return dodanih;
}

std::int32_t LnOznacevalnik1::Variante(const char* beseda, std::int32_t y, bool zacetekStavka,
                                       T_LNANALIZABESEDE* izhod, std::int32_t prostor,
                                       std::unique_ptr<LnSeznamPodobnihBesed>* seznam,
                                       std::int32_t skrcenk) {
  if (!m_Nastavitve) return y;
  int par;
  if (DolzinaVelikeBesede(beseda, -1) > 0) {
    par = LN_NEZNANA_VELIKE_CRKE;
  } else if (DolzinaZVelikoZacetnico(beseda) > 0) {
    par = zacetekStavka ? LN_NEZNANA_NA_ZACETKU : LN_NEZNANA_VELIKA;
  } else if (DolzinaMaleBesede(beseda) > 0) {
    par = LN_NEZNANA_MALA;
  } else {
    return y;
  }
  const std::int32_t* ravni = m_Nastavitve->neznaneBesede[par];
  std::int32_t nivo;
  if (y == 0 && ravni[LN_NEZNANA_BREZ_ANALIZ] != 0 && skrcenk == 0) {
    nivo = ravni[LN_NEZNANA_BREZ_ANALIZ];
  } else if (y > 0 && ravni[LN_NEZNANA_Z_ANALIZAMI] != 0) {
    nivo = ravni[LN_NEZNANA_Z_ANALIZAMI];
    if (nivo >= 2 && std::strlen(beseda) <= 3) --nivo;
  } else {
    return y;
  }

  if (!*seznam) seznam->reset(new (std::nothrow) LnSeznamPodobnihBesed());
  if (!*seznam || (*seznam)->Napolni(beseda, m_Jezik, nivo - 1) != 0) return y;
  const char* kandidat = (*seznam)->Kandidati();
  if (!kandidat) return y;

  const std::int32_t y0 = y;
  for (; *kandidat && y < prostor; kandidat += std::strlen(kandidat) + 1) {
    const std::int32_t n = AnalizirajBesedo(kandidat, izhod + y, prostor - y, 1);
    if (n > 0) y += std::min(n, prostor - y);
  }

  // Only readings a variant may stand for are kept: never guesses or rule
  // readings, and for a word with readings of its own only those that
  // agree with one of them.
  std::int32_t w = y0;
  for (std::int32_t i = y0; i < y; ++i) {
    T_LNANALIZABESEDE& r = izhod[i];
    char t[LN_REZA_OZNAKE];
    BesediloOznake(r.oznaka, t);
    bool obdrzi = std::strchr("-abc", t[18]) != nullptr;
    if (obdrzi && y0 > 0) {
      bool ista = false;
      for (std::int32_t j = 0; j < y0 && !ista; ++j) ista = izhod[j].oznaka == r.oznaka;
      obdrzi = ista && (r.znacilke[0] != 0 || t[0] == 'G');
    }
    if (!obdrzi) {
      SprostiZnacilke(r);
      continue;
    }
    t[18] = y0 > 0 ? 'Y' : 'y';
    r.oznaka = m_Zbirka->DodajOznako(t);
    Premakni(izhod, w++, i);
  }
  return w;
}

std::int32_t LnOznacevalnik1::RazcleniSkrcenko(LnPodatkiBesedila* p, std::int32_t v,
                                               const char* beseda) {
  T_LNSKRCENKA zapisi[LN_NAJVEC_SKRCENK];
  std::int32_t k = std::min<std::int32_t>(m_Zbirka->PoisciSkrcenko(beseda, zapisi),
                                          static_cast<std::int32_t>(LN_NAJVEC_SKRCENK));
  if (k <= 0) return 0;
  // A row whose first part is the whole written word ("ena" as "ena" and
  // "od") has nothing to divide: its later parts are not in the word, so a
  // split would add a word the text does not have (or write "od" twice in
  // "Ena od njih"). Such a row splits nothing. When the text goes on with
  // its later parts, the row tells the word's reading there: "ena od" is
  // "one of", so its reading of the row's first part goes first.
  // Letters compare without case (entity names too: "&Eacute;" is "&eacute;").
  auto enako = [](const char* a, const char* b) {
    auto mala = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a && *b; ++a, ++b) {
      if (mala(*a) != mala(*b)) return false;
    }
    return *a == *b;
  };
  // The row's later parts are the words that follow in the text.
  auto deliSledijo = [&](const T_LNSKRCENKA& z) {
    const std::int32_t besed = SteviloBesed(p);
    for (std::int32_t i = 1; i < z.steviloDelov; ++i) {
      const char* b = nullptr;
      std::int32_t d = 0;
      if (v + i >= besed || p->m_BesedaLocilo[v + i] ||
          !BesedaZetona(p, v + i, m_Besedilo, m_DolzinaBesedila, &b, &d) ||
          d >= static_cast<std::int32_t>(LN_DOLZINA_DELA)) {
        return false;
      }
      char zeton[LN_DOLZINA_DELA];
      std::memcpy(zeton, b, static_cast<std::size_t>(d));
      zeton[d] = 0;
      if (!enako(z.leme[i], zeton)) return false;
    }
    return true;
  };
  std::int32_t delov = 0;
  std::int32_t vrstic = 0;
  for (std::int32_t r = 0; r < k; ++r) {
    T_LNSKRCENKA& z = zapisi[r];
    z.steviloDelov = std::clamp<std::int32_t>(z.steviloDelov, 0, LN_DELOV_SKRCENKE);
    for (auto& l : z.leme) l[LN_DOLZINA_DELA - 1] = 0;
    if (z.steviloDelov > 1 && enako(z.leme[0], beseda)) {
      if (deliSledijo(z)) NaprejOznaka(p, v, z.oznake[0]);
      continue;
    }
    if (vrstic != r) zapisi[vrstic] = z;
    delov = std::max(delov, zapisi[vrstic].steviloDelov);
    ++vrstic;
  }
  k = vrstic;
  if (delov == 0) return 0;

  const std::int32_t dodanih = delov - 1;
  if (dodanih > 0) {
    // Room for the new tokens first; without it the word stays whole.
    const std::int32_t staro = p->m_SteviloBesed;
    for (std::int32_t i = 0; i < dodanih; ++i) {
      if (p->DodajBesedo() != REZ_V_REDU) {
        p->m_SteviloBesed = staro;
        return 0;
      }
    }
    const std::int32_t besed = SteviloBesed(p);
    for (std::int32_t t = besed - 1; t > v + dodanih; --t) {
      const std::int32_t f = t - dodanih;
      p->m_BesedaZacetek[t] = p->m_BesedaZacetek[f];
      p->m_BesedaDolzina[t] = p->m_BesedaDolzina[f];
      p->m_BesedaLocilo[t] = p->m_BesedaLocilo[f];
      p->m_BesedaVrsta[t] = p->m_BesedaVrsta[f];
      p->m_BesedaSteviloAnaliz[t] = p->m_BesedaSteviloAnaliz[f];
      p->m_BesedaPrvaAnaliza[t] = p->m_BesedaPrvaAnaliza[f];
      p->m_BesedaIzbranaAnaliza[t] = p->m_BesedaIzbranaAnaliza[f];
      p->m_BesedaPrednostnaVrednost[t] = p->m_BesedaPrednostnaVrednost[f];
    }
    for (std::int32_t t = v + 1; t <= v + dodanih; ++t) {
      p->m_BesedaZacetek[t] = p->m_BesedaZacetek[v];
      p->m_BesedaDolzina[t] = p->m_BesedaDolzina[v];
      p->m_BesedaLocilo[t] = p->m_BesedaLocilo[v];
      p->m_BesedaVrsta[t] = p->m_BesedaVrsta[v];
      p->m_BesedaSteviloAnaliz[t] = 0;
      p->m_BesedaPrvaAnaliza[t] = 0;
      p->m_BesedaIzbranaAnaliza[t] = 0;
      p->m_BesedaPrednostnaVrednost[t] = 0;
    }
    for (std::int32_t i = 0, n = SteviloStavkov(p); i < n; ++i) {
      const std::int32_t prva = p->m_StavekPrvaBeseda[i];
      if (prva > v) {
        p->m_StavekPrvaBeseda[i] = prva + dodanih;
      } else if (v - prva < p->m_StavekSteviloBesed[i]) {
        p->m_StavekSteviloBesed[i] += dodanih;
      }
    }
    // The word's own analyses now cover all its parts.
    for (std::int32_t i = 0; i < p->m_BesedaSteviloAnaliz[v]; ++i) {
      p->m_Analize[p->m_BesedaPrvaAnaliza[v] + i].steviloBesed +=
          static_cast<std::uint32_t>(dodanih);
    }
  }

  T_LNANALIZABESEDE* const a = p->m_Analize;
  const std::int32_t kapaciteta = KapacitetaAnaliz(p);
  std::int32_t q = p->m_SteviloAnaliz;
  for (std::int32_t i = 0; i < delov; ++i) {
    const std::int32_t t = v + i;
    if (p->m_BesedaSteviloAnaliz[t] == 0) p->m_BesedaPrvaAnaliza[t] = q;
    for (std::int32_t r = 0; r < k && q < kapaciteta; ++r) {
      const T_LNSKRCENKA& z = zapisi[r];
      if (i >= z.steviloDelov) continue;
      const std::int32_t n =
          std::clamp(AnalizirajBesedo(z.leme[i], a + q, kapaciteta - q, 0), 0, kapaciteta - q);
      const std::int32_t prva = p->m_BesedaPrvaAnaliza[t];
      std::int32_t obdrzanih = 0;
      for (std::int32_t j = 0; j < n; ++j) {
        T_LNANALIZABESEDE& x = a[q + j];
        bool obdrzi = true;
        if (z.oznake[i] != 0) {
          obdrzi = (x.oznaka & LN_OZNAKA_ODMIK) == (z.oznake[i] & LN_OZNAKA_ODMIK);
          // A part of several rows is read once.
          for (std::int32_t m = prva; obdrzi && m < q + obdrzanih; ++m) {
            obdrzi = !(a[m].geslo == x.geslo && a[m].oznaka == x.oznaka);
          }
        }
        if (!obdrzi) {
          SprostiZnacilke(x);
          continue;
        }
        x.besedila[0] = i == 0 ? z.geslo : LN_GESLO_UGIBANO;
        Premakni(a, q + obdrzanih++, q + j);
      }
      p->m_BesedaSteviloAnaliz[t] += obdrzanih;
      q += obdrzanih;
    }
  }
  p->m_SteviloAnaliz = q;
  return dodanih;
}

std::int32_t LnOznacevalnik1::ZdruziDatum(std::int32_t v, LnPodatkiBesedila* p,
                                          const char* besedilo) {
  if (!p || !m_Zbirka) return 0;
  const std::int32_t besed = SteviloBesed(p);
  const std::int32_t kapaciteta = KapacitetaAnaliz(p);
  const std::int32_t q = p->m_SteviloAnaliz;
  if (v < 0 || v >= besed || q < 0 || q >= kapaciteta) return 0;
  T_LNANALIZABESEDE* const a = p->m_Analize;

  const std::int32_t n = m_Zbirka->PoisciVecbesedne(
      static_cast<std::uint32_t>(besed - v), a, p->m_BesedaPrvaAnaliza + v,
      p->m_BesedaSteviloAnaliz + v, a + q, kapaciteta - q, v, p, besedilo);
  if (n > 0) return std::min(n, kapaciteta - q);

  if (v + 2 >= besed || (m_Jezik != kSlovenscina && m_Jezik != kNemscina) || !besedilo) return 0;
  const std::size_t dolzina = besedilo == m_Besedilo ? m_DolzinaBesedila : std::strlen(besedilo);
  const char* b[3];
  std::int32_t d[3];
  for (std::int32_t j = 0; j < 3; ++j) {
    if (!BesedaZetona(p, v + j, besedilo, dolzina, &b[j], &d[j])) return 0;
  }
  for (std::int32_t j = 0; j < 2; ++j) {
    const bool dan = (d[j] == 2 && JeStevka(b[j][0]) && b[j][1] == '.') ||
                     (d[j] == 3 && JeStevka(b[j][0]) && JeStevka(b[j][1]) && b[j][2] == '.');
    if (!dan) return 0;
  }
  if (d[2] != 4 || !std::all_of(b[2], b[2] + 4, [](char c) { return JeStevka(c); })) return 0;

  T_LNANALIZABESEDE& z = a[q];
  Zapisi(z, m_Oznake[kDatum]);
  z.steviloBesed = 3;
  for (std::int32_t j = 0; j < 3; ++j) {
    const std::int32_t t = v + j;
    const std::int32_t prva = p->m_BesedaPrvaAnaliza[t];
    const std::int32_t stevilo = p->m_BesedaSteviloAnaliz[t];
    if (stevilo <= 0 || prva < 0 || prva + stevilo > q) continue;
    // The ordinal reading of a day or month, the cardinal reading of a year.
    std::int32_t izbrana = prva;
    for (std::int32_t i = prva; i < prva + stevilo; ++i) {
      char o[LN_REZA_OZNAKE];
      BesediloOznake(a[i].oznaka, o);
      const bool ustreza = j < 2 ? std::strncmp(o, "Kvmet", 5) == 0 && o[9] == 'd'
                                 : std::strncmp(o, "Kgm", 3) == 0 && o[4] == 'i';
      if (ustreza) {
        izbrana = i;
        break;
      }
    }
    z.besedila[j] = a[prva].besedila[0];
    z.gesla[j] = a[izbrana].geslo;
    z.oznake[j] = a[izbrana].oznaka;
  }
  return 1;
}
