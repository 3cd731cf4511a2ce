// The passes the driver runs and the rule hooks of the phrase level, in
// their first form: each does the part that the driver and the primitives
// rely on, and the rules proper are added to these bodies.
//
//   Razdvoumi            asks the word-pair and word-triple hooks at every
//                        position; the sentence-wide rules come on top.
//   RazdeliStavke        the whole sentence as one clause, with its status.
//   AnalizirajOdvisnike  prepares the sentence record and empties the phrase
//                        store; the phrase and structure searches come on top.
//   ObdelajStavek        the clause word rules (up to three rounds) and the
//                        clause's rejection count.
//   ZapisiStavek         the clause record and each word's surviving
//                        analyses, the chosen one first, marks cleared.
//   slots 8 to 12        refuse every reading, unit and phrase, so that no
//                        clause gets a structure until the rules exist.
#include <cstring>

#include "language/parser.h"

namespace {

bool Zavrnjena(const T_LNANALIZABESEDE& a) { return (a.oznaka & LN_OZNAKA_ZAVRNJENA) != 0; }

}  // namespace

// ---- passes of the driver ---------------------------------------------------------------

std::int32_t LnAnaliza1::Razdvoumi() {
  const bool anglescina = m_pZbirka && m_pZbirka->IzvorniJezik() == 2;
  for (std::int32_t c = 0; c + 1 < m_SteviloBesed; ++c) {
    if (JeLocilo(c) || JeLocilo(c + 1)) continue;
    RazdvoumiPar(c);
    if (c + 2 < m_SteviloBesed && (!JeLocilo(c + 2) || anglescina)) RazdvoumiTrojico(c);
  }
  return 0;
}

std::int32_t LnAnaliza1::RazdeliStavke() {
  m_SteviloStavkov = 0;
  if (m_SteviloBesed <= 0) return 0;
  T_STAVEK& s = m_pStavki[0];
  std::memset(&s, 0, sizeof s);
  s.prvaBeseda = 0;
  s.koncnaBeseda = m_SteviloBesed;
  s.stanje = LN_STAVEK_LOCILA;
  for (std::int32_t w = 0; w < m_SteviloBesed; ++w) {
    if (JeLocilo(w)) continue;
    if (SteviloAnaliz(w) == 0) {
      s.stanje = LN_STAVEK_NEZNANA_BESEDA;
    } else if (s.stanje == LN_STAVEK_LOCILA) {
      s.stanje = LN_STAVEK_NAVADEN;
    }
  }
  m_SteviloStavkov = 1;
  return 0;
}

std::int32_t LnAnaliza1::AnalizirajOdvisnike() {
  if (m_SteviloVzorcev == 0 || m_SteviloStavkov <= 0) return 0;
  T_STAVEK& cela = m_pStavki[LN_CELA_POVED];
  cela.prvaBeseda = m_pStavki[0].prvaBeseda;
  cela.koncnaBeseda = m_pStavki[m_SteviloStavkov - 1].koncnaBeseda;
  cela.zacetekZVeznikom = 0;
  if (cela.koncnaBeseda >= LN_NAJVEC_POLOZAJEV) return 0;

  m_SteviloEnot = 0;
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) cela.zacetekEnot[p] = m_SteviloEnot;

  // A fresh phrase store for the sentence; its allocations stay.
  m_KorakiFraz = 0;
  m_SteviloFraz = 0;
  m_UporabljenoZnakov = 1;
  m_UporabljenoStevil = 1;
  m_ZacetekIskanja = cela.prvaBeseda;
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) {
    cela.polozajPred[p] = p;
    m_IndeksFraz[p] = m_SteviloFraz;
  }
  m_IndeksFraz[LN_INDEKS_FRAZ_POLOZAJA] = 0;
  return 0;
}

std::int32_t LnAnaliza1::ObdelajStavek(std::int32_t stavek) {
  if (stavek < 0 || stavek >= LN_NAJVEC_STAVKOV) return 0;
  for (int krog = 0; krog < 3; ++krog) {
    const std::int32_t prej = m_Zavrnitve;
    RazdvoumiStavek();
    if (m_Zavrnitve == prej) break;
  }
  m_pStavki[stavek].steviloZavrnitev += m_Zavrnitve;
  return 0;
}

std::int32_t LnAnaliza1::ZapisiStavek(std::int32_t stavek) {
  if (stavek < 0 || stavek >= LN_ZAPISOV_STAVKOV || !m_pVhod || !m_pIzhod) return -1;
  const T_STAVEK& s = m_pStavki[stavek];
  LnPodatkiBesedila& izhod = *m_pIzhod;
  const std::int32_t n = izhod.m_SteviloStavkov;
  izhod.m_StavekPrvaBeseda[n] = m_PrvaBeseda;
  izhod.m_StavekSteviloBesed[n] = m_SteviloBesed;
  izhod.m_StavekOpis[n] = s.opis;
  if (JeNapaka(izhod.DodajStavek())) return -1;

  const bool strukture = s.steviloStruktur > 0;
  for (std::int32_t w = 0; w < m_SteviloBesed; ++w) {
    const std::int32_t t = Zeton(w);
    if (!VObsegu(w) || t >= izhod.m_SteviloBesed) break;
    izhod.m_BesedaSteviloAnaliz[t] = 0;
    izhod.m_BesedaPrvaAnaliza[t] = izhod.m_SteviloAnaliz;
    const std::int32_t stevilo = SteviloAnaliz(w);
    T_LNANALIZABESEDE* analize = Analize(w);
    std::int32_t izbrana = m_pVhod->m_BesedaIzbranaAnaliza[t];
    if (izbrana < 0 || izbrana >= stevilo) izbrana = 0;
    for (std::int32_t k = 0; k < stevilo; ++k) {
      // The chosen analysis first, then the others in their order.
      const std::int32_t j = k == 0 ? izbrana : (k <= izbrana ? k - 1 : k);
      T_LNANALIZABESEDE& a = analize[j];
      if (Zavrnjena(a)) {
        a.oznaka &= LN_OZNAKA_ODMIK;
        continue;
      }
      if (strukture && !(a.oznaka & LN_OZNAKA_ZDRUZLJIVA)) continue;
      const char* oznaka = m_pZbirka->DajOznako(a.oznaka & LN_OZNAKA_ODMIK);
      const bool ugibana = oznaka && std::strlen(oznaka) > 18 && oznaka[18] == 'x';
      // The output's analysis array never grows: analyses beyond it are
      // left out rather than written past its end.
      if (ugibana || izhod.m_SteviloAnaliz >= izhod.m_KapacitetaAnaliz) {
        a.oznaka &= LN_OZNAKA_ODMIK;
        continue;
      }
      T_LNANALIZABESEDE& kopija = izhod.m_Analize[izhod.m_SteviloAnaliz];
      if (JeNapaka(KopirajAnalizo(kopija, a))) {
        // Without memory the copy keeps the five features of the record.
        PocistiAnalizo(kopija);
        std::memcpy(&kopija, &a, sizeof kopija);
        kopija.vecZnacilk = nullptr;
      }
      kopija.oznaka &= LN_OZNAKA_ODMIK;
      ++izhod.m_SteviloAnaliz;
      ++izhod.m_BesedaSteviloAnaliz[t];
      a.oznaka &= LN_OZNAKA_ODMIK;
    }
  }
  return 0;
}

// ---- rule hooks of the phrase level ------------------------------------------------------

std::int32_t LnAnaliza1::DopolniStavek(T_STANJE_ANALIZE*) { return 0; }
std::int32_t LnAnaliza1::DopolniStavekZOznako(T_STANJE_ANALIZE*, const char*) { return 0; }
std::int32_t LnAnaliza1::DodajFrazniClen(std::int32_t, T_STANJE_ANALIZE_S*) { return 0; }
std::int32_t LnAnaliza1::DodajStavcniClen(std::int32_t, T_STANJE_ANALIZE*) { return 0; }
std::int32_t LnAnaliza1::DodajVzorcniClen(std::int32_t, std::int32_t, T_STANJE_ANALIZE*,
                                          const T_FRAZA*) {
  return 0;
}

// ---- the Slovene rules -----------------------------------------------------------------------

std::int32_t LnAnalizaSL::RazdvoumiStavek() { return 0; }
std::int32_t LnAnalizaSL::RazdvoumiPar(std::int32_t) { return 0; }
std::int32_t LnAnalizaSL::RazdvoumiTrojico(std::int32_t) { return 0; }
std::int32_t LnAnalizaSL::OpisiStavek(std::int32_t) { return 0; }
std::int32_t LnAnalizaSL::DopolniStavek(T_STANJE_ANALIZE*) { return 0; }
