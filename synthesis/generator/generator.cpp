// The diphone unit generator: set selection per sentence, one unit per
// phoneme from two diphone halves, and the output-rate choice.
#include "synthesis/generator/generator.h"

#include <cstring>
#include <mutex>
#include <new>

#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

// A phoneme's index row: the pause stands for "none" (the start of a
// sentence) and for the end of one.
T_LYRFONEM VrsticaKazala(T_LYRFONEM f) { return f == FON_NEZNAN ? FON_PREMOR : f; }

// The first phoneme element after `vozel`, whatever lies between; the pause
// when the sentence has none.
T_LYRFONEM NaslednjiFonem(const RLyrStopnja::T_VOZEL* vozel) {
  // A null vozel yields the pause at once; elements of any other type are passed over until a
  // phoneme appears.
  for (const RLyrStopnja::T_VOZEL* v = vozel ? vozel->Naslednji : nullptr; v; v = v->Naslednji)
    if (const auto* f = dynamic_cast<const RLyrElFonem*>(v->Vrednost)) return f->Fonem;
  return FON_PREMOR;
}

// Grows cilj by izvor's count and copies the raw bytes after the old end, so T must be trivially
// copyable; an empty source returns true without touching cilj.
template <class T>
bool Pripni(RDinTabela<T>& cilj, const RPogledTabele<T>& izvor) {
  const std::uint64_t n = izvor.Stevilo(), od = cilj.Stevilo();
  if (n == 0) return true;
  cilj.NastaviStevilo(od + n);
  // Growing can fail without an error code, so the count is checked before the copy writes past
  // the old end.
  if (cilj.Stevilo() != od + n) return false;
  std::memcpy(cilj.Podatki() + od, izvor.Podatki(), static_cast<std::size_t>(n * sizeof(T)));
  return true;
}

}  // namespace

RLyrStGenerator::RLyrStGenerator() { PrivzetaPotGlasu(Pot); }

RLyrStGenerator::~RLyrStGenerator() = default;

// The base stage opens first. The voice file at Pot is closed whatever loading returned, and the
// load result is what the caller gets.
T_REZULTAT RLyrStGenerator::Odpri() {
  T_REZULTAT r = RLyrStopnja::Odpri();
  if (JeNapaka(r)) return r;
  RMedFizDatoteka datoteka;
  r = OdpriGlasovnoDatoteko(datoteka, Pot.Podatki(), DAT_BERI_NEDEDNO);
  if (JeNapaka(r)) return r;
  r = Nalozi(datoteka);
  datoteka.Zapri();
  return r;
}

T_REZULTAT RLyrStGenerator::Nalozi(RDatoteka& datoteka) {
  std::unique_lock<std::shared_mutex> zaklep(m_Nalaganje);
  // m_Izbrani points into the sets being replaced, so it is cleared under the exclusive lock
  // before they change.
  m_Izbrani = nullptr;
  return m_Nabori.Nalozi(datoteka);
}

T_REZULTAT RLyrStGenerator::Zapri() {
  {
    std::unique_lock<std::shared_mutex> zaklep(m_Nalaganje);
    m_Nabori.Pocisti();
    m_Izbrani = nullptr;
  }
  return RLyrStopnja::Zapri();
}

T_REZULTAT RLyrStGenerator::Obdelaj() {
  // The shared lock is held for the whole sentence, so Nalozi and Zapri wait until processing
  // ends. The set is chosen from the notifier's rate, or the default rate when there is no
  // notifier.
  std::shared_lock<std::shared_mutex> zaklep(m_Nalaganje);
  const std::uint64_t frekvenca = Obvestilnik ? Obvestilnik->Frekvenca : LYR_PRIVZETA_FREKVENCA;
  m_Izbrani = m_Nabori.Najdi(frekvenca);
  return RLyrStopnja::Obdelaj();
}

T_REZULTAT RLyrStGenerator::ObdelajElement() {
  // Only phoneme elements become units; every other element goes to the base stage's handling.
  if (Trenutni && dynamic_cast<RLyrElFonem*>(Trenutni->Vrednost)) return UstvariEnoto();
  return RLyrStopnja::ObdelajElement();
}

T_REZULTAT RLyrStGenerator::UstvariEnoto() {
  auto* fonem = Trenutni ? dynamic_cast<RLyrElFonem*>(Trenutni->Vrednost) : nullptr;
  if (!fonem) return NAP_NEVELJAVEN_PARAMETER;
  if (!m_Izbrani) return LYR_NI_DIFONA;
  // The left diphone runs from the previous phoneme to this one; at a sentence's start the state
  // holds no phoneme and the pause row is used. For "ma", m takes pause–m and m–a.
  const T_LYRDIFON* levi = m_Izbrani->Difon(VrsticaKazala(Stanje.Fonem.Fonem), fonem->Fonem);
  const T_LYRDIFON* desni = m_Izbrani->Difon(fonem->Fonem, VrsticaKazala(NaslednjiFonem(Trenutni)));
  if (!levi || !desni) return LYR_NI_DIFONA;

  auto* zvok = new (std::nothrow) RLyrElZvokFonema(0.0f, fonem->Zacetek, fonem->Konec);
  if (!zvok) return LYR_NAPAKA_POMNILNIK;
  const T_REZULTAT r = ZdruziPolovici(levi->Druga, desni->Prva, *zvok);
  if (JeNapaka(r)) {
    delete zvok;
    return r;
  }
  T_VOZEL* vozel = Elementi ? Elementi->VstaviElementZa(zvok, Trenutni) : nullptr;
  if (!vozel) {
    if (!Elementi) delete zvok;  // the list deletes what it cannot link
    return LYR_NAPAKA_POMNILNIK;
  }
  // The phoneme is recorded before its sound, so the next unit's left diphone starts from this
  // phoneme.
  Stanje.Posodobi(fonem);
  Stanje.Posodobi(zvok);
  // The cursor skips the inserted sound element, so it is not handled as input.
  Trenutni = vozel->Naslednji;
  return REZ_V_REDU;
}

T_REZULTAT RLyrStGenerator::ZdruziPolovici(const T_POLOVICA& a, const T_POLOVICA& b,
                                           RLyrElZvokFonema& izhod) {
  // The unit takes the second half of the left diphone and the first half of the right one.
  izhod.Perioda = (a.Perioda + b.Perioda) * 0.5f;
  izhod.Vzorci.NastaviStevilo(0);
  izhod.Tocke.NastaviStevilo(0);
  const std::uint64_t vzorcev = a.Vzorci.Stevilo() + b.Vzorci.Stevilo();
  const std::uint64_t tock = a.Tocke.Stevilo() + b.Tocke.Stevilo();
  if (JeNapaka(izhod.Vzorci.Rezerviraj(vzorcev, true)) ||
      JeNapaka(izhod.Tocke.Rezerviraj(tock, true)) || !Pripni(izhod.Vzorci, a.Vzorci) ||
      !Pripni(izhod.Vzorci, b.Vzorci) || !Pripni(izhod.Tocke, a.Tocke)) {
    izhod.Vzorci.Rezerviraj(0, true);
    izhod.Tocke.Rezerviraj(0, true);
    return LYR_NAPAKA_POMNILNIK;
  }
  const std::uint64_t zamik = a.Vzorci.Stevilo();
  // b's points index into b's samples, so they are shifted by a's sample count. With 100 samples
  // in a, b's point 20 becomes 120.
  for (std::uint64_t i = 0; i < b.Tocke.Stevilo(); ++i) izhod.Tocke.Dodaj(b.Tocke[i] + zamik);
  return REZ_V_REDU;
}

std::uint64_t RLyrStGenerator::IzberiFrekvenco(std::uint64_t zelena) {
  return m_Nabori.IzberiFrekvenco(zelena);
}
