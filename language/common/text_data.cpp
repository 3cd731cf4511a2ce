#include "language/common/text_data.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "base/entities.h"
#include "language/common/general_heap.h"

namespace {

constexpr std::int64_t NAJVEC = INT32_MAX;

using Polja = std::initializer_list<std::int32_t**>;

void SprostiPolja(Polja polja) {
  for (std::int32_t** polje : polja) {
    ln::Sprosti(*polje);
    *polje = nullptr;
  }
}

// Makes the arrays of one level hold n entries each; `pocisti` are cleared
// to zeros. Arrays that already hold `zasezeno` >= n entries are kept, unless
// they are much larger than asked: a container reset for every sentence
// (the parser's copy is sized to its sentence, then reset to the full
// capacity) would otherwise free and allocate them each time. A failure
// frees the level's arrays and leaves its capacity 0, so that the next reset
// allocates them again rather than take missing arrays for kept ones.
T_REZULTAT PripraviRaven(std::int32_t& kapaciteta, std::int32_t& zasezeno, std::int32_t& stevilo,
                         Polja polja, Polja pocisti, std::int32_t n) {
  stevilo = 0;
  const bool manjka = std::any_of(polja.begin(), polja.end(), [](std::int32_t** p) { return !*p; });
  const bool prevec = zasezeno > std::max<std::int64_t>(2 * std::int64_t{n}, 4096);
  if (manjka || n > zasezeno || prevec) {
    SprostiPolja(polja);
    kapaciteta = 0;
    zasezeno = 0;
    for (std::int32_t** polje : polja) {
      *polje = static_cast<std::int32_t*>(ln::Dodeli(static_cast<std::size_t>(n) * 4));
      if (!*polje) {
        SprostiPolja(polja);
        return LN_NAPAKA_POMNILNIK;
      }
    }
    zasezeno = n;
  }
  kapaciteta = n;
  for (std::int32_t** polje : pocisti) std::memset(*polje, 0, static_cast<std::size_t>(n) * 4);
  return REZ_V_REDU;
}

// Takes the record at the index equal to the count into a level, growing
// the level's arrays by a step when the next record would not fit. Arrays
// grown before a failure keep their size; the capacity and the count stay.
// New entries are zero, so that a field no writer sets reads as "none".
T_REZULTAT DodajZapis(std::int32_t& kapaciteta, std::int32_t& zasezeno, std::int32_t& stevilo,
                      Polja polja) {
  if (std::int64_t{stevilo} + 1 < kapaciteta) {
    ++stevilo;
    return REZ_V_REDU;
  }
  const std::int64_t stara = std::max(kapaciteta, 0);
  const std::int64_t nova = std::max<std::int64_t>(stara, std::int64_t{stevilo} + 1) + LN_RAST_ZAPISOV;
  if (nova > NAJVEC) return LN_NAPAKA_POMNILNIK;
  const bool imajoProstor = nova <= zasezeno;
  for (std::int32_t** polje : polja) {
    if (!imajoProstor) {
      void* blok = ln::Prilagodi(*polje, static_cast<std::size_t>(nova) * 4);
      if (!blok) {
        // The arrays hold at least the old capacity, whichever grew.
        zasezeno = static_cast<std::int32_t>(stara);
        return LN_NAPAKA_POMNILNIK;
      }
      *polje = static_cast<std::int32_t*>(blok);
    }
    std::memset(*polje + stara, 0, static_cast<std::size_t>(nova - stara) * 4);
  }
  kapaciteta = static_cast<std::int32_t>(nova);
  if (!imajoProstor) zasezeno = kapaciteta;
  ++stevilo;
  return REZ_V_REDU;
}

// The entries of a level that a reader may trust: the count, but never
// beyond the capacity nor below 0.
std::int32_t Veljavnih(std::int32_t stevilo, std::int32_t kapaciteta) {
  return std::clamp(stevilo, 0, std::max(kapaciteta, 0));
}

// Character indices of byte positions of 8-bit text, a character being one
// byte or one whole entity as the entity walk reads it (so that the count
// agrees with the UTF-16 text that decoding gives). The walk goes forwards
// from the last position asked and starts again only when asked for an
// earlier one, so ascending positions cost one pass.
class IndeksZnakov {
 public:
  IndeksZnakov(const char* besedilo, std::size_t dolzina) : m_Besedilo(besedilo), m_Konec(dolzina) {}

  // A position inside an entity gives the entity's index, or with
  // `navzgor` the index after it. Beyond the text every byte counts alone;
  // positions below 0 stay as they are.
  std::int64_t Indeks(std::int64_t b, bool navzgor) {
    if (b <= 0) return b;
    const auto bajt = static_cast<std::uint64_t>(b);
    if (bajt < m_Polozaj) {
      m_Polozaj = 0;
      m_Znak = 0;
    }
    while (m_Polozaj < bajt && m_Polozaj < m_Konec) {
      std::size_t naslednji;
      ZnakNaprej(m_Besedilo, m_Polozaj, m_Konec, naslednji);
      if (naslednji > bajt) return m_Znak + (navzgor ? 1 : 0);
      m_Polozaj = naslednji;
      ++m_Znak;
    }
    return m_Znak + static_cast<std::int64_t>(bajt - m_Polozaj);
  }

 private:
  const char* m_Besedilo;
  std::size_t m_Konec;
  std::uint64_t m_Polozaj = 0;  // a character boundary
  std::int64_t m_Znak = 0;      // its character index
};

}  // namespace

LnPodatkiBesedila::~LnPodatkiBesedila() {
  SprostiAnalize();
  ln::Sprosti(m_Besedilo);
  SprostiPolja({&m_PovedPrviStavek, &m_PovedSteviloStavkov, &m_PovedRazmerje, &m_StavekPrvaBeseda,
                &m_StavekSteviloBesed, &m_StavekOpis, &m_BesedaZacetek, &m_BesedaDolzina,
                &m_BesedaLocilo, &m_BesedaVrsta, &m_BesedaSteviloAnaliz, &m_BesedaPrvaAnaliza,
                &m_BesedaIzbranaAnaliza, &m_BesedaPrednostnaVrednost});
}

std::int32_t LnPodatkiBesedila::VisinaAnaliz() const {
  if (!m_Analize) return 0;
  return std::max(std::clamp(m_VisinaAnaliz, 0, m_KapacitetaAnaliz),
                  Veljavnih(m_SteviloAnaliz, m_KapacitetaAnaliz));
}

void LnPodatkiBesedila::ZabeleziAnalize(std::int32_t konec) {
  m_VisinaAnaliz = std::max(m_VisinaAnaliz, std::clamp(konec, 0, m_Analize ? m_KapacitetaAnaliz : 0));
}

void LnPodatkiBesedila::SprostiAnalize() {
  // Records beyond the count may still hold arrays that a writer put there
  // without counting them: those up to the mark go too. The rest of the
  // array was never written, and reading it would only fault in its pages
  // (tens of megabytes for the two containers of an analysis object).
  const std::int32_t n = VisinaAnaliz();
  for (std::int32_t i = 0; i < n; ++i) SprostiZnacilke(m_Analize[i]);
  ln::Sprosti(m_Analize);
  m_Analize = nullptr;
  m_KapacitetaAnaliz = 0;
  m_SteviloAnaliz = 0;
  m_VisinaAnaliz = 0;
}

T_REZULTAT LnPodatkiBesedila::PripraviAnalize(std::int32_t kapaciteta) {
  if (m_Analize && kapaciteta == m_KapacitetaAnaliz) {
    // The records are kept as they are; only the arrays of those in use go.
    // Those past the count keep theirs, and the mark keeps them in reach.
    m_VisinaAnaliz = VisinaAnaliz();
    const std::int32_t n = Veljavnih(m_SteviloAnaliz, m_KapacitetaAnaliz);
    for (std::int32_t i = 0; i < n; ++i) SprostiZnacilke(m_Analize[i]);
    m_SteviloAnaliz = 0;
    return REZ_V_REDU;
  }
  SprostiAnalize();
  if (kapaciteta == 0) return REZ_V_REDU;
  m_Analize = static_cast<T_LNANALIZABESEDE*>(
      ln::DodeliPrazno(static_cast<std::size_t>(kapaciteta), sizeof(T_LNANALIZABESEDE)));
  if (!m_Analize) return LN_NAPAKA_POMNILNIK;
  m_KapacitetaAnaliz = kapaciteta;
  return REZ_V_REDU;
}

T_REZULTAT LnPodatkiBesedila::NastaviZmogljivosti(std::int32_t povedi, std::int32_t stavki,
                                                  std::int32_t besede, std::int32_t analize,
                                                  std::int32_t bajtov) {
  // A writer writes at the index equal to the count before it calls the
  // level's Dodaj, so every level needs room for one record, and the pool
  // for its leading NUL.
  povedi = std::max(povedi, 1);
  stavki = std::max(stavki, 1);
  besede = std::max(besede, 1);
  analize = std::max(analize, 0);
  bajtov = std::max(bajtov, 1);

  // Every level is reset even after a failure, so that no count of the
  // previous run survives a failed reset.
  T_REZULTAT rezultat = REZ_V_REDU;
  auto zabelezi = [&rezultat](T_REZULTAT r) {
    if (JeNapaka(r) && !JeNapaka(rezultat)) rezultat = r;
  };

  if (bajtov != m_KapacitetaBesedila || !m_Besedilo) {
    ln::Sprosti(m_Besedilo);
    m_Besedilo = static_cast<char*>(ln::Dodeli(static_cast<std::size_t>(bajtov)));
    m_KapacitetaBesedila = m_Besedilo ? bajtov : 0;
  }
  if (m_Besedilo) {
    m_Besedilo[0] = 0;
    m_DolzinaBesedila = 1;
  } else {
    m_DolzinaBesedila = 0;
    zabelezi(LN_NAPAKA_POMNILNIK);
  }

  zabelezi(PripraviAnalize(analize));
  zabelezi(PripraviRaven(m_KapacitetaPovedi, m_ZasezenoPovedi, m_SteviloPovedi,
                         {&m_PovedPrviStavek, &m_PovedSteviloStavkov, &m_PovedRazmerje},
                         {&m_PovedPrviStavek, &m_PovedSteviloStavkov, &m_PovedRazmerje}, povedi));
  zabelezi(PripraviRaven(m_KapacitetaStavkov, m_ZasezenoStavkov, m_SteviloStavkov,
                         {&m_StavekPrvaBeseda, &m_StavekSteviloBesed, &m_StavekOpis},
                         {&m_StavekPrvaBeseda, &m_StavekSteviloBesed, &m_StavekOpis}, stavki));
  // The writer of a token sets its other fields.
  zabelezi(PripraviRaven(m_KapacitetaBesed, m_ZasezenoBesed, m_SteviloBesed,
                         {&m_BesedaZacetek, &m_BesedaDolzina, &m_BesedaLocilo, &m_BesedaVrsta,
                          &m_BesedaSteviloAnaliz, &m_BesedaPrvaAnaliza, &m_BesedaIzbranaAnaliza,
                          &m_BesedaPrednostnaVrednost},
                         {&m_BesedaLocilo, &m_BesedaVrsta}, besede));
  return rezultat;
}

T_REZULTAT LnPodatkiBesedila::ZagotoviProstor(std::int64_t n) {
  // Without a pool there is no leading NUL to append behind.
  if (!m_Besedilo || n < 0) return LN_NAPAKA_POMNILNIK;
  if (n + m_DolzinaBesedila < m_KapacitetaBesedila) return REZ_V_REDU;
  const std::int64_t nova = n + m_KapacitetaBesedila + LN_RAST_BESEDILA;
  if (nova > NAJVEC) return LN_NAPAKA_POMNILNIK;
  void* blok = ln::Prilagodi(m_Besedilo, static_cast<std::size_t>(nova));
  if (!blok) return LN_NAPAKA_POMNILNIK;
  m_Besedilo = static_cast<char*>(blok);
  m_KapacitetaBesedila = static_cast<std::int32_t>(nova);
  return REZ_V_REDU;
}

std::int32_t LnPodatkiBesedila::DodajNiz(const char* niz) {
  if (!m_Besedilo) return -1;
  if (!niz) return 0;
  const std::size_t dolzina = std::strlen(niz) + 1;
  if (dolzina > static_cast<std::size_t>(NAJVEC) || JeNapaka(ZagotoviProstor(dolzina))) return -1;
  const std::int32_t odmik = m_DolzinaBesedila;
  std::memcpy(m_Besedilo + odmik, niz, dolzina);
  m_DolzinaBesedila += static_cast<std::int32_t>(dolzina);
  return odmik;
}

T_REZULTAT LnPodatkiBesedila::DodajBesedo() {
  return DodajZapis(m_KapacitetaBesed, m_ZasezenoBesed, m_SteviloBesed,
                    {&m_BesedaZacetek, &m_BesedaDolzina, &m_BesedaLocilo, &m_BesedaVrsta,
                     &m_BesedaSteviloAnaliz, &m_BesedaPrvaAnaliza, &m_BesedaIzbranaAnaliza,
                     &m_BesedaPrednostnaVrednost});
}

T_REZULTAT LnPodatkiBesedila::DodajStavek() {
  return DodajZapis(m_KapacitetaStavkov, m_ZasezenoStavkov, m_SteviloStavkov,
                    {&m_StavekPrvaBeseda, &m_StavekSteviloBesed, &m_StavekOpis});
}

T_REZULTAT LnPodatkiBesedila::DodajPoved() {
  return DodajZapis(m_KapacitetaPovedi, m_ZasezenoPovedi, m_SteviloPovedi,
                    {&m_PovedPrviStavek, &m_PovedSteviloStavkov, &m_PovedRazmerje});
}

std::int32_t LnPodatkiBesedila::Kopiraj(const LnPodatkiBesedila& izvor) {
  if (&izvor == this) return 0;
  // A level whose arrays are missing (a failed reset) has nothing to copy.
  const std::int32_t povedi =
      izvor.m_PovedRazmerje ? Veljavnih(izvor.m_SteviloPovedi, izvor.m_KapacitetaPovedi) : 0;
  const std::int32_t stavki =
      izvor.m_StavekOpis ? Veljavnih(izvor.m_SteviloStavkov, izvor.m_KapacitetaStavkov) : 0;
  const std::int32_t besede = izvor.m_BesedaPrednostnaVrednost
                                  ? Veljavnih(izvor.m_SteviloBesed, izvor.m_KapacitetaBesed)
                                  : 0;
  const std::int32_t bajtov =
      izvor.m_Besedilo ? std::clamp(izvor.m_DolzinaBesedila, 1, izvor.m_KapacitetaBesedila) : 1;
  auto enaVec = [](std::int32_t n) { return n < INT32_MAX ? n + 1 : n; };
  if (JeNapaka(NastaviZmogljivosti(enaVec(povedi), enaVec(stavki), enaVec(besede),
                                   LN_ZMOGLJIVOST_ANALIZ,
                                   std::max(bajtov, LN_ZMOGLJIVOST_BESEDILA))))
    return -1;

  m_Moznosti = izvor.m_Moznosti;
  // The sentence and clause records refer to texts of the pool by offset;
  // without the pool those offsets would point at nothing.
  if (izvor.m_Besedilo) {
    std::memcpy(m_Besedilo, izvor.m_Besedilo, static_cast<std::size_t>(bajtov));
    m_DolzinaBesedila = bajtov;
  }
  auto kopiraj = [](std::int32_t* cilj, const std::int32_t* vir, std::int32_t n) {
    if (n > 0) std::memcpy(cilj, vir, static_cast<std::size_t>(n) * 4);
  };
  kopiraj(m_PovedPrviStavek, izvor.m_PovedPrviStavek, povedi);
  kopiraj(m_PovedSteviloStavkov, izvor.m_PovedSteviloStavkov, povedi);
  kopiraj(m_PovedRazmerje, izvor.m_PovedRazmerje, povedi);
  kopiraj(m_StavekPrvaBeseda, izvor.m_StavekPrvaBeseda, stavki);
  kopiraj(m_StavekSteviloBesed, izvor.m_StavekSteviloBesed, stavki);
  kopiraj(m_StavekOpis, izvor.m_StavekOpis, stavki);
  kopiraj(m_BesedaZacetek, izvor.m_BesedaZacetek, besede);
  kopiraj(m_BesedaDolzina, izvor.m_BesedaDolzina, besede);
  kopiraj(m_BesedaLocilo, izvor.m_BesedaLocilo, besede);
  kopiraj(m_BesedaVrsta, izvor.m_BesedaVrsta, besede);
  kopiraj(m_BesedaSteviloAnaliz, izvor.m_BesedaSteviloAnaliz, besede);
  kopiraj(m_BesedaPrvaAnaliza, izvor.m_BesedaPrvaAnaliza, besede);
  kopiraj(m_BesedaIzbranaAnaliza, izvor.m_BesedaIzbranaAnaliza, besede);
  kopiraj(m_BesedaPrednostnaVrednost, izvor.m_BesedaPrednostnaVrednost, besede);
  m_SteviloPovedi = povedi;
  m_SteviloStavkov = stavki;
  m_SteviloBesed = besede;
  return 0;
}

std::int32_t LnPodatkiBesedila::PopraviOdmike(const char* besedilo) {
  if (!besedilo || !m_BesedaZacetek || !m_BesedaDolzina) return 0;
  const std::size_t dolzina = std::strlen(besedilo);
  // Starts and ends are walked apart: each rises from token to token.
  IndeksZnakov zacetki(besedilo, dolzina);
  IndeksZnakov konci(besedilo, dolzina);
  const std::int32_t n = Veljavnih(m_SteviloBesed, m_KapacitetaBesed);
  for (std::int32_t t = 0; t < n; ++t) {
    const std::int64_t zacetek = m_BesedaZacetek[t];
    const std::int64_t dolzinaBesede = m_BesedaDolzina[t];
    const std::int64_t novZacetek = zacetki.Indeks(zacetek, false);
    // A token always keeps every character it touches, so its length never
    // goes below 0 nor above what it was.
    if (dolzinaBesede > 0)
      m_BesedaDolzina[t] =
          static_cast<std::int32_t>(konci.Indeks(zacetek + dolzinaBesede, true) - novZacetek);
    m_BesedaZacetek[t] = static_cast<std::int32_t>(novZacetek);
  }
  return 0;
}

LnNapakeBesedila::~LnNapakeBesedila() {
  for (std::int32_t* polje : m_Polja) ln::Sprosti(polje);
}

LnPrevodBesedila::~LnPrevodBesedila() {
  for (std::int32_t* polje : m_Polja) ln::Sprosti(polje);
}
