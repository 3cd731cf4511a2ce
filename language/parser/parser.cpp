// The parser classes: construction with the working memory, the Slovene
// rule tables, the language switches, entry weights and the batch driver.
#include "language/parser/parser.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "language/common/general_heap.h"
#include "platform/heap.h"

// Each key's position is the index that the rules pass to the table (for example ZavrziGeslo's
// `indeks`), so inserting or reordering keys changes which entry every rule refers to.
const char* const KljuciBesedSL[LN_BESED_TABELE] = {
    "oda+S*",          "marati+G*",          "misliti+G*",      "mo&ccaron;i+G*",
    "morati+G*",       "nameniti+G*",        "nameravati+G*",   "nehati+G*",
    "pomagati+G*",     "smeti+G*",           "uspeti+G*",       "uspevati+G*",
    "utegniti+G*",     "za&ccaron;enjati+G*", "za&ccaron;eti+G*", "zmo&ccaron;i+G*",
    "znati+G*",        "&zcaron;eleti+G*",   "hoditi+G*",       "priti+G*",
    "drveti+G*",       "padati+G*",          "pravi+P*",        "dati+G*",
    "iti+G*",          "iziti+G*",           "oditi+G*",        "goreti+G*",
    "brati+G*",        "kota+S*",            "jesti+G*",        "skuhati+G*",
    "nastati+G*",      "opisati+G*",         "pojavljati+G*",   "v (t)+D*",
    "na (t)+D*",       "po (t)+D*",          "en'1+K*",         "dva'2+K*",
    "trije'3+K*",      "&scaron;tirje'4+K*", "let+S*",          "hoteti+G*",
    "letati+G*",       "leteti+G*",          "sedeti+G*",       "imeti+G*",
    "strinjati+G*",    "stati (stojim)+G*",  "ostati+G*",       "ponehati+G*",
    "svetiti+G*",      "razmi&scaron;ljati+G*", "kupiti+G*",
};

// All entries are 0 until the first LnAnalizaSL built with a lexicon fills the table. Because that
// happens under call_once, the first such parser's lexicon decides the ids for every later parser
// in the process.
std::uint32_t TabelaBesedSL[LN_BESED_TABELE] = {};

// Read in order until the null or LN_NAJVEC_UTEZI keys. "kje+R*" twice in a row weighs 4000, and
// "+SIT+S*" alone weighs -1. "+v trenutku+R*" twice weighs -4000, and "dobro+S*" alone weighs 40.
const char* const TabelaUtezi[] = {
    "dobro+S*", "pr&egrave;cej+R*", "intenzivna+S*", "bolni&scaron;ka+S*", "pad+S*", "prsa+S*",
    "drug+S*", "prava+S*", "ljubi+S*", "ljuba+S*", "mnogi+S*", "mnoga+S*", "kje+R*", "kje+R*",
    "kolika+S*", "kolika+S*", "Va&scaron;e+Sn*", "Va&scaron;e+Sn*", "speti (spem)+G*",
    "speti (spem)+G*", "speti {za PR6} KAM@+G*", "speti {za PR6} KAM@+G*", "+SIT+S*", "kaja+S*",
    "kaja+S*", "mladi+S*", "mlada+S*", "mlado+S*", "osebna+S*", "&zcaron;ensko/6&zcaron;enski+R*",
    "danes+S*", "jutri+S*", "nova+S*", "mana+S*", "kolon+S*", "b&eacute;seda+S*", "oda+S*",
    "narobe+P*", "disko+S*", "kripelj+S*", "kripelj+S*", "viti+G*", "besediti+G*", "plakati+G*",
    "podlagati+G*", "skupiniti+G*", "sila+R*", "silo+R*", "kama+S*", "dalja+S*", "Jesenica+S*",
    "vretenec+S*", "kraj (r)+D*", "kraj (r)+D*", "metal+S*", "prav+S*", "breza+S*", "jaz+S*",
    "skoraj+R*", "skoraj+R*", "osebek (&zcaron;iv.)+S*", "zeleni+S*", "spo&scaron;tovani+S*",
    "Glej+Szm*", "podzemna+S*", "podzemna+S*", "do+L*", "do+L*", "+v trenutku+R*",
    "+v trenutku+R*", "enkrat+R*", "oboleli+S*", "oboleli+S*", "pravi+S*", "prava+S*", "bog+P*",
    "bog+P*", "Nisa+S*", "skoraj+R*", "skoraj+R*", "+rabljen/5rabiti+P*", "+rabljen/5rabiti+P*",
    nullptr,
};
// 82 keys and the closing null: adding or removing a key means changing this count.
static_assert(sizeof TabelaUtezi / sizeof TabelaUtezi[0] == 83);

namespace {

// The entry id of a "lemma+tag" key; 0 when the lexicon lacks it.
std::uint32_t PoisciGeslo(LnZbirka* zbirka, const char* kljuc) {
  DWORD geslo = 0;
  DWORD oznaka = 0;
  // A nonzero answer is a failed lookup and gives 0, the id no rule matches. The tag word found is
  // not used.
  if (zbirka->PoisciLemoOznako(kljuc, &geslo, &oznaka) != 0) return 0;
  return geslo;
}

// The word table is shared by every parser of the process; parsers may be
// made on several threads, so it is filled exactly once.
std::once_flag g_TabelaBesedSL;

}  // namespace

// ---- LnAnaliza ----------------------------------------------------------------------

LnAnaliza::LnAnaliza(LnZbirka0* zbirka) : m_pZbirka(zbirka) {}

LnAnaliza::~LnAnaliza() = default;

std::int32_t LnAnaliza::Stanje() const { return m_Stanje; }

const T_ZJTNASTAVITVE* LnAnaliza::Nastavitve() const {
  return m_pZbirka ? m_pZbirka->Nastavitve() : nullptr;
}

// While AnalizirajVec runs, its sub-range indicator takes precedence over the settings record's.
RKazalnikNapredka* LnAnaliza::TrenutniNapredek() const {
  if (m_pNapredekPaketa) return m_pNapredekPaketa;
  const T_ZJTNASTAVITVE* n = Nastavitve();
  return n ? n->napredek : nullptr;
}

T_REZULTAT LnAnaliza::AnalizirajVec(std::int32_t stevilo, const char* const* besedila,
                                    LnPodatkiBesedila* const* vhodi,
                                    LnPodatkiBesedila* const* izhodi, const std::int32_t* najvec,
                                    std::uint32_t nacin) {
  // No items count as success even when the arrays are null.
  if (stevilo <= 0) return REZ_V_REDU;
  if (!besedila || !vhodi || !izhodi) return -1;
  // The sub-range indicator stands in front of the current one for the
  // whole batch; the settings record itself is the caller's and stays as
  // it is.
  RKazalnikNapredka* zunanji = TrenutniNapredek();
  // The outer indicator is given the range 0 to 100 * stevilo. With 3 items it gets 0 to 300, and
  // item 1 reports in the slice 100 to 200.
  RGlobalniKazalnikNapredka podobseg(zunanji);
  const LONGLONG obseg = 100 * static_cast<LONGLONG>(stevilo);
  podobseg.m_ZunanjiMin = 0;
  podobseg.m_ZunanjiMax = obseg;
  if (zunanji) zunanji->NastaviObseg(0, obseg);
  // The previous value is kept so that a nested batch gives back its caller's indicator.
  RKazalnikNapredka* prejsnji = m_pNapredekPaketa;
  m_pNapredekPaketa = &podobseg;
  T_REZULTAT r = REZ_V_REDU;
  for (std::int32_t i = 0; i < stevilo; ++i) {
    podobseg.m_ZacetekRezine = 100 * static_cast<LONGLONG>(i);
    podobseg.m_KonecRezine = podobseg.m_ZacetekRezine + 100;
    r = Analiziraj(besedila[i], vhodi[i], izhodi[i], najvec ? najvec[i] : -1, nacin);
    // The loop ends on the first error or stop, and that result is returned. Otherwise the last
    // item's result is returned.
    if (JeNapaka(r) || r == LN_USTAVLJEN_ANALIZATOR) break;
  }
  // Restored before return, because `podobseg` is a local that must not stay referenced after the
  // call.
  m_pNapredekPaketa = prejsnji;
  return r;
}

// ---- LnAnaliza1 ---------------------------------------------------------------------

LnAnaliza1::LnAnaliza1(LnZbirka0* zbirka) : LnAnaliza(zbirka) {
  // The counter is atomic, so parsers built on different threads still get distinct sense keys.
  static std::atomic<std::uint64_t> kljuci{0};
  m_KljucPomenov = ++kljuci;
  // Without a lexicon nothing is allocated and the status is -1.
  if (!zbirka) {
    m_Stanje = -1;
    return;
  }
  const T_LNVZORECAN* vzorci = nullptr;
  // Patterns are taken only when the lexicon reports a positive count with a non-null array.
  // Otherwise the count stays 0.
  const std::int32_t n = zbirka->DajAN(&vzorci);
  if (n > 0 && vzorci) {
    m_SteviloVzorcev = n;
    m_pVzorci = vzorci;
  }
  static const char* const kOznakeStevil[5] = {"K----a", "Kv---a", "Kgmmir", "Kvzeir", "Kvzetr"};
  for (int i = 0; i < 5; ++i) m_OznakeStevil[i] = zbirka->DodajOznako(kOznakeStevil[i]);

  m_pStavki = static_cast<T_STAVEK*>(ln::DodeliPrazno(LN_ZAPISOV_STAVKOV, sizeof(T_STAVEK)));
  m_pEnote = static_cast<T_ENOTA*>(ln::DodeliPrazno(LN_NAJVEC_ENOT, sizeof(T_ENOTA)));
  m_pRazclembe =
      static_cast<T_RAZCLEMBA*>(ln::DodeliPrazno(LN_NAJVEC_RAZCLEMB, sizeof(T_RAZCLEMBA)));
  m_pFraze = static_cast<T_FRAZA*>(ln::DodeliPrazno(LN_ZACETNIH_FRAZ, sizeof(T_FRAZA)));
  if (m_pFraze) m_KapacitetaFraz = LN_ZACETNIH_FRAZ;
  m_pZnaki = static_cast<char*>(ln::DodeliPrazno(LN_ZACETNIH_ZNAKOV, 1));
  if (m_pZnaki) m_KapacitetaZnakov = LN_ZACETNIH_ZNAKOV;
  m_pStevila =
      static_cast<std::int32_t*>(ln::DodeliPrazno(LN_ZACETNIH_STEVIL, sizeof(std::int32_t)));
  if (m_pStevila) m_KapacitetaStevil = LN_ZACETNIH_STEVIL;
  // A failed allocation does not stop construction. It only sets the status, which the caller
  // checks through Stanje().
  if (!m_pStavki || !m_pEnote || !m_pRazclembe || !m_pFraze || !m_pZnaki || !m_pStevila) {
    m_Stanje = -1;
  }
  // The readings and units are 25 MB touched record by record as a long
  // clause is searched: large pages, where the system gives them, take a
  // few page faults for them instead of thousands.
  plat::HintFillWhole(m_pRazclembe, m_pRazclembe ? LN_NAJVEC_RAZCLEMB * sizeof(T_RAZCLEMBA) : 0);
  plat::HintFillWhole(m_pEnote, m_pEnote ? LN_NAJVEC_ENOT * sizeof(T_ENOTA) : 0);
  // Byte 0 of the character pool is NUL and use starts at 1, so the offset 0 stored in phrases and
  // clauses means no text. The number pool reserves entry 0 in the same way.
  if (m_pZnaki) {
    m_pZnaki[0] = 0;
    m_UporabljenoZnakov = 1;
  }
  if (m_pStevila) {
    m_pStevila[0] = 0;
    m_UporabljenoStevil = 1;
  }
}

LnAnaliza1::~LnAnaliza1() {
  ln::Sprosti(m_pStevila);
  ln::Sprosti(m_pZnaki);
  ln::Sprosti(m_pFraze);
  ln::Sprosti(m_pRazclembe);
  ln::Sprosti(m_pEnote);
  ln::Sprosti(m_pStavki);
}

// The base class has no language rules: these passes do nothing, and every language switch is off.
std::int32_t LnAnaliza1::RazdvoumiStavek() { return 0; }
std::int32_t LnAnaliza1::RazdvoumiPar(std::int32_t) { return 0; }
std::int32_t LnAnaliza1::RazdvoumiTrojico(std::int32_t) { return 0; }
std::int32_t LnAnaliza1::OpisiStavek(std::int32_t) { return 0; }
std::int32_t LnAnaliza1::JezikovnaLastnost(std::int32_t) { return 0; }

// Works on the table that PripraviUtezi builds. If PripraviUtezi has not run, every entry weighs
// 0.
std::int32_t LnAnaliza1::UtezGesla(std::uint32_t geslo) {
  // Keys the lexicon lacks resolve to 0, and entry 0 is no entry: it must
  // not take the weight of a missing key (nor of two neighbouring ones).
  if (geslo == 0) return 0;
  // Pairing the id with INT32_MIN makes lower_bound stop at that id's pair, if it has one.
  const auto k = std::lower_bound(m_UtezPoGeslu.begin(), m_UtezPoGeslu.end(), std::make_pair(geslo, INT32_MIN));
  return k != m_UtezPoGeslu.end() && k->first == geslo ? k->second : 0;
}

void LnAnaliza1::PripraviUtezi() {
  // The first place of an entry decides: a key listed twice in a row
  // weighs a hundred times more; "+" marks a -1.
  m_UtezPoGeslu.clear();
  // The check for a following copy compares resolved ids, not key texts. Ids of 0 (keys the
  // lexicon lacks) are skipped before the check, so they never double each other.
  for (std::int32_t i = 0; i < m_SteviloUtezi; ++i) {
    const std::uint32_t geslo = m_GeslaUtezi[i];
    if (geslo == 0) continue;
    bool prej = false;
    for (std::int32_t j = 0; j < i && !prej; ++j) prej = m_GeslaUtezi[j] == geslo;
    // Only an entry's first place counts. The second half of a doubled key is skipped here. In the
    // same way, the later "skoraj+R*" pair adds nothing, because the pair at 58 and 59 has already
    // set that entry's weight.
    if (prej) continue;
    const std::int32_t utez = i + 1 < m_SteviloUtezi && m_GeslaUtezi[i + 1] == geslo ? m_PredznakiUtezi[i] * 4000
                              : m_PredznakiUtezi[i] == -1                            ? -1
                                                                                     : m_PredznakiUtezi[i] * 40;
    m_UtezPoGeslu.emplace_back(geslo, utez);
  }
  // Sorted by id, as the binary search in UtezGesla needs.
  std::sort(m_UtezPoGeslu.begin(), m_UtezPoGeslu.end());
}

// ---- LnAnalizaSL --------------------------------------------------------------------

LnAnalizaSL::LnAnalizaSL(LnZbirka0* zbirka) : LnAnaliza1(zbirka) {
  // The base constructor has already set the status to -1, so nothing further is resolved.
  if (!zbirka) return;
  std::call_once(g_TabelaBesedSL, [zbirka] {
    for (std::int32_t k = 0; k < LN_BESED_TABELE; ++k) {
      TabelaBesedSL[k] = PoisciGeslo(zbirka, KljuciBesedSL[k]);
    }
  });
  static const char* const kZaimki[3] = {"jaz+Zo*", "ti+Zo*", "on+Zo*"};
  for (int i = 0; i < 3; ++i) m_GeslaZaimkov[i] = PoisciGeslo(zbirka, kZaimki[i]);

  m_SteviloUtezi = 0;
  // The leading "+" only sets the sign and is removed before the lookup. "+SIT+S*" is looked up as
  // "SIT+S*".
  while (m_SteviloUtezi < LN_NAJVEC_UTEZI && TabelaUtezi[m_SteviloUtezi]) {
    const char* kljuc = TabelaUtezi[m_SteviloUtezi];
    m_PredznakiUtezi[m_SteviloUtezi] = kljuc[0] == '+' ? -1 : 1;
    if (kljuc[0] == '+') ++kljuc;
    m_GeslaUtezi[m_SteviloUtezi] = PoisciGeslo(zbirka, kljuc);
    ++m_SteviloUtezi;
  }
  // Must come after the loop, because it reads the filled id and sign arrays.
  PripraviUtezi();
}

LnAnalizaSL::~LnAnalizaSL() = default;

// Switches 1, 8 and 12 to 16 are on (1), switch 4 gives 3 and switch 5 gives 4. Any other switch
// is off.
std::int32_t LnAnalizaSL::JezikovnaLastnost(std::int32_t stikalo) {
  switch (stikalo) {
    case 5:
      return 4;
    case 4:
      return 3;
    case 1:
    case 8:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
      return 1;
    default:
      return 0;
  }
}
