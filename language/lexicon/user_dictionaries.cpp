// The user dictionaries: construction and emptying, the string pool, the
// lexicon's side of their entries and the process-wide dictionaries.
#include "language/lexicon/user_dictionaries.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/system.h"
#include "language/common/text_data.h"
#include "language/lexicon/lexicon_format.h"
#include "language/lexicon/lexicon_keys.h"
#include "language/lexicon/tag_lock.h"
#include "language/lexicon/tag_table.h"
#include "platform/file.h"
#include "platform/sync.h"

namespace {

// Frees and then nulls the pointer, so Izprazni can run twice (an explicit release followed by the
// destructor) without freeing anything twice.
template <class T>
void Sprosti(T*& p) {
  std::free(p);
  p = nullptr;
}

}  // namespace

// ---- the lexicon's side -------------------------------------------------------

LnZbirkaZaSlovar::~LnZbirkaZaSlovar() = default;

// Fills both out-places with "not found" values (entry 0, tag -1) before returning -1, so a caller
// that reads them despite the failure still sees defined values.
int LnZbirkaZaSlovar::PoisciLemoOznako(const char*, DWORD* geslo, std::int32_t* oznaka) {
  if (geslo) *geslo = 0;
  if (oznaka) *oznaka = -1;
  return -1;
}

// Goes to the shared tag table, passing the library's tag lock along with it.
DWORD LnZbirkaZaSlovar::DodajOznako(const char* oznaka) {
  return ::DodajOznako(LnTabelaOznak, LnZaklepOznak(), oznaka);
}

const char* LnZbirkaZaSlovar::DajOznako(DWORD oznaka) { return ::DajOznako(LnTabelaOznak, oznaka); }

// Leaves an empty, terminated text when there is room, so a caller may print the buffer even after
// -1.
int LnZbirkaZaSlovar::DajBesediloGesla(DWORD, char* besedilo, int velikost) {
  if (besedilo && velikost > 0) besedilo[0] = 0;
  return -1;
}

// 0 is the index that names the "SL" section files.
int LnZbirkaZaSlovar::IzvorniJezik() { return 0; }
int LnZbirkaZaSlovar::CiljniJezik() { return 0; }

// ---- construction and emptying -----------------------------------------------

LnUporabniskiSlovar::LnUporabniskiSlovar()
    : m_Stanje(LN_SLOVAR_NENALOZEN),
      m_Tip(LN_SLOVAR_BREZ_TIPA),
      m_PotST{},
      m_PotBE{},
      m_PotGE{},
      m_CasST(0),
      m_CasBE(0),
      m_CasGE(0),
      m_NizUporabljeno(0),
      m_NizKapaciteta(0),
      m_Niz(nullptr),
      m_ST{},
      m_BE{},
      m_GE{},
      m_ZV{},
      m_SI{},
      m_SK{},
      m_BesedeSK{},
      m_RezultatiSK{},
      m_AN{} {}

LnUporabniskiSlovar::~LnUporabniskiSlovar() { Izprazni(); }

// Each table's arrays are freed and the table is reset to {}, so counts and capacities become 0
// and ImaKapaciteto turns false. Resetting the state to -99 is what lets a later PreberiDatoteke
// load again instead of returning -2.
void LnUporabniskiSlovar::Izprazni() {
  Sprosti(m_Niz);
  m_NizUporabljeno = m_NizKapaciteta = 0;
  // ST and BE share the pair layout, so one loop empties both.
  for (T_LNTABELAPAROV* t : {&m_ST, &m_BE}) {
    Sprosti(t->kljuci);
    Sprosti(t->vrednosti);
    *t = {};
  }
  Sprosti(m_GE.gesla);
  Sprosti(m_GE.oznake);
  Sprosti(m_GE.kljuci);
  Sprosti(m_GE.vrednosti);
  m_GE = {};
  Sprosti(m_ZV.steviloPostavk);
  Sprosti(m_ZV.postavke);
  Sprosti(m_ZV.besedila);
  Sprosti(m_ZV.oznake);
  m_ZV = {};
  Sprosti(m_SI.bajti);
  Sprosti(m_SI.kljuci);
  Sprosti(m_SI.vrednosti);
  m_SI = {};
  Sprosti(m_SK.prvaBeseda);
  Sprosti(m_SK.steviloBesed);
  Sprosti(m_SK.prviRezultat);
  Sprosti(m_SK.steviloRezultatov);
  m_SK = {};
  Sprosti(m_BesedeSK.natancno);
  Sprosti(m_BesedeSK.besedila);
  m_BesedeSK = {};
  Sprosti(m_RezultatiSK.vrste);
  Sprosti(m_RezultatiSK.stevke);
  Sprosti(m_RezultatiSK.vrednosti);
  m_RezultatiSK = {};
  Sprosti(m_AN.vzorci);
  m_AN = {};
  m_Stanje = LN_SLOVAR_NENALOZEN;
  m_Tip = LN_SLOVAR_BREZ_TIPA;
}

bool LnUporabniskiSlovar::ImaKapaciteto() const {
  // True when any one table still holds an allocation.
  return m_ST.kapaciteta || m_BE.kapaciteta || m_GE.kapaciteta || m_ZV.kapaciteta ||
         m_SI.kapaciteta || m_SK.kapaciteta || m_BesedeSK.kapaciteta ||
         m_RezultatiSK.kapaciteta || m_AN.kapaciteta;
}

const char16_t* LnUporabniskiSlovar::Pot(LnOddelekSlovarja oddelek) const {
  switch (oddelek) {
    case LnOddelekSlovarja::ST: return m_PotST;
    case LnOddelekSlovarja::BE: return m_PotBE;
    case LnOddelekSlovarja::GE: return m_PotGE;
    // ZV, SI, SK and AN keep no path; the empty literal keeps the result non-null.
    default: return u"";
  }
}

// ---- the string pool ----------------------------------------------------------

std::int32_t LnUporabniskiSlovar::DodajNiz(const char* niz, std::size_t dolzina) {
  // The string plus its NUL must fit below INT32_MAX, because offsets are stored as int32.
  const std::int64_t potrebno = static_cast<std::int64_t>(dolzina) + 1;
  if (potrebno > INT32_MAX - m_NizUporabljeno) return -1;
  if (!m_Niz || m_NizUporabljeno + potrebno > m_NizKapaciteta) {
    // Example: capacity 30000 with 29990 used, adding 20 bytes needs 21, which does not fit, so
    // the new capacity is 20 + 30000 + 10000 = 40020. The first allocation is the length plus
    // 30000.
    const std::int64_t nova = m_Niz ? static_cast<std::int64_t>(dolzina) + m_NizKapaciteta + 10000
                                    : static_cast<std::int64_t>(dolzina) + 30000;
    if (nova > INT32_MAX || nova < m_NizUporabljeno + potrebno) return -1;
    char* p = static_cast<char*>(std::realloc(m_Niz, static_cast<std::size_t>(nova)));
    // If realloc fails, the old pool is left intact and only this string is refused.
    if (!p) return -1;
    m_Niz = p;
    m_NizKapaciteta = static_cast<std::int32_t>(nova);
  }
  // Each string starts where the previous terminator ended: "ab" added to an empty pool gets 0,
  // and the next string gets 3.
  const std::int32_t odmik = m_NizUporabljeno;
  // The copy is skipped for length 0, so an empty string is stored as just a NUL.
  if (dolzina) std::memcpy(m_Niz + odmik, niz, dolzina);
  m_Niz[odmik + dolzina] = 0;
  m_NizUporabljeno += static_cast<std::int32_t>(potrebno);
  return odmik;
}

const char* LnUporabniskiSlovar::Besedilo(std::int32_t odmik) const {
  // -1 ("none") and any offset past the used bytes give null.
  if (odmik < 0 || odmik >= m_NizUporabljeno || !m_Niz) return nullptr;
  return m_Niz + odmik;
}

// ---- the process-wide dictionaries -------------------------------------------------

namespace {

// Plain objects that allocate nothing until they are loaded; the library's
// lock beside them is LnZaklepOznak.
struct GlobalniSlovarji {
  LnUporabniskiSlovar prvi;
  LnUporabniskiSlovar drugi;
};

GlobalniSlovarji& Globalni() {
  // A function-local static is built once, on the first call, and destroyed at exit, where its
  // destructors free both dictionaries.
  static GlobalniSlovarji g;
  return g;
}

}  // namespace

LnUporabniskiSlovar* LnPrviSlovar() { return &Globalni().prvi; }
LnUporabniskiSlovar* LnDrugiSlovar() { return &Globalni().drugi; }

int LnPreberiPrviSlovarIzZbirke(RDatoteka* datoteka) {
  return LnPrviSlovar()->PreberiIzZbirke(datoteka);
}

int LnPreberiUporabniskeSlovarje(const T_ZJTNASTAVITVE* nastavitve, LnZbirkaZaSlovar* zbirka,
                                 bool slovarIzZbirke) {
  int r = 0;
  if (!slovarIzZbirke) r = LnPrviSlovar()->PreberiDatoteke(nastavitve, zbirka, LN_SLOVAR_PRILOZEN);
  const int r2 = LnDrugiSlovar()->PreberiDatoteke(nastavitve, zbirka, LN_SLOVAR_UPORABNIKOV);
  // A negative result from the first dictionary wins. For example, r -3 with r2 0 gives -3, and r
  // 0 with r2 -1 gives -1.
  return r < 0 ? r : r2;
}

void LnSprostiUporabniskeSlovarje() {
  LnPrviSlovar()->Izprazni();
  LnDrugiSlovar()->Izprazni();
}
