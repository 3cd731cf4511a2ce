// The per-sentence driver: runs the passes sentence by sentence and clause
// by clause over one tagged chunk and commits every clause to the output.
#include "language/parser/parser.h"

namespace {

bool Prekinjeno(RKazalnikNapredka* napredek) { return napredek && napredek->JePrekinjeno(); }

}  // namespace

T_REZULTAT LnAnaliza1::Analiziraj(const char* besedilo, LnPodatkiBesedila* vhod,
                                  LnPodatkiBesedila* izhod, std::int32_t najvec,
                                  std::uint32_t nacin) {
  RKazalnikNapredka* napredek = TrenutniNapredek();
  if (Prekinjeno(napredek)) return LN_USTAVLJEN_ANALIZATOR;
  // The rules read the input's analyses while the commit writes the
  // output's, so the two must be different containers.
  if (m_Stanje != 0 || !vhod || !izhod || vhod == izhod) return -1;

  m_Ustavljeno = 0;
  m_pBesedilo = besedilo;
  m_pVhod = vhod;
  m_pIzhod = izhod;
  if (izhod->Kopiraj(*vhod) != 0) return -1;
  for (std::int32_t i = 0; i < izhod->m_SteviloBesed; ++i) izhod->m_BesedaSteviloAnaliz[i] = 0;
  izhod->m_SteviloStavkov = 0;
  // Sentences are counted as they are finished, so that the output never
  // names a sentence whose clauses were not all written.
  izhod->m_SteviloPovedi = 0;

  // The input's sentences are its clause records (the tokenizer writes one
  // clause per sentence).
  const std::int32_t povedi = vhod->m_SteviloStavkov;
  if (napredek) {
    if (Prekinjeno(napredek)) return LN_USTAVLJEN_ANALIZATOR;
    napredek->NastaviObseg(0, povedi);
    napredek->NastaviPolozaj(0);
  }

  const T_ZJTNASTAVITVE* nastavitve = Nastavitve();
  const bool enaBeseda = nastavitve && nastavitve->moznosti[ZJT_MOZNOST_ENE_BESEDE] != 0;

  for (std::int32_t s = 0; s < povedi; ++s) {
    const std::int32_t prviStavek = izhod->m_SteviloStavkov;
    izhod->m_PovedPrviStavek[izhod->m_SteviloPovedi] = prviStavek;
    if (napredek) {
      if (Prekinjeno(napredek)) return LN_USTAVLJEN_ANALIZATOR;
      napredek->NastaviPolozaj(s);
    }
    if (najvec >= 0 && s >= najvec) return m_Ustavljeno ? LN_USTAVLJEN_ANALIZATOR : REZ_V_REDU;

    // The sentence's tokens, kept inside the container.
    std::int32_t prva = vhod->m_StavekPrvaBeseda[s];
    std::int32_t stevilo = vhod->m_StavekSteviloBesed[s];
    if (prva < 0 || prva > vhod->m_SteviloBesed) prva = vhod->m_SteviloBesed;
    if (stevilo < 0) stevilo = 0;
    if (stevilo > vhod->m_SteviloBesed - prva) stevilo = vhod->m_SteviloBesed - prva;

    m_Poved = s;
    m_PrvaBeseda = prva;
    m_SteviloBesed = stevilo;
    m_Zavrnitve = 0;
    if (nacin != LN_NACIN_SAMO_STAVKI) Razdvoumi();
    RazdeliStavke();
    if (nacin != LN_NACIN_SAMO_STAVKI) SeznamVSklonu();
    if (nacin != LN_NACIN_SAMO_STAVKI && nacin != LN_NACIN_BREZ_STAVCNIH &&
        nacin != LN_NACIN_BREZ_ODVISNIKOV && !(enaBeseda && stevilo == 1)) {
      AnalizirajOdvisnike();
    }

    const bool stavcni = nacin != LN_NACIN_SAMO_STAVKI && nacin != LN_NACIN_BREZ_STAVCNIH;
    const std::int32_t stavkov =
        m_SteviloStavkov < LN_NAJVEC_STAVKOV ? m_SteviloStavkov : LN_NAJVEC_STAVKOV;
    for (std::int32_t c = 0; c < stavkov; ++c) {
      T_STAVEK& st = m_pStavki[c];
      std::int32_t od = st.prvaBeseda < 0 ? 0 : st.prvaBeseda;
      if (od > stevilo) od = stevilo;
      std::int32_t do_ = st.koncnaBeseda > stevilo ? stevilo : st.koncnaBeseda;
      if (do_ < od) do_ = od;
      m_PrvaBeseda = prva + od;
      m_SteviloBesed = do_ - od;
      m_Zavrnitve = 0;
      const bool enaBesedaStavka = enaBeseda && m_SteviloBesed == 1;
      if (stavcni && st.steviloStruktur == 0 && st.stanje != LN_STAVEK_LOCILA && !enaBesedaStavka) {
        ObdelajStavek(c);
      }
      // The description reads the chosen readings from the output, so it
      // follows the commit and is then put on the clause record just written.
      if (ZapisiStavek(c) < 0) return -1;
      if (stavcni && st.stanje == LN_STAVEK_NAVADEN && st.opis == 0) {
        if (OpisiStavek(c) < 0) return -1;
        if (st.opis != 0 && izhod->m_SteviloStavkov > 0) {
          izhod->m_StavekOpis[izhod->m_SteviloStavkov - 1] = st.opis;
        }
      }

      ++m_Statistika[LN_STAT_STAVKI];
      if (st.steviloStruktur > 0) ++m_Statistika[LN_STAT_S_STRUKTURO];
      if (st.steviloStruktur > 1) ++m_Statistika[LN_STAT_VEC_STRUKTUR];
      if (st.stanje == LN_STAVEK_LOCILA) ++m_Statistika[LN_STAT_LOCILA];
      if (st.stanje == LN_STAVEK_NEZNANA_BESEDA) ++m_Statistika[LN_STAT_NEZNANE];
      if (st.steviloZavrnitev > 0) ++m_Statistika[LN_STAT_Z_ZAVRNITVAMI];
      m_Statistika[LN_STAT_ZAVRNITVE] += st.steviloZavrnitev;
    }
    m_PrvaBeseda = prva;
    m_SteviloBesed = stevilo;

    const std::int32_t p = izhod->m_SteviloPovedi;
    izhod->m_PovedPrviStavek[p] = prviStavek;
    izhod->m_PovedSteviloStavkov[p] = izhod->m_SteviloStavkov - prviStavek;
    izhod->m_PovedRazmerje[p] = 0;  // no pass builds a relation text
    if (JeNapaka(izhod->DodajPoved())) return -1;
  }
  if (m_Ustavljeno || Prekinjeno(napredek)) return LN_USTAVLJEN_ANALIZATOR;
  return REZ_V_REDU;
}
