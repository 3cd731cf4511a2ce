// Multi-word patterns of the user dictionaries (section AN): each match at
// a word position becomes a unit whose class label, agreement and
// attribute letters come from the pattern's name, and whose verb classes
// carry the government record of their verb.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "language/parser/parser.h"

namespace {

// A test on the letters of a class label (positions 0 to 2 the class, 15
// to 20 the attribute letters 1 to 6). "?" in the class matches any
// letter; `polozaj` 0 means no letter test.
struct PogojRazreda {
  const char* razred;
  std::int32_t polozaj;     // letter that must be one of `mora`
  const char* mora;
  std::int32_t polozajNe;   // letter that must not be one of `neSme`
  const char* neSme;
};

bool Ustreza(const PogojRazreda& p, const char* oznaka) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (p.razred[i] != '?' && p.razred[i] != oznaka[i]) return false;
  }
  if (p.polozaj && (oznaka[p.polozaj] == 0 || !std::strchr(p.mora, oznaka[p.polozaj]))) return false;
  if (p.polozajNe && oznaka[p.polozajNe] != 0 && std::strchr(p.neSme, oznaka[p.polozajNe])) {
    return false;
  }
  return true;
}

template <std::size_t N>
bool UstrezaKateremu(const PogojRazreda (&tabela)[N], const char* oznaka) {
  for (const PogojRazreda& p : tabela) {
    if (Ustreza(p, oznaka)) return true;
  }
  return false;
}

constexpr std::int32_t L1 = 15, L2 = 16, L3 = 17, L6 = 20;

// Units that may start or continue a phrase (by the instantiated label).
constexpr PogojRazreda kFrazne[] = {
    {"PRV", 0, "", L3, "p"},     // adjective, unless a predicative one
    {"PRS", 0, "", L3, "q"},     // adverb, unless a predicative one
    {"JED", 0, "", 0, ""},       // noun-phrase head
    {"PRE", 0, "", 0, ""},       // preposition
    {"CLN", 0, "", 0, ""},       // article-like word
    {"DPR", 0, "", 0, ""},       // unit of several nouns
    {"PCP", 0, "", 0, ""},       // numeral starting a number phrase
    {"SCP", 0, "", 0, ""},       // the noun after a number
    {"DX?", 0, "", 0, ""},       // date parts
    {"VEZ", L1, "v", 0, ""},     // conjunction inside a phrase ("in")
    {"LOC", L1, "v", L2, "xyz"}, // comma inside a phrase
    {"CLE", 0, "", 0, ""},       // particle
};

// Units that may open a clause cut in front of a conjunction (by the
// pattern's name as written).
constexpr PogojRazreda kZacetneStavka[] = {
    {"VEZ", 0, "", 0, ""},   // conjunction ("ker", "da")
    {"PRS", L1, "v", 0, ""}, // interrogative adverb ("kje")
    {"PRV", L6, "r", 0, ""}, // relative adjective ("kateri")
    {"JED", L1, "re", 0, ""},// relative or interrogative pronoun ("kdo")
    {"VPR", 0, "", 0, ""},   // interrogative
};

// Units that take the government record of their verb: of the first
// element's analysis, or of the last one's.
struct PogojVladanja {
  PogojRazreda pogoj;
  std::int32_t polozaj2;  // a second letter that must be "v" (0 none)
  bool zadnji;
};
constexpr PogojVladanja kVladajoce[] = {
    {{"PRV", L3, "p", 0, ""}, 0, false},  // predicative adjective
    {{"PRS", L3, "q", 0, ""}, 0, false},  // predicative adverb
    {{"VEZ", L1, "v", 0, ""}, L6, false}, // first part of a two-part conjunction
    {{"GOS", 0, "", 0, ""}, 0, false},
    {{"GVE", 0, "", 0, ""}, 0, false},
    {{"GDE", 0, "", 0, ""}, 0, false},
    {{"GPR", 0, "", 0, ""}, 0, false},
    {{"GND", 0, "", 0, ""}, 0, true},    // the verb comes last
    {{"GNL", 0, "", 0, ""}, 0, true},
};

bool Zavrnjena(const T_LNANALIZABESEDE& a) { return (a.oznaka & LN_OZNAKA_ZAVRNJENA) != 0; }

// The element's text, at most its 19 characters.
std::size_t DolzinaElementa(const T_LNVZORECAN& v, std::int32_t e) {
  return strnlen(v.besedila[e], sizeof v.besedila[e] - 1);
}

// The tag template of an analysis element against a tag text: "?" any
// letter, a digit a variable (bound on first use), else the same letter.
bool UjemaPredlogo(const char* predloga, std::size_t n, const LnOznaka& oznaka,
                   char* spremenljivke) {
  for (std::size_t i = 0; i < n && i < sizeof oznaka.crke - 1; ++i) {
    const char c = predloga[i];
    const char t = oznaka[i];
    if (c == '?') continue;
    if (c >= '0' && c <= '9') {
      char& v = spremenljivke[c - '0'];
      if (v == 0) {
        v = t;
      } else if (v != t) {
        return false;
      }
      continue;
    }
    if (c != t) return false;
  }
  return true;
}

// What a pattern's first element is tested against, of each live
// analysis of a word.
struct Zacetki {
  struct Analiza {
    std::uint32_t geslo, odmik;
    char crka0, crka1;
  };
  Analiza analize[64];
  std::int32_t n = 0;
  bool vse = false;  // too many analyses to list: every pattern is tried
};

// A letter of a tag template that names one letter (no "?", no variable).
bool StalnaCrka(char c) { return c != '?' && !(c >= '0' && c <= '9'); }

// Whether some listed analysis passes the first element's entry, tag and
// first two template letters: a necessary condition of the walk's match
// (a literal element needs a word without analyses and is always tried).
bool LahkoZacne(const LnAnaliza1::T_PRVI_ELEMENT& v, const Zacetki& z) {
  if (z.vse) return true;
  for (std::int32_t i = 0; i < z.n; ++i) {
    const Zacetki::Analiza& a = z.analize[i];
    if (v.geslo != 0 && a.geslo != static_cast<std::uint32_t>(v.geslo)) continue;
    if (v.oznaka != -1 && a.odmik != static_cast<std::uint32_t>(v.oznaka)) continue;
    if ((v.crka0 && a.crka0 != v.crka0) || (v.crka1 && a.crka1 != v.crka1)) continue;
    return true;
  }
  return false;
}

}  // namespace

std::int32_t LnAnaliza1::NapolniOznakoEnote(std::int32_t vzorec, char* oznaka,
                                            const char* spremenljivke) {
  std::memset(oznaka, 0, sizeof(T_ENOTA::razred));
  if (!m_pVzorci || vzorec < 0 || vzorec >= m_SteviloVzorcev) return 0;
  const char* ime = m_pVzorci[vzorec].ime;
  const std::size_t n = strnlen(ime, sizeof m_pVzorci[vzorec].ime - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const char c = ime[i];
    if (c >= '0' && c <= '9') {
      const char v = spremenljivke[c - '0'];
      oznaka[i] = v ? v : '-';
    } else {
      oznaka[i] = c;
    }
  }
  return 0;
}

void LnAnaliza1::PreberiZacetkeVzorcev() {
  const std::size_t n = m_pVzorci && m_SteviloVzorcev > 0 ? static_cast<std::size_t>(m_SteviloVzorcev) : 0;
  auto zacetek = [&](std::size_t j) {
    const T_LNVZORECAN& v = m_pVzorci[j];
    T_ZACETEK_VZORCA z;
    z.stevilo = v.stevilo;
    if (v.gesla[0] == -1) return z;
    const std::size_t d = DolzinaElementa(v, 0);
    z.element.geslo = v.gesla[0];
    z.element.oznaka = v.oznake[0];
    z.element.crka0 = d > 0 && StalnaCrka(v.besedila[0][0]) ? v.besedila[0][0] : 0;
    z.element.crka1 = d > 1 && StalnaCrka(v.besedila[0][1]) ? v.besedila[0][1] : 0;
    z.prvi = 0;
    return z;
  };
  // The patterns rarely change between sentences: the shared tests are
  // made again only when a pattern's first element, count or kind did.
  bool enako = m_ZacetkiVzorcev.size() == n;
  for (std::size_t j = 0; j < n && enako; ++j) {
    const T_ZACETEK_VZORCA z = zacetek(j);
    const T_ZACETEK_VZORCA& prej = m_ZacetkiVzorcev[j];
    enako = z.element == prej.element && z.stevilo == prej.stevilo && (z.prvi >= 0) == (prej.prvi >= 0);
  }
  if (enako) return;
  m_ZacetkiVzorcev.resize(n);
  m_PrviElementi.clear();
  for (std::size_t j = 0; j < n; ++j) {
    T_ZACETEK_VZORCA z = zacetek(j);
    if (z.prvi >= 0) {
      const auto k = std::find(m_PrviElementi.begin(), m_PrviElementi.end(), z.element);
      z.prvi = static_cast<std::int32_t>(k - m_PrviElementi.begin());
      if (k == m_PrviElementi.end()) m_PrviElementi.push_back(z.element);
    }
    m_ZacetkiVzorcev[j] = z;
  }
  const std::size_t k = m_PrviElementi.size();
  m_PrviPoGeslu.clear();
  m_PrviBrezGesla.clear();
  for (std::size_t i = 0; i < k; ++i) {
    const T_PRVI_ELEMENT& e = m_PrviElementi[i];
    if (e.geslo != 0) {
      m_PrviPoGeslu.emplace_back(static_cast<std::uint32_t>(e.geslo), static_cast<std::int32_t>(i));
    } else {
      m_PrviBrezGesla.push_back(static_cast<std::int32_t>(i));
    }
  }
  std::sort(m_PrviPoGeslu.begin(), m_PrviPoGeslu.end());
  m_PrviVzorci.assign(k + 1, 0);
  m_DobesedniVzorci.clear();
  for (std::size_t j = 0; j < n; ++j) {
    if (m_ZacetkiVzorcev[j].prvi >= 0) ++m_PrviVzorci[static_cast<std::size_t>(m_ZacetkiVzorcev[j].prvi) + 1];
  }
  for (std::size_t i = 0; i < k; ++i) m_PrviVzorci[i + 1] += m_PrviVzorci[i];
  m_VzorciPrvih.assign(static_cast<std::size_t>(m_PrviVzorci[k]), 0);
  std::vector<std::int32_t> mesto(m_PrviVzorci.begin(), m_PrviVzorci.end() - 1);
  for (std::size_t j = 0; j < n; ++j) {
    const std::int32_t p = m_ZacetkiVzorcev[j].prvi;
    if (p < 0) {
      m_DobesedniVzorci.push_back(static_cast<std::int32_t>(j));
    } else {
      m_VzorciPrvih[static_cast<std::size_t>(mesto[static_cast<std::size_t>(p)]++)] = static_cast<std::int32_t>(j);
    }
  }
}

std::int32_t LnAnaliza1::PoisciVzorce(std::int32_t polozaj) {
  if (!m_pVzorci || !m_pEnote || !m_pStavki) return 0;
  const std::int32_t prva = m_SteviloEnot;
  const std::int32_t konec = m_pStavki[LN_CELA_POVED].koncnaBeseda;
  // The live analyses of the word by what a pattern's first element tests
  // first: most of the patterns cannot start at a given word, and the
  // walk would try each of them against every analysis.
  Zacetki zacetki;
  const std::int32_t analiz = SteviloAnaliz(polozaj);
  const T_LNANALIZABESEDE* analize = Analize(polozaj);
  zacetki.vse = analiz > static_cast<std::int32_t>(std::size(zacetki.analize));
  for (std::int32_t i = 0; i < analiz && !zacetki.vse; ++i) {
    if (Zavrnjena(analize[i])) continue;
    const LnOznaka o = OznakaAnalize(analize[i]);
    zacetki.analize[zacetki.n++] = {analize[i].geslo, analize[i].oznaka & LN_OZNAKA_ODMIK, o[0], o[1]};
  }
  if (!m_ZacetkiVeljajo) PreberiZacetkeVzorcev();
  m_PrviOdgovori.assign(m_PrviElementi.size(), 0);
  auto poskusi = [&](std::int32_t j) {
    const T_ZACETEK_VZORCA& z = m_ZacetkiVzorcev[static_cast<std::size_t>(j)];
    const std::int32_t elementov = z.stevilo;
    if (elementov < 1 || elementov > LN_NAJVEC_POSTAVK) return;
    if (konec < polozaj + elementov) return;
    const char spremenljivke[10] = {};
    PrimerjajVzorec(polozaj, j, 0, spremenljivke, polozaj);
  };
  if (zacetki.vse) {
    // Too many analyses to list: every pattern but a literal one is walked.
    for (std::int32_t j = 0; j < m_SteviloVzorcev; ++j) {
      if (m_ZacetkiVzorcev[static_cast<std::size_t>(j)].prvi >= 0) poskusi(j);
    }
  } else {
    // The patterns whose first element some analysis passes, found by the
    // analyses' entries, and walked in the patterns' order. A literal
    // first element needs a word the tagger left without analyses.
    std::vector<std::int32_t>& kandidati = m_KandidatiVzorcev;
    kandidati.clear();
    auto sprejmi = [&](std::int32_t k) {
      std::int8_t& odgovor = m_PrviOdgovori[static_cast<std::size_t>(k)];
      if (odgovor) return;
      odgovor = 1;
      const std::size_t od = static_cast<std::size_t>(m_PrviVzorci[static_cast<std::size_t>(k)]);
      const std::size_t do_ = static_cast<std::size_t>(m_PrviVzorci[static_cast<std::size_t>(k) + 1]);
      kandidati.insert(kandidati.end(), m_VzorciPrvih.begin() + static_cast<std::ptrdiff_t>(od),
                       m_VzorciPrvih.begin() + static_cast<std::ptrdiff_t>(do_));
    };
    for (std::int32_t i = 0; i < zacetki.n; ++i) {
      const Zacetki::Analiza& a = zacetki.analize[i];
      auto k = std::lower_bound(m_PrviPoGeslu.begin(), m_PrviPoGeslu.end(), std::make_pair(a.geslo, INT32_MIN));
      for (; k != m_PrviPoGeslu.end() && k->first == a.geslo; ++k) {
        const T_PRVI_ELEMENT& v = m_PrviElementi[static_cast<std::size_t>(k->second)];
        if (v.oznaka != -1 && a.odmik != static_cast<std::uint32_t>(v.oznaka)) continue;
        if ((v.crka0 && a.crka0 != v.crka0) || (v.crka1 && a.crka1 != v.crka1)) continue;
        sprejmi(k->second);
      }
    }
    for (std::int32_t k : m_PrviBrezGesla) {
      if (!m_PrviOdgovori[static_cast<std::size_t>(k)] && LahkoZacne(m_PrviElementi[static_cast<std::size_t>(k)], zacetki)) {
        sprejmi(k);
      }
    }
    if (analiz == 0) kandidati.insert(kandidati.end(), m_DobesedniVzorci.begin(), m_DobesedniVzorci.end());
    std::sort(kandidati.begin(), kandidati.end());
    for (std::int32_t j : kandidati) poskusi(j);
  }

  // Longest first; among equal spans the lower first analysis first.
  const std::int32_t zadnja = std::min(m_SteviloEnot, LN_NAJVEC_ENOT);
  for (std::int32_t i = prva; i < zadnja; ++i) {
    std::int32_t najboljsa = i;
    for (std::int32_t k = i + 1; k < zadnja; ++k) {
      const T_ENOTA& a = m_pEnote[k];
      const T_ENOTA& b = m_pEnote[najboljsa];
      if (a.steviloBesed > b.steviloBesed ||
          (a.steviloBesed == b.steviloBesed && a.analize[0] < b.analize[0])) {
        najboljsa = k;
      }
    }
    if (najboljsa != i) std::swap(m_pEnote[i], m_pEnote[najboljsa]);
  }
  return 0;
}

std::int32_t LnAnaliza1::PrimerjajVzorec(std::int32_t beseda, std::int32_t vzorec,
                                         std::int32_t element, const char* spremenljivke,
                                         std::int32_t zacetek) {
  if (!m_pEnote || !m_pVzorci || m_SteviloEnot >= LN_NAJVEC_ENOT) return 0;
  if (vzorec < 0 || vzorec >= m_SteviloVzorcev) return 0;
  const T_LNVZORECAN& v = m_pVzorci[vzorec];
  const std::int32_t elementov = std::clamp(v.stevilo, 0, LN_NAJVEC_POSTAVK);

  if (element < elementov) {
    // A multi-word analysis may carry the walk past the sentence's end:
    // nothing there matches.
    if (beseda < 0 || beseda >= m_pStavki[LN_CELA_POVED].koncnaBeseda || !VObsegu(beseda)) {
      return 0;
    }
    std::int32_t dolzina = 0;
    const char* besedilo = BesediloZetona(beseda, &dolzina);
    if (dolzina >= 512) return 0;

    if (v.gesla[element] == -1) {
      // A literal word: only a token the tagger left without analyses.
      if (SteviloAnaliz(beseda) > 0 || !besedilo) return 0;
      const std::size_t n = DolzinaElementa(v, element);
      if (n == 0 || n != static_cast<std::size_t>(dolzina) ||
          std::memcmp(besedilo, v.besedila[element], n) != 0) {
        return 0;
      }
      m_pEnote[m_SteviloEnot].analize[element] = -1;
      PrimerjajVzorec(beseda + 1, vzorec, element + 1, spremenljivke, zacetek);
      return 0;
    }

    const std::size_t n = DolzinaElementa(v, element);
    // An element that names nothing matches nothing.
    if (v.gesla[element] == 0 && v.oznake[element] == -1 && v.vrednosti[element] == 0 && n == 0) {
      return 0;
    }
    const std::int32_t analiz = SteviloAnaliz(beseda);
    const T_LNANALIZABESEDE* analize = Analize(beseda);
    const std::int32_t prvaAnaliza = m_pVhod->m_BesedaPrvaAnaliza[Zeton(beseda)];
    for (std::int32_t i = 0; i < analiz; ++i) {
      const T_LNANALIZABESEDE& a = analize[i];
      if (Zavrnjena(a)) continue;
      if (v.gesla[element] != 0 && a.geslo != static_cast<std::uint32_t>(v.gesla[element])) continue;
      if (v.oznake[element] != -1 &&
          (a.oznaka & LN_OZNAKA_ODMIK) != static_cast<std::uint32_t>(v.oznake[element])) {
        continue;
      }
      char kopija[10];
      std::memcpy(kopija, spremenljivke, sizeof kopija);
      if (!UjemaPredlogo(v.besedila[element], n, OznakaAnalize(a), kopija)) continue;
      if (m_SteviloEnot >= LN_NAJVEC_ENOT) return 0;
      m_pEnote[m_SteviloEnot].analize[element] = prvaAnaliza + i;
      const std::int32_t razpon = a.steviloBesed > 0 ? static_cast<std::int32_t>(a.steviloBesed) : 1;
      PrimerjajVzorec(beseda + razpon, vzorec, element + 1, kopija, zacetek);
    }
    return 0;
  }

  // Every element matched, but the last one's reading may span words past
  // the sentence's end: such a unit would cover words it does not own.
  if (beseda > m_pStavki[LN_CELA_POVED].koncnaBeseda) return 0;

  // Complete the unit.
  T_ENOTA& u = m_pEnote[m_SteviloEnot];
  NapolniOznakoEnote(vzorec, u.razred, spremenljivke);
  u.frazna = UstrezaKateremu(kFrazne, u.razred) ? 1 : 0;
  char ime[sizeof v.ime] = {};
  std::memcpy(ime, v.ime, sizeof ime - 1);
  u.zacetnaStavka = UstrezaKateremu(kZacetneStavka, ime) ? 1 : 0;
  u.zacetek = zacetek;
  u.steviloElementov = elementov;
  u.steviloBesed = beseda - zacetek;

  u.imaVladanje = 0;
  u.zastaviceZnacilke = 0;
  std::memset(&u.vladanje, 0, sizeof u.vladanje);
  for (const PogojVladanja& p : kVladajoce) {
    if (!Ustreza(p.pogoj, u.razred) || (p.polozaj2 && u.razred[p.polozaj2] != 'v')) continue;
    const std::int32_t x = u.analize[p.zadnji ? elementov - 1 : 0];
    if (!m_pVhod || x < 0 || x >= m_pVhod->m_SteviloAnaliz) break;
    const T_LNANALIZABESEDE& a = m_pVhod->m_Analize[x];
    if (m_pZbirka->DajVladanjeGesla(a.geslo, &u.vladanje) != 0) {
      std::memset(&u.vladanje, 0, sizeof u.vladanje);
      break;
    }
    // The count comes from the lexicon's data: keep it to the arrays.
    if (u.vladanje.stevilo > LN_NAJVEC_VLADANJ) u.vladanje.stevilo = LN_NAJVEC_VLADANJ;
    u.imaVladanje = 1;
    if (a.znacilke[0] != 0) {
      DWORD u1 = 0, u6 = 0, u10 = 0, sesto = 0;
      BYTE b0 = 0, b5 = 0;
      if (m_pZbirka->DajPodatkeZnacilke(a.znacilke[0], &u1, &b0, &b5, &u6, &u10, &sesto) >= 0) {
        u.zastaviceZnacilke = static_cast<std::int32_t>(u6);
      }
    }
    break;
  }

  ++m_SteviloEnot;
  // The other alternatives of the recursion go on in a copy that keeps
  // the elements filled so far.
  if (m_SteviloEnot < LN_NAJVEC_ENOT) m_pEnote[m_SteviloEnot] = m_pEnote[m_SteviloEnot - 1];
  return 1;
}
