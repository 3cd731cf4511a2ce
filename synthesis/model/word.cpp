// Words built from an analysis, and the look-ups of a word's written form
// and phonemes in the notifier and in the lexicon's entry texts.
#include "synthesis/model/elements.h"

#include "language/analysis/analysis_interface.h"
#include "synthesis/model/notifier.h"
#include "synthesis/model/phonemes.h"

RLyrElBeseda::RLyrElBeseda(RZJTZbirka* zbirka, std::int32_t analiza, std::uint32_t oznaka,
                           std::uint32_t besediloGesla, RLyrObvestilnik* obvestilnik,
                           const char16_t* besedilo, std::uint64_t dolzina,
                           std::uint64_t zacetek, std::uint64_t konec)
    : RLyrElBeseda(besedilo, dolzina, zacetek, konec) {
  Analiza = analiza;
  const char* tekst = nullptr;
  if (oznaka != 0xFFFFFFFFu && zbirka && ZJTDajOznako(zbirka, oznaka, &tekst) == REZ_V_REDU) {
    KopirajOznako(Oznaka, tekst);
  }
  if ((!obvestilnik || JeNapaka(PoisciObliko(obvestilnik))) && besediloGesla != 0) {
    NaloziObliko(zbirka, besediloGesla);
  }
  if (obvestilnik && !JeNapaka(PoisciFoneme(obvestilnik))) return;
  if (besediloGesla != 0 && !JeOznakaRimskegaStevila(Oznaka)) NaloziFoneme(zbirka, besediloGesla);
}

T_REZULTAT RLyrElBeseda::PoisciObliko(RLyrObvestilnik* obvestilnik) {
  if (!obvestilnik) return NAP_NEVELJAVEN_PARAMETER;
  const T_REZULTAT r =
      obvestilnik->DajObliko(Oblika, Besedilo.Podatki(), Besedilo.Dolzina(), Oznaka);
  if (!JeNapaka(r)) VirOblike = VIR_OBVESTILNIK;
  return r;
}

T_REZULTAT RLyrElBeseda::PoisciFoneme(RLyrObvestilnik* obvestilnik) {
  if (!obvestilnik) return NAP_NEVELJAVEN_PARAMETER;
  const T_REZULTAT r =
      obvestilnik->DajFoneme(Fonemi, Besedilo.Podatki(), Besedilo.Dolzina(), Oznaka);
  if (!JeNapaka(r)) VirFonemov = VIR_OBVESTILNIK;
  return r;
}

T_REZULTAT RLyrElBeseda::NaloziObliko(RZJTZbirka* zbirka, std::uint32_t besediloGesla) {
  if (!zbirka) return NAP_NEVELJAVEN_PARAMETER;
  // The service terminates within its buffer; one more unit keeps a NUL
  // whatever it wrote.
  char16_t zapis[ZJT_DOLZINA_ZAPISA + 1] = {};
  const T_REZULTAT r = ZJTDajPisniZapis(zbirka, besediloGesla, zapis);
  if (JeNapaka(r)) return r;
  Oblika.Nastavi(zapis, ZJT_DOLZINA_ZAPISA);
  VirOblike = VIR_LEKSIKON;
  return r;
}

T_REZULTAT RLyrElBeseda::NaloziFoneme(RZJTZbirka* zbirka, std::uint32_t besediloGesla) {
  if (!zbirka) return NAP_NEVELJAVEN_PARAMETER;
  // A pronunciation may fill all 256 bytes without a NUL: the buffer has
  // one byte more, always zero.
  char zapis[ZJT_DOLZINA_IZGOVORJAVE + 1] = {};
  const T_REZULTAT r = ZJTDajFonetskiZapis(zbirka, besediloGesla, zapis);
  if (JeNapaka(r)) return r;
  zapis[ZJT_DOLZINA_IZGOVORJAVE] = 0;
  Fonemi.Nastavi(static_cast<const T_LYRFONEM*>(nullptr));
  DodajFonetskiZapis(Fonemi, zapis);
  VirFonemov = VIR_LEKSIKON;
  return r;
}
