// The analysis objects: their construction and release, the open chain that
// gives them their components, the settings calls, the result record's life
// and the runs of the tokenizer, tagger and parser over one chunk.
#include <climits>
#include <cstring>
#include <new>

#include "base/block.h"
#include "base/containers.h"
#include "base/progress.h"
#include "language/analysis/analysis_interface.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "language/parser/parser.h"
#include "language/tagger/tagger.h"
#include "language/text/tokenizer.h"

namespace {

// The tags every lexicon of an analysis object knows from its opening.
constexpr const char* kDodaneOznake[] = {
    "Is-----------------",
    "Ip-----------------",
    "Io-----------------",
};

// An object of the free store, or null when it cannot be had (also when the
// test hooks refuse the allocation).
template <class T, class... A>
T* Ustvari(A&&... argumenti) {
  if (zbirke::DodelitevZavrnjena()) return nullptr;
  return new (std::nothrow) T(static_cast<A&&>(argumenti)...);
}

// The components take 32-bit counts: a longer chunk is refused, a limit is
// cut to what they can count (any negative means none).
bool DolzinaZaKomponento(std::uint64_t dolzina, std::int32_t* izhod) {
  if (dolzina > static_cast<std::uint64_t>(INT32_MAX)) return false;
  *izhod = static_cast<std::int32_t>(dolzina);
  return true;
}

std::int32_t MejaZaKomponento(std::int64_t meja) {
  if (meja < 0) return -1;
  return meja > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(meja);
}

// For one run: the current indicator, when there is one, gets the range 0
// to 1000 and is replaced by a sub-range indicator over it, whose slice each
// step of the run sets; the previous indicator comes back on every way out.
class RazdelitevNapredka {
 public:
  explicit RazdelitevNapredka(T_ZJTNASTAVITVE& nastavitve)
      : m_Nastavitve(nastavitve), m_pPrejsnji(nastavitve.napredek), m_Podrejeni(m_pPrejsnji) {
    if (!m_pPrejsnji) return;
    m_pPrejsnji->NastaviObseg(0, kObseg);
    m_pPrejsnji->NastaviPolozaj(0);
    m_Podrejeni.m_ZunanjiMin = 0;
    m_Podrejeni.m_ZunanjiMax = kObseg;
    m_Nastavitve.napredek = &m_Podrejeni;
  }
  RazdelitevNapredka(const RazdelitevNapredka&) = delete;
  RazdelitevNapredka& operator=(const RazdelitevNapredka&) = delete;
  ~RazdelitevNapredka() { m_Nastavitve.napredek = m_pPrejsnji; }

  // The next step reports into [od, do_) of 0 to 1000. A component that
  // sets no range of its own forwards nothing.
  void Rezina(LONGLONG od, LONGLONG do_) {
    m_Podrejeni.m_ZacetekRezine = od;
    m_Podrejeni.m_KonecRezine = do_;
    m_Podrejeni.m_Min = m_Podrejeni.m_Max = 0;
  }
  // A step is done: the caller sees its end even when the component did
  // not report it.
  void Dosezeno(LONGLONG polozaj) {
    if (m_pPrejsnji) m_pPrejsnji->NastaviPolozaj(polozaj);
  }

  static constexpr LONGLONG kObseg = 1000;

 private:
  T_ZJTNASTAVITVE& m_Nastavitve;
  RKazalnikNapredka* m_pPrejsnji;
  RGlobalniKazalnikNapredka m_Podrejeni;
};

// Position `polozaj` (0 to 1000) of item i of `stevilo` in 0 to 1000.
LONGLONG Delez(std::uint64_t i, std::uint64_t stevilo, LONGLONG polozaj) {
  const std::uint64_t obseg = RazdelitevNapredka::kObseg;
  if (stevilo > UINT64_MAX / (2 * obseg)) stevilo = UINT64_MAX / (2 * obseg);
  if (i >= stevilo) return RazdelitevNapredka::kObseg;
  return static_cast<LONGLONG>((i * obseg + static_cast<std::uint64_t>(polozaj)) / stevilo);
}

T_REZULTAT KodaRezalnika(T_REZULTAT r) {
  if (r == LN_USTAVLJEN_REZALNIK) return ZJT_USTAVLJENO;
  return r < 0 ? ZJT_NAPAKA_REZANJE : REZ_V_REDU;
}

T_REZULTAT KodaOznacevalnika(T_REZULTAT r) {
  if (r == LN_USTAVLJEN_OZNACEVALNIK) return ZJT_USTAVLJENO;
  return r < 0 ? ZJT_NAPAKA_OZNACEVANJE : REZ_V_REDU;
}

T_REZULTAT KodaAnalizatorja(T_REZULTAT r) {
  if (r == LN_USTAVLJEN_ANALIZATOR) return ZJT_USTAVLJENO;
  return r < 0 ? ZJT_NAPAKA_ANALIZA : REZ_V_REDU;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and release

RZJTNastavitve::RZJTNastavitve() {
  std::memset(&m_Nastavitve, 0, sizeof m_Nastavitve);
  m_Nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
  m_Nastavitve.osnovnaMapa = ZJTOsnovnaMapa();
  m_Nastavitve.podatkovnaMapa = ZJTPodatkovnaMapa();
  m_Nastavitve.podatkovnaMapa2 = ZJTPodatkovnaMapa2();
  m_Nastavitve.zastavicaObjekta = 1;
  m_Nastavitve.napredek = nullptr;
}

RZJTNastavitve::~RZJTNastavitve() = default;

RZJTZbirka::RZJTZbirka() = default;
RZJTZbirka::~RZJTZbirka() = default;

T_REZULTAT RZJTZbirka::Zapri() {
  m_Besedilo.Sprosti();
  m_Besedilo2.Sprosti();
  delete m_pZbirka;
  m_pZbirka = nullptr;
  return REZ_V_REDU;
}

RZJTRezalnik::RZJTRezalnik() = default;
RZJTRezalnik::~RZJTRezalnik() = default;

T_REZULTAT RZJTRezalnik::Zapri() {
  delete m_pRezalnik;
  m_pRezalnik = nullptr;
  return RZJTZbirka::Zapri();
}

RZJTOznacevalnik::RZJTOznacevalnik() = default;
RZJTOznacevalnik::~RZJTOznacevalnik() = default;

T_REZULTAT RZJTOznacevalnik::Zapri() {
  delete m_pOznacevalnik;
  m_pOznacevalnik = nullptr;
  return RZJTRezalnik::Zapri();
}

RZJTAnalizator::RZJTAnalizator() = default;
RZJTAnalizator::~RZJTAnalizator() = default;

T_REZULTAT RZJTAnalizator::Zapri() {
  delete m_pAnalizator;
  m_pAnalizator = nullptr;
  return RZJTOznacevalnik::Zapri();
}

T_REZULTAT ZJTSprosti(RZJTZbirka* objekt) {
  if (!objekt) return REZ_V_REDU;
  objekt->Zapri();
  delete objekt;
  return REZ_V_REDU;
}

T_REZULTAT ZJTSprostiZbirko(RZJTZbirka* objekt) { return ZJTSprosti(objekt); }

// ---------------------------------------------------------------------------
// The open chain

T_REZULTAT ZJTOdpriLeksikon(RZJTZbirka* objekt, const GUID& par) {
  if (!objekt) return NAP_NEVELJAVEN_PARAMETER;
  LANGID izvorni = 0, ciljni = 0;
  if (!ZJTJePodprtPar(par, &izvorni, &ciljni) || izvorni != ZJT_JEZIK_SL ||
      ciljni != ZJT_JEZIK_SL) {
    return ZJT_NAPAKA_PAR;
  }
  // A second open must not lose the first one's components.
  objekt->Zapri();
  // The file alone is not enough: a lexicon over a library whose load did
  // not complete would lack its tag table, caches and dictionaries (the
  // file may have appeared since, or the library not be started at all).
  if (LnFazaNalaganja() != LN_FAZA_NALOZENO) return ZJT_NAPAKA_LEKSIKON;
  LnZbirka2SLSL* zbirka = Ustvari<LnZbirka2SLSL>(&objekt->m_Nastavitve);
  if (!zbirka) return ZJT_NAPAKA_POMNILNIK;
  if (zbirka->Stanje() != 0) {
    delete zbirka;
    return ZJT_NAPAKA_LEKSIKON;
  }
  objekt->m_pZbirka = zbirka;
  for (const char* oznaka : kDodaneOznake) zbirka->DodajOznako(oznaka);
  return REZ_V_REDU;
}

namespace {

// Makes one component over the object's lexicon. Any failure closes the
// whole object, so the lexicon and the components before it go too.
template <class K, class O>
T_REZULTAT OdpriKomponento(O* objekt, K* O::*clan, T_REZULTAT neuporaben) {
  K* komponenta = Ustvari<K>(objekt->m_pZbirka);
  if (komponenta && komponenta->Stanje() == 0) {
    objekt->*clan = komponenta;
    return REZ_V_REDU;
  }
  const T_REZULTAT r = komponenta ? neuporaben : ZJT_NAPAKA_POMNILNIK;
  delete komponenta;
  objekt->Zapri();
  return r;
}

}  // namespace

T_REZULTAT ZJTOdpriRezalnik(RZJTRezalnik* objekt, const GUID& par) {
  const T_REZULTAT r = ZJTOdpriLeksikon(objekt, par);
  if (r != REZ_V_REDU) return r;
  return OdpriKomponento(objekt, &RZJTRezalnik::m_pRezalnik, ZJT_NAPAKA_REZALNIK);
}

T_REZULTAT ZJTOdpriOznacevalnik(RZJTOznacevalnik* objekt, const GUID& par) {
  const T_REZULTAT r = ZJTOdpriRezalnik(objekt, par);
  if (r != REZ_V_REDU) return r;
  return OdpriKomponento(objekt, &RZJTOznacevalnik::m_pOznacevalnik, ZJT_NAPAKA_OZNACEVALNIK);
}

T_REZULTAT ZJTOdpriAnalizo(RZJTAnalizator* objekt, const GUID& par) {
  const T_REZULTAT r = ZJTOdpriOznacevalnik(objekt, par);
  if (r != REZ_V_REDU) return r;
  return OdpriKomponento(objekt, &RZJTAnalizator::m_pAnalizator, ZJT_NAPAKA_ANALIZATOR);
}

// ---------------------------------------------------------------------------
// Creation

namespace {

template <class T, class Odpri>
T_REZULTAT UstvariObjekt(const GUID& par, T** izhod, Odpri odpri) {
  if (!izhod) return NAP_NEVELJAVEN_PARAMETER;
  *izhod = nullptr;
  T* objekt = Ustvari<T>();
  if (!objekt) return ZJT_NAPAKA_POMNILNIK;
  const T_REZULTAT r = odpri(objekt, par);
  if (r != REZ_V_REDU) {
    objekt->Zapri();
    delete objekt;
    return r;
  }
  *izhod = objekt;
  return REZ_V_REDU;
}

}  // namespace

T_REZULTAT ZJTUstvariAnalizatorZaPar(const GUID& par, RZJTAnalizator** izhod) {
  return UstvariObjekt<RZJTAnalizator>(par, izhod, ZJTOdpriAnalizo);
}

T_REZULTAT ZJTUstvariZbirkoZaPar(const GUID& par, RZJTZbirka** izhod) {
  return UstvariObjekt<RZJTZbirka>(par, izhod, ZJTOdpriLeksikon);
}

T_REZULTAT ZJTUstvariAnalizator(RZJTAnalizator** izhod) {
  return ZJTUstvariAnalizatorZaPar(ZJT_PAR_SLSL, izhod);
}

T_REZULTAT ZJTUstvariZbirko(RZJTZbirka** izhod) { return ZJTUstvariZbirkoZaPar(ZJT_PAR_SLSL, izhod); }

// ---------------------------------------------------------------------------
// Settings

T_REZULTAT ZJTNastaviNacin(RZJTNastavitve* objekt, std::uint32_t nacin) {
  if (objekt) objekt->m_Nacin = nacin;
  return REZ_V_REDU;
}

T_REZULTAT ZJTPocistiMoznosti(RZJTNastavitve* objekt) {
  if (objekt) std::memset(objekt->m_Nastavitve.neznaneBesede, 0, sizeof objekt->m_Nastavitve.neznaneBesede);
  return REZ_V_REDU;
}

T_REZULTAT ZJTNastaviNapredek(RZJTNastavitve* objekt, ZJTFunkcijaNapredka funkcija, void* podatki) {
  if (!objekt) return REZ_V_REDU;
  if (funkcija) {
    objekt->m_Napredek.NastaviFunkcijo(funkcija, podatki);
    objekt->m_Nastavitve.napredek = &objekt->m_Napredek;
  } else {
    objekt->m_Napredek.NastaviFunkcijo(nullptr, nullptr);
    objekt->m_Nastavitve.napredek = nullptr;
  }
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------
// The result record

T_REZULTAT ZJTUstvariRezultat(T_ZJTREZULTAT* rezultat) {
  if (rezultat) std::memset(rezultat, 0, sizeof *rezultat);
  return REZ_V_REDU;
}

T_REZULTAT ZJTPocistiRezultat(T_ZJTREZULTAT* rezultat) {
  if (!rezultat) return REZ_V_REDU;
  rezultat->steviloPovedi = 0;
  rezultat->steviloStavkov = 0;
  rezultat->steviloBesed = 0;
  rezultat->steviloAnaliz = 0;
  rezultat->steviloVrednosti = 0;
  return REZ_V_REDU;
}

T_REZULTAT ZJTSprostiRezultat(T_ZJTREZULTAT* rezultat) {
  if (!rezultat) return REZ_V_REDU;
  SprostiBlok(rezultat->povedi);
  SprostiBlok(rezultat->stavki);
  SprostiBlok(rezultat->besede);
  SprostiBlok(rezultat->analize);
  SprostiBlok(rezultat->vrednosti);
  // Freed arrays are not left for a later append or free to meet again.
  std::memset(rezultat, 0, sizeof *rezultat);
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------
// The sentence table and the containers

T_REZULTAT RZJTRezalnik::NastaviPovedi() {
  m_Povedi.NastaviStevilo(0);
  const LnPodatkiBesedila& a = m_Rezultat;
  const LnPodatkiBesedila& b = m_Vmesni;
  const std::int32_t stavkov = a.m_SteviloStavkov < a.m_KapacitetaStavkov ? a.m_SteviloStavkov
                                                                          : a.m_KapacitetaStavkov;
  const std::int32_t povedi =
      b.m_SteviloPovedi < b.m_KapacitetaPovedi ? b.m_SteviloPovedi : b.m_KapacitetaPovedi;
  if (stavkov <= 0 || povedi <= 0) return REZ_V_REDU;
  // The sentences of B are ranges of its clauses; their token ends close
  // the sentences over A's clauses.
  auto KonecPovedi = [&](std::int32_t p) -> std::int64_t {
    const std::int32_t prvi = b.m_PovedPrviStavek[p];
    const std::int32_t n = b.m_PovedSteviloStavkov[p];
    if (n <= 0 || prvi < 0 || prvi + n > b.m_SteviloStavkov) return -1;
    const std::int32_t zadnji = prvi + n - 1;
    return std::int64_t{b.m_StavekPrvaBeseda[zadnji]} + b.m_StavekSteviloBesed[zadnji];
  };
  std::int32_t trenutna = 0;
  std::uint64_t odprt = 0;
  for (std::int32_t s = 0; s < stavkov; ++s) {
    const std::int64_t prvaBeseda = a.m_StavekPrvaBeseda[s];
    // A clause may begin after several sentences of B (ones the parser left
    // out): all of them end before it.
    bool zaprto = false;
    while (trenutna < povedi && prvaBeseda >= KonecPovedi(trenutna)) {
      ++trenutna;
      zaprto = true;
    }
    if (zaprto && static_cast<std::uint64_t>(s) > odprt) {
      if (m_Povedi.Dodaj(T_INTERVAL{odprt, static_cast<std::uint64_t>(s)}) != REZ_V_REDU)
        return ZJT_NAPAKA_POMNILNIK;
      odprt = static_cast<std::uint64_t>(s);
    }
  }
  if (odprt < static_cast<std::uint64_t>(stavkov)) {
    if (m_Povedi.Dodaj(T_INTERVAL{odprt, static_cast<std::uint64_t>(stavkov)}) != REZ_V_REDU)
      return ZJT_NAPAKA_POMNILNIK;
  }
  return REZ_V_REDU;
}

T_REZULTAT RZJTRezalnik::PovedPoStavku() {
  m_Povedi.NastaviStevilo(0);
  const std::int32_t stavkov = m_Rezultat.m_SteviloStavkov;
  if (stavkov <= 0) return REZ_V_REDU;
  if (m_Povedi.Rezerviraj(static_cast<std::uint64_t>(stavkov), false) != REZ_V_REDU)
    return ZJT_NAPAKA_POMNILNIK;
  for (std::int32_t s = 0; s < stavkov; ++s) {
    m_Povedi.Dodaj(T_INTERVAL{static_cast<std::uint64_t>(s), static_cast<std::uint64_t>(s) + 1});
  }
  return REZ_V_REDU;
}

T_REZULTAT RZJTRezalnik::Ponastavi() {
  const T_REZULTAT a =
      m_Rezultat.NastaviZmogljivosti(LN_ZMOGLJIVOST_POVEDI, LN_ZMOGLJIVOST_STAVKOV,
                                     LN_ZMOGLJIVOST_BESED, LN_ZMOGLJIVOST_ANALIZ,
                                     LN_ZMOGLJIVOST_BESEDILA);
  const T_REZULTAT b =
      m_Vmesni.NastaviZmogljivosti(LN_ZMOGLJIVOST_POVEDI, LN_ZMOGLJIVOST_STAVKOV,
                                   LN_ZMOGLJIVOST_BESED, LN_ZMOGLJIVOST_ANALIZ,
                                   LN_ZMOGLJIVOST_BESEDILA);
  m_Povedi.NastaviStevilo(0);
  m_DolzinaOdseka = 0;
  // A container that could not be reset must not be filled: either failure
  // counts.
  return b != REZ_V_REDU ? b : a;
}

// ---------------------------------------------------------------------------
// Runs

T_REZULTAT RZJTRezalnik::Razrezi(const char* besedilo, std::uint64_t dolzina,
                                 std::uint32_t vrstaRezalnika, std::int64_t najvecPovedi,
                                 const T_DoLoCeNiRaZrEz* razrezi) {
  if (!m_pRezalnik) return ZJT_NAPAKA_REZALNIK;
  std::int32_t n = 0;
  if (!besedilo || !DolzinaZaKomponento(dolzina, &n)) return ZJT_NAPAKA_REZANJE;
  RazdelitevNapredka napredek(m_Nastavitve);
  if (Ponastavi() != REZ_V_REDU) return ZJT_NAPAKA_POMNILNIK;
  napredek.Rezina(0, RazdelitevNapredka::kObseg);
  T_REZULTAT r = KodaRezalnika(m_pRezalnik->Razrezi(&m_Rezultat, besedilo, n,
                                                   MejaZaKomponento(najvecPovedi),
                                                   vrstaRezalnika, razrezi));
  if (r != REZ_V_REDU) return r;
  if (PovedPoStavku() != REZ_V_REDU) return ZJT_NAPAKA_POMNILNIK;
  napredek.Dosezeno(RazdelitevNapredka::kObseg);
  return REZ_V_REDU;
}

T_REZULTAT RZJTOznacevalnik::Oznaci(const char* besedilo, std::uint64_t dolzina,
                                    std::uint32_t vrstaRezalnika, std::int64_t najvecPovedi,
                                    const T_DoLoCeNiRaZrEz* razrezi) {
  if (!m_pRezalnik || !m_pOznacevalnik) return ZJT_NAPAKA_OZNACEVALNIK;
  std::int32_t n = 0;
  if (!besedilo || !DolzinaZaKomponento(dolzina, &n)) return ZJT_NAPAKA_REZANJE;
  RazdelitevNapredka napredek(m_Nastavitve);
  if (Ponastavi() != REZ_V_REDU) return ZJT_NAPAKA_POMNILNIK;
  napredek.Rezina(0, 333);
  T_REZULTAT r = KodaRezalnika(m_pRezalnik->Razrezi(&m_Rezultat, besedilo, n,
                                                   MejaZaKomponento(najvecPovedi),
                                                   vrstaRezalnika, razrezi));
  if (r != REZ_V_REDU) return r;
  napredek.Dosezeno(333);
  napredek.Rezina(333, RazdelitevNapredka::kObseg);
  r = KodaOznacevalnika(m_pOznacevalnik->Oznaci(&m_Rezultat, besedilo, razrezi));
  if (r != REZ_V_REDU) return r;
  if (PovedPoStavku() != REZ_V_REDU) return ZJT_NAPAKA_POMNILNIK;
  napredek.Dosezeno(RazdelitevNapredka::kObseg);
  return REZ_V_REDU;
}

T_REZULTAT RZJTAnalizator::Analiziraj(const char* besedilo, std::uint64_t dolzina,
                                      std::uint32_t vrstaRezalnika, std::int64_t najvecPovedi,
                                      const T_DoLoCeNiRaZrEz* razrezi) {
  if (!m_pRezalnik || !m_pOznacevalnik || !m_pAnalizator) return ZJT_NAPAKA_ANALIZATOR;
  std::int32_t n = 0;
  if (!besedilo || !DolzinaZaKomponento(dolzina, &n)) return ZJT_NAPAKA_REZANJE;
  RazdelitevNapredka napredek(m_Nastavitve);
  if (Ponastavi() != REZ_V_REDU) return ZJT_NAPAKA_POMNILNIK;

  napredek.Rezina(0, 142);
  T_REZULTAT r = KodaRezalnika(
      m_pRezalnik->Razrezi(&m_Vmesni, besedilo, n, -1, vrstaRezalnika, razrezi));
  if (r != REZ_V_REDU) return r;
  napredek.Dosezeno(142);

  napredek.Rezina(142, 428);
  r = KodaOznacevalnika(m_pOznacevalnik->Oznaci(&m_Vmesni, besedilo, razrezi));
  if (r != REZ_V_REDU) return r;
  napredek.Dosezeno(428);

  napredek.Rezina(428, RazdelitevNapredka::kObseg);
  r = KodaAnalizatorja(m_pAnalizator->Analiziraj(besedilo, &m_Vmesni, &m_Rezultat,
                                                 MejaZaKomponento(najvecPovedi), m_Nacin));
  if (r != REZ_V_REDU) return r;

  if (NastaviPovedi() != REZ_V_REDU) return ZJT_NAPAKA_POMNILNIK;
  napredek.Dosezeno(RazdelitevNapredka::kObseg);
  return REZ_V_REDU;
}

// The array forms: item i reports into its equal share of 0 to 1000, split
// among the components as in the single form. They stop at the first item
// that fails or stops and return its code.
T_REZULTAT RZJTRezalnik::RazreziVec(std::uint64_t stevilo, const char* const* besedila,
                                    const std::uint64_t* dolzine,
                                    LnPodatkiBesedila* const* podatki,
                                    std::uint32_t vrstaRezalnika,
                                    const T_DoLoCeNiRaZrEz* const* razrezi) {
  if (!m_pRezalnik) return ZJT_NAPAKA_REZALNIK;
  if (stevilo == 0) return REZ_V_REDU;
  if (!besedila || !dolzine || !podatki) return NAP_NEVELJAVEN_PARAMETER;
  RazdelitevNapredka napredek(m_Nastavitve);
  for (std::uint64_t i = 0; i < stevilo; ++i) {
    std::int32_t n = 0;
    if (!besedila[i] || !podatki[i] || !DolzinaZaKomponento(dolzine[i], &n))
      return ZJT_NAPAKA_REZANJE;
    napredek.Rezina(Delez(i, stevilo, 0), Delez(i, stevilo, RazdelitevNapredka::kObseg));
    const T_REZULTAT r = KodaRezalnika(m_pRezalnik->Razrezi(
        podatki[i], besedila[i], n, -1, vrstaRezalnika, razrezi ? razrezi[i] : nullptr));
    if (r != REZ_V_REDU) return r;
    napredek.Dosezeno(Delez(i, stevilo, RazdelitevNapredka::kObseg));
  }
  return REZ_V_REDU;
}

T_REZULTAT RZJTOznacevalnik::OznaciVec(std::uint64_t stevilo, const char* const* besedila,
                                       const std::uint64_t* dolzine,
                                       LnPodatkiBesedila* const* podatki,
                                       std::uint32_t vrstaRezalnika,
                                       const T_DoLoCeNiRaZrEz* const* razrezi) {
  if (!m_pRezalnik || !m_pOznacevalnik) return ZJT_NAPAKA_OZNACEVALNIK;
  if (stevilo == 0) return REZ_V_REDU;
  if (!besedila || !dolzine || !podatki) return NAP_NEVELJAVEN_PARAMETER;
  RazdelitevNapredka napredek(m_Nastavitve);
  for (std::uint64_t i = 0; i < stevilo; ++i) {
    std::int32_t n = 0;
    if (!besedila[i] || !podatki[i] || !DolzinaZaKomponento(dolzine[i], &n))
      return ZJT_NAPAKA_REZANJE;
    const T_DoLoCeNiRaZrEz* r_i = razrezi ? razrezi[i] : nullptr;
    const LONGLONG meja = Delez(i, stevilo, 333);
    napredek.Rezina(Delez(i, stevilo, 0), meja);
    T_REZULTAT r = KodaRezalnika(
        m_pRezalnik->Razrezi(podatki[i], besedila[i], n, -1, vrstaRezalnika, r_i));
    if (r != REZ_V_REDU) return r;
    napredek.Dosezeno(meja);
    napredek.Rezina(meja, Delez(i, stevilo, RazdelitevNapredka::kObseg));
    r = KodaOznacevalnika(m_pOznacevalnik->Oznaci(podatki[i], besedila[i], r_i));
    if (r != REZ_V_REDU) return r;
    napredek.Dosezeno(Delez(i, stevilo, RazdelitevNapredka::kObseg));
  }
  return REZ_V_REDU;
}

T_REZULTAT RZJTAnalizator::AnalizirajVec(std::uint64_t stevilo, const char* const* besedila,
                                         const std::uint64_t* dolzine,
                                         LnPodatkiBesedila* const* vmesni,
                                         LnPodatkiBesedila* const* podatki,
                                         std::uint32_t vrstaRezalnika,
                                         const std::int64_t* najvecPovedi,
                                         const T_DoLoCeNiRaZrEz* const* razrezi) {
  if (!m_pRezalnik || !m_pOznacevalnik || !m_pAnalizator) return ZJT_NAPAKA_ANALIZATOR;
  if (stevilo == 0) return REZ_V_REDU;
  if (!besedila || !dolzine || !vmesni || !podatki) return NAP_NEVELJAVEN_PARAMETER;
  RazdelitevNapredka napredek(m_Nastavitve);
  for (std::uint64_t i = 0; i < stevilo; ++i) {
    std::int32_t n = 0;
    if (!besedila[i] || !vmesni[i] || !podatki[i] || vmesni[i] == podatki[i] ||
        !DolzinaZaKomponento(dolzine[i], &n)) {
      return ZJT_NAPAKA_REZANJE;
    }
    const T_DoLoCeNiRaZrEz* r_i = razrezi ? razrezi[i] : nullptr;
    const LONGLONG m1 = Delez(i, stevilo, 142);
    const LONGLONG m2 = Delez(i, stevilo, 428);
    const LONGLONG m3 = Delez(i, stevilo, RazdelitevNapredka::kObseg);
    napredek.Rezina(Delez(i, stevilo, 0), m1);
    T_REZULTAT r = KodaRezalnika(
        m_pRezalnik->Razrezi(vmesni[i], besedila[i], n, -1, vrstaRezalnika, r_i));
    if (r != REZ_V_REDU) return r;
    napredek.Dosezeno(m1);
    napredek.Rezina(m1, m2);
    r = KodaOznacevalnika(m_pOznacevalnik->Oznaci(vmesni[i], besedila[i], r_i));
    if (r != REZ_V_REDU) return r;
    napredek.Dosezeno(m2);
    napredek.Rezina(m2, m3);
    r = KodaAnalizatorja(m_pAnalizator->Analiziraj(
        besedila[i], vmesni[i], podatki[i],
        MejaZaKomponento(najvecPovedi ? najvecPovedi[i] : -1), m_Nacin));
    if (r != REZ_V_REDU) return r;
    napredek.Dosezeno(m3);
  }
  return REZ_V_REDU;
}
