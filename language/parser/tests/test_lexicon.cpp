/*
 * Implements a lexicon for the parser's tests on top of LnZbirka0, with a tag table of its own.
 * Entries sit in a list keyed by lemma and tag category, and each new entry takes the next id from
 * 0x100 up in steps of 0x10. Lookups answer from that list and from maps a test fills, and
 * PoisciLemoOznako and PoisciSK log every call. NapolniStandardno registers the standard keys, and
 * ZagotoviTabeloBesed builds one parser over them once per process.
 */
#include "test_lexicon.h"

#include <algorithm>
#include <cstring>

#include "base/characters.h"

#include "language/lexicon/tag_table.h"
#include "language/parser/parser.h"

namespace {

// A key's lemma and tag: the tag after the last "+", cut at "*".
std::pair<std::string, std::string> RazdeliKljuc(const std::string& kljuc) {
  // rfind takes the last "+", so the lemma may itself hold "+"; e.g. "v (t)+D*" gives "v (t)" and
  // "D". A key without "+" gets an empty tag.
  const std::size_t plus = kljuc.rfind('+');
  if (plus == std::string::npos) return {kljuc, ""};
  std::string oznaka = kljuc.substr(plus + 1);
  const std::size_t zvezdica = oznaka.find('*');
  if (zvezdica != std::string::npos) oznaka.resize(zvezdica);
  return {kljuc.substr(0, plus), oznaka};
}

}  // namespace

LnTestnaZbirka::LnTestnaZbirka(const T_ZJTNASTAVITVE* nastavitve, std::int32_t jezik)
    : LnZbirka0(nastavitve, jezik, jezik, nullptr, nullptr, nullptr, nullptr, nullptr),
      m_TabelaOznak(LN_VELIKOST_TABELE_OZNAK, 0) {
  PostaviPrivzetoOznako(m_TabelaOznak.data());
  Povezi(nullptr, nullptr, m_TabelaOznak.data(), nullptr);
}

LnTestnaZbirka::~LnTestnaZbirka() = default;

DWORD LnTestnaZbirka::Geslo(const std::string& lema, const std::string& oznaka) {
  for (const Vnos& v : m_Gesla) {
    // Entries match on the lemma and the tag's first letter, so "pes"+"Sa" and "pes"+"Sb" share
    // one id. An empty tag never matches and gets a new entry on each call.
    if (v.lema == lema && !v.oznaka.empty() && !oznaka.empty() && v.oznaka[0] == oznaka[0]) {
      return v.id;
    }
  }
  m_Gesla.push_back({lema, oznaka, m_Naslednje});
  m_Naslednje += 0x10;
  return m_Gesla.back().id;
}

DWORD LnTestnaZbirka::DodajKljuc(const std::string& kljuc) {
  const auto [lema, oznaka] = RazdeliKljuc(kljuc);
  return Geslo(lema, oznaka);
}

void LnTestnaZbirka::Znacilka(DWORD znacilka, BYTE vrsta, DWORD zastavice, DWORD razred) {
  // operator[] creates a zeroed record for a new feature, so Znacilka, Pari and PrvoStevilo may be
  // called in any order.
  Znacilke& z = m_Znacilke[znacilka];
  z.vrsta = vrsta;
  z.zastavice = zastavice;
  z.razred = razred;
}

void LnTestnaZbirka::Pari(DWORD znacilka, std::vector<std::pair<DWORD, DWORD>> pari) {
  m_Znacilke[znacilka].pari = std::move(pari);
}

std::int32_t LnTestnaZbirka::PoisciLemoOznako(const char* besedilo, DWORD* geslo, DWORD* oznaka) {
  if (geslo) *geslo = 0;
  // The tag output stays 0xFFFFFFFF; only the entry id is looked up.
  if (oznaka) *oznaka = 0xFFFFFFFFu;
  if (!besedilo) return -1;
  m_Iskanja.emplace_back(besedilo);
  const std::string kljuc(besedilo);
  const auto [lema, vzorec] = RazdeliKljuc(kljuc);
  // A "*" in the key switches to prefix matching in either direction: stored "S" matches pattern
  // "Sa", and pattern "S" matches stored "Sab". Without "*" the tags must be equal. The first
  // match in registration order wins.
  const bool predpona = kljuc.find('*') != std::string::npos;
  for (const Vnos& v : m_Gesla) {
    if (v.lema != lema) continue;
    const bool ujema = predpona ? v.oznaka.compare(0, vzorec.size(), vzorec) == 0 ||
                                      vzorec.compare(0, v.oznaka.size(), v.oznaka) == 0
                                : v.oznaka == vzorec;
    if (!ujema) continue;
    if (geslo) *geslo = v.id;
    return 0;
  }
  return -1;
}

std::int32_t LnTestnaZbirka::DajPodatkeZnacilke(DWORD znacilka, DWORD* u1, BYTE* b0, BYTE* b5,
                                                DWORD* u6, DWORD* u10, DWORD* sesto) {
  const auto i = m_Znacilke.find(znacilka);
  // An unknown feature returns -1 and leaves the outputs untouched.
  if (i == m_Znacilke.end()) return -1;
  if (u1) *u1 = i->second.prvo;
  if (b0) *b0 = 0;
  if (b5) *b5 = i->second.vrsta;
  if (u6) *u6 = i->second.zastavice;
  if (u10) *u10 = i->second.razred;
  if (sesto) *sesto = 0;
  return 0;
}

std::int32_t LnTestnaZbirka::DajAN(const T_LNVZORECAN** vzorci) {
  if (vzorci) *vzorci = m_Vzorci.empty() ? nullptr : m_Vzorci.data();
  return static_cast<std::int32_t>(m_Vzorci.size());
}

std::int32_t LnTestnaZbirka::DajPareZnacilke(DWORD znacilka, DWORD* prve, DWORD* druge,
                                            std::int32_t prostor) {
  const auto i = m_Znacilke.find(znacilka);
  // Copies at most prostor pairs and returns how many it copied.
  if (i == m_Znacilke.end() || !prve || !druge || prostor <= 0) return 0;
  std::int32_t n = 0;
  for (const auto& [crka, cilj] : i->second.pari) {
    if (n >= prostor) break;
    prve[n] = crka;
    druge[n] = cilj;
    ++n;
  }
  return n;
}

std::int32_t LnTestnaZbirka::DajVladanjeGesla(DWORD geslo, T_LNVLADANJE* vladanje) {
  const auto i = m_Vladanja.find(geslo);
  if (i == m_Vladanja.end()) return -1;
  if (vladanje) *vladanje = i->second;
  return 0;
}

const char* LnTestnaZbirka::PoisciGE(DWORD geslo, DWORD oznaka) {
  const auto i = m_PodatkiGE.find({geslo, oznaka});
  return i == m_PodatkiGE.end() ? nullptr : i->second.c_str();
}

std::int32_t LnTestnaZbirka::PoisciSK(const char* besedilo, const LnPodatkiBesedila* podatki,
                                     std::int32_t stavek, std::int32_t polozaj,
                                     const std::int32_t** vrste, const std::int32_t** stevke,
                                     const std::int32_t** vrednosti) {
  // The call is logged before the checks, so out-of-range questions are recorded too.
  m_VprasanjaSK.emplace_back(stavek, polozaj);
  if (!besedilo || !podatki || stavek < 0 || stavek >= podatki->m_SteviloStavkov) return 0;
  // A rule is tried only if its words fit between the asked position and the end of the clause.
  const std::int32_t prva = podatki->m_StavekPrvaBeseda[stavek] + polozaj;
  const std::int32_t konec =
      podatki->m_StavekPrvaBeseda[stavek] + podatki->m_StavekSteviloBesed[stavek];
  for (const ZavrnitevSK& z : m_ZavrnitveSK) {
    if (prva + static_cast<std::int32_t>(z.besede.size()) > konec) continue;
    bool ujema = true;
    for (std::size_t k = 0; ujema && k < z.besede.size(); ++k) {
      const std::int32_t t = prva + static_cast<std::int32_t>(k);
      const std::string zeton(besedilo + podatki->m_BesedaZacetek[t],
                              static_cast<std::size_t>(podatki->m_BesedaDolzina[t]));
      ujema = zeton.size() == z.besede[k].size() &&
              std::equal(zeton.begin(), zeton.end(), z.besede[k].begin(), [](char a, char b) {
                return MalaCrkaCp1250(a) == MalaCrkaCp1250(b);
              });
    }
    if (!ujema) continue;
    *vrste = z.vrste.data();
    *stevke = z.stevke.data();
    *vrednosti = z.vrednosti.data();
    return static_cast<std::int32_t>(z.vrste.size());
  }
  return 0;
}

void NapolniStandardno(LnTestnaZbirka& zbirka) {
  for (std::int32_t k = 0; k < LN_BESED_TABELE; ++k) {
    if (k != 35) zbirka.DodajKljuc(KljuciBesedSL[k]);
  }
  // TabelaUtezi ends with a null pointer, and a leading "+" is dropped before registering.
  for (std::size_t i = 0; TabelaUtezi[i]; ++i) {
    const char* k = TabelaUtezi[i];
    if (k[0] == '+') ++k;
    if (std::strcmp(k, "mladi+S*") != 0 && std::strcmp(k, "mlada+S*") != 0) zbirka.DodajKljuc(k);
  }
  for (const char* k : {"jaz+Zo*", "ti+Zo*", "on+Zo*"}) zbirka.DodajKljuc(k);
}

void ZagotoviTabeloBesed() {
  // The function-local static runs the lambda once per process, even with concurrent callers. The
  // lexicon and parser are destroyed when it returns.
  static const bool narejeno = [] {
    LnTestnaZbirka zbirka;
    NapolniStandardno(zbirka);
    LnAnalizaSL parser(&zbirka);
    return true;
  }();
  (void)narejeno;
}
