// The clause scorer (slot 9): a finished clause reading and the label the
// acceptance chose are checked against the verbs' government frames and
// agreement; the scorer adds an unexpressed subject where the clause has
// none, gives each top-level member its function digit, and stores the
// reading, with its score, as the next candidate of the clause.
//
// Every failed check rejects the reading (0); what was written into the
// candidate then stays unkept, as the search only counts kept readings.
#include "language/parser/parser.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "language/parser/annotation.h"
#include "language/parser/parser_internal.h"

using namespace lnp;

namespace {

bool Postavljena(char c) { return c != 0 && c != '-'; }
bool Vsebuje(std::string_view t, const char* s) {
  // Not by find: the texts are long and nearly every other character is
  // the "(" most searched texts begin with.
  return NajdiNiz(t.data(), t.size(), s, std::strlen(s)) != nullptr;
}
// t.find(s, od), by NajdiNiz.
std::size_t Najdi(std::string_view t, const char* s, std::size_t od = 0) {
  if (od > t.size()) return std::string::npos;
  const char* k = NajdiNiz(t.data() + od, t.size() - od, s, std::strlen(s));
  return k ? static_cast<std::size_t>(k - t.data()) : std::string::npos;
}
// The end of a value, leaf or tag that opens at i ("{", "[" or "<"): its
// closing character, or npos.
std::size_t KonecVrednosti(const std::string& t, std::size_t i) {
  const char z = t[i] == '{' ? '}' : t[i] == '[' ? ']' : '>';
  if (i + 1 >= t.size()) return std::string::npos;
  const void* k = std::memchr(t.data() + i + 1, z, t.size() - i - 1);
  return k ? static_cast<std::size_t>(static_cast<const char*>(k) - t.data()) : std::string::npos;
}
bool Ena(char c, const char* nabor) { return c != 0 && std::strchr(nabor, c) != nullptr; }

// The slot kind of an object complement, which the "PDL" member takes.
constexpr std::uint8_t kDopolniloPredmeta = 21;

// Kinds of complement slots a frame names.
bool VrstaPredmeta(std::uint8_t k) { return k == 5 || k == 28 || k == 30 || k == 39; }
bool VrstaZaNadomestek(std::uint8_t k) { return k == 5 || k == 8 || (k >= 28 && k <= 31) || k == 39; }

// The slot kinds a member of the clause may take (as the entry check maps
// kinds onto roles).
bool ClenZaseda(const char* oznaka, std::uint8_t k) {
  // Letter by letter, as it is asked for every member and slot.
  if (oznaka[0] != 'P') return false;
  if (oznaka[1] == 'R') {
    switch (oznaka[2]) {
      case '1':
        return k == 2 || k == 33;
      case '2':
        return k == 3;
      case '3':
        return k == 4 || k == 9;
      case '4':
        return k == 5 || k == 8 || (k >= 28 && k <= 31) || k == 34 || k == 35 || k == 39;
      default:
        return false;
    }
  }
  if (oznaka[1] == 'O' && oznaka[2] == 'D') return k == 19;
  if (oznaka[1] == 'D' && oznaka[2] == 'L') return k == kDopolniloPredmeta;
  return false;
}

std::uint8_t KodaUjemanja(const T_LNVLADANJE& o) { return o.stevilo > 0 ? o.drugiBajti[0] : 0; }
std::uint32_t Stevilo(const T_LNVLADANJE& o) { return std::min<std::uint32_t>(o.stevilo, LN_NAJVEC_VLADANJ); }
// Takes the frame's first object slot that is not yet filled out of it;
// false (the frame unchanged) when there is none.
bool IzpustiPrviPredmet(T_LNVLADANJE& o) {
  std::uint32_t i = 0;
  while (i < Stevilo(o) && !(VrstaPredmeta(o.drugiBajti[i]) && !(o.prveBesede[i] & 4))) ++i;
  if (i == Stevilo(o)) return false;
  for (std::uint32_t j = i; j + 1 < Stevilo(o); ++j) {
    o.prviBajti[j] = o.prviBajti[j + 1];
    o.drugiBajti[j] = o.drugiBajti[j + 1];
    o.prveBesede[j] = o.prveBesede[j + 1];
    o.drugeBesede[j] = o.drugeBesede[j + 1];
    o.tretjeBesede[j] = o.tretjeBesede[j + 1];
  }
  --o.stevilo;
  return true;
}
// The first slot of the kind, or -1.
std::int32_t PrvaVrste(const T_LNVLADANJE& o, std::uint8_t k) {
  for (std::uint32_t i = 0; i < Stevilo(o); ++i) {
    if (o.drugiBajti[i] == k) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// The start of every top-level node of an annotation text; literal values,
// leaves and tags are stepped over whole. From `od` on (at depth 0) the
// nodes are added to those in `v`. The depth at the end, or -1 when a
// value is left open (the walk stops there). With `ravni`, the walk also
// counts as Ravnotezje does (a ")" too many counts below 0): from
// `*ravnotezje` at `od`, that count at each node's start goes into `ravni`
// and the count where the walk ends into `*ravnotezje`.
// The letters the walk acts on: a value's opening, "(" and ")".
constexpr std::array<std::uint8_t, 256> kZnakiHoje = [] {
  std::array<std::uint8_t, 256> a{};
  for (unsigned char c : {'{', '[', '<', '(', ')'}) a[c] = 1;
  return a;
}();

int Vozlisca(std::string_view t, std::vector<std::size_t>& v, std::size_t od = 0,
             std::vector<int>* ravni = nullptr, int* ravnotezje = nullptr) {
  if (od == 0) {
    v.clear();
    if (ravni) ravni->clear();
  }
  int globina = 0;
  int r = ravnotezje ? *ravnotezje : 0;
  for (std::size_t i = od; i < t.size(); ++i) {
    const char c = t[i];
    if (!kZnakiHoje[static_cast<unsigned char>(c)]) continue;
    if (c == '{' || c == '[' || c == '<') {
      const char z = c == '{' ? '}' : c == '[' ? ']' : '>';
      const void* k = i + 1 < t.size() ? std::memchr(t.data() + i + 1, z, t.size() - i - 1) : nullptr;
      if (!k) {
        globina = -1;
        break;
      }
      i = static_cast<std::size_t>(static_cast<const char*>(k) - t.data());
    } else if (c == '(') {
      if (globina == 0) {
        v.push_back(i);
        if (ravni) ravni->push_back(r);
      }
      ++globina;
      ++r;
    } else if (c == ')') {
      if (globina > 0) --globina;
      --r;
    }
  }
  if (ravnotezje) *ravnotezje = r;
  return globina;
}

// Nodes opened minus closed; from `od` on, with `globina` counted before
// it (a walk over the text before `od` that left no value open).
int Ravnotezje(const std::string& t, std::size_t od = 0, int globina = 0) {
  for (std::size_t i = od; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '{' || c == '[' || c == '<') {
      const std::size_t k = KonecVrednosti(t, i);
      if (k == std::string::npos) break;
      i = k;
    } else if (c == '(') {
      ++globina;
    } else if (c == ')') {
      --globina;
    }
  }
  return globina;
}

bool Posebna(char c) {
  return c == '(' || c == ')' || c == '{' || c == '}' || c == '[' || c == ']' || c == '<' ||
         c == '>';
}

// Whether the two texts of one length differ only in letters the walks
// over the nodes pass by (no bracket nor a value's delimiter on either
// side), so that they walk alike.
bool RazlicniVCrkah(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x == y) continue;
    for (std::size_t j = i; j < i + 8; ++j) {
      if (a[j] != b[j] && (Posebna(a[j]) || Posebna(b[j]))) return false;
    }
  }
  for (; i < n; ++i) {
    if (a[i] != b[i] && (Posebna(a[i]) || Posebna(b[i]))) return false;
  }
  return true;
}

// The end (one past its ")") of the node at k.
std::size_t KonecVozlisca(const std::string& t, std::size_t k) {
  int globina = 0;
  for (std::size_t i = k; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '{' || c == '[' || c == '<') {
      const std::size_t e = KonecVrednosti(t, i);
      if (e == std::string::npos) return t.size();
      i = e;
    } else if (c == '(') {
      ++globina;
    } else if (c == ')' && --globina == 0) {
      return i + 1;
    }
  }
  return t.size();
}

// The content of the node at k: just after its first ":".
std::size_t Vsebina(const std::string& t, std::size_t k) {
  const std::size_t d = t.find(':', k);
  return d == std::string::npos ? t.size() : d + 1;
}

// A node at the text's very end has nothing after it.
bool ZacneNa(const std::string& t, std::size_t k, const char* s) {
  // As t.compare(k, strlen(s), s) == 0, letter by letter to the first
  // difference.
  if (k > t.size()) return false;
  for (std::size_t i = 0; s[i]; ++i) {
    if (k + i >= t.size() || t[k + i] != s[i]) return false;
  }
  return true;
}

bool JeSamostalniskaFraza(const std::string& t, std::size_t k) {
  const std::size_t v = Vsebina(t, k);
  return v + 5 <= t.size() && t[v] == '(' && t.compare(v + 2, 3, "SFR") == 0;
}

// Whether a member of the finished reading refuses it whatever the
// scoring's later steps write: a member's function (step 10) that the
// negation, the blocked roles or the verb group's level rule out, or a
// complement slot of the verb taken twice (step 9). The later steps only
// append nodes and change letters after the labels, so the members read
// here stay the top-level nodes they check, with the same labels; every
// refusal there is a plain 0, so refusing before them changes nothing
// but the work. `prvi` is the frame whose slots the members take (null:
// no slot check).
bool ClanZavrne(std::string_view clani, const std::vector<std::size_t>& vozlisca, bool zanikan, bool blokiran,
                int raven, const T_LNVLADANJE* prvi) {
  bool zasedena[LN_NAJVEC_VLADANJ] = {};
  for (std::size_t k : vozlisca) {
    if (k + 7 > clani.size()) continue;
    const char* o = clani.data() + k + 2;
    auto je = [&](const char* l) { return std::memcmp(o, l, 3) == 0; };
    const char a = clani[k + 5], b = clani[k + 6];
    if (je("PR2") && (!zanikan || blokiran || raven != 0)) return true;
    if (je("VPR") && a == 'p' && b == 'r' && (blokiran || !zanikan || raven != 0)) return true;
    if (je("PR4") && !zanikan && (blokiran || raven != 0)) return true;
    if (je("VPR") && a == 'p' && b == 't' && (blokiran || zanikan || raven != 0)) return true;
    if ((je("PRI") || je("PRD")) && raven != 0) return true;
    if (je("PDO") && (a == 'l' || a == 'y')) return true;
    if (!prvi) continue;
    bool ima = false, prosta = false;
    for (std::uint32_t i = 0; i < Stevilo(*prvi); ++i) {
      if (!ClenZaseda(o, prvi->drugiBajti[i])) continue;
      ima = true;
      if (!zasedena[i]) {
        zasedena[i] = true;
        prosta = true;
        break;
      }
    }
    if (ima && !prosta) return true;
  }
  return false;
}

// The labels the scorer looks for in the members' text, by index.
constexpr const char* kOznakeClanov[LN_ISKANE_OZNAKE_CLANOV] = {"(-VEZ", "(*PVD:(-GNP", "(-PDL:", "(-PR1:",
                                                              "(-POD:"};
enum : int { kVEZ, kPVDGNP, kPDL, kPR1, kPOD };

// Takes the members' text of a new reading: what was found in the common
// beginning with the text before stays.
void NoviClani(T_CLANI_OCENE& c, std::string_view clani) {
  const std::size_t l = SkupniDo(c.besedilo, clani);
  if (l == c.besedilo.size() && l == clani.size()) return;
  if (c.vozliscaVeljajo) c.vozliscaDo = c.besedilo.size();
  c.vozliscaVeljajo = false;
  c.vozliscaDo = std::min(c.vozliscaDo, l);
  c.besedilo.resize(l);
  c.besedilo.append(clani.substr(l));
  for (int i = 0; i < LN_ISKANE_OZNAKE_CLANOV; ++i) {
    // The first place has the first end: a place that ends past the common
    // beginning leaves none inside it.
    if (c.najdeno[i] != std::string::npos && c.najdeno[i] + std::strlen(kOznakeClanov[i]) <= l) continue;
    c.najdeno[i] = std::string::npos;
    c.preverjeno[i] = std::min(c.preverjeno[i], l);
  }
}

// The first place of label i in the members' text, or npos.
std::size_t NajdiVClanih(T_CLANI_OCENE& c, int i) {
  if (c.najdeno[i] != std::string::npos || c.preverjeno[i] >= c.besedilo.size()) return c.najdeno[i];
  const std::size_t m = std::strlen(kOznakeClanov[i]);
  // A place that starts inside the known beginning may end past it.
  const std::size_t od = c.preverjeno[i] >= m ? c.preverjeno[i] - m + 1 : 0;
  c.najdeno[i] = Najdi(c.besedilo, kOznakeClanov[i], od);
  c.preverjeno[i] = c.besedilo.size();
  return c.najdeno[i];
}

// The top-level nodes of the members' text (Vozlisca), walked again only
// from the last node that starts in the unchanged beginning: at a node's
// start the walk is at depth 0 and outside every value, and what it found
// before there was read from the beginning alone.
int VozliscaClanov(T_CLANI_OCENE& c, std::vector<std::size_t>& v) {
  if (!c.vozliscaVeljajo) {
    std::size_t ostane = 0;
    while (ostane < c.vozlisca.size() && c.vozlisca[ostane] < c.vozliscaDo) ++ostane;
    std::size_t od = 0;
    int ravnotezje = 0;
    if (ostane > 0) {
      od = c.vozlisca[ostane - 1];
      ravnotezje = c.ravni[ostane - 1];
      --ostane;
    }
    c.vozlisca.resize(ostane);
    c.ravni.resize(ostane);
    c.globina = Vozlisca(c.besedilo, c.vozlisca, od, &c.ravni, &ravnotezje);
    c.ravnotezje = ravnotezje;
    c.vozliscaVeljajo = true;
  }
  v.assign(c.vozlisca.begin(), c.vozlisca.end());
  return c.globina;
}

}  // namespace

std::int32_t LnAnaliza1::DajZnacilkeSklopa(const char* besedilo, T_UJEMANJE* znacilke) {
  if (!besedilo || !znacilke) return -1;
  if (std::strlen(besedilo) >= 7 && std::strncmp(besedilo + 2, "VPRp", 4) == 0 &&
      (besedilo[6] == 't' || besedilo[6] == 'r')) {
    std::memset(znacilke->crke, '-', sizeof znacilke->crke);
    znacilke->crke[7] = besedilo[6];
    return 1;
  }
  return BeriZnacilkeFraze(besedilo, znacilke, m_pZbirka);
}

std::int32_t LnAnaliza1::DopolniStavekZOznako(T_STANJE_ANALIZE* stanje, const char* oznakaStavka) {
  if (!stanje || !oznakaStavka || !stanje->besedilo || std::strlen(oznakaStavka) != 22) return 0;
  const std::int32_t kandidat = m_IndeksFraz[LN_INDEKS_RAZCLEMB];
  if (!m_pRazclembe || kandidat < 0 || kandidat >= LN_NAJVEC_RAZCLEMB) return 0;
  T_STANJE_ANALIZE s = *stanje;
  char oz[23];
  std::memcpy(oz, oznakaStavka, sizeof oz);
  // Steps 1 to 3 only read the members; the work copy is made after them.
  const std::string_view clani(s.besedilo, std::min<std::uint64_t>(s.dolzina, LN_BESEDILO_STAVKA - 1));
  T_CLANI_OCENE& iskanje = m_ClaniOcene;
  NoviClani(iskanje, clani);
  std::int64_t kazen = 0;
  const bool slovenski = m_pZbirka && m_pZbirka->IzvorniJezik() == 0;
  const T_LNVLADANJE* okA = s.okvirKopiran && s.okvirA ? s.okvirA : nullptr;
  const T_LNVLADANJE* okB = s.zastavicaOkvirja && s.okvirB ? s.okvirB : nullptr;
  const char crka = static_cast<char>(s.crkaGlagola);
  const char vez = static_cast<char>(s.veznaCrka);
  const std::uint8_t vloga = VlogaOsebka(s);
  char povedek[3];
  TriCrkePovedka(s, povedek);

  // 1. The clause type: a question, or the kind of its conjunction.
  const bool podredna = Ena(vez, "dlopr");
  if (s.vprasalnaCrka) {
    if (podredna) return 0;
    oz[5] = 'v';
  }
  if (podredna) {
    oz[5] = vez == 'l' ? 'r' : vez;
    if (vez == 'd') {
      // The conjunction's last letter; a clause without its "(-VEZ" node,
      // or with one cut short, keeps "-".
      const std::size_t k = NajdiVClanih(iskanje, kVEZ);
      if (k != std::string::npos && k + 7 < clani.size() && clani[k + 7] >= 'a' && clani[k + 7] <= 'z') {
        oz[6] = clani[k + 7];
      }
    }
  }

  // 2. Reflexive passive and the level of the verb group.
  bool spremenjena12 = false;
  auto bit8 = [](const T_LNVLADANJE* o) { return (o->prva & 8) != 0; };
  if (slovenski && (s.povratne & 1)) {
    const bool a = okA && !bit8(okA) && crka == 0;
    const bool bc = okA && okB && !bit8(okA) && !bit8(okB) && crka != 0;
    if (a || bc) {
      if (oz[12] == 't' || oz[12] == 'T' || (s.odprteVloge & 8)) return 0;
      oz[12] = a ? 't' : 'T';
      s.povratne &= ~1;
      kazen = -20;
      spremenjena12 = true;
    }
  }
  if (!spremenjena12 && ((crka == 'r' && oz[12] == 't') || (crka && NajdiVClanih(iskanje, kPVDGNP) != std::string::npos))) {
    spremenjena12 = oz[12] != 'T';
    oz[12] = 'T';
  }
  int raven = 0;
  if (oz[12] == 'T') {
    raven = 2;
    oz[12] = 't';
  } else if (oz[12] == 't') {
    raven = 1;
  }
  if (raven == 0 && s.zaprtja >= 1 && s.zaprtja <= 3) return 0;

  // The refusals of steps 3 to 5 that read only the state and the
  // frames, before the searches of the members' text below: every refusal
  // is a plain 0, so their order changes only the work.
  if (crka && crka != static_cast<char>(s.crkaOblike)) return 0;
  if ((s.zastaviceStavka & 8) && (s.odprteVloge & 8)) return 0;
  if ((vloga == 0 || vloga == 3) && okA && raven == 0) {
    const std::int32_t i1 = PrvaVrste(*okA, 1);
    if (i1 > 0 || (i1 < 0 && crka && okB && PrvaVrste(*okB, 1) > 0)) return 0;
  }
  if (vloga == 2) {
    if (!okA || KodaUjemanja(*okA) != 1) return 0;
    if (crka && okB && Stevilo(*okB) > 0 && KodaUjemanja(*okB) != 1) return 0;
  }

  // An object complement ("narediti okno vidno") needs a verb whose
  // government has its slot: the pattern rule admits one after any
  // accusative, and with more nodes than the adverb it would win over
  // "lahko" in "Besedilo lahko zasukate".
  if (slovenski &&
      !((okA && PrvaVrste(*okA, kDopolniloPredmeta) >= 0) || (okB && PrvaVrste(*okB, kDopolniloPredmeta) >= 0)) &&
      NajdiVClanih(iskanje, kPDL) != std::string::npos) {
    return 0;
  }

  // A nominative complement ("je učitelj", "postane lep") likewise needs
  // a verb that names it, when the clause has a verb with a government:
  // the pattern rule admits one before its verb is seen, and after an
  // infinitive every role is open ("Če želite spremeniti geslo" read
  // "geslo" so, an unnumbered member outranking the numbered object).
  auto imenovalnik = [](const T_LNVLADANJE* o) {
    return o && (PrvaVrste(*o, 2) >= 0 || PrvaVrste(*o, 33) >= 0 || PrvaVrste(*o, 19) >= 0);
  };
  if (slovenski && (okA || okB) && !imenovalnik(okA) && !imenovalnik(okB) &&
      (NajdiVClanih(iskanje, kPR1) != std::string::npos || NajdiVClanih(iskanje, kPOD) != std::string::npos)) {
    return 0;
  }

  // 3: above, with the other refusals by the state.

  std::string& delo = m_DeloOcene;
  delo.assign(clani);
  // 4. The unexpressed subject.
  if (vloga == 0 || vloga == 3) {
    bool osebek = true;
    if (okA && raven == 0) {
      const std::int32_t i1 = PrvaVrste(*okA, 1);
      if (i1 == 0) {
        if (crka && okB) osebek = Stevilo(*okB) > 0 && KodaUjemanja(*okB) == 1;
      } else if (i1 > 0) {
        return 0;
      } else if (!crka) {
        osebek = false;
      } else if (okB) {
        const std::int32_t j1 = PrvaVrste(*okB, 1);
        if (j1 > 0) return 0;
        osebek = j1 == 0;
      }
    } else if (spremenjena12) {
      if (raven == 2) {
        osebek = povedek[2] == 'p' || povedek[2] == 'd';
      } else if (raven == 1) {
        osebek = !(s.zastaviceStavka & 2) && !(s.zastaviceStavka & 8);
        if (osebek) kazen = -2020;
      } else {
        osebek = false;
      }
    }
    if (osebek) {
      // Its words are those of the clause's core (the first "(0" node); a
      // reading without one keeps no unexpressed subject.
      const std::size_t k = Najdi(delo, "(0");
      // The reader writes the count it returns; no heap block a reading.
      std::int32_t polozaji[LN_NAJVEC_POLOZAJEV_VOZLISCA];
      const std::int32_t n = k == std::string::npos ? 0 : BeriPolozaje(delo.c_str() + k, polozaji);
      if (n > 0) {
        std::string t = delo.empty() ? "" : ",";
        t += "(-OSB:(-SFR:(-DSF:(-JED:(-NOZn";
        t.append(povedek, 3);
        t += ":[";
        for (std::int32_t i = 0; i < n; ++i) t += (i ? "," : "") + std::to_string(polozaji[i]);
        t += "])))))";
        delo += t;
      }
    }
  }

  // 5. A subject from an interrogative or a pattern takes the verb's gender.
  if (vloga == 2) {
    if (!okA || KodaUjemanja(*okA) != 1) return 0;
    if (crka && okB && Stevilo(*okB) > 0 && KodaUjemanja(*okB) != 1) return 0;
  }
  if (vloga != 0 && vloga != 3) {
    const std::size_t k = Najdi(delo, "(-OSB:");
    const char* notri = "(-OSB:(-SFR:(-DSF:(-JED:(";
    if (k != std::string::npos && ZacneNa(delo, k, notri)) {
      const std::size_t j = k + std::strlen(notri) - 1;  // the inner node's "("
      if (j + 8 < delo.size()) {
        if (delo.compare(j + 2, 3, "OSZ") == 0) {
          if (Postavljena(povedek[1])) delo[j + 7] = povedek[1];
        } else if (delo.compare(j + 2, 3, "STS") == 0) {
          if (Postavljena(povedek[1])) delo[j + 7] = povedek[1];
          if (Postavljena(povedek[2])) delo[j + 8] = povedek[2];
        }
      }
    }
  }

  // Members that refuse the reading, found before the walks below (most
  // readings the scorer refuses are refused by them). After the cheap
  // checks of the state in steps 3 to 5, which refuse many more.
  std::vector<std::size_t>& vozlisca = m_VozliscaOcene;
  const int globinaClanov = VozliscaClanov(iskanje, vozlisca);
  const std::size_t clanskih = vozlisca.size();
  {
    // The frame of the slots as step 9 takes it; where step 9 refuses
    // while taking it, no frame (those refusals stay to step 9).
    const T_LNVLADANJE* prvi = nullptr;
    T_LNVLADANJE okvir;
    if (oz[10] != 'j' && okA) {
      prvi = okA;
      if (raven == 2 && !okB) prvi = nullptr;
      if (raven == 1) {
        okvir = *okA;
        prvi = &okvir;
        const bool f8brez = (s.zastaviceStavka & 8) && !crka;
        const bool f2 = (s.zastaviceStavka & 2) != 0;
        if (!f8brez && (!f2 || PrvaVrste(okvir, 3) >= 0)) {
          if (KodaUjemanja(okvir) != 1 || !IzpustiPrviPredmet(okvir)) prvi = nullptr;
        }
      }
    }
    if (ClanZavrne(clani, vozlisca, Zanikanje(s) != 0, (s.odprteVloge & 8) != 0, raven, prvi)) return 0;
  }

  // The top-level nodes of `delo`, found again once its members are all
  // there. The steps up to then change letters of the members, never a
  // bracket: where the members close every node, their nodes stay and
  // only the appended text is walked.
  bool vozliscaVeljajo = false;
  auto VozliscaDela = [&] {
    if (globinaClanov == 0) {
      vozlisca.resize(clanskih);
      Vozlisca(delo, vozlisca, clani.size());
    } else {
      Vozlisca(delo, vozlisca);
    }
  };

  // 6. Noun phrases that agree with the verb.
  {
    const std::size_t osb = Najdi(delo, "OSB:(");
    const std::size_t osbKonec = osb == std::string::npos ? std::string::npos : KonecVozlisca(delo, osb - 2);
    const std::size_t pod = Najdi(delo, "POD:(");
    const std::size_t podKonec = pod == std::string::npos ? std::string::npos : KonecVozlisca(delo, pod - 2);
    bool osebekNezivi = false;
    if (osb != std::string::npos) {
      T_UJEMANJE u;
      osebekNezivi = DajZnacilkeSklopa(delo.c_str() + osb + 4, &u) >= 0 && u.crke[LN_UJ_ZIVOST] == 'n';
    }
    auto znotraj = [](std::size_t k, std::size_t od, std::size_t do_) {
      return od != std::string::npos && k > od && k < do_;
    };
    for (std::size_t k = Najdi(delo, "(-OSZ"); k != std::string::npos; k = Najdi(delo, "(-OSZ", k + 1)) {
      if (k + 9 >= delo.size()) break;
      if (delo[k + 5] == 'p') {
        for (int i = 0; i < 3; ++i) {
          if (Postavljena(povedek[i])) delo[k + 6 + i] = povedek[i];
        }
      } else if (delo[k + 5] == 'n' && delo[k + 9] == ':' && delo[k + 6] == povedek[0] &&
                 (delo[k + 7] == povedek[1] || delo[k + 7] == '-') && delo[k + 8] == povedek[2]) {
        if (!osebekNezivi && !znotraj(k, osb, osbKonec) && !znotraj(k, pod, podKonec)) delo[k + 9] = ';';
      }
    }
  }

  // 7.
  if (oz[5] == 'd' && oz[6] == 'g') {
    oz[5] = 'j';
    oz[6] = '-';
  }

  // 8. Subordinate clauses and questions.
  const bool lyr = (s.zahteve & 8) != 0;
  if (vez == 'g') {
    oz[7] = 'o';
    if (s.vrstniRed == 2) return 0;
    kazen += lyr ? 12000000 : -100000;
  }
  if (s.vrstniRed == 2 || (oz[5] == 'v' && Vsebuje(delo, "(*VPRa"))) {
    oz[7] = 'o';
    kazen += lyr ? 100000000 : -100000000;
  } else if (oz[5] == 'v' && lyr) {
    if (Vsebuje(delo, "(*VPRv")) {
      kazen -= 10000000;
    } else if (slovenski && !Vsebuje(delo, "VPR")) {
      // A Slovene indirect question opens with an interrogative word, or
      // with "ali" or "če" (type "g" above); a clause that is a question
      // only by its word order is none after a verb of saying (", kot
      // mnogi mislijo" read "kot" as the noun so).
    } else {
      kazen += 11000000;
      oz[7] = 'o';
    }
  }

  // 9. The government frames.
  if (oz[10] != 'j' && okA) {
    const std::uint32_t fa = okA->prva;
    if (oz[13] == 'n' && (fa & 4)) return 0;
    if (fa & 2) oz[13] = oz[13] == 't' ? 'n' : oz[13] == 'n' ? 't' : oz[13];
    if ((fa & 0x2000000) && oz[13] == 't') return 0;
    auto pomozni = [&](std::uint32_t zastavica, std::uint8_t prvi, std::uint8_t drugi) {
      if (fa & zastavica) return (s.povratne & prvi) != 0;
      if (s.povratne & prvi) {
        if (!crka || (s.povratne & drugi)) return false;
        s.povratne = static_cast<std::uint8_t>((s.povratne & ~prvi) | drugi);
      }
      return true;
    };
    if (!pomozni(8, 1, 4) || !pomozni(16, 2, 8)) return 0;
    if ((s.povratne & (4 | 8)) && !crka) return 0;

    T_LNVLADANJE okvir = *okA;
    if (raven == 2) {
      if (!okB) return 0;
      okvir = *okB;
    }
    const std::uint32_t fo = okvir.prva;
    if (fo & 0x2000) return 0;
    if (s.zaprtja == 1 && (fo & (0x10000 | 0x20000))) return 0;
    if (s.zaprtja == 2 && !(fo & 0x10000)) return 0;
    if (s.zaprtja == 3 && !(fo & 0x20000)) return 0;
    // A reflexive passive: the object slot becomes the subject.
    const bool f8brez = (s.zastaviceStavka & 8) && !crka;
    const bool f2 = (s.zastaviceStavka & 2) != 0;
    if (raven > 0 && !f8brez && (!f2 || PrvaVrste(okvir, 3) >= 0)) {
      if (KodaUjemanja(okvir) != 1 || !IzpustiPrviPredmet(okvir)) return 0;
    }
    if (s.zaprtja >= 4 && (s.zastaviceStavka & 4)) return 0;
    const std::uint8_t prviBajt = static_cast<std::uint8_t>(fo & 0xff);
    const bool ujemaZaprtje = (s.zaprtja == 4 && (prviBajt & 64)) || (s.zaprtja == 5 && (prviBajt & 128)) ||
                              (s.zaprtja == 6 && (fo & 0x100));
    if (crka || (s.zaprtja < 4 || s.zaprtja > 6) || ujemaZaprtje) {
      if (oz[9] == 'v' ? (fo & 0x40000) : (fo & 0x80000)) return 0;
      if (oz[10] == 's' && (fo & 0x800000)) return 0;
      if ((oz[10] == 'p' || oz[10] == 'e') && (fo & 0x100000)) return 0;
      if ((oz[10] == 'r' || oz[10] == 'j') && (fo & 0x200)) return 0;
      if ((fo & 0x400) && oz[11] != 'c') return 0;
      if ((fo & 0x800) && oz[11] != 's') return 0;
      if (oz[5] == 'v' ? (fo & 0x200000) : (fo & 0x4000000)) return 0;
      if (fo & 0x8000000) {
        if (oz[9] != 'p' && oz[9] != 'v') return 0;
        oz[9] = 'g';
      }
      if (oz[9] == 'g' ? (fo & 0x1000000) : (fo & 0x10000000)) return 0;
      const std::uint8_t ku = KodaUjemanja(okvir);
      if (ku != 1 && ku != 24 && PrvaVrste(okvir, 1) < 0) {
        if ((Postavljena(povedek[0]) && povedek[0] != 'e') || (Postavljena(povedek[1]) && povedek[1] != 's') ||
            (Postavljena(povedek[2]) && povedek[2] != 't')) {
          return 0;
        }
      }
      if ((s.zastaviceStavka & 512) && povedek[0] == 'm' && povedek[2] == 'd') kazen -= 10;
    }

    // The complement slots of the first verb (less the one a passive made
    // its subject): each taken by one member at most; an untaken required
    // object slot is filled with a placeholder.
    const T_LNVLADANJE& prvi = raven == 1 ? okvir : *okA;
    bool zasedena[LN_NAJVEC_VLADANJ] = {};
    VozliscaDela();
    vozliscaVeljajo = true;
    for (std::size_t k : vozlisca) {
      if (k + 5 > delo.size()) continue;
      const char* oznaka = delo.c_str() + k + 2;
      bool ima = false, prosta = false;
      for (std::uint32_t i = 0; i < Stevilo(prvi); ++i) {
        if (!ClenZaseda(oznaka, prvi.drugiBajti[i])) continue;
        ima = true;
        if (!zasedena[i]) {
          zasedena[i] = true;
          prosta = true;
          break;
        }
      }
      if (ima && !prosta) return 0;
    }
    // Looked for once and only when asked (the placeholders appended
    // below hold no "PDOk:").
    int predmetno = -1;
    auto predmetnoDolocilo = [&] {
      if (predmetno < 0) predmetno = Vsebuje(delo, "PDOk:") ? 1 : 0;
      return predmetno != 0;
    };
    for (std::uint32_t i = 0; i < Stevilo(prvi); ++i) {
      if (zasedena[i] || (prvi.prveBesede[i] & 1) || (prvi.prveBesede[i] & 0x40000)) continue;
      const std::uint8_t st = prvi.prviBajti[i];
      if (!VrstaZaNadomestek(prvi.drugiBajti[i])) continue;
      if (st >= 1 && st <= 9 && (!(s.zastaviceStavka & 8) || predmetnoDolocilo())) {
        vozliscaVeljajo = false;
        delo += delo.empty() ? "(" : ",(";
        delo += static_cast<char>('0' + st);
        delo += "PR4:(-ZBR:()))";
        kazen -= 1000000;
      } else {
        // Left to the context: it costs as much as a placeholder.
        kazen -= 1000000;
      }
    }
  }

  // Checks before the walk: roles the verb blocks that a member took
  // before the verb came, "si" beside a dative object, and an article-like
  // word "CLNi" outside a subject or object.
  const std::uint16_t fl = s.zastaviceStavka;
  if (((fl & 1) && (s.odprteVloge & 1)) || ((fl & 4) && (s.odprteVloge & 4))) return 0;
  if ((s.povratne & 2) && (fl & 4)) return 0;
  // The walks below change letters in place, never a node's brackets: the
  // node starts found here hold for the rest of the scoring.
  if (!vozliscaVeljajo) VozliscaDela();
  {
    // The answers for the work copy before, kept where its member lies
    // wholly before the first change (a member that reached the text's
    // end unclosed may close later in a longer text: not kept).
    const std::size_t l = SkupniDo(iskanje.delo, delo);
    std::vector<std::size_t> zacetki, konci;
    std::vector<std::uint8_t> posebni;
    zacetki.swap(iskanje.zacetki);
    konci.swap(iskanje.konci);
    posebni.swap(iskanje.posebni);
    iskanje.zacetki.clear();
    iskanje.konci.clear();
    iskanje.posebni.clear();
    iskanje.delo = delo;
    std::size_t prej = 0;
    for (std::size_t k : vozlisca) {
      if (ZacneNa(delo, k + 2, "OSB") || ZacneNa(delo, k + 2, "PR")) continue;
      while (prej < zacetki.size() && zacetki[prej] < k) ++prej;
      std::size_t konec = 0;
      bool posebno = false;
      if (prej < zacetki.size() && zacetki[prej] == k && konci[prej] < l) {
        konec = konci[prej];
        posebno = posebni[prej] != 0;
      } else {
        // The member alone, cut off in place for the reader.
        konec = KonecVozlisca(delo, k);
        const char zadnji = delo[konec];
        delo[konec] = 0;
        posebno = ImaPosebnoGeslo(delo.c_str() + k, m_pZbirka) != 0;
        delo[konec] = zadnji;
      }
      iskanje.zacetki.push_back(k);
      iskanje.konci.push_back(konec);
      iskanje.posebni.push_back(posebno ? 1 : 0);
      if (posebno) return 0;
    }
  }

  // 10. The function digit of each top-level member.
  {
    auto sestka = [&](char cifra, bool zaR, bool zaL, std::size_t v) -> bool {
      if (zaR && vez == 'r' && vloga != 3 && ZacneNa(delo, v, "(-SFR:(-DSF:(-JED:(-OSZ")) {
        if (oz[6] != '-') return false;
        oz[6] = cifra;
      }
      if (zaL && vez == 'l' && ZacneNa(delo, v, "(-SFR:(-DSF:(-JED:(-PRZ")) oz[6] = cifra;
      return true;
    };
    const bool zanikan = Zanikanje(s) != 0;
    const bool blokiran = (s.odprteVloge & 8) != 0;
    for (std::size_t i = 0; i < vozlisca.size(); ++i) {
      const std::size_t k = vozlisca[i];
      if (k + 7 > delo.size()) continue;
      const std::size_t v = Vsebina(delo, k);
      char& znamka = delo[k + 1];
      // k + 7 <= size: the three letters are there.
      auto je = [&](const char* o) {
        return delo[k + 2] == o[0] && delo[k + 3] == o[1] && delo[k + 4] == o[2];
      };
      if (je("OSB")) {
        const char cifra = raven == 0 ? '1' : '2';
        znamka = cifra;
        if (vez == 'r' && vloga == 3) oz[6] = cifra;
        if (vez == 'l' && ZacneNa(delo, v, "(-SFR:(-DSF:(-JED:(-PRZ")) oz[6] = cifra;
      } else if (je("PR3")) {
        znamka = '3';
        if (!sestka('3', true, true, v)) return 0;
      } else if (je("VPR") && delo[k + 5] == 'p' && delo[k + 6] == 'd') {
        znamka = '3';
      } else if (je("PR2")) {
        if (!zanikan || blokiran || raven != 0) return 0;
        znamka = '2';
        if (!sestka('2', true, true, v)) return 0;
      } else if (je("VPR") && delo[k + 5] == 'p' && delo[k + 6] == 'r') {
        if (blokiran || !zanikan || raven != 0) return 0;
        znamka = '2';
      } else if (je("PR4")) {
        if (zanikan) {
          if (!(fl & 64) && delo[k + 5] == ':') delo[k + 5] = ';';
          if (!sestka('2', true, false, v)) return 0;
        } else {
          if (blokiran || raven != 0) return 0;
          if (!sestka('2', true, true, v)) return 0;
        }
        znamka = '2';
      } else if (je("VPR") && delo[k + 5] == 'p' && delo[k + 6] == 't') {
        if (blokiran || zanikan || raven != 0) return 0;
        znamka = '2';
      } else if (je("PRI")) {
        if (raven != 0) return 0;
        znamka = '3';
      } else if (je("PRD")) {
        if (raven != 0) return 0;
        znamka = '2';
      } else if (je("PDO") && (delo[k + 5] == 'l' || delo[k + 5] == 'y')) {
        return 0;
      } else if (je("PDO") && raven != 0 && s.zaprtja && k + 18 <= delo.size() && ZacneNa(delo, k + 7, "(+PZV") &&
                 delo.compare(k + 15, 3, "PRE") == 0 && i + 1 < vozlisca.size()) {
        delo[vozlisca[i + 1] + 1] = '1';
        znamka = '+';
      }
    }
    if (vez == 'l' && oz[6] == '-') oz[6] = 'q';
    if ((vez == 'r' || vez == 'l') && vloga != 3 && oz[6] == '-') return 0;

    // Members that share a function digit must all be noun phrases.
    for (char cifra = '1'; cifra <= '9'; ++cifra) {
      std::int32_t n = 0;
      bool vse = true;
      for (std::size_t k : vozlisca) {
        if (delo[k + 1] != cifra) continue;
        ++n;
        vse = vse && JeSamostalniskaFraza(delo, k);
      }
      if (n > 1 && !vse) return 0;
    }
  }

  // 11. A clause whose verb is one of saying takes type "o".
  if (oz[5] == 'g') {
    const DWORD glava = m_pZbirka ? m_pZbirka->DajVrednostGlave(26) : 0;
    for (std::size_t k = delo.find('{'); glava && k != std::string::npos; k = delo.find('{', k + 1)) {
      const std::size_t z = delo.find('}', k);
      const std::size_t p = delo.find(';', k);
      if (z == std::string::npos || p == std::string::npos || p > z) continue;
      const char* q = delo.c_str() + p + 1;
      char* e = nullptr;
      const unsigned long vr = std::strtoul(q, &e, 16);
      if (e == q || vr == 0) continue;
      DWORD u1 = 0, u6 = 0, u10 = 0, sesto = 0;
      BYTE b0 = 0, b5 = 0;
      if (m_pZbirka->DajPodatkeZnacilke(static_cast<DWORD>(vr), &u1, &b0, &b5, &u6, &u10, &sesto) < 0 || u10 != glava) {
        continue;
      }
      oz[5] = 'o';
      // The letter of the top-level member that holds it.
      for (std::size_t n : vozlisca) {
        if (n < k && k < KonecVozlisca(delo, n) && n + 5 < delo.size() && delo[n + 5] >= 'a' && delo[n + 5] <= 'z') {
          oz[6] = delo[n + 5];
        }
      }
      break;
    }
  }

  // 12. The stored reading: label, members, ")" and the score. A member
  // left open (the subject group an interrogative opens) is closed first.
  oz[1] = '=';
  // The members' count is known from their walk; where the steps above
  // changed only letters of the members, only what they appended is walked.
  const std::string_view delClanov(delo.data(), clani.size());
  const int odprta = iskanje.globina >= 0 && RazlicniVCrkah(clani, delClanov)
                         ? Ravnotezje(delo, clani.size(), iskanje.ravnotezje)
                         : Ravnotezje(delo);
  if (odprta < 0 || odprta > 1) return 0;
  if (delo.size() + 22 + 2 >= LN_BESEDILO_STAVKA) return 0;
  // The sense scoring reads (and may reorder) the members' lists in place.
  const std::int32_t pomeni = OceniPomene(m_pZbirka, delo.data(), m_KljucPomenov);
  T_RAZCLEMBA& r = m_pRazclembe[kandidat];
  // Label, members up to a NUL the scoring may have left, and the closing.
  const std::size_t dolzina = std::strlen(delo.c_str());
  char* cilj = r.besedilo;
  std::memcpy(cilj, oz, 22);
  std::memcpy(cilj + 22, delo.data(), dolzina);
  std::size_t konec = 22 + dolzina;
  if (odprta == 1) cilj[konec++] = ')';
  cilj[konec++] = ')';
  cilj[konec] = 0;
  r.tocke = s.tocke + pomeni + kazen;
  // The multi-word analyses the members' leaves use are confirmed; the
  // search drops a reading that leaves one unconfirmed.
  PotrdiVecbesedne(r.besedilo);
  return 1;
}
