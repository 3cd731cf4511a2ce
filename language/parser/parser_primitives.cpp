// The rule primitives every rule works through: token tests, the three ways
// of rejecting analyses, agreement unification, the leaf writer of the
// annotation text and the phrase store.
#include <cstring>
#include <new>

#include "base/characters.h"
#include "language/common/general_heap.h"
#include "language/lexicon/tag_table.h"
#include "language/parser/parser.h"

namespace {

bool Postavljena(char c) { return c != 0 && c != '-'; }

bool Zavrnjena(const T_LNANALIZABESEDE& a) { return (a.oznaka & LN_OZNAKA_ZAVRNJENA) != 0; }

// Writes characters and numbers into an annotation buffer: a character
// only at an index below L, a number only when it starts below M. The
// first refusal makes every later write fail.
class PisecLista {
 public:
  PisecLista(char* besedilo, std::uint64_t polozaj, std::uint64_t kapaciteta)
      : m_Besedilo(besedilo),
        m_Polozaj(static_cast<std::int64_t>(polozaj)),
        m_L(static_cast<std::int64_t>(kapaciteta) - 1),
        m_M(static_cast<std::int64_t>(kapaciteta) - 10) {}

  bool Znak(char c) {
    if (!m_Dobro || m_Polozaj >= m_L) return m_Dobro = false;
    m_Besedilo[m_Polozaj++] = c;
    return true;
  }

  bool Stevilo(std::uint32_t v, std::uint32_t osnova) {
    if (!m_Dobro || m_Polozaj >= m_M) return m_Dobro = false;
    char obratno[12];
    int n = 0;
    do {
      const std::uint32_t s = v % osnova;
      obratno[n++] = static_cast<char>(s < 10 ? '0' + s : 'a' + (s - 10));
      v /= osnova;
    } while (v != 0);
    // Where every digit fits, no letter needs the check of its own.
    if (m_Polozaj + n <= m_L) {
      while (n > 0) m_Besedilo[m_Polozaj++] = obratno[--n];
      return true;
    }
    while (n > 0) {
      if (!Znak(obratno[--n])) return false;
    }
    return true;
  }

  bool Dobro() const { return m_Dobro; }
  std::uint64_t Polozaj() const { return static_cast<std::uint64_t>(m_Polozaj); }

 private:
  char* m_Besedilo;
  std::int64_t m_Polozaj;
  std::int64_t m_L;
  std::int64_t m_M;
  bool m_Dobro = true;
};

}  // namespace

// ---- the input container ------------------------------------------------------------

bool LnAnaliza1::VObsegu(std::int32_t beseda) const {
  if (!m_pVhod || beseda < 0 || beseda >= m_SteviloBesed) return false;
  const std::int64_t t = static_cast<std::int64_t>(m_PrvaBeseda) + beseda;
  return t >= 0 && t < m_pVhod->m_SteviloBesed;
}

std::int32_t LnAnaliza1::SteviloAnaliz(std::int32_t beseda) const {
  if (!VObsegu(beseda)) return 0;
  const std::int32_t t = Zeton(beseda);
  const std::int32_t prva = m_pVhod->m_BesedaPrvaAnaliza[t];
  const std::int32_t n = m_pVhod->m_BesedaSteviloAnaliz[t];
  if (n <= 0 || prva < 0 || prva >= m_pVhod->m_SteviloAnaliz) return 0;
  // A token never reaches beyond the analyses the container holds.
  return n < m_pVhod->m_SteviloAnaliz - prva ? n : m_pVhod->m_SteviloAnaliz - prva;
}

T_LNANALIZABESEDE* LnAnaliza1::Analize(std::int32_t beseda) const {
  if (SteviloAnaliz(beseda) == 0) return nullptr;
  return m_pVhod->m_Analize + m_pVhod->m_BesedaPrvaAnaliza[Zeton(beseda)];
}

bool LnAnaliza1::JeLocilo(std::int32_t beseda) const {
  return VObsegu(beseda) && m_pVhod->m_BesedaLocilo[Zeton(beseda)] != 0;
}

const char* LnAnaliza1::BesediloZetona(std::int32_t beseda, std::int32_t* dolzina) const {
  if (dolzina) *dolzina = 0;
  if (!m_pBesedilo || !VObsegu(beseda)) return nullptr;
  const std::int32_t t = Zeton(beseda);
  const std::int32_t zacetek = m_pVhod->m_BesedaZacetek[t];
  const std::int32_t n = m_pVhod->m_BesedaDolzina[t];
  if (zacetek < 0 || n < 0) return nullptr;
  if (dolzina) *dolzina = n;
  return m_pBesedilo + zacetek;
}

LnOznaka LnAnaliza1::OznakaAnalize(const T_LNANALIZABESEDE& analiza) const {
  const std::uint32_t odmik = analiza.oznaka & LN_OZNAKA_ODMIK;
  const std::size_t reza = odmik / LN_REZA_OZNAKE;
  const bool vTabeli = odmik % LN_REZA_OZNAKE == 0 && reza < LN_NAJVEC_OZNAK;
  // A cached slot holds a tag (its first letter is never NUL).
  if (vTabeli && m_PrebraneOznake && m_PrebraneOznake[reza].crke[0] != 0) return m_PrebraneOznake[reza];
  LnOznaka o;
  const char* t = m_pZbirka ? m_pZbirka->DajOznako(odmik) : nullptr;
  const std::size_t i = t ? ::strnlen(t, 19) : 0;
  if (i) std::memcpy(o.crke, t, i);
  std::memset(o.crke + i, '-', 19 - i);
  o.crke[19] = 0;
  // Only a slot that holds a tag is kept: an empty one may be filled later.
  if (vTabeli && i > 0 && m_pZbirka) {
    if (!m_PrebraneOznake) m_PrebraneOznake.reset(new (std::nothrow) LnOznaka[LN_NAJVEC_OZNAK]());
    if (m_PrebraneOznake) m_PrebraneOznake[reza] = o;
  }
  return o;
}

bool LnOznaka::Zacne(const char* predpona) const {
  for (std::size_t i = 0; predpona[i]; ++i) {
    if (i >= 19 || crke[i] != predpona[i]) return false;
  }
  return true;
}

// ---- tests and rejections -------------------------------------------------------------

std::int32_t LnAnaliza1::JeBeseda(std::int32_t beseda, const char* besedilo) const {
  if (!besedilo || !m_pBesedilo || !VObsegu(beseda)) return 0;
  bool zVelikostjo = false;
  if (besedilo[0] == '!') {
    zVelikostjo = true;
    ++besedilo;
  }
  const std::int32_t t = Zeton(beseda);
  const std::int32_t zacetek = m_pVhod->m_BesedaZacetek[t];
  const std::int32_t dolzina = m_pVhod->m_BesedaDolzina[t];
  if (zacetek < 0 || dolzina < 0 || std::strlen(besedilo) != static_cast<std::size_t>(dolzina)) {
    return 0;
  }
  // The literal holds no NUL, so the text's NUL ends the walk as a mismatch
  // before anything past it is read.
  const char* z = m_pBesedilo + zacetek;
  for (std::int32_t i = 0; i < dolzina; ++i) {
    const char a = z[i];
    const char b = besedilo[i];
    if (zVelikostjo ? a != b : MalaCrkaCp1250(a) != MalaCrkaCp1250(b)) return 0;
  }
  return 1;
}

std::int32_t LnAnaliza1::ZavrziAnalizo(std::int32_t beseda, std::int32_t analiza) {
  const std::int32_t n = SteviloAnaliz(beseda);
  if (n == 0 || analiza < 0 || analiza >= n) return 0;
  T_LNANALIZABESEDE* a = Analize(beseda);
  std::int32_t zive = 0;
  for (std::int32_t i = 0; i < n; ++i) zive += Zavrnjena(a[i]) ? 0 : 1;
  if (zive > 1) {
    ++m_Zavrnitve;
    a[analiza].oznaka |= LN_OZNAKA_ZAVRNJENA;
  }
  return 0;
}

std::int32_t LnAnaliza1::ZavrziGeslo(std::int32_t beseda, std::int32_t indeks) {
  if (indeks < 0 || indeks >= LN_BESED_TABELE) return 0;
  // A key the lexicon lacks is 0: it names no entry and rejects nothing.
  const std::uint32_t geslo = TabelaBesedSL[indeks];
  if (geslo == 0) return 0;
  const std::int32_t n = SteviloAnaliz(beseda);
  T_LNANALIZABESEDE* a = Analize(beseda);
  for (std::int32_t i = 0; i < n; ++i) {
    if (Zavrnjena(a[i]) || a[i].geslo != geslo) continue;
    a[i].oznaka |= LN_OZNAKA_ZAVRNJENA;
    ++m_Zavrnitve;
  }
  return 0;
}

std::int32_t LnAnalizaSL::ImaOznako(std::int32_t beseda, DWORD oznaka) const {
  const std::int32_t n = SteviloAnaliz(beseda);
  const T_LNANALIZABESEDE* a = Analize(beseda);
  for (std::int32_t i = 0; i < n; ++i) {
    if (!Zavrnjena(a[i]) && a[i].oznaka == oznaka) return 1;
  }
  return 0;
}

std::int32_t LnAnalizaSL::ImaStevilo(std::int32_t beseda, DWORD oznaka) const {
  T_LNANALIZABESEDE vzorec{};
  vzorec.oznaka = oznaka & LN_OZNAKA_ODMIK;
  const LnOznaka v = OznakaAnalize(vzorec);
  const std::int32_t n = SteviloAnaliz(beseda);
  const T_LNANALIZABESEDE* a = Analize(beseda);
  for (std::int32_t i = 0; i < n; ++i) {
    if (Zavrnjena(a[i])) continue;
    const LnOznaka o = OznakaAnalize(a[i]);
    bool ustreza = true;
    for (std::size_t k = 0; ustreza && k < 19; ++k) {
      if (v[k] != '-') {
        ustreza = o[k] == v[k];
      } else if (k == 1 && v[0] == 'K') {
        ustreza = o[k] == 'g' || o[k] == '-';
      }
    }
    if (ustreza) return 1;
  }
  return 0;
}

std::int32_t LnAnalizaSL::ZavrziOznako(std::int32_t beseda, const char* oznaka) {
  const DWORD odmik = m_pZbirka->DodajOznako(oznaka);
  const std::int32_t n = SteviloAnaliz(beseda);
  T_LNANALIZABESEDE* a = Analize(beseda);
  for (std::int32_t i = 0; i < n; ++i) {
    if (Zavrnjena(a[i]) || a[i].oznaka != odmik) continue;
    a[i].oznaka |= LN_OZNAKA_ZAVRNJENA;
    ++m_Zavrnitve;
  }
  return 0;
}

// ---- agreement and constructions -------------------------------------------------------

std::int32_t ZdruziOznaki(char* cilj, const char* izvor) {
  bool preverjena6 = false;
  bool preverjena7 = false;
  if (Postavljena(cilj[6])) {
    if (Postavljena(izvor[1]) && izvor[1] != cilj[6]) return 0;
    preverjena6 = true;
  }
  if (Postavljena(cilj[7])) {
    if (Postavljena(izvor[2]) && izvor[2] != cilj[7]) return 0;
    preverjena7 = true;
  }
  for (std::size_t i = 0; i < LN_UJEMANJE; ++i) {
    if (preverjena6 && (i == 1 || i == 6)) continue;
    if (preverjena7 && (i == 2 || i == 7)) continue;
    if (!Postavljena(izvor[i])) continue;
    if (Postavljena(cilj[i]) && cilj[i] != izvor[i]) return 0;
    cilj[i] = izvor[i];
  }
  return 1;
}

std::int32_t ZakljuciZvezo(T_STANJE_ANALIZE* stanje) {
  stanje->zveza = 0;
  stanje->korakiZveze = 0;
  return 0;
}

// ---- the leaf writer ----------------------------------------------------------------------

std::int32_t LnAnaliza1::DodajList(std::int32_t enota, char* besedilo, std::int64_t* tocke,
                                   std::uint64_t* polozaj, std::uint64_t kapaciteta,
                                   std::int32_t nacin, std::int32_t element,
                                   std::int32_t zacetnaEnota, std::int32_t filter) {
  if (!besedilo || !tocke || !polozaj || !m_pEnote || enota < 0 || enota >= m_SteviloEnot ||
      enota >= LN_NAJVEC_ENOT) {
    return -1;
  }
  const T_ENOTA& u = m_pEnote[enota];
  const std::int32_t elementov =
      u.steviloElementov < LN_NAJVEC_POLOZAJEV ? u.steviloElementov : LN_NAJVEC_POLOZAJEV;
  // The input analysis an element took, or null for a literal match (and
  // for an element the unit does not have).
  auto analizaElementa = [&](std::int32_t e) -> const T_LNANALIZABESEDE* {
    if (e < 0 || e >= elementov || !m_pVhod) return nullptr;
    const std::int32_t i = u.analize[e];
    if (i < 0 || i >= m_pVhod->m_SteviloAnaliz) return nullptr;
    return m_pVhod->m_Analize + i;
  };
  // A reading of span 0 covers its own word, as the pattern matcher takes it
  // (else the leaf would list no position).
  auto razpon = [](const T_LNANALIZABESEDE* a) -> std::int64_t {
    return a && a->steviloBesed > 0 ? a->steviloBesed : 1;
  };

  // 1. The words the leaf covers.
  std::int64_t od;
  std::int64_t stevilo;
  if (element == -1) {
    element = nacin == 2 ? elementov - 1 : 0;
    od = u.zacetek;
    stevilo = u.steviloBesed;
    if (zacetnaEnota != -1) {
      if (zacetnaEnota < 0 || zacetnaEnota >= m_SteviloEnot || zacetnaEnota >= LN_NAJVEC_ENOT) {
        return -1;
      }
      od = m_pEnote[zacetnaEnota].zacetek;
      stevilo = static_cast<std::int64_t>(u.zacetek) + u.steviloBesed - od;
      // A start unit behind this one would give a leaf of no positions.
      if (stevilo <= 0) return -1;
    }
  } else {
    od = u.zacetek;
    for (std::int32_t e = 0; e < element && e < elementov; ++e) od += razpon(analizaElementa(e));
    stevilo = razpon(analizaElementa(element));
  }
  const T_LNANALIZABESEDE* a = analizaElementa(element);

  PisecLista p(besedilo, *polozaj, kapaciteta);
  std::int64_t odbitek = 0;

  // 2. Entry part: the entry id and its extra values.
  if (nacin != 0 && a) {
    p.Znak('{');
    p.Stevilo(a->geslo, 16);
    // The weight times 200,000 is formed in 32 bits; it fits (|w| <= 4000).
    odbitek += static_cast<std::int32_t>(UtezGesla(a->geslo) * 200000);
    p.Znak(';');
    bool prva = true;
    for (std::size_t i = 0;; ++i) {
      const std::uint32_t v = DajZnacilko(*a, i);
      if (v == 0) break;
      DWORD u1 = 0, u6 = 0, u10 = 0, sesto = 0;
      BYTE b0 = 0, b5 = 0;
      const bool podatki = m_pZbirka->DajPodatkeZnacilke(v, &u1, &b0, &b5, &u6, &u10, &sesto) >= 0;
      if (!podatki) u6 = b5 = 0;
      if (filter == 1 && b5 != 'x' && b5 != 'X') continue;
      if (!prva) p.Znak(',');
      p.Stevilo(v, 16);
      if (prva) {
        if (u6 & 4) odbitek += 10000000;
        if (u6 & 8) odbitek += 1000000;
      }
      prva = false;
      if (!p.Dobro()) return -1;
    }
    p.Znak('}');
  }

  // 3. Positions part: absolute word positions.
  p.Znak('[');
  for (std::int64_t i = 0; i < stevilo; ++i) {
    if (i > 0) p.Znak(',');
    p.Stevilo(static_cast<std::uint32_t>(m_PrvaBeseda + od + i), 10);
    if (!p.Dobro()) return -1;
  }
  p.Znak(']');

  // 4., 5. Tag part, and the deductions by the tag's mark.
  if (a) {
    const char* t = m_pZbirka->DajOznako(a->oznaka & LN_OZNAKA_ODMIK);
    const char znamka = t && std::strlen(t) > 18 ? t[18] : '-';
    if (nacin != 0) {
      if (znamka == 'i') {
        odbitek += 20000000;
      } else if (znamka >= 'g' && znamka <= 'n') {
        odbitek += 10000000;
      } else if (znamka == 'Y') {
        odbitek += 100000;
      } else if (znamka == 'y') {
        odbitek += 1000000000;
      }
      p.Znak('<');
      p.Stevilo(a->oznaka & LN_OZNAKA_ODMIK, 16);
      p.Znak('>');
    } else if (znamka >= 'g' && znamka <= 'm') {
      odbitek += 10000000;
    }
  }
  if (!p.Dobro()) return -1;

  // 6. Only a whole leaf moves the position and changes the score.
  *polozaj = p.Polozaj();
  *tocke -= odbitek;
  return 0;
}

// ---- the phrase store ---------------------------------------------------------------------

std::int32_t LnAnaliza1::ShraniFrazo(std::int32_t stavek, std::int32_t prvi, std::int32_t konec,
                                     const T_STANJE_ANALIZE_S* stanje, std::int32_t utez) {
  if (!stanje || !m_pStavki || !m_pEnote || stavek < 0 || stavek >= LN_ZAPISOV_STAVKOV ||
      prvi < 0 || prvi >= LN_NAJVEC_POLOZAJEV) {
    return -1;
  }
  // 1. Room for the record and the text.
  if (!m_pFraze || m_SteviloFraz >= m_KapacitetaFraz) {
    if (m_KapacitetaFraz > LN_NAJVEC_FRAZ - LN_RAST_FRAZ) return -1;
    const std::int32_t nova = m_KapacitetaFraz + LN_RAST_FRAZ;
    void* p = ln::Prilagodi(m_pFraze, static_cast<std::size_t>(nova) * sizeof(T_FRAZA));
    if (!p) return -1;
    m_pFraze = static_cast<T_FRAZA*>(p);
    m_KapacitetaFraz = nova;
  }
  // A phrase text never exceeds its buffer; a longer length is damage and
  // is read only as far as the buffer goes.
  std::uint64_t dolzina = stanje->dolzina;
  if (dolzina > LN_BESEDILO_FRAZE - 1) dolzina = LN_BESEDILO_FRAZE - 1;
  const std::int32_t besedila = dolzina > 0 ? static_cast<std::int32_t>(dolzina) + 1 : 0;
  if (besedila > 0 && m_KapacitetaZnakov - m_UporabljenoZnakov < besedila) {
    if (m_KapacitetaZnakov > LN_NAJVEC_ZNAKOV - LN_RAST_ZNAKOV) return -1;
    const std::int32_t nova = m_KapacitetaZnakov + LN_RAST_ZNAKOV;
    void* p = ln::Prilagodi(m_pZnaki, static_cast<std::size_t>(nova));
    if (!p) return -1;
    m_pZnaki = static_cast<char*>(p);
    if (m_KapacitetaZnakov == 0) {
      m_pZnaki[0] = 0;
      m_UporabljenoZnakov = 1;
    }
    m_KapacitetaZnakov = nova;
  }

  // 2. The units of the steps, first counted, then written once the pool
  // has room for all of them.
  const T_STAVEK& s = m_pStavki[stavek];
  auto enotaKoraka = [&](std::int32_t korak) -> std::int32_t {
    const std::int32_t e = s.izbranaEnota[korak];
    return e >= 0 && e < LN_NAJVEC_ENOT ? e : -1;
  };
  auto korakNaprej = [&](std::int32_t korak, std::int32_t e) -> std::int32_t {
    // A unit spans at least its own word, so the walk always moves on.
    const std::int32_t n = e >= 0 ? m_pEnote[e].steviloBesed : 1;
    return korak + (n > 0 ? n : 1);
  };
  const std::int32_t meja = konec < LN_NAJVEC_POLOZAJEV ? konec : LN_NAJVEC_POLOZAJEV;
  std::int32_t enot = 0;
  for (std::int32_t korak = prvi; korak < meja; korak = korakNaprej(korak, enotaKoraka(korak))) {
    ++enot;
  }
  if (m_KapacitetaStevil - m_UporabljenoStevil < enot) {
    std::int32_t nova = m_KapacitetaStevil;
    while (nova - m_UporabljenoStevil < enot) {
      if (nova > LN_NAJVEC_STEVIL - LN_RAST_STEVIL) return -1;
      nova += LN_RAST_STEVIL;
    }
    void* p = ln::Prilagodi(m_pStevila, static_cast<std::size_t>(nova) * sizeof(std::int32_t));
    if (!p) return -1;
    m_pStevila = static_cast<std::int32_t*>(p);
    if (m_KapacitetaStevil == 0) {
      m_pStevila[0] = 0;
      m_UporabljenoStevil = 1;
    }
    m_KapacitetaStevil = nova;
  }

  T_FRAZA& f = m_pFraze[m_SteviloFraz];
  std::memset(&f, 0, sizeof f);
  f.zacetek = s.polozajPred[prvi];
  f.konec = konec;
  f.prvaEnota = m_UporabljenoStevil;
  std::int32_t zapisanih = 0;
  for (std::int32_t korak = prvi; korak < meja;) {
    const std::int32_t e = enotaKoraka(korak);
    std::int32_t vnos = e;
    if (e >= 0) {
      std::int32_t p = m_pEnote[e].zacetek;
      // A step at a position that starts no unit of its own stands for the
      // unit chosen at the position before.
      if (korak + 1 < LN_NAJVEC_POLOZAJEV && korak + 1 < s.koncnaBeseda &&
          s.zacetekEnot[korak] == s.zacetekEnot[korak + 1]) {
        --p;
      }
      vnos = p >= 0 && p < LN_NAJVEC_POLOZAJEV ? s.izbranaEnota[p] : e;
    }
    m_pStevila[m_UporabljenoStevil + zapisanih++] = vnos;
    korak = korakNaprej(korak, e);
  }
  f.steviloEnot = zapisanih;
  m_UporabljenoStevil += zapisanih;

  // 3. The state's snapshot.
  f.utez = utez;
  f.skupina = stanje->skupina;
  f.koncano = stanje->koncano;
  f.pridevniske = stanje->pridevniske;
  f.prislovne = stanje->prislovne;
  f.samostalniske = stanje->samostalniske;
  static_assert(sizeof f.ujemanje == LN_UJEMANJE + 5 + 1 + 2);
  std::memcpy(f.ujemanje, stanje->ujemanje, LN_UJEMANJE);
  std::memcpy(f.ujemanje + LN_UJEMANJE, stanje->datum, 5);
  f.ujemanje[LN_UJEMANJE + 5] = stanje->crkaLastnosti;
  std::memcpy(f.ujemanje + LN_UJEMANJE + 6, stanje->shranjenoUjemanje, 2);
  std::memcpy(f.zunanjeUjemanje, stanje->zunanjeUjemanje, LN_UJEMANJE);
  f.gnezdenje = stanje->gnezdenje;
  f.tocke = stanje->tocke;
  f.oklepaji = stanje->oklepaji;
  f.vprasalna = stanje->vprasalna;
  f.sklon = stanje->sklon;
  f.vrsta = stanje->vrsta;
  f.zacetnaEnotaDatuma = stanje->zacetnaEnotaDatuma;
  if (besedila > 0) {
    f.besedilo = m_UporabljenoZnakov;
    std::memcpy(m_pZnaki + m_UporabljenoZnakov, stanje->besedilo, dolzina);
    m_pZnaki[m_UporabljenoZnakov + static_cast<std::int32_t>(dolzina)] = 0;
    m_UporabljenoZnakov += besedila;
  }
  std::uint64_t druga = stanje->dolzinaDruge;
  if (druga > LN_DRUGO_BESEDILO - 1) druga = LN_DRUGO_BESEDILO - 1;
  std::memcpy(f.drugoBesedilo, stanje->drugoBesedilo, druga);
  f.drugoBesedilo[druga] = 0;

  // 4. Counted.
  ++m_SteviloFraz;
  ++m_IndeksFraz[LN_INDEKS_FRAZ_POLOZAJA];
  if (m_SteviloFraz > m_NajvecFrazDoslej) m_NajvecFrazDoslej = m_SteviloFraz;
  return 0;
}
