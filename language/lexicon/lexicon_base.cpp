// The interface's defaults and what every lexicon shares: tags, the
// frequent-word cache, guessing by endings, the look-ups built on the word
// trie, the header values, the user dictionaries and the writer of the
// dictionary file.
#include <algorithm>
#include <cstring>

#include "base/file.h"
#include "base/rstring.h"
#include "language/common/character_helpers.h"
#include "language/common/general_heap.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_internal.h"
#include "language/lexicon/lexicon_keys.h"
#include "language/lexicon/lexicon_load.h"
#include "language/lexicon/tag_lock.h"
#include "language/lexicon/tag_table.h"

namespace {

// Joins the answers of the dictionaries, in the order asked, with "$" into
// the buffer; a part that does not fit whole is left out. Null when none
// answered.
const char* Zdruzi(const char* const* deli, std::size_t n, char* izhod, std::size_t velikost) {
  std::size_t dolzina = 0;
  bool odgovor = false;
  izhod[0] = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!deli[i]) continue;
    const std::size_t d = std::strlen(deli[i]);
    const std::size_t locilo = odgovor ? 1 : 0;
    if (dolzina + locilo + d + 1 > velikost) continue;
    if (locilo) izhod[dolzina++] = '$';
    std::memcpy(izhod + dolzina, deli[i], d + 1);
    dolzina += d;
    odgovor = true;
  }
  return odgovor ? izhod : nullptr;
}

// Records of each thread kept for the look-ups below, all zero between
// them: a look-up that needs all of a word's analyses (at most hundreds of
// records, hundreds of kilobytes) neither allocates nor clears them, only
// the records it wrote are cleared again. The normaliser asks lemma-and-tag
// keys for every number word and the parser for every one of its tables'
// words, and allocating and zeroing the records cost more than the look-up.
struct ZalogaAnaliz {
  ZalogaAnaliz() = default;
  ~ZalogaAnaliz() { ln::Sprosti(zapisi); }
  ZalogaAnaliz(const ZalogaAnaliz&) = delete;
  ZalogaAnaliz& operator=(const ZalogaAnaliz&) = delete;
  T_LNANALIZABESEDE* zapisi = nullptr;
  std::size_t velikost = 0;
  bool zasedena = false;
};
thread_local ZalogaAnaliz g_ZalogaAnaliz;

// The working area of a look-up that needs all of a word's analyses, at
// most `najvec`: the thread's kept records, or fresh zeroed ones while
// another look-up of the thread holds those.
class Analize {
 public:
  Analize() = default;
  ~Analize() { Sprosti(); }
  Analize(const Analize&) = delete;
  Analize& operator=(const Analize&) = delete;

  // The number found (as PoisciBesedo gives it); features are left out.
  std::int32_t Poisci(LnZbirka& zbirka, const char* beseda, std::size_t najvec) {
    Sprosti();
    ZalogaAnaliz& z = g_ZalogaAnaliz;
    if (!z.zasedena && z.velikost < najvec) {
      auto* vecja = static_cast<T_LNANALIZABESEDE*>(ln::DodeliPrazno(najvec, sizeof(T_LNANALIZABESEDE)));
      if (vecja) {
        ln::Sprosti(z.zapisi);
        z.zapisi = vecja;
        z.velikost = najvec;
      }
    }
    if (!z.zasedena && z.velikost >= najvec) {
      z.zasedena = true;
      m_Zaloga = &z;
      m_Zapisi = z.zapisi;
    } else {
      m_Zapisi = static_cast<T_LNANALIZABESEDE*>(ln::DodeliPrazno(najvec, sizeof(T_LNANALIZABESEDE)));
      if (!m_Zapisi) return -1;
    }
    const std::int32_t n = zbirka.PoisciBesedo(beseda, m_Zapisi, najvec, 1);
    if (n > 0) m_Zapisanih = std::min(static_cast<std::size_t>(n), najvec);
    return n;
  }
  const T_LNANALIZABESEDE* Zapisi() const { return m_Zapisi; }

 private:
  void Sprosti() {
    if (!m_Zapisi) return;
    // Only the records a look-up wrote can hold arrays or differ from zero.
    if (m_Zaloga) {
      for (std::size_t i = 0; i < m_Zapisanih; ++i) PocistiAnalizo(m_Zapisi[i]);
      m_Zaloga->zasedena = false;
      m_Zaloga = nullptr;
    } else {
      for (std::size_t i = 0; i < m_Zapisanih; ++i) SprostiZnacilke(m_Zapisi[i]);
      ln::Sprosti(m_Zapisi);
    }
    m_Zapisi = nullptr;
    m_Zapisanih = 0;
  }

  ZalogaAnaliz* m_Zaloga = nullptr;
  T_LNANALIZABESEDE* m_Zapisi = nullptr;
  std::size_t m_Zapisanih = 0;
};

constexpr std::size_t kAnalizBesede = 400;
constexpr std::size_t kAnalizLeme = 800;

bool PisiU32(RDatoteka& f, std::uint64_t polozaj, DWORD v) {
  BYTE b[4];
  for (int i = 0; i < 4; ++i) b[i] = static_cast<BYTE>(v >> (8 * i));
  return f.Premakni(static_cast<std::int64_t>(polozaj), 0) == polozaj && f.Pisi(b, 4) == 4;
}

}  // namespace

// ---- the interface's defaults ---------------------------------------------------

LnZbirka::~LnZbirka() = default;

std::int32_t LnZbirka::PoisciPosebno(const char*, T_LNANALIZABESEDE*, std::int32_t) { return 0; }
std::int32_t LnZbirka::PoisciBesedo(const char*, T_LNANALIZABESEDE*, std::uint64_t, std::int32_t) {
  return 0;
}
std::int32_t LnZbirka::PoisciVecbesedne(std::uint32_t, const T_LNANALIZABESEDE*,
                                        const std::int32_t*, const std::int32_t*,
                                        T_LNANALIZABESEDE*, std::int32_t, std::int32_t,
                                        const LnPodatkiBesedila*, const char*) {
  return 0;
}
DWORD LnZbirka::DodajOznako(const char*) { return 0; }
std::int32_t LnZbirka::UgibajPoKoncnici(const char*, T_LNANALIZABESEDE*, std::int32_t) {
  return 0;
}
const char* LnZbirka::DajOznako(DWORD) { return LN_PRIVZETA_OZNAKA; }
const char* LnZbirka::DajLemo(DWORD, const char*, std::int32_t) { return "*"; }
const char* LnZbirka::DajBesediloZnacilke(DWORD) { return "*"; }
const char* LnZbirka::DajObliko(DWORD, const char*, DWORD*) { return "*"; }
std::int32_t LnZbirka::DajOblike(DWORD, const char*, char*, std::int32_t, DWORD*, std::int32_t) {
  return 0;
}
std::int32_t LnZbirka::DajPare(DWORD, DWORD*, DWORD*) { return 0; }
const char* LnZbirka::DajGeslo(DWORD) { return nullptr; }
std::int32_t LnZbirka::DajZnakeGesla(DWORD) { return 0; }
std::int32_t LnZbirka::DajRazredGesla(DWORD) { return 0; }
DWORD LnZbirka::PoisciParadigmo(const char*, char) { return 0; }
std::int32_t LnZbirka::DajSeznamZnacilke(DWORD, DWORD*, std::int32_t) { return 0; }
std::int32_t LnZbirka::DajDodatekGesla(DWORD, DWORD*) { return 0; }
std::int32_t LnZbirka::DajParePregibanja(DWORD, DWORD*, BYTE*, std::int32_t) { return 0; }
const char* LnZbirka::PoisciST(const char*) { return nullptr; }
std::int32_t LnZbirka::DodajST(const char*, const char*) { return 0; }
const char* LnZbirka::PoisciBE(const char*) { return nullptr; }
std::int32_t LnZbirka::DodajBE(const char*, const char*) { return 0; }
const char* LnZbirka::PoisciGE(DWORD, DWORD) { return nullptr; }
std::int32_t LnZbirka::DodajGE(DWORD, const char*) { return 0; }
std::int32_t LnZbirka::PoisciZV(const LnPodatkiBesedila*, std::int32_t, std::int32_t, char*, char*,
                                LnZbirka*) {
  return 0;
}
std::int32_t LnZbirka::PoisciSK(const char*, const LnPodatkiBesedila*, std::int32_t, std::int32_t,
                                const std::int32_t**, const std::int32_t**, const std::int32_t**) {
  return 0;
}
std::int32_t LnZbirka::DajAN(const T_LNVZORECAN**) { return 0; }
std::int32_t LnZbirka::PoisciSI(std::int32_t) { return 0; }
std::int32_t LnZbirka::DajGeslaBesede(const char*, DWORD*, std::int32_t) { return 0; }
std::int32_t LnZbirka::DajBesediloGesla(DWORD, char* besedilo, std::int32_t velikost, const char*,
                                        std::int32_t) {
  if (besedilo && velikost > 0) besedilo[0] = 0;
  return 0;
}
std::int32_t LnZbirka::PoisciLemoOznako(const char*, DWORD*, DWORD*) { return 0; }
std::int32_t LnZbirka::NepodprtaOperacija(void*, void*, void*, void*, void*) { return 0; }
std::int32_t LnZbirka::DajVladanjeGesla(DWORD, T_LNVLADANJE*) { return 0; }
std::int32_t LnZbirka::DajVladanje(DWORD, T_LNVLADANJE*) { return 0; }
std::int32_t LnZbirka::DajPodatkeZnacilke(DWORD, DWORD*, BYTE*, BYTE*, DWORD*, DWORD*, DWORD*) {
  return 0;
}
std::int32_t LnZbirka::DajPareZnacilke(DWORD, DWORD*, DWORD*, std::int32_t) { return 0; }
DWORD LnZbirka::DajParadigmoGesla(DWORD) { return 0; }
DWORD LnZbirka::DajVrednostGlave(std::int32_t) { return 0; }
std::int32_t LnZbirka::PoisciSkrcenko(const char*, T_LNSKRCENKA*) { return 0; }
std::int64_t LnZbirka::DajCasSpremembe() { return 0; }

// ---- LnZbirka0 ------------------------------------------------------------------

LnZbirka0::LnZbirka0(const T_ZJTNASTAVITVE* nastavitve, std::int32_t izvorniJezik,
                     std::int32_t ciljniJezik, const char* const* pogosteBesede,
                     std::uint64_t* pogostePrve, std::uint64_t* pogosteStevilo,
                     T_LNANALIZABESEDE* pogosteAnalize, T_LNKONCNICA* koncnice)
    : m_IzvorniJezik(izvorniJezik),
      m_CiljniJezik(ciljniJezik),
      m_Nastavitve(nastavitve),
      m_ZaSlovarje(this, izvorniJezik, ciljniJezik),
      m_PogostePrve(pogostePrve),
      m_PogosteStevilo(pogosteStevilo),
      m_PogosteAnalize(pogosteAnalize),
      m_PogosteBesede(pogosteBesede),
      m_Koncnice(koncnice) {}

LnZbirka0::~LnZbirka0() { ln::Sprosti(m_OznakeKoncnic); }

void LnZbirka0::Povezi(LnUporabniskiSlovar* prvi, LnUporabniskiSlovar* drugi, char* tabelaOznak,
                       RNevarenOdsek* zaklep) {
  m_PrviSlovar = prvi;
  m_DrugiSlovar = drugi;
  m_TabelaOznak = tabelaOznak;
  m_ZaklepOznak = zaklep;
}

DWORD LnZbirka0::DodajOznako(const char* oznaka) {
  return m_TabelaOznak ? ::DodajOznako(m_TabelaOznak, m_ZaklepOznak, oznaka) : 0;
}

const char* LnZbirka0::DajOznako(DWORD oznaka) {
  if (!m_TabelaOznak) return LN_PRIVZETA_OZNAKA;
  // References come from the data file too: one that is not the start of a
  // slot reads as one out of range, so no text begins inside a slot; and a
  // slot past the table's end that holds no terminated tag (bytes a refused
  // tag block left) reads as the neutral tag, so a text never runs on.
  if ((oznaka & LN_MASKA_OZNAKE) % LN_REZA_OZNAKE != 0) return m_TabelaOznak;
  const char* t = ::DajOznako(m_TabelaOznak, oznaka);
  return std::memchr(t, 0, LN_REZA_OZNAKE) ? t : LN_PRIVZETA_OZNAKA;
}

void LnZbirka0::KopirajOznako(DWORD oznaka, char* cilj) {
  const char* t = DajOznako(oznaka);
  std::size_t i = 0;
  for (; i < LN_DOLZINA_OZNAKE && t[i]; ++i) cilj[i] = t[i];
  for (; i < LN_DOLZINA_OZNAKE; ++i) cilj[i] = '-';
  cilj[LN_DOLZINA_OZNAKE] = 0;
}

std::int32_t LnZbirka0::UjemiOznako(const char* oznaka, const char* vzorec, char* vrednosti) {
  return ::UjemiOznako(oznaka, vzorec, vrednosti);
}

const char* LnZbirka0::DajGeslo(DWORD) { return nullptr; }
std::int32_t LnZbirka0::DajParePregibanja(DWORD, DWORD*, BYTE*, std::int32_t) { return 0; }
std::int32_t LnZbirka0::NepodprtaOperacija(void*, void*, void*, void*, void*) { return 0; }
std::int32_t LnZbirka0::DajVladanjeGesla(DWORD, T_LNVLADANJE*) { return -1; }
std::int32_t LnZbirka0::DajVladanje(DWORD, T_LNVLADANJE*) { return -1; }
std::int32_t LnZbirka0::DajPodatkeZnacilke(DWORD, DWORD*, BYTE*, BYTE*, DWORD*, DWORD*, DWORD*) {
  return -1;
}
std::int32_t LnZbirka0::DajPareZnacilke(DWORD, DWORD*, DWORD*, std::int32_t) { return 0; }
DWORD LnZbirka0::DajParadigmoGesla(DWORD) { return 0; }
std::int32_t LnZbirka0::PoisciSkrcenko(const char*, T_LNSKRCENKA*) { return 0; }
std::int64_t LnZbirka0::DajCasSpremembe() { return 0; }

DWORD LnZbirka0::DajVrednostGlave(std::int32_t i) {
  // The index comes from callers' constants; one out of range reads 0.
  if (i < 0 || static_cast<std::size_t>(i) >= LN_STEVILO_VREDNOSTI_GLAVE) return 0;
  return m_VrednostiGlave[i];
}

// ---- the frequent-word cache ---------------------------------------------------

std::int32_t LnZbirka0::PoisciPosebno(const char* beseda, T_LNANALIZABESEDE* izhod,
                                      std::int32_t prostor) {
  if (!beseda || !izhod || !m_PogosteBesede || !m_PogostePrve || !m_PogosteStevilo ||
      !m_PogosteAnalize) {
    return 0;
  }
  const char prvi = LnMalaAscii(beseda[0]);
  const char drugi = prvi ? LnMalaAscii(beseda[1]) : 0;
  for (std::size_t i = 0; i < LN_POGOSTIH_BESED; ++i) {
    const char* p = m_PogosteBesede[i];
    // The first two letters settle most comparisons.
    if (!p || LnMalaAscii(p[0]) != prvi || (prvi && LnMalaAscii(p[1]) != drugi)) continue;
    if (!LnEnakoBrezVelikosti(p, beseda)) continue;
    const std::uint64_t prva = m_PogostePrve[i];
    const std::uint64_t n = m_PogosteStevilo[i];
    if (n == 0 || prostor < 0 || n > static_cast<std::uint64_t>(prostor)) return 0;
    if (prva > LN_POGOSTIH_ANALIZ || n > LN_POGOSTIH_ANALIZ - prva) return 0;
    for (std::uint64_t j = 0; j < n; ++j) {
      T_LNANALIZABESEDE& cilj = izhod[j];
      const T_LNANALIZABESEDE& izvor = m_PogosteAnalize[prva + j];
      PocistiAnalizo(cilj);
      if (KopirajAnalizo(cilj, izvor) != REZ_V_REDU) {
        // Without memory the record keeps its first five features only.
        std::memcpy(&cilj, &izvor, sizeof cilj);
        cilj.vecZnacilk = nullptr;
      }
    }
    return static_cast<std::int32_t>(n);
  }
  return 0;
}

std::int32_t LnZbirka0::PripraviPogosteBesede(const char* const* besede, std::uint64_t* prve,
                                              std::uint64_t* stevilo,
                                              T_LNANALIZABESEDE* analize) {
  if (!besede || !prve || !stevilo || !analize) return -1;
  std::uint64_t uporabljeno = 0;
  for (std::size_t i = 0; i < LN_POGOSTIH_BESED; ++i) {
    const std::int32_t n =
        PoisciBesedo(besede[i], analize + uporabljeno, LN_POGOSTIH_ANALIZ - uporabljeno, 0);
    if (n < 0) return -1;
    prve[i] = uporabljeno;
    stevilo[i] = static_cast<std::uint64_t>(n);
    uporabljeno += static_cast<std::uint64_t>(n);
  }
  return 0;
}

void LnZbirka0::SprostiPogosteBesede() {
  T_LNANALIZABESEDE* analize = LnPogosteAnalize();
  // Only the records the words were given can own arrays; the rest of the
  // table is never read, so its pages are never faulted in.
  std::uint64_t konec = 0;
  for (std::size_t i = 0; i < LN_POGOSTIH_BESED; ++i) {
    const std::uint64_t prva = std::min<std::uint64_t>(LnPogostePrve()[i], LN_POGOSTIH_ANALIZ);
    konec = std::max(konec, prva + std::min<std::uint64_t>(LnPogosteStevilo()[i], LN_POGOSTIH_ANALIZ - prva));
  }
  for (std::size_t i = 0; i < konec; ++i) SprostiZnacilke(analize[i]);
  // A lexicon made after the release finds no stale analyses.
  for (std::size_t i = 0; i < LN_POGOSTIH_BESED; ++i) {
    LnPogostePrve()[i] = 0;
    LnPogosteStevilo()[i] = 0;
  }
}

// ---- guessing by endings --------------------------------------------------------

const T_LNKONCNICA* LnZbirka0::TabelaUgibanja() const {
  if (m_Koncnice) return m_Koncnice;
  if (m_IzvorniJezik == 0) return LnKoncniceSL;
  if (m_IzvorniJezik == 1) return LnKoncniceDE;
  return nullptr;
}

std::int32_t LnZbirka0::PripraviKoncnice(T_LNKONCNICA* koncnice) {
  if (!koncnice || koncnice[0].dolzina != 0) return 0;
  // The first row's length goes last: once it is set, all are.
  for (std::size_t i = SteviloKoncnic(koncnice); i-- > 0;) {
    koncnice[i].dolzina = std::strlen(koncnice[i].koncnica);
  }
  return 0;
}

std::int32_t LnZbirka0::PripraviOznakeKoncnic() {
  ln::Sprosti(m_OznakeKoncnic);
  m_OznakeKoncnic = nullptr;
  m_SteviloOznakKoncnic = 0;
  m_ZacetkiKoncnic.clear();
  m_KoncnicePoZnaku.clear();
  const std::size_t n = SteviloKoncnic(m_Koncnice);
  if (n == 0) return 0;
  auto* oznake = static_cast<std::int32_t*>(ln::Dodeli(n * sizeof(std::int32_t)));
  if (!oznake) return 0;
  // Thousands of endings share a few hundred tags, and every new tag walks
  // the whole tag table: each distinct text is looked up there once. The
  // same text always gets the same reference, so the result is unchanged.
  struct Znana {
    const char* oznaka;
    DWORD referenca;
  };
  constexpr std::size_t kMest = 2048;  // a power of two, well above the distinct tags
  Znana znane[kMest] = {};
  std::size_t zasedenih = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char* oznaka = m_Koncnice[i].oznaka;
    if (!oznaka) {
      oznake[i] = static_cast<std::int32_t>(DodajOznako(oznaka));
      continue;
    }
    std::uint32_t h = 2166136261u;
    for (const char* c = oznaka; *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 16777619u;
    std::size_t m = h & (kMest - 1);
    while (znane[m].oznaka && std::strcmp(znane[m].oznaka, oznaka) != 0) m = (m + 1) & (kMest - 1);
    if (znane[m].oznaka) {
      oznake[i] = static_cast<std::int32_t>(znane[m].referenca);
      continue;
    }
    const DWORD referenca = DodajOznako(oznaka);
    oznake[i] = static_cast<std::int32_t>(referenca);
    // A full memo only stops remembering (half full keeps probing short).
    if (zasedenih < kMest / 2) {
      znane[m] = {oznaka, referenca};
      ++zasedenih;
    }
  }
  // The rows by last byte, by counting: each row keeps the table's order.
  // (An empty ending ends the table, so every ending has a last byte.)
  auto zadnji = [&](std::size_t i) -> std::size_t {
    const char* k = m_Koncnice[i].koncnica;
    return static_cast<unsigned char>(k[std::strlen(k) - 1]);
  };
  m_ZacetkiKoncnic.assign(257, 0);
  for (std::size_t i = 0; i < n; ++i) ++m_ZacetkiKoncnic[zadnji(i) + 1];
  for (std::size_t z = 1; z < m_ZacetkiKoncnic.size(); ++z)
    m_ZacetkiKoncnic[z] += m_ZacetkiKoncnic[z - 1];
  m_KoncnicePoZnaku.resize(n);
  std::vector<std::uint32_t> naslednji(m_ZacetkiKoncnic.begin(), m_ZacetkiKoncnic.end() - 1);
  for (std::size_t i = 0; i < n; ++i)
    m_KoncnicePoZnaku[naslednji[zadnji(i)]++] = static_cast<std::uint32_t>(i);
  m_OznakeKoncnic = oznake;
  m_SteviloOznakKoncnic = n;
  return 0;
}

std::int32_t LnZbirka0::UgibajPoKoncnici(const char* beseda, T_LNANALIZABESEDE* izhod,
                                         std::int32_t prostor) {
  if (prostor <= 0 || !izhod || !beseda || !m_Koncnice || !m_OznakeKoncnic) return 0;
  if (m_Koncnice[0].dolzina == 0) PripraviKoncnice(m_Koncnice);
  const std::size_t dolzina = std::strlen(beseda);
  // No ending is shorter than nothing.
  if (dolzina == 0 || m_ZacetkiKoncnic.size() != 257) return 0;
  // Only the endings of the word's last byte, in the table's order.
  const unsigned char zadnji = static_cast<unsigned char>(beseda[dolzina - 1]);
  const std::uint32_t* const vrstica = m_KoncnicePoZnaku.data();
  std::int32_t n = 0;
  for (std::size_t v = m_ZacetkiKoncnic[zadnji]; v < m_ZacetkiKoncnic[zadnji + 1]; ++v) {
    const std::size_t i = vrstica[v];
    const T_LNKONCNICA& k = m_Koncnice[i];
    // A word that is only the ending is never guessed.
    if (dolzina <= k.dolzina ||
        std::memcmp(beseda + dolzina - k.dolzina, k.koncnica, k.dolzina) != 0) {
      continue;
    }
    bool izjema = false;
    for (std::size_t j = 0; j < LN_IZJEM_KONCNICE && k.izjeme[j] && k.izjeme[j][0]; ++j) {
      const std::size_t d = std::strlen(k.izjeme[j]);
      if (d < dolzina && std::memcmp(beseda + dolzina - d, k.izjeme[j], d) == 0) {
        izjema = true;
        break;
      }
    }
    if (izjema) continue;
    T_LNANALIZABESEDE& a = izhod[n];
    PocistiAnalizo(a);
    a.geslo = LN_GESLO_UGIBANO + static_cast<DWORD>(i);
    a.oznaka = static_cast<std::uint32_t>(m_OznakeKoncnic[i]);
    a.steviloBesed = 1;
    if (++n == prostor) break;
  }
  return n;
}

// ---- look-ups over the word trie -------------------------------------------------

std::int32_t LnZbirka0::DajGeslaBesede(const char* beseda, DWORD* gesla, std::int32_t prostor) {
  if (!beseda || !gesla || prostor <= 0) return 0;
  Analize analize;
  const std::int32_t n = analize.Poisci(*this, beseda, kAnalizBesede);
  std::int32_t razlicnih = 0;
  for (std::int32_t i = 0; i < n && razlicnih < prostor; ++i) {
    const DWORD g = analize.Zapisi()[i].geslo;
    bool novo = true;
    for (std::int32_t j = 0; j < razlicnih && novo; ++j) novo = gesla[j] != g;
    if (novo) gesla[razlicnih++] = g;
  }
  return razlicnih;
}

std::int32_t LnZbirka0::PoisciLemoOznako(const char* besedilo, DWORD* geslo, DWORD* oznaka) {
  if (geslo) *geslo = 0;
  if (oznaka) *oznaka = 0xFFFFFFFFu;
  if (!besedilo) return -1;
  const char* plus = std::strchr(besedilo, '+');
  if (!plus) return -1;

  // The lemma part never matches a lemma longer than the lemma buffer.
  const std::size_t dolzinaLeme = static_cast<std::size_t>(plus - besedilo);
  if (dolzinaLeme >= LN_VELIKOST_LEME) return -1;

  // The word to look up: the lemma without its variants, its note in
  // parentheses or braces, its value after "'" and its accents.
  char beseda[LN_VELIKOST_LEME];
  std::memcpy(beseda, besedilo, dolzinaLeme);
  beseda[dolzinaLeme] = 0;
  for (std::size_t i = 0; beseda[i]; ++i) {
    if (beseda[i] == '/' || (beseda[i] == ' ' && (beseda[i + 1] == '(' || beseda[i + 1] == '{')) ||
        (beseda[i] == '\'' && beseda[i + 1] >= '0' && beseda[i + 1] <= '9')) {
      beseda[i] = 0;
      break;
    }
  }
  if (m_IzvorniJezik == 0) OdstraniNaglase(beseda);

  Analize analize;
  const std::int32_t n = analize.Poisci(*this, beseda, kAnalizLeme);
  if (n <= 0) return -1;

  char lema[LN_VELIKOST_LEME];
  std::memcpy(lema, besedilo, dolzinaLeme);
  lema[dolzinaLeme] = 0;
  for (char* c = lema; *c; ++c) {
    if (*c == '/') *c = ';';
  }
  char vzorec[LN_REZA_OZNAKE];
  std::size_t i = 0;
  for (const char* t = plus + 1; i < LN_DOLZINA_OZNAKE && t[i]; ++i) vzorec[i] = t[i];
  for (; i < LN_DOLZINA_OZNAKE; ++i) vzorec[i] = '-';
  vzorec[LN_DOLZINA_OZNAKE] = 0;
  const char* zvezdica = std::strchr(vzorec, '*');
  const std::size_t doZvezdice = zvezdica ? static_cast<std::size_t>(zvezdica - vzorec) : 0;

  const T_LNANALIZABESEDE* blizu = nullptr;
  for (std::int32_t j = 0; j < n; ++j) {
    const T_LNANALIZABESEDE& a = analize.Zapisi()[j];
    if (a.geslo & LN_GESLO_UGIBANO) continue;
    const char* l = DajLemo(a.geslo, nullptr, -1);
    if (!l || std::strcmp(l, lema) != 0) continue;
    char t[LN_REZA_OZNAKE];
    KopirajOznako(a.oznaka, t);
    const bool ujemanje = zvezdica ? doZvezdice <= 4 && std::memcmp(t, vzorec, doZvezdice) == 0
                                   : std::memcmp(t, vzorec, LN_DOLZINA_OZNAKE) == 0;
    if (ujemanje) {
      if (geslo) *geslo = a.geslo;
      if (oznaka && !zvezdica) *oznaka = a.oznaka;
      return 0;
    }
    if (!zvezdica && t[0] == vzorec[0] && t[1] == vzorec[1]) blizu = &a;
  }
  if (!blizu) return -1;
  if (geslo) *geslo = blizu->geslo;
  if (oznaka) *oznaka = DodajOznako(vzorec);
  return 0;
}

// ---- the user dictionaries -------------------------------------------------------
// Each dictionary is asked in the order third, second (the user's), first
// (the shipped one).

int LnZbirkaSlovarjem::PoisciLemoOznako(const char* besedilo, DWORD* geslo, std::int32_t* oznaka) {
  DWORD o = 0xFFFFFFFFu;
  const int r = m_Zbirka->PoisciLemoOznako(besedilo, geslo, &o);
  if (oznaka) *oznaka = static_cast<std::int32_t>(o);
  return r;
}

DWORD LnZbirkaSlovarjem::DodajOznako(const char* oznaka) { return m_Zbirka->DodajOznako(oznaka); }

const char* LnZbirkaSlovarjem::DajOznako(DWORD oznaka) { return m_Zbirka->DajOznako(oznaka); }

int LnZbirkaSlovarjem::DajBesediloGesla(DWORD geslo, char* besedilo, int velikost) {
  return m_Zbirka->DajBesediloGesla(geslo, besedilo, velikost, nullptr, -1);
}

const char* LnZbirka0::PoisciST(const char* kljuc) {
  for (const LnUporabniskiSlovar* s : {m_TretjiSlovar, m_DrugiSlovar, m_PrviSlovar}) {
    const char* v = s ? s->PoisciST(kljuc) : nullptr;
    if (v) return v;
  }
  return nullptr;
}

std::int32_t LnZbirka0::DodajST(const char* kljuc, const char* vrednost) {
  if (!m_DrugiSlovar) return -1;
  return m_DrugiSlovar->DodajVnos(LnOddelekSlovarja::ST, kljuc, vrednost, &m_ZaSlovarje);
}

const char* LnZbirka0::PoisciBE(const char* kljuc) {
  const char* deli[3] = {};
  const LnUporabniskiSlovar* slovarji[3] = {m_TretjiSlovar, m_DrugiSlovar, m_PrviSlovar};
  for (int i = 0; i < 3; ++i) deli[i] = slovarji[i] ? slovarji[i]->PoisciBE(kljuc) : nullptr;
  return Zdruzi(deli, 3, m_PrviSlovarBesedilo, sizeof m_PrviSlovarBesedilo);
}

std::int32_t LnZbirka0::DodajBE(const char* kljuc, const char* vrednost) {
  if (!m_DrugiSlovar) return -1;
  return m_DrugiSlovar->DodajVnos(LnOddelekSlovarja::BE, kljuc, vrednost, &m_ZaSlovarje);
}

const char* LnZbirka0::PoisciGE(DWORD geslo, DWORD oznaka) {
  const char* deli[3] = {};
  const LnUporabniskiSlovar* slovarji[3] = {m_TretjiSlovar, m_DrugiSlovar, m_PrviSlovar};
  for (int i = 0; i < 3; ++i) deli[i] = slovarji[i] ? slovarji[i]->PoisciGE(geslo, oznaka) : nullptr;
  return Zdruzi(deli, 3, m_DrugiSlovarBesedilo, sizeof m_DrugiSlovarBesedilo);
}

std::int32_t LnZbirka0::DodajGE(DWORD geslo, const char* vrednost) {
  if (!m_DrugiSlovar) return -1;
  return m_DrugiSlovar->DodajVnos(geslo, vrednost, &m_ZaSlovarje);
}

std::int32_t LnZbirka0::PoisciZV(const LnPodatkiBesedila* podatki, std::int32_t stavek,
                                 std::int32_t polozaj, char* besedilo, char* oznaka,
                                 LnZbirka* zbirka) {
  LnZbirkaSlovarjem vprasana(zbirka ? zbirka : this, m_IzvorniJezik, m_CiljniJezik);
  for (const LnUporabniskiSlovar* s : {m_TretjiSlovar, m_DrugiSlovar, m_PrviSlovar}) {
    const int n = s ? s->PoisciZV(podatki, stavek, polozaj, besedilo, LN_VELIKOST_BESEDILA_ZV,
                                  oznaka, &vprasana)
                    : 0;
    if (n != 0) return n;
  }
  return 0;
}

std::int32_t LnZbirka0::PoisciSK(const char* besedilo, const LnPodatkiBesedila* podatki,
                                 std::int32_t stavek, std::int32_t polozaj,
                                 const std::int32_t** vrste, const std::int32_t** stevke,
                                 const std::int32_t** vrednosti) {
  if (!m_PrviSlovar) return 0;
  return m_PrviSlovar->PoisciSK(besedilo, podatki, stavek, polozaj, vrste, stevke, vrednosti);
}

std::int32_t LnZbirka0::DajAN(const T_LNVZORECAN** vzorci) {
  if (!m_PrviSlovar) return 0;
  return m_PrviSlovar->DajAN(vzorci);
}

std::int32_t LnZbirka0::PoisciSI(std::int32_t kljuc) {
  return m_PrviSlovar ? m_PrviSlovar->PoisciSI(kljuc) : 0;
}

// ---- the dictionary file ---------------------------------------------------------

std::int32_t LnZbirka0::ZapisiUporabniskiSlovar(std::int32_t vrsta) {
  if (vrsta < 0 || vrsta > 2) return -1;
  const std::int32_t napaka = vrsta == 2 ? -10 : -9;
  RNizU ime;
  if (!m_Nastavitve ||
      !ImeZbirke(m_Nastavitve->osnovnaMapa, m_IzvorniJezik, m_CiljniJezik, vrsta == 0, &ime)) {
    return napaka;
  }
  // Types 1 and 2 write the lexicon's own file, which a preload may map.
  if (vrsta != 0 && !LnOdklopiSlikoOdDatoteke()) return napaka;
  RFizDatoteka f;
  if (f.Odpri(ime.Podatki(), vrsta == 2 ? DAT_DODAJ : DAT_NOVA) < 0) return napaka;

  bool dobro = true;
  if (vrsta != 2) {
    BYTE glava[LN_ZLZ_VELIKOST_GLAVE] = {};
    auto Postavi = [&](DWORD na, DWORD v) {
      for (int i = 0; i < 4; ++i) glava[na + i] = static_cast<BYTE>(v >> (8 * i));
    };
    Postavi(LN_ZLZ_MAGIJA_NA, LN_ZLZ_MAGIJA);
    Postavi(LN_ZLZ_RAZLICICA_NA, LN_ZLZ_RAZLICICA);
    Postavi(LN_ZLZ_IZVORNI_JEZIK_NA, static_cast<DWORD>(m_IzvorniJezik));
    Postavi(LN_ZLZ_CILJNI_JEZIK_NA, static_cast<DWORD>(m_CiljniJezik));
    dobro = f.Pisi(glava, sizeof glava) == sizeof glava &&
            ZapisiBlokOznak(&f, m_TabelaOznak ? m_TabelaOznak : "") == REZ_V_REDU &&
            PisiU32(f, LN_ZLZ_ODMIKI_NA + 4 * LN_ODDELEK_OZNAKE, LN_ZLZ_VELIKOST_GLAVE);
  }
  if (dobro && vrsta != 1) {
    // The compiled shipped dictionary goes at the end; without one the
    // offset is 0.
    const std::uint64_t konec = f.Premakni(0, 2);
    dobro = konec != kNeveljavenPolozaj && konec <= 0xFFFFFFFFull;
    DWORD odmik = 0;
    if (dobro && m_PrviSlovar && m_PrviSlovar->Tip() == LN_SLOVAR_PRILOZEN) {
      odmik = static_cast<DWORD>(konec);
      dobro = m_PrviSlovar->ZapisiVZbirko(&f) == 0;
    }
    dobro = dobro && PisiU32(f, LN_ZLZ_ODMIKI_NA + 4 * LN_ODDELEK_SLOVAR, odmik);
  }
  // A file that could not be written whole is no success.
  if (f.Zapri() < 0) dobro = false;
  return dobro ? 0 : napaka;
}

// ---- the Slovene-Slovene lexicon ---------------------------------------------------

LnZbirka2SLSL::LnZbirka2SLSL(const T_ZJTNASTAVITVE* nastavitve)
    : LnZbirka2(nastavitve, 0, 0, LnPogosteBesede, LnPogostePrve(), LnPogosteStevilo(),
                LnPogosteAnalize(), LnKoncniceSL, LnSlikaZbirke(), LnVelikostSlikeZbirke()) {
  Povezi(LnPrviSlovar(), LnDrugiSlovar(), LnTabelaOznak, LnZaklepOznak());
  PripraviOznakeKoncnic();
}

LnZbirka2SLSL::~LnZbirka2SLSL() = default;
