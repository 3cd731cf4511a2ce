// The word services of the language-analysis interface: entry texts, inflected
// forms, the analyses of one word, lemma-and-tag look-ups, word division and
// the words of a number, for the synthesis stages.
//
// Every output has a fixed size that the caller's buffer is known to have
// (ZJT_DOLZINA_ZAPISA, ZJT_DOLZINA_IZGOVORJAVE, ZJT_NAJVEC_ANALIZ,
// ZJT_DOLZINA_STEVNIKA); nothing is written past it. The analyses handed
// out never own an array of further features: the look-ups into the
// caller's records drop the features (the callers read only the entry, the
// tag, the word count and the entry text), so a caller can zero or reuse its
// records without leaking.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/entities.h"
#include "language/analysis/analysis_interface.h"
#include "language/analysis/numeral_plan.h"
#include "language/analysis/run_helpers.h"
#include "language/common/character_helpers.h"
#include "language/common/general_heap.h"
#include "language/lexicon/lexicon.h"
#include "language/text/word_division.h"

namespace {

// The inflected form's analysis is looked for among this many analyses of
// the form.
constexpr std::size_t kAnalizOblike = 100;

// Those records, kept by each thread and all zero between forms: a number's
// words ask for dozens of forms, and allocating and clearing 100 records
// (52 kB) for each took longer than its look-up. Only the records a
// look-up wrote are cleared again.
struct ZapisiOblike {
  ZapisiOblike() = default;
  ~ZapisiOblike() { ln::Sprosti(zapisi); }
  ZapisiOblike(const ZapisiOblike&) = delete;
  ZapisiOblike& operator=(const ZapisiOblike&) = delete;
  T_LNANALIZABESEDE* zapisi = nullptr;
};
thread_local ZapisiOblike g_ZapisiOblike;

// A text of the lexicon decoded into a buffer of ZJT_DOLZINA_ZAPISA units:
// at most one unit less, so that a NUL always ends it.
void DekodirajZapis(char16_t* izhod, const char* besedilo, std::size_t dolzina) {
  const std::size_t n = DekodirajSgml(izhod, ZJT_DOLZINA_ZAPISA - 1, besedilo, dolzina);
  izhod[n] = 0;
}

// The caller's UTF-16 text [0, konec) up to a NUL as the library's 8-bit
// text; false when memory could not be had.
bool VSgml(RNizA& izhod, const char16_t* besedilo, std::uint64_t konec) {
  RDinTabela<T_DoLoCeNiRaZrEz> razrezi;
  T_REZULTAT stanje = REZ_V_REDU;
  PretvoriVSgml(izhod, razrezi, besedilo, 0, konec, nullptr, 0, &stanje);
  return stanje == REZ_V_REDU;
}

void Pocisti(T_LNANALIZABESEDE* analize, std::size_t n) {
  std::memset(static_cast<void*>(analize), 0, n * sizeof *analize);
}

// TvoriObliko, which also gives the form's tag offset.
T_REZULTAT Oblika(RZJTZbirka* objekt, std::uint32_t geslo, std::uint32_t oznaka,
                  const char** oblika, T_LNANALIZABESEDE* analiza, DWORD* oznakaOblike) {
  *oznakaOblike = 0;
  if (!objekt || !objekt->m_pZbirka) return ZJT_NAPAKA_LEKSIKON;
  LnZbirka2SLSL& zbirka = *objekt->m_pZbirka;
  const DWORD paradigma = zbirka.DajParadigmoGesla(geslo);
  if (paradigma == 0) return ZJT_NAPAKA_NI_LEME;
  const char* vzorec = zbirka.DajOznako(oznaka);
  const char* f = zbirka.DajObliko(paradigma, vzorec, oznakaOblike);
  if (!f) return ZJT_NAPAKA_NI_OBLIKE;
  if (oblika) *oblika = f;
  if (!analiza) return REZ_V_REDU;

  Pocisti(analiza, 1);
  ZapisiOblike& zaloga = g_ZapisiOblike;
  if (!zaloga.zapisi) {
    zaloga.zapisi =
        static_cast<T_LNANALIZABESEDE*>(ln::DodeliPrazno(kAnalizOblike, sizeof(T_LNANALIZABESEDE)));
  }
  T_LNANALIZABESEDE* const analize = zaloga.zapisi;
  // Without the scratch records the form stands without its analysis.
  if (!analize) return REZ_V_REDU;
  // The look-up reads the form from the lexicon's form buffer, which it
  // does not write.
  const std::int32_t n = zbirka.PoisciBesedo(f, analize, kAnalizOblike, 1);
  for (std::int32_t i = 0; i < n && i < static_cast<std::int32_t>(kAnalizOblike); ++i) {
    const T_LNANALIZABESEDE& a = analize[i];
    if (a.geslo == geslo && (a.oznaka & LN_MASKA_OZNAKE) == *oznakaOblike) {
      *analiza = a;
      analiza->vecZnacilk = nullptr;  // none is asked for; never shared
      break;
    }
  }
  // A failed look-up may have written any of them.
  const std::size_t zapisanih =
      n < 0 ? kAnalizOblike : std::min(static_cast<std::size_t>(n), kAnalizOblike);
  for (std::size_t i = 0; i < zapisanih; ++i) PocistiAnalizo(analize[i]);
  return REZ_V_REDU;
}

}  // namespace

T_REZULTAT ZJTDajPisniZapis(RZJTZbirka* objekt, std::uint32_t besedilo, char16_t* izhod) {
  if (!objekt || !izhod) return NAP_NEVELJAVEN_PARAMETER;
  const char* t = objekt->m_pZbirka ? objekt->m_pZbirka->DajGeslo(besedilo) : nullptr;
  if (!t) return ZJT_NAPAKA_NI_ZAPISA;
  const char* lojtra = std::strrchr(t, '#');
  if (!lojtra) {
    izhod[0] = 0;
    return REZ_V_REDU;
  }
  DekodirajZapis(izhod, lojtra + 1, std::strlen(lojtra + 1));
  return REZ_V_REDU;
}

T_REZULTAT ZJTDajFonetskiZapis(RZJTZbirka* objekt, std::uint32_t besedilo, char* izhod) {
  if (!objekt || !izhod) return NAP_NEVELJAVEN_PARAMETER;
  const char* t = objekt->m_pZbirka ? objekt->m_pZbirka->DajGeslo(besedilo) : nullptr;
  if (!t) return ZJT_NAPAKA_NI_IZGOVORJAVE;
  const char* lojtra = std::strrchr(t, '#');
  if (!lojtra) {
    izhod[0] = 0;
    return REZ_V_REDU;
  }
  if (lojtra == t) return ZJT_NAPAKA_NI_IZGOVORJAVE;
  const auto dolzina = static_cast<std::size_t>(lojtra - t);
  // 256 bytes or more: exactly the first 256 and no NUL.
  if (dolzina >= ZJT_DOLZINA_IZGOVORJAVE) {
    std::memcpy(izhod, t, ZJT_DOLZINA_IZGOVORJAVE);
  } else {
    std::memcpy(izhod, t, dolzina);
    izhod[dolzina] = 0;
  }
  return REZ_V_REDU;
}

T_REZULTAT TvoriObliko(RZJTZbirka* objekt, std::uint32_t geslo, std::uint32_t oznaka,
                       const char** oblika, T_LNANALIZABESEDE* analiza) {
  DWORD oznakaOblike;
  return Oblika(objekt, geslo, oznaka, oblika, analiza, &oznakaOblike);
}

T_REZULTAT ZJTTvoriObliko(RZJTZbirka* objekt, std::uint32_t geslo, std::uint32_t oznaka,
                          char16_t* izhod, T_LNANALIZABESEDE* analiza) {
  if (!izhod) return NAP_NEVELJAVEN_PARAMETER;
  const char* oblika = nullptr;
  const T_REZULTAT r = TvoriObliko(objekt, geslo, oznaka, &oblika, analiza);
  if (r != REZ_V_REDU) return r;
  DekodirajZapis(izhod, oblika, std::strlen(oblika));
  return REZ_V_REDU;
}

T_REZULTAT ZJTDajLemo(RZJTZbirka* objekt, std::uint32_t geslo, const char16_t* beseda,
                      std::uint64_t dolzina, char16_t* izhod) {
  if (!objekt || !izhod) return NAP_NEVELJAVEN_PARAMETER;
  izhod[0] = 0;
  if (!objekt->m_pZbirka || geslo == 0) return ZJT_NAPAKA_NI_LEME;
  RNizA besedilo;
  if (beseda && !VSgml(besedilo, beseda, dolzina)) return ZJT_NAPAKA_POMNILNIK;
  const char* lema = objekt->m_pZbirka->DajLemo(
      geslo, beseda ? besedilo.Podatki() : nullptr,
      beseda ? static_cast<std::int32_t>(std::min<std::uint64_t>(besedilo.Dolzina(), INT32_MAX))
             : -1);
  // "*" is the lemma of a reading that has none.
  if (!lema || !lema[0] || std::strcmp(lema, "*") == 0) return ZJT_NAPAKA_NI_LEME;
  DekodirajZapis(izhod, lema, std::strlen(lema));
  return REZ_V_REDU;
}

T_REZULTAT ZJTPoisciLemoOznako(RZJTZbirka* objekt, const char16_t* besedilo, std::uint32_t* geslo,
                               std::uint32_t* oznaka) {
  if (!objekt) return NAP_NEVELJAVEN_PARAMETER;
  if (!objekt->m_pZbirka || !besedilo) return ZJT_NAPAKA_NI_LEME;
  RNizA kljuc;
  if (!VSgml(kljuc, besedilo, ~std::uint64_t{0})) return ZJT_NAPAKA_POMNILNIK;
  DWORD g = 0, o = 0;
  if (objekt->m_pZbirka->PoisciLemoOznako(kljuc.Podatki(), &g, &o) != 0) return ZJT_NAPAKA_NI_LEME;
  if (geslo) *geslo = g;
  if (oznaka) *oznaka = o;
  return REZ_V_REDU;
}

T_REZULTAT ZJTAnalizirajBesedo(RZJTZbirka* objekt, const char16_t* beseda, std::uint64_t dolzina,
                               T_LNANALIZABESEDE* izhod) {
  if (!objekt || !izhod) return NAP_NEVELJAVEN_PARAMETER;
  Pocisti(izhod, ZJT_NAJVEC_ANALIZ);
  if (!objekt->m_pZbirka || !beseda) return 0;
  RNizA besedilo;
  if (!VSgml(besedilo, beseda, dolzina)) return ZJT_NAPAKA_POMNILNIK;
  return objekt->m_pZbirka->PoisciBesedo(besedilo.Podatki(), izhod, ZJT_NAJVEC_ANALIZ, 1);
}

std::int32_t DeliBesedilo(const char16_t* besedilo, BYTE* izhod, std::uint64_t dolzina) {
  if (!besedilo) return -1;
  std::uint64_t n = 0;
  while (n < dolzina && besedilo[n] != 0) ++n;
  if (n == 0) return 0;
  if (!izhod) return -1;
  RNizA fraza;
  if (fraza.Rezerviraj(n, true) != REZ_V_REDU) return -1;
  for (std::uint64_t i = 0; i < n; ++i) {
    const char c = PretvoriVKodoCrke(PoenostaviZnak(besedilo[i]));
    if (c == 0) return -1;
    fraza.DodajZnak(c);
  }
  if (fraza.Dolzina() != n || DeliFrazo(fraza, izhod) != REZ_V_REDU) return -1;
  return PretvoriRavniVMaske(izhod, static_cast<std::size_t>(n));
}

std::int32_t ZJTDeliBesedilo(const char16_t* besedilo, BYTE* izhod, std::uint64_t dolzina) {
  return DeliBesedilo(besedilo, izhod, dolzina);
}

T_REZULTAT TvoriStevnik(RZJTZbirka* objekt, std::int64_t stevilo, const char* oznaka,
                        T_LNANALIZABESEDE* analize) {
  if (!objekt || !analize) return NAP_NEVELJAVEN_PARAMETER;
  Pocisti(analize, ZJT_NAJVEC_ANALIZ);
  RNizA& oblike = objekt->m_Besedilo;
  oblike.Nastavi("");
  LnZbirka2SLSL* zbirka = objekt->m_pZbirka;
  if (!zbirka) return REZ_V_REDU;

  // The words' entries: each key and tag looked up, the unknown left out.
  T_BESEDASTEVNIKA nacrt[LN_NAJVEC_BESED_STEVNIKA];
  const std::size_t besed = NacrtujStevnik(stevilo, oznaka, nacrt, LN_NAJVEC_BESED_STEVNIKA);
  std::size_t zapisov = 0;
  RNizA kljuc;
  for (std::size_t i = 0; i < besed && zapisov < ZJT_NAJVEC_ANALIZ; ++i) {
    const std::size_t dolzina = std::strlen(nacrt[i].kljuc) + 1 + LN_DOLZINA_OZNAKE;
    kljuc.Nastavi("");
    if (kljuc.Oblikuj("%s+%s", nacrt[i].kljuc, nacrt[i].oznaka) != dolzina) continue;
    DWORD geslo = 0, o = 0;
    if (zbirka->PoisciLemoOznako(kljuc.Podatki(), &geslo, &o) != 0 || geslo == 0) continue;
    analize[zapisov].geslo = geslo;
    analize[zapisov].oznaka = o;
    analize[zapisov].steviloBesed = 1;
    ++zapisov;
  }
  if (zapisov < ZJT_NAJVEC_ANALIZ) analize[zapisov].oznaka = 0xFFFFFFFFu;

  // Their forms, one after the other in the object's 8-bit buffer, each
  // ended by a NUL; the records become the forms' analyses.
  std::uint64_t polozaj = 0;
  std::uint64_t prvaDolzina = 0;
  std::size_t ohranjenih = 0;
  for (std::size_t i = 0; i < zapisov; ++i) {
    const char* oblika = nullptr;
    T_LNANALIZABESEDE analiza;
    DWORD oznakaOblike = 0;
    if (Oblika(objekt, analize[i].geslo, analize[i].oznaka, &oblika, &analiza, &oznakaOblike) !=
        REZ_V_REDU)
      continue;
    const std::size_t dolzina = std::strlen(oblika);
    // Room for the form, its NUL and the list's closing NUL; without it the
    // list ends here.
    if (oblike.Rezerviraj(polozaj + dolzina + 1, false) != REZ_V_REDU) break;
    std::memcpy(oblike.Podatki() + polozaj, oblika, dolzina);
    oblike.Podatki()[polozaj + dolzina] = 0;
    if (polozaj == 0) prvaDolzina = dolzina;
    polozaj += dolzina + 1;
    // A form whose analysis the lexicon does not give keeps the entry and
    // the form's tag, so that records and words stay in step.
    if (analiza.geslo == 0) {
      analiza.geslo = analize[i].geslo;
      analiza.oznaka = oznakaOblike;
      analiza.steviloBesed = 1;
    }
    analize[ohranjenih++] = analiza;
  }
  if (ohranjenih < zapisov) Pocisti(analize + ohranjenih, zapisov - ohranjenih);
  if (polozaj != 0) {
    oblike.Podatki()[polozaj] = 0;
    // The string itself reads as the first form; the list runs on behind
    // it within the buffer.
    oblike.Nastavi(oblike.Podatki(), prvaDolzina);
  }
  return REZ_V_REDU;
}

T_REZULTAT TvoriStevnikSeznam(RZJTZbirka* objekt, std::int64_t stevilo, const char* oznaka,
                              T_LNANALIZABESEDE* analize, char16_t* seznam) {
  if (!seznam) return NAP_NEVELJAVEN_PARAMETER;
  const T_REZULTAT r = TvoriStevnik(objekt, stevilo, oznaka, analize);
  if (JeNapaka(r)) return r;

  const RNizA& oblike = objekt->m_Besedilo;
  const char* besedilo = oblike.Podatki();
  const std::uint64_t konec = oblike.Kapaciteta();
  std::uint64_t p = 0;
  std::size_t u = 0;
  while (p < konec && u < ZJT_DOLZINA_STEVNIKA) {
    const std::size_t dolzina = strnlen(besedilo + p, static_cast<std::size_t>(konec - p));
    if (dolzina == 0 || p + dolzina >= konec) break;
    // A word goes in whole with its NUL or not at all; the list then ends.
    const std::size_t prostor = ZJT_DOLZINA_STEVNIKA - u;
    const std::size_t n = DekodirajSgml(seznam + u, prostor, besedilo + p, dolzina);
    if (n >= prostor) break;
    u += n + 1;
    p += dolzina + 1;
  }
  if (u < ZJT_DOLZINA_STEVNIKA) seznam[u] = 0;
  return r;
}

T_REZULTAT ZJTTvoriStevnik(RZJTZbirka* objekt, std::int64_t stevilo, const char* oznaka,
                           T_LNANALIZABESEDE* analize, char16_t* seznam) {
  return TvoriStevnikSeznam(objekt, stevilo, oznaka, analize, seznam);
}
