#include "synthesis/stage/stage.h"

#include "language/analysis/analysis_interface.h"
#include "synthesis/model/synthesis_codes.h"

T_REZULTAT RLyrStopnja::Odpri() { return REZ_V_REDU; }

T_REZULTAT RLyrStopnja::Zapri() { return REZ_V_REDU; }

T_REZULTAT RLyrStopnja::Ponastavi() {
  Trenutni = nullptr;
  Stanje.Ponastavi();
  Elementi = nullptr;
  Obvestilnik = nullptr;
  return REZ_V_REDU;
}

T_REZULTAT RLyrStopnja::NastaviVhod(RLyrPoved* poved, RLyrObvestilnik* obvestilnik) {
  if (!poved) return NAP_NEVELJAVEN_PARAMETER;
  Trenutni = poved->Elementi.Prvi();
  Elementi = &poved->Elementi;
  Obvestilnik = obvestilnik;
  Stanje.Kopiraj(poved->Stanje);
  return REZ_V_REDU;
}

T_REZULTAT RLyrStopnja::Obdelaj() {
  if (Obvestilnik) {
    const T_VOZEL* prvi = Elementi ? Elementi->Prvi() : nullptr;
    const T_VOZEL* zadnji = Elementi ? Elementi->Zadnji() : nullptr;
    const std::uint64_t od = prvi && prvi->Vrednost ? prvi->Vrednost->Zacetek : 0;
    const std::uint64_t zadnjiKonec = zadnji && zadnji->Vrednost ? zadnji->Vrednost->Konec : 0;
    Obvestilnik->NastaviObseg(static_cast<LONGLONG>(od), static_cast<LONGLONG>(zadnjiKonec));
  }
  while (Trenutni) {
    // Read before the element is handled: handling may replace or delete it.
    const RLyrElement* element = Trenutni->Vrednost;
    const std::uint64_t zacetek = element ? element->Zacetek : 0;
    const std::uint64_t konec = element ? element->Konec : 0;
    if (Obvestilnik) {
      Obvestilnik->NastaviPolozaj(static_cast<LONGLONG>(zacetek));
      if (Obvestilnik->JePrekinjeno()) return LYR_PREKINJENO;
    }
    const T_REZULTAT r = ObdelajElement();
    if (JeNapaka(r)) return r;
    if (Obvestilnik) Obvestilnik->NastaviPolozaj(static_cast<LONGLONG>(konec));
  }
  return REZ_V_REDU;
}

T_REZULTAT RLyrStopnja::ObdelajElement() {
  if (!Trenutni) return REZ_V_REDU;
  Stanje.Posodobi(Trenutni->Vrednost);
  Trenutni = Trenutni->Naslednji;
  return REZ_V_REDU;
}

RLyrStopnjaZbr::~RLyrStopnjaZbr() = default;

T_REZULTAT RLyrStopnjaZbr::Odpri() {
  RLyrStopnjaZbr::Zapri();
  const T_REZULTAT r = ZJTUstvariZbirko(&Zbirka);
  if (JeNapaka(r)) Zbirka = nullptr;
  return r;
}

T_REZULTAT RLyrStopnjaZbr::Zapri() {
  if (Zbirka) {
    ZJTSprostiZbirko(Zbirka);
    Zbirka = nullptr;
  }
  return REZ_V_REDU;
}
