// The analyse call of the language-analysis interface, its result writer and
// two small tag services.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/block.h"
#include "base/progress.h"
#include "platform/heap.h"
#include "language/analysis/analysis_interface.h"
#include "language/analysis/run_helpers.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/tag_table.h"

namespace {

// Progress positions are signed; text positions never come near the top.
LONGLONG Polozaj(std::uint64_t p) {
  constexpr auto kNajvec = static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max());
  return static_cast<LONGLONG>(std::min(p, kNajvec));
}

// A count or index of the container read as a number in [0, meja].
std::uint64_t VMejah(std::int64_t vrednost, std::uint64_t meja) {
  if (vrednost <= 0) return 0;
  return std::min(static_cast<std::uint64_t>(vrednost), meja);
}

// The number of records of one level the container really holds: its count,
// never beyond its capacity, and none without the arrays.
std::uint64_t Veljavnih(std::int32_t stevilo, std::int32_t kapaciteta, bool polja) {
  if (!polja) return 0;
  return VMejah(std::min(stevilo, kapaciteta), std::numeric_limits<std::uint64_t>::max());
}

// Grows one array of the record to room for `novo` elements. The pointer
// is replaced only when the heap gave the block, so a refusal leaves it as
// it was. A text analysed chunk by chunk appends to one record many times:
// the block grows by half at least, and a block with room stays, so the
// appends cost linear time (the record keeps no capacity; the heap knows
// the block's size).
template <class T>
bool Povecaj(T*& polje, std::uint64_t staro, std::uint64_t novo) {
  if (novo <= staro) return true;
  if (novo > SIZE_MAX / sizeof(T)) return false;
  const std::size_t treba = static_cast<std::size_t>(novo * sizeof(T));
  if (polje) {
    const std::size_t ima = plat::HeapSize(DajKopico(), polje);
    if (ima != static_cast<std::size_t>(-1) && ima >= treba) return true;
  }
  const std::uint64_t vec = staro + staro / 2;
  const std::size_t velikost =
      vec > novo && vec <= SIZE_MAX / sizeof(T) ? static_cast<std::size_t>(vec * sizeof(T)) : treba;
  void* blok = PrilagodiBlok(polje, velikost);
  if (!blok) return false;
  polje = static_cast<T*>(blok);
  return true;
}

// The sum, or false when it does not fit 64 bits.
bool Sestej(std::uint64_t a, std::uint64_t b, std::uint64_t* vsota) {
  if (a > std::numeric_limits<std::uint64_t>::max() - b) return false;
  *vsota = a + b;
  return true;
}

// Puts the object's previous progress indicator back however the call ends.
class ObnoviNapredek {
 public:
  explicit ObnoviNapredek(T_ZJTNASTAVITVE& nastavitve)
      : m_Nastavitve(nastavitve), m_Prejsnji(nastavitve.napredek) {}
  ObnoviNapredek(const ObnoviNapredek&) = delete;
  ObnoviNapredek& operator=(const ObnoviNapredek&) = delete;
  ~ObnoviNapredek() { m_Nastavitve.napredek = m_Prejsnji; }

  RKazalnikNapredka* Prejsnji() const { return m_Prejsnji; }

 private:
  T_ZJTNASTAVITVE& m_Nastavitve;
  RKazalnikNapredka* const m_Prejsnji;
};

// The descriptions of the container's clauses, for a tool that asks.
void ZberiOpise(const LnPodatkiBesedila& a, std::vector<std::string>* opisi) {
  if (!a.m_StavekOpis) return;
  for (std::int32_t c = 0; c < a.m_SteviloStavkov && c < a.m_KapacitetaStavkov; ++c) {
    const std::int32_t o = a.m_StavekOpis[c];
    opisi->push_back(o > 0 && o < a.m_DolzinaBesedila && a.m_Besedilo ? std::string(a.m_Besedilo + o) : "");
  }
}

}  // namespace

T_REZULTAT ZJTAnalizirajBesedilo(RZJTAnalizator* objekt, T_ZJTREZULTAT* rezultat,
                                 const T_ZJTVHOD* vhod) {
  if (!objekt || !rezultat || !vhod) return NAP_NEVELJAVEN_PARAMETER;
  const char16_t* const besedilo = vhod->besedilo;
  const std::uint64_t zacetek = vhod->zacetek;

  // The range ends at the caller's end or at the first NUL before it.
  std::uint64_t konec = zacetek;
  if (besedilo) {
    while (konec < vhod->konec && besedilo[konec] != 0) ++konec;
  } else if (vhod->konec > zacetek) {
    return NAP_NEVELJAVEN_PARAMETER;
  }

  // -1 is no limit; the engine passes 1. Any other negative budget means
  // no limit as well.
  std::int64_t proracun = vhod->najvecPovedi < 0 ? -1 : vhod->najvecPovedi;

  objekt->m_Napredek.NastaviUporabniskoVrednost(vhod->uporabniskaVrednost);
  ObnoviNapredek obnovi(objekt->m_Nastavitve);
  RKazalnikNapredka* const zunanji = obnovi.Prejsnji();
  RGlobalniKazalnikNapredka podobseg(zunanji);
  podobseg.m_ZunanjiMin = Polozaj(zacetek);
  podobseg.m_ZunanjiMax = Polozaj(konec);
  if (zunanji) zunanji->NastaviObseg(podobseg.m_ZunanjiMin, podobseg.m_ZunanjiMax);
  objekt->m_Nastavitve.napredek = &podobseg;

  T_REZULTAT r = REZ_V_REDU;
  std::uint64_t polozaj = zacetek;
  while (polozaj < konec && proracun != 0) {
    const std::uint64_t konecOdseka =
        NajdiKonecOdseka(besedilo, polozaj, konec, objekt->m_Odstavki);
    // The chunk walk moves on whenever the text does; this only guards the
    // loop against a chunk that would not.
    if (konecOdseka <= polozaj) break;
    podobseg.m_ZacetekRezine = Polozaj(polozaj);
    podobseg.m_KonecRezine = Polozaj(konecOdseka);

    T_REZULTAT stanje = REZ_V_REDU;
    const std::uint64_t dolzina =
        PretvoriVSgml(objekt->m_Besedilo, objekt->m_Razrezi, besedilo, polozaj, konecOdseka,
                      vhod->razrezi, vhod->steviloRazrezov, &stanje);
    // An empty conversion would pass for an empty chunk and the text would
    // be lost without a word.
    if (JeNapaka(stanje)) {
      r = ZJT_NAPAKA_POMNILNIK;
      break;
    }
    const char* const besedilo8 = objekt->m_Besedilo.Podatki() ? objekt->m_Besedilo.Podatki() : "";
    const T_DoLoCeNiRaZrEz* const razrezi =
        objekt->m_Razrezi.Stevilo() != 0 ? objekt->m_Razrezi.Podatki() : nullptr;

    r = objekt->Analiziraj(besedilo8, dolzina, vhod->vrstaRezalnika, proracun, razrezi);
    if (JeNapaka(r) || r == ZJT_USTAVLJENO) break;

    objekt->m_Rezultat.PopraviOdmike(besedilo8);
    objekt->m_DolzinaOdseka = konecOdseka - polozaj;
    r = DodajRezultat(objekt->m_pZbirka, polozaj, objekt->m_Rezultat, objekt->m_Povedi, rezultat);
    if (!JeNapaka(r) && objekt->m_pOpisiStavkov) ZberiOpise(objekt->m_Rezultat, objekt->m_pOpisiStavkov);
    if (JeNapaka(r)) break;

    if (proracun != -1) {
      // A chunk that gave more sentences than it was allowed ends the
      // budget; it never turns into -1, which would lift the limit.
      const std::uint64_t povedi = objekt->m_Povedi.Stevilo();
      proracun = povedi >= static_cast<std::uint64_t>(proracun)
                     ? 0
                     : proracun - static_cast<std::int64_t>(povedi);
    }
    polozaj = konecOdseka;
  }
  return r;
}

T_REZULTAT ZJTAnaliziraj(RZJTAnalizator* objekt, T_ZJTREZULTAT* rezultat, const T_ZJTVHOD* vhod) {
  return ZJTAnalizirajBesedilo(objekt, rezultat, vhod);
}

T_REZULTAT DodajRezultat(LnZbirka2SLSL* zbirka, std::uint64_t zacetek,
                         const LnPodatkiBesedila& podatki, const RDinTabela<T_INTERVAL>& povedi,
                         T_ZJTREZULTAT* rezultat) {
  if (!rezultat) return NAP_NEVELJAVEN_PARAMETER;
  const LnPodatkiBesedila& a = podatki;

  // What the container holds; its counts are read as far as its arrays go.
  const std::uint64_t steviloStavkov =
      Veljavnih(a.m_SteviloStavkov, a.m_KapacitetaStavkov,
                a.m_StavekPrvaBeseda && a.m_StavekSteviloBesed && a.m_StavekOpis);
  const std::uint64_t steviloBesed =
      Veljavnih(a.m_SteviloBesed, a.m_KapacitetaBesed,
                a.m_BesedaZacetek && a.m_BesedaDolzina && a.m_BesedaLocilo &&
                    a.m_BesedaSteviloAnaliz && a.m_BesedaPrvaAnaliza);
  const std::uint64_t steviloAnaliz =
      Veljavnih(a.m_SteviloAnaliz, a.m_KapacitetaAnaliz, a.m_Analize != nullptr);
  const std::uint64_t steviloPovedi = povedi.Podatki() ? povedi.Stevilo() : 0;
  std::uint64_t steviloVrednosti = 0;
  for (std::uint64_t i = 0; i < steviloAnaliz; ++i) {
    steviloVrednosti += SteviloZnacilk(a.m_Analize[i]);
  }

  const std::uint64_t nS = rezultat->steviloPovedi;
  const std::uint64_t nC = rezultat->steviloStavkov;
  const std::uint64_t nW = rezultat->steviloBesed;
  const std::uint64_t nA = rezultat->steviloAnaliz;
  const std::uint64_t nX = rezultat->steviloVrednosti;
  std::uint64_t kS, kC, kW, kA, kX;
  if (!Sestej(nS, steviloPovedi, &kS) || !Sestej(nC, steviloStavkov, &kC) ||
      !Sestej(nW, steviloBesed, &kW) || !Sestej(nA, steviloAnaliz, &kA) ||
      !Sestej(nX, steviloVrednosti, &kX)) {
    return ZJT_NAPAKA_POMNILNIK;
  }

  // Every array grows before anything is written, so that a refusal leaves
  // the record's counts and elements as they were.
  if (!Povecaj(rezultat->povedi, nS, kS) || !Povecaj(rezultat->stavki, nC, kC) ||
      !Povecaj(rezultat->besede, nW, kW) || !Povecaj(rezultat->analize, nA, kA) ||
      !Povecaj(rezultat->vrednosti, nX, kX)) {
    return ZJT_NAPAKA_POMNILNIK;
  }

  // 1. Sentences, as clause ranges of this chunk moved past the earlier ones.
  for (std::uint64_t i = 0; i < steviloPovedi; ++i) {
    const std::uint64_t konec = std::min(povedi[i].konec, steviloStavkov);
    const std::uint64_t prvi = std::min(povedi[i].prvi, konec);
    rezultat->povedi[nS + i] = T_ZJTPOVED{nC + prvi, nC + konec};
  }

  // 2. Clauses.
  for (std::uint64_t c = 0; c < steviloStavkov; ++c) {
    const std::uint64_t prva = VMejah(a.m_StavekPrvaBeseda[c], steviloBesed);
    const std::uint64_t stevilo = VMejah(a.m_StavekSteviloBesed[c], steviloBesed - prva);
    T_ZJTSTAVEK& s = rezultat->stavki[nC + c];
    s.prvaBeseda = nW + prva;
    s.konecBesed = nW + prva + stevilo;
    s.zastavice = a.m_StavekOpis[c] != 0 ? ZJT_STAVEK_OPISAN : 0;
  }

  // 3. Words. A word without analyses gets the empty range where the last
  // earlier word's analyses end.
  std::uint64_t konecPrejsnje = nA;
  for (std::uint64_t t = 0; t < steviloBesed; ++t) {
    T_ZJTBESEDA& w = rezultat->besede[nW + t];
    w.zacetek = zacetek + VMejah(a.m_BesedaZacetek[t], std::numeric_limits<std::uint64_t>::max());
    w.konec = w.zacetek + VMejah(a.m_BesedaDolzina[t], std::numeric_limits<std::uint64_t>::max());
    const std::uint64_t prva = VMejah(a.m_BesedaPrvaAnaliza[t], steviloAnaliz);
    const std::uint64_t stevilo = VMejah(a.m_BesedaSteviloAnaliz[t], steviloAnaliz - prva);
    if (stevilo > 0) {
      w.prvaAnaliza = nA + prva;
      w.konecAnaliz = nA + prva + stevilo;
      konecPrejsnje = w.konecAnaliz;
    } else {
      w.prvaAnaliza = w.konecAnaliz = konecPrejsnje;
    }
    w.zastavice = a.m_BesedaLocilo[t] != 0 ? ZJT_BESEDA_LOCILO : ZJT_BESEDA_BREZ_ANALIZE;
  }

  // 4. A word is known to the lexicon when one of its analyses is not a
  // guess (no "x" at the tag's last position); a multi-word analysis makes
  // every word it spans known, up to the chunk's last word.
  if (zbirka) {
    for (std::uint64_t t = 0; t < steviloBesed; ++t) {
      const T_ZJTBESEDA& w = rezultat->besede[nW + t];
      if (w.zastavice & ZJT_BESEDA_LOCILO) continue;
      for (std::uint64_t i = w.prvaAnaliza - nA; i < w.konecAnaliz - nA; ++i) {
        const T_LNANALIZABESEDE& an = a.m_Analize[i];
        const char* oznaka = zbirka->DajOznako(an.oznaka & LN_MASKA_OZNAKE);
        const bool ugibana = oznaka && std::memchr(oznaka, 0, LN_DOLZINA_OZNAKE) == nullptr &&
                             oznaka[LN_DOLZINA_OZNAKE - 1] == 'x';
        if (ugibana) continue;
        const std::uint64_t zajetih = std::max<std::uint64_t>(an.steviloBesed, 1);
        const std::uint64_t do_ = std::min(t + zajetih, steviloBesed);
        for (std::uint64_t u = t; u < do_; ++u) {
          rezultat->besede[nW + u].zastavice &= ~ZJT_BESEDA_BREZ_ANALIZE;
        }
      }
    }
  }

  // 5 and 6. Analyses and their extra values.
  std::uint64_t x = nX;
  for (std::uint64_t i = 0; i < steviloAnaliz; ++i) {
    const T_LNANALIZABESEDE& an = a.m_Analize[i];
    T_ZJTANALIZA& z = rezultat->analize[nA + i];
    z.geslo = an.geslo;
    z.oznaka = an.oznaka;
    z.besedilo = an.besedila[0];
    z.steviloBesed = std::max<std::uint64_t>(an.steviloBesed, 1);
    z.prvaVrednost = x;
    // The five in the record, then the further ones, up to the first 0:
    // exactly what SteviloZnacilk counted above.
    std::size_t k = 0;
    for (; k < LN_ZNACILK_V_ZAPISU && an.znacilke[k] != 0; ++k) rezultat->vrednosti[x++] = an.znacilke[k];
    if (k == LN_ZNACILK_V_ZAPISU && an.vecZnacilk) {
      for (const std::uint32_t* v = an.vecZnacilk; *v != 0; ++v) rezultat->vrednosti[x++] = *v;
    }
    z.konecVrednosti = x;
  }

  rezultat->steviloPovedi = kS;
  rezultat->steviloStavkov = kC;
  rezultat->steviloBesed = kW;
  rezultat->steviloAnaliz = kA;
  rezultat->steviloVrednosti = kX;
  return REZ_V_REDU;
}

int PrimerjajOznaki(const char* a, const char* b) {
  // Past its NUL (or for a null tag) a tag reads as NUL, never further.
  bool konecA = a == nullptr;
  bool konecB = b == nullptr;
  for (int i = 0; i < static_cast<int>(ZJT_DOLZINA_OZNAKE); ++i) {
    const char ca = konecA ? '\0' : a[i];
    const char cb = konecB ? '\0' : b[i];
    konecA = ca == '\0';
    konecB = cb == '\0';
    if (konecA && konecB) return 0;
    if (ca == '-' || cb == '-') continue;
    const auto sa = static_cast<signed char>(ca);
    const auto sb = static_cast<signed char>(cb);
    if (sa < sb) return -(i + 1);
    if (sa > sb) return i + 1;
  }
  return 0;
}

T_REZULTAT ZJTDajOznako(RZJTZbirka* objekt, std::uint32_t oznaka, const char** besedilo) {
  if (!besedilo) return NAP_NEVELJAVEN_PARAMETER;
  *besedilo = nullptr;
  // A closed object has no lexicon, so no text either.
  if (!objekt || !objekt->m_pZbirka) return ZJT_NAPAKA_NI_OZNAKE;
  const char* t = objekt->m_pZbirka->DajOznako(oznaka);
  if (!t || *t == '\0') return ZJT_NAPAKA_NI_OZNAKE;
  *besedilo = t;
  return REZ_V_REDU;
}
