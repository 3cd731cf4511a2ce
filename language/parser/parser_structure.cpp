// The phrase-structure analysis of a clause: the phrase search that stores
// the phrases of each start position, the clause search that walks a clause
// member by member, the scoring of the readings it finds, and the
// write-back of the best of them into the input and output containers.
#include "language/parser/parser.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "language/parser/annotation.h"

namespace {

// Both searches ask the progress indicator whether to stop every 64 steps.
constexpr std::int32_t kPreveriVsakih = 64;
constexpr std::int32_t kNajvecKorakovStavkov = 200000;
constexpr std::int32_t kNajvecKorakovFraz = 100000;
// A stopped search sets its counter past both limits, so every pending
// level of the recursion returns at once.
constexpr std::int32_t kUstavljeno = 0x70000001;
constexpr std::int32_t kFrazNaZacetek = 150;

// The language switches read here.
constexpr std::int32_t kStikaloVprasanja = 2;
constexpr std::int32_t kStikaloPR4 = 13;

bool ZvezaZakljucena(std::uint8_t z) { return z == 0 || z == 0x04 || z == 0x80 || z == 0x84; }
bool Nastavljena(char c) { return c != 0 && c != '-'; }

bool Pripni(T_STANJE_ANALIZE& s, const char* t) {
  return PripniBesedilo(s.besedilo, &s.dolzina, LN_BESEDILO_STAVKA, t);
}
// "," in front of a member unless it is the first.
bool PripniClen(T_STANJE_ANALIZE& s, const char* t) {
  if (s.dolzina > 0 && !Pripni(s, ",")) return false;
  return Pripni(s, t);
}

}  // namespace

// ---- helpers ----------------------------------------------------------------------------------

bool LnAnaliza1::KorakIskanja(std::int32_t* koraki, std::int32_t* najvec) {
  if (*koraki < kUstavljeno) ++*koraki;
  if (*koraki > *najvec) *najvec = *koraki;
  if (*koraki % kPreveriVsakih == 0) {
    RKazalnikNapredka* napredek = TrenutniNapredek();
    if (napredek && napredek->JePrekinjeno()) {
      *koraki = kUstavljeno;
      *najvec = kUstavljeno;
      m_Ustavljeno = 1;
      return false;
    }
  }
  return true;
}

void LnAnaliza1::EnotePolozaja(const T_STAVEK& c, std::int32_t polozaj, std::int32_t* od,
                               std::int32_t* do_) const {
  *od = *do_ = 0;
  if (polozaj < 0 || polozaj >= LN_NAJVEC_POLOZAJEV || !m_pEnote) return;
  const std::int32_t konec = std::min(m_SteviloEnot, LN_NAJVEC_ENOT);
  const std::int32_t prva = c.zacetekEnot[polozaj];
  if (prva < 0 || prva >= konec) return;
  // The units of one position are consecutive and start at its word.
  const std::int32_t beseda = c.polozajPred[polozaj];
  if (m_pEnote[prva].zacetek != beseda) return;
  std::int32_t k = prva;
  while (k < konec && m_pEnote[k].zacetek == beseda) ++k;
  *od = prva;
  *do_ = k;
}

// ---- the dead ends of the clause search --------------------------------------------------------
//
// What the steps from position b do depends on b and the state record
// only: the rules read the state, the units and the stored phrases (fixed
// during a search), and the buffer's room (the state's text length); no
// step reads the text already written or the score. The exceptions are
// counted in m_OdvisnaIskanja: a completion (it reads the text and keeps
// readings), and a verb taking a frame (PreveriGeslo reads the units chosen
// before it, and the frame it writes is read by later completions). So the
// steps from (b, state) that met none of them, and did not meet the
// candidate or the step limit, are walked again in the same way whenever
// that pair recurs: the walk charges their count to the step counter (so
// the step limit falls where it fell) and writes the units they chose last
// (a completion reads the chosen units by steps; a phrase whose units end
// short of its end leaves a later step reading what an earlier walk wrote),
// and goes on. A charge that would cross the step limit is walked instead.

namespace {

constexpr std::size_t kSlepihNajprej = 1024;
// Beyond these the search records no more dead ends (it walks them): the
// table then holds 64 Ki entries of 128 bytes. The longest searches of the
// texts measured record some 14,000.
constexpr std::size_t kSlepihNajvec = std::size_t{1} << 15;
constexpr std::size_t kEnotSlepihNajvec = std::size_t{1} << 19;

// The state as a key: its 8-byte words but the score (the first) and the
// buffer's address, the padding byte before that cleared.
constexpr std::size_t kKonecPolj = offsetof(T_STANJE_ANALIZE, cakaObliko) + 1;
static_assert(offsetof(T_STANJE_ANALIZE, tocke) == 0 && kKonecPolj == 87 &&
              offsetof(T_STANJE_ANALIZE, besedilo) == 88 && sizeof(T_STANJE_ANALIZE) == 112);
void KljucSlepe(const T_STANJE_ANALIZE& s, std::uint64_t* k) {
  const char* z = reinterpret_cast<const char*>(&s);
  std::memcpy(k, z + 8, 72);
  k[9] = 0;
  std::memcpy(&k[9], z + 80, kKonecPolj - 80);
  std::memcpy(&k[10], z + 96, 16);
}

std::uint64_t HashSlepe(const std::uint64_t* k, std::int32_t b) {
  std::uint64_t h = static_cast<std::uint64_t>(b) * 0x9E3779B97F4A7C15ull;
  for (std::size_t i = 0; i < LnAnaliza1::kBesedKljucaSlepe; ++i) {
    h = (h ^ k[i]) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  return h;
}

// Marks the outermost call of a search while it runs (the calls inside it
// find the mark and start no new generation).
struct VIskanju {
  explicit VIskanju(bool& v) : v_(v) { v_ = true; }
  ~VIskanju() { v_ = false; }
  VIskanju(const VIskanju&) = delete;
  VIskanju& operator=(const VIskanju&) = delete;
  bool& v_;
};

}  // namespace

const LnAnaliza1::T_SLEPA_POT* LnAnaliza1::NajdiSlepo(std::uint64_t hash, std::int32_t b,
                                                      const std::uint64_t* kljuc) const {
  if (m_SlepePoti.empty()) return nullptr;
  const std::size_t maska = m_SlepePoti.size() - 1;
  for (std::size_t i = hash & maska;; i = (i + 1) & maska) {
    const T_SLEPA_POT& p = m_SlepePoti[i];
    if (p.rod != m_RodIskanja) return nullptr;
    if (p.hash == hash && p.b == b && std::memcmp(p.stanje, kljuc, sizeof p.stanje) == 0) return &p;
  }
}

void LnAnaliza1::ShraniSlepo(const T_STAVEK& c, std::uint64_t hash, std::int32_t b, const std::uint64_t* kljuc,
                             std::int32_t koraki, std::uint32_t zig) {
  if (static_cast<std::size_t>(m_SlepihPoti) >= kSlepihNajvec) return;
  // The units the steps wrote, as they stand now.
  const std::size_t prva = m_SlepeEnote.size();
  for (std::int32_t p = std::max(b, 0); p <= m_NajdljeEnota && p < LN_NAJVEC_POLOZAJEV; ++p) {
    if (m_ZigiEnot[p] > zig) m_SlepeEnote.push_back({p, c.izbranaEnota[p]});
  }
  if (m_SlepeEnote.size() > kEnotSlepihNajvec) {
    m_SlepeEnote.resize(prva);
    return;
  }
  if (static_cast<std::size_t>(m_SlepihPoti + 1) * 2 > m_SlepePoti.size()) {
    // Twice the room, the entries of this search placed anew.
    std::vector<T_SLEPA_POT> stare;
    stare.swap(m_SlepePoti);
    m_SlepePoti.resize(std::max(kSlepihNajprej, stare.size() * 2));
    const std::size_t maska = m_SlepePoti.size() - 1;
    for (const T_SLEPA_POT& p : stare) {
      if (p.rod != m_RodIskanja) continue;
      std::size_t i = p.hash & maska;
      while (m_SlepePoti[i].rod == m_RodIskanja) i = (i + 1) & maska;
      m_SlepePoti[i] = p;
    }
  }
  const std::size_t maska = m_SlepePoti.size() - 1;
  std::size_t i = hash & maska;
  while (m_SlepePoti[i].rod == m_RodIskanja) i = (i + 1) & maska;
  T_SLEPA_POT& p = m_SlepePoti[i];
  p.hash = hash;
  p.rod = m_RodIskanja;
  p.b = b;
  p.koraki = koraki;
  p.prvaEnota = static_cast<std::uint32_t>(prva);
  p.enot = static_cast<std::uint32_t>(m_SlepeEnote.size() - prva);
  std::memcpy(p.stanje, kljuc, sizeof p.stanje);
  ++m_SlepihPoti;
}

bool LnAnaliza1::PonoviSlepo(T_STAVEK& c, const T_SLEPA_POT& pot) {
  for (std::uint32_t i = 0; i < pot.enot; ++i) {
    const T_ENOTA_SLEPE& e = m_SlepeEnote[pot.prvaEnota + i];
    IzberiEnoto(c, e.polozaj, e.enota);
  }
  const std::int32_t prej = m_KorakiStavkov;
  m_KorakiStavkov += pot.koraki;
  if (m_KorakiStavkov > m_NajvecKorakovStavkov) m_NajvecKorakovStavkov = m_KorakiStavkov;
  // The walk would have asked whether to stop on its way.
  if (prej / kPreveriVsakih != m_KorakiStavkov / kPreveriVsakih) {
    RKazalnikNapredka* napredek = TrenutniNapredek();
    if (napredek && napredek->JePrekinjeno()) {
      m_KorakiStavkov = kUstavljeno;
      m_NajvecKorakovStavkov = kUstavljeno;
      m_Ustavljeno = 1;
      return false;
    }
  }
  return true;
}

// ---- the clause search ------------------------------------------------------------------------

std::int32_t LnAnaliza1::IsciStavcneRazclembe(std::int32_t stavek, std::int32_t b,
                                              T_STANJE_ANALIZE* s) {
  if (stavek < 0 || stavek >= LN_ZAPISOV_STAVKOV || !s || !s->besedilo) return 0;
  if (!m_VIskanju) {
    // A new search: no dead end of an earlier one holds.
    if (++m_RodIskanja == 0) {
      for (T_SLEPA_POT& p : m_SlepePoti) p.rod = 0;
      m_RodIskanja = 1;
    }
    m_SlepihPoti = 0;
    m_SlepeEnote.clear();
    m_ZapisovEnot = 0;
    std::fill(std::begin(m_ZigiEnot), std::end(m_ZigiEnot), 0u);
    m_NajdljeEnota = -1;
    VIskanju v(m_VIskanju);
    return RazvijStavcneRazclembe(stavek, b, s);
  }
  // The clause's end (a completion) and the positions the search refuses
  // at once are walked as they are, and so is the start of every search.
  if (b >= m_pStavki[stavek].koncnaBeseda || b < 0 || m_KorakiStavkov < m_SlepeOdKoraka || !m_ZapomniSlepe) {
    return RazvijStavcneRazclembe(stavek, b, s);
  }
  return IsciMimoSlepih(stavek, b, s);
}

std::int32_t LnAnaliza1::IsciMimoSlepih(std::int32_t stavek, std::int32_t b, T_STANJE_ANALIZE* s) {
  T_STAVEK& c = m_pStavki[stavek];
  std::uint64_t kljuc[kBesedKljucaSlepe];
  KljucSlepe(*s, kljuc);
  const std::uint64_t hash = HashSlepe(kljuc, b);
  const bool podMejami =
      m_IndeksFraz[LN_INDEKS_RAZCLEMB] + 1 < LN_NAJVEC_RAZCLEMB && m_KorakiStavkov <= kNajvecKorakovStavkov;
  if (podMejami) {
    const T_SLEPA_POT* pot = NajdiSlepo(hash, b, kljuc);
    if (pot && pot->koraki <= kNajvecKorakovStavkov - m_KorakiStavkov) {
      PonoviSlepo(c, *pot);
      return 0;
    }
  }
  const std::int32_t koraki = m_KorakiStavkov;
  const std::uint32_t odvisna = m_OdvisnaIskanja;
  const std::uint32_t zig = m_ZapisovEnot;
  const std::int32_t najdlje = m_NajdljeEnota;
  m_NajdljeEnota = -1;
  const std::int32_t odgovor = RazvijStavcneRazclembe(stavek, b, s);
  if (podMejami && m_OdvisnaIskanja == odvisna && m_KorakiStavkov <= kNajvecKorakovStavkov &&
      m_KorakiStavkov > koraki) {
    ShraniSlepo(c, hash, b, kljuc, m_KorakiStavkov - koraki, zig);
  }
  m_NajdljeEnota = std::max(najdlje, m_NajdljeEnota);
  return odgovor;
}

std::int32_t LnAnaliza1::RazvijStavcneRazclembe(std::int32_t stavek, std::int32_t b, T_STANJE_ANALIZE* s) {
  if (stavek < 0 || stavek >= LN_ZAPISOV_STAVKOV || !s || !s->besedilo) return 0;
  T_STAVEK& c = m_pStavki[stavek];

  // 1 to 3: the alternatives with a member the clause does not write.
  if (s->zahteve & 0x01) {
    s->zahteve &= ~0x01;
    T_STANJE_ANALIZE k = *s;
    std::memcpy(k.ujemanje, c.prejsnjeUjemanje, LN_UJEMANJE);
    ZakljuciZvezo(&k);
    const char* u = k.ujemanje;
    const char stevilo = Nastavljena(u[5]) ? u[5] : Nastavljena(u[1]) ? u[1] : '-';
    // The subject stands before the word where the search takes it up.
    const std::string osebek = std::string("(-OSB:(-SFR:(-DSF:(-JED:(-NOZn") + stevilo +
                               (Nastavljena(u[0]) ? u[0] : '-') + (Nastavljena(u[3]) ? u[3] : '-') +
                               ":[" + std::to_string(m_PrvaBeseda + c.polozajPred[std::clamp(b, 0, LN_NAJVEC_POLOZAJEV - 1)]) +
                               "])))))";
    if (!PripniClen(k, osebek.c_str())) return 0;
    k.pravila[0] = 2;
    IsciStavcneRazclembe(stavek, b, &k);
    ZakljuciZvezo(s);
  }
  if (s->zahteve & 0x04) {
    s->zahteve &= ~0x04;
    T_STANJE_ANALIZE k = *s;
    ZakljuciZvezo(&k);
    k.zahteve &= ~0x02;
    if (!PripniClen(k, "(-LYR:(-ZBR:()))")) return 0;
    k.zastaviceStavka |= 0x08 | 0x40;
    IsciStavcneRazclembe(stavek, b, &k);
    ZakljuciZvezo(s);
  }
  if (s->zahteve & 0x02) {
    s->zahteve &= ~0x02;
    T_STANJE_ANALIZE k = *s;
    ZakljuciZvezo(&k);
    k.zahteve &= ~0x04;
    if (!PripniClen(k, JezikovnaLastnost(kStikaloPR4) ? "(-PR4:(-ZBR:()))" : "(-PRD:(-ZBR:()))")) return 0;
    k.zastaviceStavka |= 0x08 | 0x40;
    IsciStavcneRazclembe(stavek, b, &k);
    ZakljuciZvezo(s);
  }

  // 4. Limits.
  if (b > c.koncnaBeseda || b < 0 || b >= LN_NAJVEC_POLOZAJEV + 1) return 0;
  // A stopped search is as an over-long one: its counter is past the limit.
  KorakIskanja(&m_KorakiStavkov, &m_NajvecKorakovStavkov);
  if (m_KorakiStavkov > kNajvecKorakovStavkov) {
    // An over-long search leaves the clause without candidates.
    m_IndeksFraz[LN_INDEKS_RAZCLEMB] = 0;
    return 0;
  }
  if (m_IndeksFraz[LN_INDEKS_RAZCLEMB] + 1 >= LN_NAJVEC_RAZCLEMB) return 0;
  if (b > m_MejaIskanja) m_MejaIskanja = b;

  if (b != c.koncnaBeseda) {
    if (b >= LN_NAJVEC_POLOZAJEV) return 0;
    return IsciNaPolozaju(stavek, b, s);
  }
  return ZakljuciRazclembo(stavek, b, s);
}

std::int32_t LnAnaliza1::IsciNaPolozaju(std::int32_t stavek, std::int32_t b, T_STANJE_ANALIZE* s) {
  T_STAVEK& c = m_pStavki[stavek];
  std::int32_t od = 0, do_ = 0;
  EnotePolozaja(c, b, &od, &do_);
  const std::int32_t izvor = c.polozajPred[b];
  for (std::int32_t u = od; u < do_; ++u) {
    if (m_KorakiStavkov > kNajvecKorakovStavkov) return 0;
    const T_ENOTA& enota = m_pEnote[u];
    if (b == c.prvaBeseda && c.zacetekZVeznikom && !enota.zacetnaStavka) continue;
    const std::int32_t razpon = enota.steviloBesed > 0 ? enota.steviloBesed : 1;
    IzberiEnoto(c, b, u);
    if (enota.frazna) {
      if (s->zveza != 0 || izvor < 0 || izvor >= LN_NAJVEC_POLOZAJEV) continue;
      // The search's table gives the phrases of the position whose first
      // unit is u, in the store's order; without it, every phrase of the
      // position is looked at.
      const bool poEnoti = m_ZnaneEnote;
      for (std::int32_t j = poEnoti ? m_PrvaFrazaEnote[static_cast<std::size_t>(u)] : m_IndeksFraz[izvor];
           j >= 0 && j < m_SteviloFraz; j = poEnoti ? m_NaslednjaFraza[static_cast<std::size_t>(j)] : j + 1) {
        const T_FRAZA& f = m_pFraze[j];
        if (f.zacetek != izvor) break;
        if (f.steviloEnot <= 0 || f.prvaEnota <= 0 || f.prvaEnota >= m_UporabljenoStevil ||
            m_pStevila[f.prvaEnota] != u || f.konec > c.koncnaBeseda || f.konec <= b) {
          continue;
        }
        // The phrase's units as the steps from b.
        std::int32_t korak = b, zadnji = b;
        bool vse = true;
        for (std::int32_t i = 0; i < f.steviloEnot; ++i) {
          const std::int32_t e = f.prvaEnota + i < m_UporabljenoStevil ? m_pStevila[f.prvaEnota + i] : -1;
          if (korak >= c.koncnaBeseda || korak >= LN_NAJVEC_POLOZAJEV || e < 0 || e >= m_SteviloEnot ||
              e >= LN_NAJVEC_ENOT) {
            vse = false;
            break;
          }
          IzberiEnoto(c, korak, e);
          zadnji = korak;
          korak += m_pEnote[e].steviloBesed > 0 ? m_pEnote[e].steviloBesed : 1;
        }
        const std::int64_t tocke = s->tocke;
        s->tocke += f.utez;
        // Only a phrase whose words stand together in the text is a member.
        if (vse && c.polozajPred[zadnji] - izvor <= f.konec - b - 1) {
          DodajVzorcniClen(stavek, f.konec, s, &f);
        }
        s->tocke = tocke;
        if (m_KorakiStavkov > kNajvecKorakovStavkov) return 0;
      }
      continue;
    }
    T_STANJE_ANALIZE k = *s;
    if (DodajStavcniClen(u, &k)) IsciStavcneRazclembe(stavek, b + razpon, &k);
  }
  return 0;
}

void LnAnaliza1::PreberiEnote() {
  const std::int32_t n = std::max(0, std::min(m_SteviloEnot, LN_NAJVEC_ENOT));
  m_RazponEnot.resize(static_cast<std::size_t>(n));
  m_VecbesedneEnot.resize(static_cast<std::size_t>(n));
  m_VecbesedneVIskanju = false;
  for (std::int32_t e = 0; e < n; ++e) {
    const T_ENOTA& u = m_pEnote[e];
    m_RazponEnot[static_cast<std::size_t>(e)] = u.steviloBesed > 0 ? u.steviloBesed : 1;
    bool vec = false;
    const std::int32_t elementov = std::min(u.steviloElementov, LN_NAJVEC_POLOZAJEV);
    for (std::int32_t i = 0; i < elementov && !vec && m_pVhod; ++i) {
      const std::int32_t x = u.analize[i];
      vec = x >= 0 && x < m_pVhod->m_SteviloAnaliz && m_pVhod->m_Analize[x].steviloBesed > 1;
    }
    m_VecbesedneEnot[static_cast<std::size_t>(e)] = vec ? 1 : 0;
    m_VecbesedneVIskanju = m_VecbesedneVIskanju || vec;
  }
  // The stored phrases by first unit: the phrases of a position run from
  // its index while they start there (as the search reads them); a phrase
  // whose first unit stands at another position is never taken.
  m_PrvaFrazaEnote.assign(static_cast<std::size_t>(n), -1);
  m_NaslednjaFraza.assign(static_cast<std::size_t>(std::max(0, m_SteviloFraz)), -1);
  m_ZadnjaFrazaEnote.assign(static_cast<std::size_t>(n), -1);
  if (!m_pFraze || !m_pStevila) return;
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) {
    for (std::int32_t j = m_IndeksFraz[p]; j >= 0 && j < m_SteviloFraz; ++j) {
      const T_FRAZA& f = m_pFraze[j];
      if (f.zacetek != p) break;
      if (f.steviloEnot <= 0 || f.prvaEnota <= 0 || f.prvaEnota >= m_UporabljenoStevil) continue;
      const std::int32_t u = m_pStevila[f.prvaEnota];
      if (u < 0 || u >= n || m_pEnote[u].zacetek != p) continue;
      const std::size_t k = static_cast<std::size_t>(u);
      if (m_ZadnjaFrazaEnote[k] < 0) {
        m_PrvaFrazaEnote[k] = j;
      } else {
        m_NaslednjaFraza[static_cast<std::size_t>(m_ZadnjaFrazaEnote[k])] = j;
      }
      m_ZadnjaFrazaEnote[k] = j;
    }
  }
}

bool LnAnaliza1::PotrditveRazclembe(const T_STAVEK& c, std::int32_t konec, bool pocisti,
                                    bool* nepotrjena) {
  bool vecbesedne = false;
  if (!m_pVhod) return vecbesedne;
  // A search whose units hold no multi-word analysis has nothing to walk for.
  if (m_ZnaneEnote && !m_VecbesedneVIskanju) return vecbesedne;
  for (std::int32_t p = c.prvaBeseda; p >= 0 && p < konec && p < LN_NAJVEC_POLOZAJEV;) {
    const std::int32_t e = c.izbranaEnota[p];
    if (e < 0 || e >= m_SteviloEnot || e >= LN_NAJVEC_ENOT) break;
    if (!LahkoVecbesedna(e)) {
      p += RazponEnote(e);
      continue;
    }
    const T_ENOTA& u = m_pEnote[e];
    const std::int32_t elementov = std::min(u.steviloElementov, LN_NAJVEC_POLOZAJEV);
    for (std::int32_t i = 0; i < elementov; ++i) {
      const std::int32_t x = u.analize[i];
      if (x < 0 || x >= m_pVhod->m_SteviloAnaliz) continue;
      T_LNANALIZABESEDE& a = m_pVhod->m_Analize[x];
      if (a.steviloBesed <= 1 || a.znacilke[0] != 0) continue;
      vecbesedne = true;
      if (pocisti) a.znacilke[1] = 0;
      else if (nepotrjena && a.geslo != 0 && a.znacilke[1] == 0) *nepotrjena = true;
    }
    p += u.steviloBesed > 0 ? u.steviloBesed : 1;
  }
  return vecbesedne;
}

std::int32_t LnAnaliza1::ZakljuciRazclembo(std::int32_t stavek, std::int32_t b, T_STANJE_ANALIZE* s) {
  ++m_OdvisnaIskanja;
  T_STAVEK& c = m_pStavki[stavek];
  if (!ZvezaZakljucena(s->zveza)) return 0;
  const bool vprasalni = JezikovnaLastnost(kStikaloVprasanja) != 0;
  if (s->vprasalnaCrka && s->vrstniRed == 0 && vprasalni) s->vrstniRed = 2;
  if (s->vrstniRed && !s->vprasalnaCrka) {
    s->vrstniRed = 0;
    if (!vprasalni) {
      T_STANJE_ANALIZE k = *s;
      IsciStavcneRazclembe(stavek, b, &k);
      if (m_KorakiStavkov > kNajvecKorakovStavkov) return 0;
    }
    s->vprasalnaCrka = 1;
  }

  const std::int32_t kandidat = m_IndeksFraz[LN_INDEKS_RAZCLEMB];
  if (kandidat < 0 || kandidat + 1 >= LN_NAJVEC_RAZCLEMB) return 0;
  T_RAZCLEMBA& r = m_pRazclembe[kandidat];
  r.sprejeta = 1;
  r.besedilo[0] = 0;
  r.tocke = 0;
  r.stanje = *s;
  r.stanje.besedilo = nullptr;
  const std::int32_t n = std::min(b, LN_NAJVEC_POLOZAJEV);
  if (n > 0) {
    std::memcpy(r.enote, c.izbranaEnota, static_cast<std::size_t>(n) * sizeof r.enote[0]);
    std::memcpy(r.polozaji, c.polozajPred, static_cast<std::size_t>(n) * sizeof r.polozaji[0]);
  }
  // The check after the acceptance walks the same units: without a
  // multi-word analysis among them it has nothing to find.
  const bool vecbesedne = PotrditveRazclembe(c, b, true, nullptr);

  // The confirmation in the completion reads every position of the
  // reading's text to mark the multi-word analyses of the units of its
  // steps: where those units hold none, it has nothing to mark. The steps
  // up to b hold none here; the confirmation looks at those past b (a
  // walk of the units, far cheaper than the text's positions).
  m_BrezVecbesednih = !vecbesedne;
  const std::int32_t odgovor = DopolniStavek(s);
  m_BrezVecbesednih = false;
  if (odgovor == 0) return 0;
  const std::int32_t jezik = m_pZbirka ? m_pZbirka->IzvorniJezik() : -1;
  if (odgovor == 1 && m_SteviloDvojk > 0 && jezik != 1 && jezik != 4) return 0;
  bool nepotrjena = false;
  if (vecbesedne) PotrditveRazclembe(c, b, false, &nepotrjena);
  if (nepotrjena) return 0;
  if (odgovor == 2) ++m_SteviloDvojk;
  if (m_IndeksFraz[LN_INDEKS_RAZCLEMB] + 1 < LN_NAJVEC_RAZCLEMB) ++m_IndeksFraz[LN_INDEKS_RAZCLEMB];
  return 1;
}

// ---- the phrase search ------------------------------------------------------------------------

namespace {

// A phrase may be stored once its last unit leaves it complete.
bool FrazaCela(const T_STANJE_ANALIZE_S& s) {
  if (s.koncano || s.skupina == 0x20 || (s.samostalniske & 0x02)) return true;
  const char sklon = s.ujemanje[2];
  if (s.pridevniske & 0x02) return sklon == 0 || sklon == '-' || sklon == 'i' || sklon == 'r' || sklon == 't';
  return (s.prislovne & 0x02) != 0;
}

bool Razred(const T_ENOTA& u, const char* r) { return std::strncmp(u.razred, r, 3) == 0; }

// A state copy: the fixed part and as much of each text as is in use.
void KopirajStanje(T_STANJE_ANALIZE_S* cilj, const T_STANJE_ANALIZE_S& izvor) {
  std::memcpy(static_cast<void*>(cilj), &izvor, offsetof(T_STANJE_ANALIZE_S, besedilo));
  const std::size_t n = std::min<std::uint64_t>(izvor.dolzina, LN_BESEDILO_FRAZE);
  std::memcpy(cilj->besedilo, izvor.besedilo, n);
  const std::size_t m = std::min<std::uint64_t>(izvor.dolzinaDruge, LN_DRUGO_BESEDILO);
  std::memcpy(cilj->drugoBesedilo, izvor.drugoBesedilo, m);
}

}  // namespace

std::int32_t LnAnaliza1::IsciFraze(std::int32_t stavek, std::int32_t b, std::int32_t d,
                                   const T_STANJE_ANALIZE_S* s, std::int32_t predlogPrvi) {
  if (stavek < 0 || stavek >= LN_ZAPISOV_STAVKOV || !s || !m_pEnote) return 0;
  T_STAVEK& c = m_pStavki[stavek];
  if (d > c.koncnaBeseda || d < 0 || m_IndeksFraz[LN_INDEKS_FRAZ_POLOZAJA] >= kFrazNaZacetek) return 0;
  if (!KorakIskanja(&m_KorakiFraz, &m_NajvecKorakovFraz)) return 0;
  if (m_KorakiFraz > kNajvecKorakovFraz) return 0;
  if (d == c.koncnaBeseda || d >= LN_NAJVEC_POLOZAJEV) return 0;

  std::int32_t od = 0, do_ = 0;
  EnotePolozaja(c, d, &od, &do_);
  // One copy per level, reused for each unit of the position.
  std::unique_ptr<T_STANJE_ANALIZE_S>& k = m_StanjaFraz[d];
  for (std::int32_t u = od; u < do_; ++u) {
    if (m_KorakiFraz > kNajvecKorakovFraz) return 0;
    const T_ENOTA& enota = m_pEnote[u];
    if ((s->pridevniske & 0x01) && Razred(enota, "PRV")) continue;
    if ((s->samostalniske & 0x01) && Razred(enota, "JED")) continue;
    if ((s->prislovne & 0x01) && Razred(enota, "PRS")) continue;
    if (Razred(enota, "JED") && (s->pridevniske & 0x04) && !(s->samostalniske & 0x10)) {
      // Agreement of the noun with the open adjective group, before any copy.
      const char* t = enota.razred + 3;
      const char fraza[3] = {s->ujemanje[0], Nastavljena(s->ujemanje[6]) ? s->ujemanje[6] : s->ujemanje[1],
                             Nastavljena(s->ujemanje[7]) ? s->ujemanje[7] : s->ujemanje[2]};
      bool skladna = true;
      for (int i = 0; i < 3; ++i) {
        if (Nastavljena(fraza[i]) && Nastavljena(t[i]) && fraza[i] != t[i]) skladna = false;
      }
      if (!skladna) continue;
    }
    if (predlogPrvi && d == b && !Razred(enota, "PRE")) continue;
    if (d == b) m_IndeksFraz[LN_INDEKS_FRAZ_POLOZAJA] = 0;
    if (!enota.frazna) continue;
    if (!k) k = std::make_unique<T_STANJE_ANALIZE_S>();
    KopirajStanje(k.get(), *s);
    if (!DodajFrazniClen(u, k.get())) continue;
    if (k->skupina == 0 && !k->koncano && !k->cakajociVeznik) continue;

    const std::int32_t razpon = enota.steviloBesed > 0 ? enota.steviloBesed : 1;
    c.izbranaEnota[d] = NadomestiPrislov(c, d, u);
    IsciFraze(stavek, b, d + razpon, k.get(), predlogPrvi);
    if (k->cakajociVeznik || !FrazaCela(*k)) continue;
    if (predlogPrvi && (d == b || !(k->skupina & 0x08) || !(k->samostalniske & 0x02) || k->vprasalna != '*')) {
      continue;
    }
    if (m_IndeksFraz[LN_INDEKS_FRAZ_POLOZAJA] >= kFrazNaZacetek) return 0;
    // The deeper levels wrote their own units from d + span on; this
    // level's unit goes back in before the store reads the steps.
    c.izbranaEnota[d] = NadomestiPrislov(c, d, u);
    ShraniFrazo(stavek, b, d + razpon, k.get(), static_cast<std::int32_t>(k->tocke));
  }
  return 0;
}

std::int32_t LnAnaliza1::NadomestiPrislov(const T_STAVEK& c, std::int32_t d, std::int32_t u) const {
  const T_ENOTA& enota = m_pEnote[u];
  if (!Razred(enota, "PRS") || enota.razred[15] != 'y') return u;
  std::int32_t od = 0, do_ = 0;
  EnotePolozaja(c, d, &od, &do_);
  for (std::int32_t v = od; v < do_; ++v) {
    const T_ENOTA& w = m_pEnote[v];
    if (Razred(w, "PRS") && w.razred[15] != 'y' && w.steviloBesed == enota.steviloBesed) return v;
  }
  return u;
}
