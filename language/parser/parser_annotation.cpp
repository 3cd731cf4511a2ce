// The annotation text: its append and wrap operations, its vocabulary, a
// grammar check, and the readers the completion and the sense scoring call
// (positions, member and phrase features, the special-entry test).
#include "language/parser/annotation.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "language/lexicon/tag_table.h"
#include "language/parser/parser.h"

namespace {

bool JeHeks(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::uint32_t VrednostHeks(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  return static_cast<std::uint32_t>(c - 'A' + 10);
}

// A hexadecimal number at `s` (its value kept to the low 32 bits); `*konec`
// just past it.
std::uint32_t BeriHeks(const char* s, const char** konec) {
  std::uint32_t v = 0;
  while (JeHeks(*s)) v = (v << 4) | VrednostHeks(*s++);
  if (konec) *konec = s;
  return v;
}

// 1 when the node at `p` (its "(") carries the label; reads nothing past
// the text's end.
bool ImaOznako(const char* p, const char* oznaka) {
  return p[0] == '(' && p[1] != 0 && std::strncmp(p + 2, oznaka, 3) == 0;
}

// Letter k of the node at `p`, or NUL when the text ends before it.
char Crka(const char* p, std::size_t k) {
  for (std::size_t i = 0; i < k; ++i) {
    if (p[i] == 0) return 0;
  }
  return p[k];
}

// Past the ")" that closes the node whose "(" is at `p` (or at the NUL).
const char* ZaVozliscem(const char* p) {
  std::int32_t globina = 1;
  ++p;
  while (*p && globina > 0) {
    if (*p == '(') ++globina;
    else if (*p == ')') --globina;
    ++p;
  }
  return p;
}

// The tag of the first tag part from `p` on: 19 letters, "-" where the
// table's text ends early. False when the text holds none.
bool PrvaOznakaOd(const char* p, LnZbirka0* zbirka, char* oznaka) {
  const char* z = std::strchr(p, '<');
  if (!z || !zbirka) return false;
  const std::uint32_t odmik = BeriHeks(z + 1, nullptr);
  const char* t = zbirka->DajOznako(odmik & LN_OZNAKA_ODMIK);
  std::size_t i = 0;
  for (; t && i < LN_DOLZINA_OZNAKE && t[i]; ++i) oznaka[i] = t[i];
  for (; i < LN_DOLZINA_OZNAKE; ++i) oznaka[i] = '-';
  oznaka[LN_DOLZINA_OZNAKE] = 0;
  return true;
}

// Attribute letter k (from 5) of the node at `p`: "-" when the letters
// end before it.
char Atribut(const char* p, std::size_t k) {
  for (std::size_t i = 0; i <= k; ++i) {
    const char c = p[i];
    if (c == 0 || (i >= 5 && (c == ':' || c == ';' || c == '(' || c == ')'))) return '-';
  }
  return p[k];
}

void Pocisti(T_UJEMANJE* z) { std::memset(z->crke, '-', sizeof z->crke); }

// ---- features of one head node inside a member group ----

// Person letter of a tag position: "-" reads as the third person.
char Oseba(char c) { return c == '-' ? 't' : c; }

// Fills the features from the node at `p` when it is one of the heads a
// member group is read by; false leaves them unfinished.
bool PreberiGlavo(const char* p, T_UJEMANJE* z, LnZbirka0* zbirka) {
  char* f = z->crke;
  char oznaka[LN_DOLZINA_OZNAKE + 1];
  if (ImaOznako(p, "OSZ") || ImaOznako(p, "NOZ")) {
    f[LN_UJ_VRSTA] = 'o';
    f[LN_UJ_STEVILO] = Atribut(p, 6);
    f[LN_UJ_SPOL] = Atribut(p, 7);
    f[LN_UJ_OSEBA] = Atribut(p, 8);
    const char oseba = f[LN_UJ_OSEBA], spol = f[LN_UJ_SPOL];
    if (oseba == 'p' || oseba == 'd') {
      f[LN_UJ_ZIVOST] = 'd';
    } else if (spol == 's') {
      f[LN_UJ_ZIVOST] = 'n';
    } else if ((spol == 'm' || spol == 'z') && zbirka && zbirka->IzvorniJezik() == 2) {
      f[LN_UJ_ZIVOST] = 'd';
    }
    return true;
  }
  if (ImaOznako(p, "SAZ")) {
    f[LN_UJ_VRSTA] = 's';
    f[LN_UJ_OSEBA] = 't';
    f[LN_UJ_STEVILO] = Atribut(p, 5);
    f[LN_UJ_SPOL] = Atribut(p, 6);
    if (f[LN_UJ_SPOL] == 's') f[LN_UJ_ZIVOST] = 'n';
    return true;
  }
  if (ImaOznako(p, "VPR") && Atribut(p, 5) == 's') {
    f[LN_UJ_STEVILO] = Atribut(p, 6);
    f[LN_UJ_OSEBA] = 't';
    if (PrvaOznakaOd(p, zbirka, oznaka) && oznaka[0] == 'Z') {
      f[LN_UJ_OSEBA] = Oseba(oznaka[2]);
      f[LN_UJ_SPOL] = oznaka[3];
      f[LN_UJ_ZIVOST] = oznaka[3] == 's' ? 'n' : oznaka[12];
    }
    return true;
  }
  if (!ImaOznako(p, "SAM")) return false;

  f[LN_UJ_STEVILO] = Atribut(p, 5);
  if (Crka(p, 7) != '[' && Crka(p, 7) != 0) {
    // The first extra value of the entry part tells animacy by its flags.
    const char* q = p + 7;
    while (*q && *q != ';' && *q != '}' && *q != ')') ++q;
    if (*q == ';' && q[1] != '}' && zbirka) {
      const std::uint32_t v = BeriHeks(q + 1, nullptr);
      DWORD u1 = 0, u6 = 0, u10 = 0, sesto = 0;
      BYTE b0 = 0, b5 = 0;
      if (v != 0 && zbirka->DajPodatkeZnacilke(v, &u1, &b0, &b5, &u6, &u10, &sesto) >= 0) {
        if (u6 & 0x10) {
          f[LN_UJ_ZIVOST] = 'd';
        } else if (u6 & 0x20) {
          f[LN_UJ_ZIVOST] = 'n';
        }
      }
    }
  }
  if (!PrvaOznakaOd(p, zbirka, oznaka)) return false;
  switch (oznaka[0]) {
    case 'O':
      f[LN_UJ_OSEBA] = 't';
      f[LN_UJ_ZIVOST] = 'n';
      f[LN_UJ_SPOL] = 'm';
      return true;
    case 'P':
      f[LN_UJ_VRSTA] = 'n';
      f[LN_UJ_SPOL] = oznaka[3];
      f[LN_UJ_DODATNA] = oznaka[5];
      f[LN_UJ_OSEBA] = 't';
      f[LN_UJ_ZIVOST] = 'd';
      return true;
    case 'S': {
      f[LN_UJ_VRSTA] = 'n';
      f[LN_UJ_OSEBA] = 't';
      f[LN_UJ_SPOL] = oznaka[2];
      f[LN_UJ_DODATNA] = oznaka[4];
      const char vrsta = oznaka[1];
      if (vrsta == '-' || vrsta == 'o') {
        if (f[LN_UJ_ZIVOST] == '-') f[LN_UJ_ZIVOST] = oznaka[7];
      } else if (vrsta == 'b' || vrsta == 'i' || vrsta == 'm') {
        f[LN_UJ_ZIVOST] = 'd';
      } else if (vrsta == 'd' || vrsta == 'k' || vrsta == 'r' || vrsta == 'z') {
        f[LN_UJ_ZIVOST] = '-';
      } else {
        f[LN_UJ_ZIVOST] = 'n';
      }
      return true;
    }
    case 'Z':
      f[LN_UJ_VRSTA] = 's';
      f[LN_UJ_OSEBA] = Oseba(oznaka[2]);
      f[LN_UJ_SPOL] = oznaka[3];
      f[LN_UJ_ZIVOST] = oznaka[3] == 's' ? 'n' : oznaka[12];
      f[LN_UJ_DODATNA] = oznaka[5];
      return true;
    default:
      return false;
  }
}

// ---- the grammar check ----

class PreverjalnikOpisa {
 public:
  PreverjalnikOpisa(const char* s, std::size_t n) : s_(s), n_(n) {}

  bool Celota() { return Seznam(0) && i_ == n_; }

 private:
  static constexpr std::int32_t kNajvecGlobine = 200;

  char Zdaj() const { return i_ < n_ ? s_[i_] : 0; }
  bool Vzemi(char c) {
    if (Zdaj() != c) return false;
    ++i_;
    return true;
  }

  bool Seznam(std::int32_t globina) {
    if (!Vozlisce(globina)) return false;
    while (Vzemi(',')) {
      if (!Vozlisce(globina)) return false;
    }
    return true;
  }

  bool Vozlisce(std::int32_t globina) {
    if (globina >= kNajvecGlobine || !Vzemi('(')) return false;
    if (!JeZnamkaVozlisca(Zdaj())) return false;
    ++i_;
    if (i_ + 3 > n_ || !JeOznakaVozlisca(s_ + i_)) return false;
    const bool zbirni = std::strncmp(s_ + i_, "ZBR", 3) == 0;
    i_ += 3;
    while ((Zdaj() >= 'a' && Zdaj() <= 'z') || Zdaj() == '-') ++i_;
    if (!Vzemi(':') && !Vzemi(';')) return false;
    if (Zdaj() == '(') {
      if (i_ + 1 < n_ && s_[i_ + 1] == ')') {
        if (!zbirni) return false;
        i_ += 2;
      } else if (!Seznam(globina + 1)) {
        return false;
      }
    } else if (!Vsebina()) {
      return false;
    }
    return Vzemi(')');
  }

  // A leaf, or a literal value followed by a leaf.
  bool Vsebina() {
    if (Zdaj() == '{') {
      if (!Zavita()) return false;
      if (Zdaj() == '{') return List();  // the group was a literal value
      // Else it was an entry part, or a literal in front of a bare leaf:
      // both read the same from here.
    }
    return Polozaji() && Oznaka();
  }

  bool List() {
    if (Zdaj() == '{' && !Vnos()) return false;
    return Polozaji() && Oznaka();
  }

  // "{" anything but "}" "}".
  bool Zavita() {
    if (!Vzemi('{')) return false;
    while (i_ < n_ && s_[i_] != '}') ++i_;
    return Vzemi('}');
  }

  bool Heks() {
    const std::size_t z = i_;
    while (JeHeks(Zdaj())) ++i_;
    return i_ > z;
  }

  // "{" hex ";" [hex ("," hex)*] "}".
  bool Vnos() {
    if (!Vzemi('{') || !Heks() || !Vzemi(';')) return false;
    if (Vzemi('}')) return true;
    if (!Heks()) return false;
    while (Vzemi(',')) {
      if (!Heks()) return false;
    }
    return Vzemi('}');
  }

  bool Desetisko() {
    const std::size_t z = i_;
    while (Zdaj() >= '0' && Zdaj() <= '9') ++i_;
    return i_ > z;
  }

  bool Polozaji() {
    if (!Vzemi('[') || !Desetisko()) return false;
    while (Vzemi(',')) {
      if (!Desetisko()) return false;
    }
    return Vzemi(']');
  }

  bool Oznaka() {
    if (!Vzemi('<')) return true;
    return Heks() && Vzemi('>');
  }

  const char* s_;
  std::size_t n_;
  std::size_t i_ = 0;
};

}  // namespace

// ---- writing ---------------------------------------------------------------------------------

bool OviBesedilo(char* besedilo, std::uint64_t* dolzina, std::uint64_t kapaciteta,
                 std::uint64_t od, const char* ovoj) {
  if (!besedilo || !dolzina || kapaciteta < 2) return false;
  const std::uint64_t d = *dolzina;
  const std::size_t n = std::strlen(ovoj);
  if (od > d || d > kapaciteta - 2 || n > kapaciteta - 1 - d) return false;
  std::memmove(besedilo + od + n, besedilo + od, d - od);
  std::memcpy(besedilo + od, ovoj, n);
  *dolzina = d + n;
  return true;
}

// ---- vocabulary ------------------------------------------------------------------------------

namespace {
// The node labels, each with the rule family that writes it (see
// docs/parser.md "Annotation text").
constexpr const char* kOznakeVozlisc[] = {
    "CLE", "CLN", "DPF", "DSF", "DST", "GGL", "GND", "GNL", "GNP", "LYR",  //
    "GPO", "GPR", "GPT", "GSE", "JED", "LOC", "MED", "NOZ", "OSB", "OSZ",  //
    "PDL", "PDO", "PFR", "POD", "POV", "PR1", "PR2", "PR3", "PRI", "PR4",  //
    "PRD", "PRE", "PRF", "PRK", "PRS", "PRV", "PRZ", "PVD", "PZV", "SAM",  //
    "SAZ", "SFR", "STA", "STC", "STS", "STV", "SVP", "VEZ", "VPR", "XLE",  //
    "ZBR",
};
static_assert(sizeof kOznakeVozlisc / sizeof kOznakeVozlisc[0] == 51);
}  // namespace

bool JeOznakaVozlisca(const char* oznaka) {
  if (!oznaka) return false;
  for (const char* o : kOznakeVozlisc) {
    if (std::memcmp(o, oznaka, 3) == 0) return true;
  }
  return false;
}

bool JeZnamkaVozlisca(char znamka) {
  return znamka == '-' || znamka == '0' || znamka == '*' || znamka == '+' || znamka == '=' ||
         (znamka >= '1' && znamka <= '9');
}

bool JeVeljavenOpis(const char* besedilo, std::size_t n) {
  if (!besedilo) return false;
  return PreverjalnikOpisa(besedilo, n).Celota();
}

// ---- reading ---------------------------------------------------------------------------------

std::int32_t BeriPolozaje(const char* besedilo, std::int32_t* polozaji) {
  if (!besedilo || !polozaji || besedilo[0] == 0) return 0;
  std::int32_t stevilo = 0;
  std::int32_t globina = 1;
  const char* s = besedilo + 1;
  while (globina > 0 && *s) {
    if (*s == '(') {
      ++globina;
    } else if (*s == ')') {
      --globina;
    } else if (*s == '[') {
      ++s;
      while (*s >= '0' && *s <= '9') {
        if (stevilo == LN_NAJVEC_POLOZAJEV_VOZLISCA) return stevilo;
        std::int64_t v = 0;
        while (*s >= '0' && *s <= '9') {
          if (v < INT32_MAX) v = v * 10 + (*s - '0');
          ++s;
        }
        polozaji[stevilo++] = v > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(v);
        if (*s != ',') break;
        ++s;
      }
      continue;
    }
    ++s;
  }
  return stevilo;
}

std::int32_t BeriZnacilkeClena(const char* besedilo, T_UJEMANJE* znacilke, LnZbirka0* zbirka) {
  if (!besedilo || !znacilke) return -1;
  Pocisti(znacilke);
  if (!ImaOznako(besedilo, "DSF")) return -1;
  bool izpolnjeno = false;
  std::int32_t globina = 1;
  const char* s = besedilo + 1;
  while (globina > 0 && *s) {
    if (*s == '(') {
      // Nothing inside an embedded phrase counts for the member.
      if (ImaOznako(s, "SVP")) {
        s = ZaVozliscem(s);
        continue;
      }
      if (!izpolnjeno && !ImaOznako(s, "JED")) izpolnjeno = PreberiGlavo(s, znacilke, zbirka);
      ++globina;
    } else if (*s == ')') {
      --globina;
    }
    ++s;
  }
  return static_cast<std::int32_t>(s - besedilo);
}

std::int32_t BeriZnacilkeFraze(const char* besedilo, T_UJEMANJE* znacilke, LnZbirka0* zbirka) {
  if (!besedilo || !znacilke) return -1;
  Pocisti(znacilke);
  char* f = znacilke->crke;
  if (besedilo[0] != '(') return -1;
  if (ImaOznako(besedilo, "PRV") || ImaOznako(besedilo, "ZBR")) return -1;

  if (ImaOznako(besedilo, "PFR")) {
    const char* prv = std::strstr(besedilo, "(-PRV");
    char t[LN_DOLZINA_OZNAKE + 1];
    if (!prv || !PrvaOznakaOd(prv, zbirka, t)) return -1;
    if (t[0] == 'Z') {
      f[LN_UJ_VRSTA] = 'p';
      f[LN_UJ_ZIVOST] = t[12];
      f[LN_UJ_OSEBA] = Oseba(t[2]);
      f[LN_UJ_SPOL] = t[3];
      if (t[3] == 's') f[LN_UJ_ZIVOST] = 'n';
    } else if (t[0] == 'P') {
      f[LN_UJ_VRSTA] = 'n';
      f[LN_UJ_OSEBA] = 't';
      f[LN_UJ_SPOL] = t[3];
      f[LN_UJ_ZIVOST] = t[8];
    } else {
      return -1;
    }
    f[LN_UJ_DODATNA] = t[5];
    f[LN_UJ_STEVILO] = t[4];
    return 0;
  }
  if (!ImaOznako(besedilo, "SFR") || Crka(besedilo, 5) != ':') return -1;

  bool prvi = true;
  bool povezan = false;
  const char* s = besedilo + 6;
  for (;;) {
    if (*s == ',') {
      ++s;
      continue;
    }
    if (*s == ')' || *s == 0) return 0;
    if (*s != '(') return -1;
    if (ImaOznako(s, "VEZ") || ImaOznako(s, "LOC")) {
      const char* z = std::strchr(s, ')');
      if (!z) return 0;
      s = z + 1;
      povezan = true;
      continue;
    }
    if (!ImaOznako(s, "DSF")) return -1;
    if (prvi) {
      const std::int32_t n = BeriZnacilkeClena(s, znacilke, zbirka);
      if (n < 0) return -1;
      s += n;
      prvi = false;
      continue;
    }
    T_UJEMANJE drugi;
    const std::int32_t n = BeriZnacilkeClena(s, &drugi, zbirka);
    if (n < 0) return -1;
    s += n;
    if (!povezan) continue;
    // Coordinated members: two singulars make a dual, anything else a
    // plural; a shared feminine or neuter gender stays, else masculine.
    const char* g = drugi.crke;
    f[LN_UJ_STEVILO] = f[LN_UJ_STEVILO] == 'e' && g[LN_UJ_STEVILO] == 'e' ? 'd' : 'm';
    const bool enakSpol = f[LN_UJ_SPOL] == g[LN_UJ_SPOL] && (f[LN_UJ_SPOL] == 'z' || f[LN_UJ_SPOL] == 's');
    if (!enakSpol) f[LN_UJ_SPOL] = 'm';
    if (g[LN_UJ_ZIVOST] == 'd') f[LN_UJ_ZIVOST] = 'd';
    povezan = false;
  }
}

std::int32_t ImaPosebnoGeslo(const char* besedilo, LnZbirka0* zbirka) {
  if (!besedilo) return 0;
  // Header values that mark an entry as special, in the order compared.
  static constexpr std::int32_t kPosebne[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 40, 2};
  const char* s = besedilo;
  while (*s) {
    if (*s == '(') {
      if (s[1] == '*') {
        s = ZaVozliscem(s);
        continue;
      }
      if (ImaOznako(s, "CLN") && s[5] == 'i') return 1;
    } else if (*s == '{') {
      const char* q = s + 1;
      while (*q && *q != '}' && *q != ';') ++q;
      if (*q == ';' && q[1] && q[1] != '}' && zbirka) {
        const std::uint32_t id = BeriHeks(q + 1, nullptr);
        if (id != 0) {
          for (const std::int32_t i : kPosebne) {
            if (zbirka->DajVrednostGlave(i) == id) return 1;
          }
        }
      }
    }
    ++s;
  }
  return 0;
}

// ---- the multi-word confirmation ------------------------------------------------------------

bool LnAnaliza1::VecbesedneVKorakih() const {
  if (!m_pRazclembe || !m_pEnote || !m_pVhod) return false;
  const std::int32_t kandidat = m_IndeksFraz[LN_INDEKS_RAZCLEMB];
  if (kandidat < 0 || kandidat >= LN_NAJVEC_RAZCLEMB) return false;
  const T_RAZCLEMBA& r = m_pRazclembe[kandidat];
  for (std::int64_t korak = m_ZacetekIskanja; korak >= 0 && korak < LN_NAJVEC_POLOZAJEV;) {
    const std::int32_t e = r.enote[korak];
    if (e < 0 || e >= m_SteviloEnot || e >= LN_NAJVEC_ENOT) break;
    if (LahkoVecbesedna(e)) {
      const T_ENOTA& u = m_pEnote[e];
      const std::int32_t elementov =
          u.steviloElementov < LN_NAJVEC_POLOZAJEV ? u.steviloElementov : LN_NAJVEC_POLOZAJEV;
      for (std::int32_t i = 0; i < elementov; ++i) {
        const std::int32_t x = u.analize[i];
        if (x < 0 || x >= m_pVhod->m_SteviloAnaliz) continue;
        const T_LNANALIZABESEDE& a = m_pVhod->m_Analize[x];
        if (a.steviloBesed > 1 && a.znacilke[0] == 0) return true;
      }
    }
    korak += RazponEnote(e);
  }
  return false;
}

void LnAnaliza1::PotrdiVecbesedne(const char* besedilo) {
  if (!besedilo || !m_pRazclembe || !m_pEnote || !m_pVhod) return;
  if (m_BrezVecbesednih && !VecbesedneVKorakih()) return;
  const std::int32_t kandidat = m_IndeksFraz[LN_INDEKS_RAZCLEMB];
  if (kandidat < 0 || kandidat >= LN_NAJVEC_RAZCLEMB) return;
  const T_RAZCLEMBA& r = m_pRazclembe[kandidat];
  static thread_local std::int32_t polozaji[LN_NAJVEC_POLOZAJEV_VOZLISCA];
  const std::int32_t n = BeriPolozaje(besedilo, polozaji);
  // The steps of the reading, walked once: each begins where the previous
  // one's unit ends, from the search start up to the first step without a
  // unit. A position confirms the unit of the step that begins there.
  std::int32_t enotaKoraka[LN_NAJVEC_POLOZAJEV];
  std::fill(std::begin(enotaKoraka), std::end(enotaKoraka), -1);
  for (std::int64_t korak = m_ZacetekIskanja; korak >= 0 && korak < LN_NAJVEC_POLOZAJEV;) {
    const std::int32_t e = r.enote[korak];
    if (e < 0 || e >= m_SteviloEnot || e >= LN_NAJVEC_ENOT) break;
    enotaKoraka[korak] = e;
    korak += RazponEnote(e);
  }
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int64_t p = static_cast<std::int64_t>(polozaji[k]) - m_PrvaBeseda;
    if (p < 0 || p >= LN_NAJVEC_POLOZAJEV || enotaKoraka[p] < 0 || !LahkoVecbesedna(enotaKoraka[p])) continue;
    const T_ENOTA& u = m_pEnote[enotaKoraka[p]];
    const std::int32_t elementov =
        u.steviloElementov < LN_NAJVEC_POLOZAJEV ? u.steviloElementov : LN_NAJVEC_POLOZAJEV;
    for (std::int32_t i = 0; i < elementov; ++i) {
      const std::int32_t x = u.analize[i];
      if (x < 0 || x >= m_pVhod->m_SteviloAnaliz) continue;
      T_LNANALIZABESEDE& a = m_pVhod->m_Analize[x];
      if (a.steviloBesed > 1 && a.znacilke[0] == 0) a.znacilke[1] = 1;
    }
  }
}
