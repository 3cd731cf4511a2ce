#include "synthesis/voice/voice_data.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "language/analysis/analysis_interface.h"
#include "platform/heap.h"
#include "platform/utf8.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

// Substitutes by code; codes not listed map to themselves.
constexpr T_LYRFONEM kNadomestki[][2] = {
    {2, 1},   {3, 2},   {5, 4},   {6, 4},   {8, 7},   {10, 9},  {12, 11}, {13, 11},
    {16, 15}, {17, 16}, {19, 18}, {23, 22}, {25, 24}, {26, 25}, {28, 27}, {31, 30},
    {33, 32}, {35, 34}, {36, 34}, {39, 38}, {40, 39}, {42, 41}, {43, 41}, {48, 47},
    {49, 47}, {51, 50}, {52, 51}, {54, 53}, {55, 53}, {56, 53},
};

// The same by code, for the index's 3600 entries.
struct T_NADOMESTKI {
  T_LYRFONEM Koda[LYR_STEVILO_FONEMOV];
};
constexpr T_NADOMESTKI kNadomestkiPoKodi = [] {
  T_NADOMESTKI t{};
  for (std::size_t f = 0; f < LYR_STEVILO_FONEMOV; ++f) t.Koda[f] = static_cast<T_LYRFONEM>(f);
  for (const auto& par : kNadomestki) t.Koda[par[0]] = par[1];
  return t;
}();

// Reads one chunk's payload. Reading past the chunk's end is the end of
// the payload, not an error: the fields beyond it keep their defaults.
// A read that the file cannot serve inside the chunk is the file's error.
// The payload comes from the file in pieces of up to kKos bytes: a voice's
// diphone set is one chunk of many small fields, and the file's own window
// would ask the system for every 512 bytes of it.
class RBralnikKosa {
 public:
  static constexpr std::uint64_t kKos = std::uint64_t{1} << 20;

  RBralnikKosa(RDatoteka& datoteka, std::uint32_t dolzina)
      : m_Datoteka(datoteka), m_Ostane(dolzina), m_Zacetek(datoteka.Polozaj()) {
    // Counts are checked against what the file can still give, so that a
    // chunk that claims more than the file holds allocates nothing for it.
    const std::uint64_t velikost = datoteka.Velikost();
    m_VDatoteki = velikost == kNeveljavenPolozaj || m_Zacetek == kNeveljavenPolozaj ||
                          velikost < m_Zacetek
                      ? m_Ostane
                      : std::min<std::uint64_t>(m_Ostane, velikost - m_Zacetek);
    m_Nenalozeno = m_Ostane;
  }

  bool Beri(void* cilj, std::uint64_t n) {
    if (!V_redu()) return false;
    if (n > m_Ostane) {
      m_Konec = true;
      return false;
    }
    if (!Prenesi(static_cast<BYTE*>(cilj), n)) return false;
    m_Ostane -= n;
    m_VDatoteki -= std::min(m_VDatoteki, n);
    return true;
  }
  template <class T>
  bool Beri(T& v) {
    BYTE b[sizeof(T)];
    if (!Beri(b, sizeof(T))) return false;
    std::memcpy(&v, b, sizeof(T));  // the file is little-endian, as we are
    return true;
  }

  // Whether `stevilo` records of `velikost` bytes can follow. When not, the
  // reading ends here: at the chunk's end, or with the file's end inside it.
  bool Prostor(std::uint64_t stevilo, std::uint64_t velikost) {
    if (!V_redu()) return false;
    if (stevilo > m_Ostane / velikost) {
      m_Konec = true;
      return false;
    }
    if (stevilo > m_VDatoteki / velikost) {
      m_Napaka = NAP_KONEC_PODATKOV;
      return false;
    }
    return true;
  }

  // The payload's reading ends here, as at the chunk's end.
  bool Konec() {
    m_Konec = true;
    return false;
  }

  // An allocation the chunk needed failed: the load ends with it.
  bool Pomnilnik() {
    m_Napaka = LYR_NAPAKA_POMNILNIK;
    return false;
  }

  bool V_redu() const { return !m_Konec && !JeNapaka(m_Napaka); }
  T_REZULTAT Napaka() const { return m_Napaka; }
  std::uint64_t Ostane() const { return m_Ostane; }
  // What the file still holds of the payload (the payload's rest when the
  // file's size is not known).
  std::uint64_t VDatoteki() const { return m_VDatoteki; }

  // Moves to the next chunk's start, whatever the payload's reader took.
  T_REZULTAT Koncaj(std::uint32_t dolzina) {
    if (JeNapaka(m_Napaka)) return m_Napaka;
    if (m_Datoteka.Premakni(static_cast<std::int64_t>(m_Zacetek + dolzina), 0) ==
        kNeveljavenPolozaj) {
      const T_REZULTAT s = m_Datoteka.Stanje();
      return JeNapaka(s) ? s : NAP_PREMIK;
    }
    return REZ_V_REDU;
  }

 private:
  // n bytes of the payload into cilj, through the piece; false with
  // m_Napaka set when the file gives fewer.
  bool Prenesi(BYTE* cilj, std::uint64_t n) {
    while (n > 0) {
      if (m_Od == m_Do && !Napolni()) {
        if (m_Kapaciteta == 0) {
          // No piece could be had: straight from the file, as it comes.
          const std::uint64_t prebrano = m_Datoteka.Beri(cilj, n);
          m_Nenalozeno -= std::min(m_Nenalozeno, prebrano);
          if (prebrano == n) return true;
          m_NapakaBranja = m_Datoteka.Stanje();
        }
        m_Napaka = JeNapaka(m_NapakaBranja) ? m_NapakaBranja : NAP_KONEC_PODATKOV;
        return false;
      }
      const std::uint64_t k = std::min(n, m_Do - m_Od);
      std::memcpy(cilj, m_Kos.get() + m_Od, static_cast<std::size_t>(k));
      m_Od += k;
      cilj += k;
      n -= k;
    }
    return true;
  }

  // The next piece of the payload from the file. False at the payload's
  // end, after a short read (m_NapakaBranja then holds what the file said)
  // or when no piece could be allocated (m_Kapaciteta stays 0).
  bool Napolni() {
    if (m_Nenalozeno == 0 || m_KratkoBranje) return false;
    if (!m_Kos) {
      // Not above what the file still holds of the chunk, when it is known.
      const std::uint64_t k = std::min({kKos, m_Nenalozeno, std::max<std::uint64_t>(m_VDatoteki, 1)});
      m_Kos.reset(new (std::nothrow) BYTE[static_cast<std::size_t>(k)]);
      if (!m_Kos) return false;
      m_Kapaciteta = k;
    }
    const std::uint64_t zelim = std::min(m_Kapaciteta, m_Nenalozeno);
    const std::uint64_t prebrano = m_Datoteka.Beri(m_Kos.get(), zelim);
    m_Od = 0;
    m_Do = prebrano;
    m_Nenalozeno -= prebrano;
    if (prebrano < zelim) {
      m_KratkoBranje = true;
      m_NapakaBranja = m_Datoteka.Stanje();
    }
    return prebrano > 0;
  }

  RDatoteka& m_Datoteka;
  std::uint64_t m_Ostane;
  std::uint64_t m_Zacetek;
  std::uint64_t m_VDatoteki;
  bool m_Konec = false;
  T_REZULTAT m_Napaka = REZ_V_REDU;
  // The piece: bytes [m_Od, m_Do) of it are the payload's next; the file
  // still holds m_Nenalozeno bytes of the payload after them.
  std::unique_ptr<BYTE[]> m_Kos;
  std::uint64_t m_Kapaciteta = 0;
  std::uint64_t m_Od = 0;
  std::uint64_t m_Do = 0;
  std::uint64_t m_Nenalozeno = 0;
  bool m_KratkoBranje = false;
  T_REZULTAT m_NapakaBranja = REZ_V_REDU;
};

// Reads a tag: true with one; false at the file's end (*napaka 0) or on its
// error.
bool BeriOznako(RDatoteka& datoteka, std::uint32_t* oznaka, T_REZULTAT* napaka) {
  BYTE b[4];
  *napaka = REZ_V_REDU;
  if (datoteka.Beri(b, 4) == 4) {
    std::memcpy(oznaka, b, 4);
    return true;
  }
  const T_REZULTAT s = datoteka.Stanje();
  if (JeNapaka(s) && s != NAP_KONEC_PODATKOV) *napaka = s;
  return false;
}

bool BeriDolzino(RDatoteka& datoteka, std::uint32_t* dolzina, T_REZULTAT* napaka) {
  BYTE b[4];
  if (datoteka.Beri(b, 4) == 4) {
    std::memcpy(dolzina, b, 4);
    return true;
  }
  const T_REZULTAT s = datoteka.Stanje();
  *napaka = JeNapaka(s) ? s : NAP_KONEC_PODATKOV;
  return false;
}

T_REZULTAT Preskoci(RDatoteka& datoteka, std::uint32_t dolzina) {
  const std::uint64_t p = datoteka.Polozaj();
  if (p == kNeveljavenPolozaj ||
      datoteka.Premakni(static_cast<std::int64_t>(p + dolzina), 0) == kNeveljavenPolozaj) {
    const T_REZULTAT s = datoteka.Stanje();
    return JeNapaka(s) ? s : NAP_PREMIK;
  }
  return REZ_V_REDU;
}

// Marks a unit can be synthesised from: strictly ascending and inside the
// samples.
bool OznakeVeljavne(const T_LYRPOLOVICA& p) {
  const std::uint64_t n = p.Tocke.Stevilo();
  for (std::uint64_t i = 0; i < n; ++i) {
    if (p.Tocke[i] >= p.Vzorci.Stevilo()) return false;
    if (i > 0 && p.Tocke[i] <= p.Tocke[i - 1]) return false;
  }
  return true;
}

// Where the halves of a set go in its block as they are read. Every half
// starts at a multiple of 8 bytes, its marks first, its samples after
// them. A half takes 13 bytes of the payload besides its marks and samples
// and at most 7 of the block, so a block as large as the payload's rest
// holds them all.
struct T_POLNJENJE {
  BYTE* Blok = nullptr;
  std::uint64_t Velikost = 0;
  std::uint64_t Zaseden = 0;

  // Room for n bytes at `odmik`; null when the block cannot hold them
  // (which the bound above rules out).
  BYTE* Mesto(std::uint64_t odmik, std::uint64_t n) const {
    return odmik <= Velikost && n <= Velikost - odmik ? Blok + odmik : nullptr;
  }
};

// One half; false when the payload or the file ended inside it (the fields
// not read keep their defaults).
bool BeriPolovico(RBralnikKosa& b, T_POLNJENJE& blok, T_LYRPOLOVICA& p,
                  std::uint64_t* neveljavnih) {
  std::uint8_t fonem;
  std::uint32_t m;
  std::uint32_t s;
  if (!b.Beri(fonem)) return false;
  p.Fonem = fonem;
  if (!b.Beri(p.Perioda)) return false;
  if (!b.Beri(m) || !b.Prostor(m, 8)) return false;
  const std::uint64_t odTock = (blok.Zaseden + 7) & ~std::uint64_t{7};
  const std::uint64_t bajtovTock = std::uint64_t{m} * 8;
  BYTE* tocke = blok.Mesto(odTock, bajtovTock);
  if (!tocke) return b.Konec();
  if (m != 0 && !b.Beri(tocke, bajtovTock)) return false;
  blok.Zaseden = odTock + bajtovTock;
  p.Tocke = {reinterpret_cast<const std::uint64_t*>(tocke), m};
  bool celota = b.Beri(s) && b.Prostor(s, 2);
  BYTE* vzorci = celota ? blok.Mesto(blok.Zaseden, std::uint64_t{s} * 2) : nullptr;
  if (celota && !vzorci) celota = b.Konec();
  if (celota && s != 0) celota = b.Beri(vzorci, std::uint64_t{s} * 2);
  if (celota) {
    blok.Zaseden += std::uint64_t{s} * 2;
    p.Vzorci = {reinterpret_cast<const T_LYRVZOREC16M*>(vzorci), s};
  }
  if (!OznakeVeljavne(p)) {
    // Unusable marks: the half is synthesised as unvoiced.
    p.Tocke = {};
    ++*neveljavnih;
  }
  return celota;
}

// The "DIF" payload into a new set. False only on an allocation failure.
bool BeriNabor(RBralnikKosa& b, T_NABORDIFONOV& nabor) {
  std::uint32_t n;
  if (!b.Beri(n)) return true;
  nabor.Napovedanih = n;
  // A count the payload cannot hold is cut to the diphones it can: those
  // beyond would be left unread anyway. When the file cannot hold even
  // those, it ends inside the chunk: nothing is allocated for them.
  const std::uint64_t stevilo = std::min<std::uint64_t>(n, b.Ostane() / LYR_NAJMANJSI_DIFON);
  if (!b.Prostor(stevilo, LYR_NAJMANJSI_DIFON)) return true;
  if (JeNapaka(nabor.Difoni.Ustvari(stevilo))) return false;
  if (stevilo == 0) return true;
  // Pages of the block that the halves leave unused are never touched.
  const std::uint64_t velikost = std::min(b.Ostane(), b.VDatoteki());
  if (!nabor.Blok.Ustvari(velikost)) return false;
  plat::HintFillWhole(nabor.Blok.Podatki(), static_cast<std::size_t>(velikost));
  T_POLNJENJE blok{nabor.Blok.Podatki(), velikost, 0};
  for (std::uint64_t i = 0; i < nabor.Difoni.Stevilo(); ++i) {
    T_LYRDIFON& d = nabor.Difoni[i];
    if (!BeriPolovico(b, blok, d.Prva, &nabor.NeveljavnihOznak)) break;
    if (!BeriPolovico(b, blok, d.Druga, &nabor.NeveljavnihOznak)) break;
    ++nabor.Prebranih;
  }
  return true;
}

}  // namespace

bool RBlokNabora::Ustvari(std::uint64_t n) {
  if (n > SIZE_MAX) return false;
  void* blok = PrilagodiBlok(nullptr, static_cast<std::size_t>(n));
  if (!blok && n != 0) return false;
  SprostiBlok(m_Podatki);
  m_Podatki = static_cast<BYTE*>(blok);
  m_Velikost = blok ? n : 0;
  return true;
}

T_LYRFONEM NadomestniFonem(T_LYRFONEM f) {
  return f < LYR_STEVILO_FONEMOV ? kNadomestkiPoKodi.Koda[f] : f;
}

const T_LYRDIFON* T_NABORDIFONOV::Difon(T_LYRFONEM a, T_LYRFONEM b) const {
  if (a >= LYR_STEVILO_FONEMOV || b >= LYR_STEVILO_FONEMOV) return nullptr;
  const std::uint64_t i = Kazalo[a][b];
  return i < Difoni.Stevilo() ? &Difoni[i] : nullptr;
}

T_REZULTAT ZgradiKazalo(T_NABORDIFONOV& nabor) {
  constexpr T_LYRFONEM n = static_cast<T_LYRFONEM>(LYR_STEVILO_FONEMOV);
  for (auto& vrstica : nabor.Kazalo)
    for (auto& e : vrstica) e = LYR_NI_DIFONA_V_KAZALU;
  nabor.Zavrzenih = 0;
  bool vrsticaPolna[LYR_STEVILO_FONEMOV] = {};
  for (std::uint64_t i = 0; i < nabor.Difoni.Stevilo(); ++i) {
    const T_LYRDIFON& d = nabor.Difoni[i];
    // The index has no room for other codes: such a diphone is dropped.
    const T_LYRFONEM a = static_cast<T_LYRFONEM>(d.Prva.Fonem);
    const T_LYRFONEM b = static_cast<T_LYRFONEM>(d.Druga.Fonem);
    if (a >= n || b >= n) {
      ++nabor.Zavrzenih;
      continue;
    }
    nabor.Kazalo[a][b] = i;
    vrsticaPolna[a] = true;
  }
  // One pass in place: an entry filled earlier in the pass serves those
  // after it. A row whose candidates' rows are all empty stays empty (a
  // small set leaves most rows so).
  for (T_LYRFONEM a = 0; a < n; ++a) {
    const T_LYRFONEM sa = NadomestniFonem(a), ssa = NadomestniFonem(sa);
    if (!vrsticaPolna[a] && !vrsticaPolna[sa] && !vrsticaPolna[ssa]) continue;
    for (T_LYRFONEM b = 0; b < n; ++b) {
      std::uint64_t& e = nabor.Kazalo[a][b];
      if (e != LYR_NI_DIFONA_V_KAZALU) continue;
      const T_LYRFONEM sb = NadomestniFonem(b), ssb = NadomestniFonem(sb);
      const T_LYRFONEM kandidati[][2] = {{sa, b}, {a, sb}, {sa, sb}, {ssa, b}, {a, ssb}, {ssa, ssb}};
      for (const auto& k : kandidati) {
        if (nabor.Kazalo[k[0]][k[1]] != LYR_NI_DIFONA_V_KAZALU) {
          e = nabor.Kazalo[k[0]][k[1]];
          vrsticaPolna[a] = true;
          break;
        }
      }
    }
  }
  return REZ_V_REDU;
}

T_REZULTAT PreberiModelProzodije(RDatoteka& datoteka, BYTE (&model)[LYR_VELIKOST_MODELA]) {
  for (;;) {
    std::uint32_t oznaka;
    T_REZULTAT r;
    if (!BeriOznako(datoteka, &oznaka, &r)) {
      if (JeNapaka(r)) return r;
      std::memset(model, 0, sizeof model);
      return LYR_NI_GLASOVNIH_PODATKOV;
    }
    std::uint32_t dolzina;
    if (!BeriDolzino(datoteka, &dolzina, &r)) {
      // A file that ends inside another chunk's length has no "PRO" after
      // it: the same answer as a file with none. One that ends inside the
      // "PRO" chunk's own length is a damaged block.
      if (oznaka == LYR_KOS_PRO || r == NAP_KONEC_PODATKOV) std::memset(model, 0, sizeof model);
      if (oznaka != LYR_KOS_PRO && r == NAP_KONEC_PODATKOV) return LYR_NI_GLASOVNIH_PODATKOV;
      return r;
    }
    if (oznaka != LYR_KOS_PRO) {
      r = Preskoci(datoteka, dolzina);
      if (JeNapaka(r)) return r;
      continue;
    }
    RBralnikKosa b(datoteka, dolzina);
    b.Beri(model, std::min<std::uint64_t>(dolzina, LYR_VELIKOST_MODELA));
    if (JeNapaka(b.Napaka())) {
      std::memset(model, 0, sizeof model);
      return b.Napaka();
    }
    return REZ_V_REDU;
  }
}

T_REZULTAT OdpriGlasovnoDatoteko(RMedFizDatoteka& datoteka, const char16_t* pot, DWORD zastavice) {
  return datoteka.Datoteka().OdpriNavadno(pot, zastavice);
}

T_REZULTAT PreberiModelProzodije(const char16_t* pot, BYTE (&model)[LYR_VELIKOST_MODELA]) {
  RMedFizDatoteka datoteka;
  T_REZULTAT r = OdpriGlasovnoDatoteko(datoteka, pot, DAT_BERI_ZAPOREDNO);
  if (JeNapaka(r)) return r;
  r = PreberiModelProzodije(datoteka, model);
  datoteka.Zapri();
  return r;
}

T_REZULTAT RLyrNaboriDifonov::Nalozi(RDatoteka& datoteka) {
  std::lock_guard<std::mutex> zaklep(m_Zaklep);
  std::uint32_t frekvenca = LYR_PRIVZETA_FREKVENCA;
  std::uint8_t bitov = 16, kanalov = 1;
  for (;;) {
    std::uint32_t oznaka;
    T_REZULTAT r;
    if (!BeriOznako(datoteka, &oznaka, &r)) break;
    std::uint32_t dolzina;
    if (!BeriDolzino(datoteka, &dolzina, &r)) break;
    if (oznaka == LYR_KOS_NDI) {
      RBralnikKosa b(datoteka, dolzina);
      frekvenca = LYR_PRIVZETA_FREKVENCA;
      bitov = 16;
      kanalov = 1;
      if (b.Beri(frekvenca) && b.Beri(bitov)) b.Beri(kanalov);
      if (JeNapaka(b.Koncaj(dolzina))) break;
    } else if (oznaka == LYR_KOS_DIF && bitov == 16 && kanalov == 1 && frekvenca != 0) {
      // (A set at 0 Hz could never be played: it is skipped like 8-bit ones.)
      m_Nabori.emplace_back();
      T_NABORDIFONOV& nabor = m_Nabori.back();
      RBralnikKosa b(datoteka, dolzina);
      if (!BeriNabor(b, nabor)) {
        m_Nabori.pop_back();
        return LYR_NAPAKA_POMNILNIK;
      }
      r = b.Koncaj(dolzina);
      if (JeNapaka(r)) {
        m_Nabori.pop_back();
        return r;
      }
      nabor.Frekvenca = frekvenca;
      ZgradiKazalo(nabor);
      // Diphones left unread or out of the index are what damage leaves
      // (a count or a code overwritten): the set would lack pairs the voice
      // has and fail on them while speaking, so it is refused now.
      const std::uint64_t neprebranih = nabor.Napovedanih - nabor.Prebranih;
      if (neprebranih || nabor.Zavrzenih) {
        std::uint64_t zavrzenih = 0;
        for (std::uint64_t i = 0; i < nabor.Prebranih; ++i) {
          const T_LYRDIFON& d = nabor.Difoni[i];
          if (static_cast<std::uint32_t>(d.Prva.Fonem) >= LYR_STEVILO_FONEMOV ||
              static_cast<std::uint32_t>(d.Druga.Fonem) >= LYR_STEVILO_FONEMOV)
            ++zavrzenih;
        }
        m_Zavrnjeni.push_back({nabor.Frekvenca, nabor.Napovedanih, neprebranih, zavrzenih});
        m_Nabori.pop_back();
      }
    } else {
      if (JeNapaka(Preskoci(datoteka, dolzina))) break;
    }
  }
  return m_Nabori.empty() ? LYR_NI_GLASOVNIH_PODATKOV : REZ_V_REDU;
}

T_REZULTAT RLyrNaboriDifonov::NaloziDatoteko(const char16_t* pot, DWORD zastavice) {
  RMedFizDatoteka datoteka;
  T_REZULTAT r = OdpriGlasovnoDatoteko(datoteka, pot, zastavice);
  if (JeNapaka(r)) return r;
  r = Nalozi(datoteka);
  datoteka.Zapri();
  return r;
}

void RLyrNaboriDifonov::Pocisti() {
  std::lock_guard<std::mutex> zaklep(m_Zaklep);
  m_Nabori.clear();
  m_Zavrnjeni.clear();
}

const T_NABORDIFONOV* RLyrNaboriDifonov::Najdi(std::uint64_t frekvenca) const {
  for (const T_NABORDIFONOV& n : m_Nabori)
    if (n.Frekvenca == frekvenca) return &n;
  return nullptr;
}

std::uint64_t RLyrNaboriDifonov::IzberiFrekvenco(std::uint64_t zelena) {
  static constexpr std::uint64_t kPrastevila[47] = {
      2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,
      59,  61,  67,  71,  73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131,
      137, 139, 149, 151, 157, 163, 167, 173, 179, 181, 191, 193, 197, 199, 211};
  std::lock_guard<std::mutex> zaklep(m_Zaklep);
  for (const T_NABORDIFONOV& n : m_Nabori)
    if (n.Frekvenca == zelena) return zelena;
  const T_NABORDIFONOV* najboljsi = nullptr;
  std::uint64_t najStevec = 0, najImenovalec = 0;
  for (const T_NABORDIFONOV& n : m_Nabori) {
    std::uint64_t stevec = zelena, imenovalec = n.Frekvenca;
    for (std::uint64_t p : kPrastevila) {
      // 0 / 0 would divide for ever; the exact match above rules it out.
      while ((stevec | imenovalec) != 0 && stevec % p == 0 && imenovalec % p == 0) {
        stevec /= p;
        imenovalec /= p;
      }
      if (p > stevec || p > imenovalec) break;
    }
    if (!najboljsi || stevec < najStevec || (stevec == najStevec && imenovalec < najImenovalec)) {
      najboljsi = &n;
      najStevec = stevec;
      najImenovalec = imenovalec;
    }
  }
  return najboljsi ? najboljsi->Frekvenca : 0;
}

void PrivzetaPotGlasu(RNizU& pot) {
  pot.Nastavi(u"");
  if (const char16_t* mapa = ZJTOsnovnaMapa()) pot.Nastavi(mapa);
  pot.Dodaj(u"Lyrovec.lyr");
}
