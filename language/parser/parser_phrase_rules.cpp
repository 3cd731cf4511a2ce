// The phrase-level rules, so far those of numbers and dates: a numeral and
// its noun ("12 let", "trije dnevi") and dates given in parts ("3. aprila
// 2005") or as one token ("3.4.2005"). The noun, adjective, adverb,
// prepositional and coordination rules are not here yet: their classes are
// refused.
#include <cstring>
#include <string>

#include "language/parser/annotation.h"
#include "language/parser/parser.h"

namespace {

constexpr std::uint8_t kSkupinaStevila = 0x20;  // number or date mode

struct ClenFraze {
  LnAnaliza1& p;
  std::int32_t enota;
  const T_ENOTA& u;
  T_STANJE_ANALIZE_S& s;

  char L(int n) const { return u.razred[14 + n]; }
  char T(int n) const { return u.razred[3 + n]; }
  bool Pripni(const char* x) { return PripniBesedilo(s.besedilo, &s.dolzina, LN_BESEDILO_FRAZE, x); }
  bool Pripni(const char* x, std::size_t n) {
    return PripniBesedilo(s.besedilo, &s.dolzina, LN_BESEDILO_FRAZE, x, n);
  }
  bool Ovij(const char* x) {
    return OviBesedilo(s.besedilo, &s.dolzina, LN_BESEDILO_FRAZE, s.zacetekSkupine, x);
  }
  bool List(int nacin, std::int32_t element = -1, std::int32_t zacetna = -1) {
    return p.DodajList(enota, s.besedilo, &s, &s.dolzina, LN_BESEDILO_FRAZE, nacin, element, zacetna,
                       0) == 0;
  }
  bool Zdruzi() { return ZdruziOznaki(s.ujemanje, &u.razred[3]) != 0; }
  std::int32_t Jezik() const { return p.m_pZbirka->IzvorniJezik(); }
  const T_LNANALIZABESEDE* Analiza(std::int32_t e) const {
    const std::int32_t x = e >= 0 && e < u.steviloElementov ? u.analize[e] : -1;
    if (x < 0 || !p.m_pVhod || x >= p.m_pVhod->m_SteviloAnaliz) return nullptr;
    return p.m_pVhod->m_Analize + x;
  }
  // The text of the unit's k-th token (k from pattern data, kept inside
  // the unit); null when it names none. An empty token is no text.
  const char* Zeton(std::int32_t k, std::int32_t* dolzina) const {
    *dolzina = 0;
    if (k < 0 || k >= u.steviloBesed) return nullptr;
    const char* t = p.BesediloZetona(u.zacetek + k, dolzina);
    if (!t || *dolzina <= 0) {
      *dolzina = 0;
      return nullptr;
    }
    return t;
  }
  // The number value after the apostrophe of the lemma ("trije'3"), at
  // most `prostor` - 1 characters; empty when there is none.
  std::string Vrednost() const {
    const T_LNANALIZABESEDE* a = Analiza(0);
    if (!a || !a->geslo) return {};
    std::int32_t n = 0;
    const char* t = Zeton(0, &n);
    const char* lema = p.m_pZbirka->DajLemo(a->geslo, t ? t : "", n);
    const char* apostrof = lema ? std::strchr(lema, '\'') : nullptr;
    if (!apostrof) return {};
    std::string v;
    for (const char* c = apostrof + 1; *c && *c != '+' && v.size() < 15; ++c) v += *c;
    return v;
  }
  bool Zastavice(std::uint8_t v) { return s.pridevniske == v && s.prislovne == v && s.samostalniske == v; }
  void NastaviZastavice(std::uint8_t v) { s.pridevniske = s.prislovne = v, s.samostalniske = v; }
};

// ---- numbers ----

bool Pcp(ClenFraze& f) {  // a numeral starting a number phrase: "12", "trije"
  auto& s = f.s;
  if ((s.skupina && s.skupina != 0x41) || !f.Zastavice(0)) return false;
  if (!f.Zdruzi()) return false;
  if (s.skupina == 0x41) {
    if (s.clenek == 3 || !f.Ovij("(-PDOc:(-SFR:(-DSF:") || !f.Pripni(",(-PFR:(-DPF:")) return false;
  } else if (!f.Pripni("(-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:")) {
    return false;
  }
  if (f.L(2) == 'g') {
    const T_LNANALIZABESEDE* a = f.Analiza(0);
    std::string vrednost;
    const char* odpri = "(-STVga:{";
    if (a && a->geslo) {
      odpri = "(-STVgb:{";
      vrednost = f.Vrednost();
    } else {
      std::int32_t n = 0;
      const char* t = f.Zeton(0, &n);
      if (t) vrednost.assign(t, static_cast<std::size_t>(n));
    }
    if (!f.Pripni(odpri) || !f.Pripni(vrednost.data(), vrednost.size()) || !f.Pripni("}") ||
        !f.List(0)) {
      return false;
    }
  } else {
    const char odpri[] = {'(', '-', 'P', 'R', 'V', f.L(1), ':', 0};
    if (!f.Pripni(odpri) || !f.List(1, f.u.steviloElementov == 2 ? 1 : -1)) return false;
  }
  if (!f.Pripni(")))")) return false;
  s.datum[0] = 'a';
  s.skupina = kSkupinaStevila;
  f.NastaviZastavice(1);
  return true;
}

bool Scp(ClenFraze& f) {  // the noun after a number: "let"
  auto& s = f.s;
  if (s.datum[0] != 'a' || s.skupina != kSkupinaStevila || !f.Zdruzi()) return false;
  s.skupina = 0;
  const char odpri[] = {',', '(', '-', 'J', 'E', 'D', ':', '(', '-', 'S', 'A', 'M', f.T(5), ':', 0};
  if (!f.Pripni(odpri) || !f.List(1) || !f.Pripni(")))))")) return false;
  s.koncano = 1;
  return true;
}

// ---- dates ----

// Opens a date at this unit when no group is open.
bool ZacniDatum(ClenFraze& f, char vrsta) {
  auto& s = f.s;
  const bool poClenku = s.skupina == 0x41 && f.Zastavice(0);
  if (!(s.skupina == 0 || poClenku)) return false;
  s.zacetnaEnotaDatuma = f.enota;
  s.datum[0] = 'b';
  s.datum[1] = vrsta;
  s.datum[2] = s.datum[3] = s.datum[4] = '-';
  s.ujemanje[1] = 'e';
  s.ujemanje[2] = 'r';
  f.NastaviZastavice(1);
  if (poClenku) {
    if (s.clenek == 3 || !f.Ovij("(-PDOc:") || !f.Pripni(",")) return false;
  } else if (!f.Pripni("(-PDOc:")) {
    return false;
  }
  s.skupina = kSkupinaStevila;
  return true;
}

bool VDatumu(const T_STANJE_ANALIZE_S& s) { return s.datum[0] == 'b' && s.skupina == kSkupinaStevila; }

// A Slovene day, month, year or whole-date unit may open the date itself.
bool ZacetekSlovenskegaDatuma(ClenFraze& f) {
  if (VDatumu(f.s)) return true;
  if (f.Jezik() != 0) return false;
  const char* r = f.u.razred;
  if (std::memcmp(r, "DXL", 3) == 0) {
    if (f.L(3) != 'a' && f.L(3) != 'c') return false;
    if (f.L(2) == 'c' && f.L(3) == 'c' && f.L(4) == 'a') {
      std::int32_t n = 0;
      if (!f.Zeton(0, &n) || n != 4) return false;
    }
  }
  return ZacniDatum(f, 'a');
}

bool Dxp(ClenFraze& f) { return ZacniDatum(f, f.L(1)); }  // "dne"

bool Dxd(ClenFraze& f) {  // the day: "3.", "3-ega"
  auto& s = f.s;
  if (!ZacetekSlovenskegaDatuma(f) || s.datum[2] != '-' || s.datum[4] != '-') return false;
  if (f.Jezik() == 0 && s.datum[3] != '-') return false;
  if (f.Jezik() == 2 && s.datum[3] == '-') return false;
  if (!f.Zdruzi()) return false;
  // The digits are tested before anything is kept: one digit gets a "0"
  // in front, and only two digits make a day.
  std::string cifre;
  if (f.L(1) == 'z') {
    cifre = f.Vrednost();
  } else if (f.L(1) == 'c' || f.L(1) == 'b') {
    std::int32_t n = 0;
    const char* t = f.Zeton(0, &n);
    const std::int32_t odrezi = f.L(1) == 'c' ? 2 : 1;
    if (t && n > odrezi) cifre.assign(t, static_cast<std::size_t>(n - odrezi));
  } else {
    return false;
  }
  if (cifre.size() == 1) cifre.insert(cifre.begin(), '0');
  if (cifre.size() != 2 || cifre[0] < '0' || cifre[0] > '9' || cifre[1] < '0' || cifre[1] > '9') {
    return false;
  }
  std::memcpy(s.drugoBesedilo, cifre.data(), 2);
  s.dolzinaDruge = 2;
  s.datum[2] = 'a';
  return true;
}

bool Dxm(ClenFraze& f) {  // the month: "aprila"
  auto& s = f.s;
  if (!ZacetekSlovenskegaDatuma(f) || s.datum[3] != '-' || s.datum[4] != '-') return false;
  if (f.Jezik() == 2 && s.datum[2] != '-') return false;
  if (!f.Zdruzi() || f.L(1) != 'a') return false;
  s.datum[3] = f.L(2);
  return true;
}

bool Dxl(ClenFraze& f) {  // the year: "2005"
  auto& s = f.s;
  if (s.skupina == 0 && s.clenek == 1) return false;
  if (!ZacetekSlovenskegaDatuma(f) || s.datum[4] != '-' || !f.Zdruzi()) return false;
  s.datum[4] = 'a';
  std::string v = "(-XLEa:{";
  v += static_cast<char>(s.datum[1]);
  v += ',';
  if (s.datum[2] == '-') {
    v += "---";
  } else {
    v += 'a';
    v.append(s.drugoBesedilo, 2);
    s.tocke += 10000000;
  }
  v += ',';
  if (s.datum[3] == '-') {
    v += "--";
  } else {
    v += 'b';
    v += static_cast<char>(s.datum[3]);
  }
  v += ',';
  v += f.L(1);
  v += '-';
  std::int32_t n = 0;
  const char* t = f.Zeton(f.L(4) - 'a', &n);
  if (!t && f.L(4) != '-' && f.L(4) != 0) return false;  // names no token of the unit
  if (t && f.L(5) == 'a' && n > 0) --n;
  if (t) v.append(t, static_cast<std::size_t>(n));
  v += '}';
  if (!f.Pripni(v.data(), v.size()) || !f.List(0, -1, s.zacetnaEnotaDatuma) || !f.Pripni("))")) return false;
  s.koncano = 1;
  return true;
}

// "3.4.2005", "3. 4. 2005", "3-4-2005", "3/4/2005": day, month, year.
bool RazcleniDatum(const char* t, std::int32_t n, std::string* dan, int* mesec, std::string* leto) {
  std::int32_t i = 0;
  auto stevke = [&](std::string* v) {
    while (i < n && t[i] >= '0' && t[i] <= '9' && v->size() < 8) *v += t[i++];
    return !v->empty();
  };
  auto locilo = [&]() {
    if (i >= n || (t[i] != '.' && t[i] != '-' && t[i] != '/')) return false;
    ++i;
    if (i < n && t[i] == ' ') ++i;
    return true;
  };
  std::string m;
  if (!stevke(dan) || !locilo() || !stevke(&m) || !locilo() || !stevke(leto) || i != n) return false;
  if (dan->size() > 2 || m.size() > 2) return false;
  *mesec = std::stoi(m);
  return true;
}

bool Dxt(ClenFraze& f) {  // a whole date in one token
  auto& s = f.s;
  if (!ZacetekSlovenskegaDatuma(f) || s.datum[2] != '-' || s.datum[3] != '-' || s.datum[4] != '-') {
    return false;
  }
  std::int32_t n = 0;
  const char* t = f.Zeton(0, &n);
  std::string dan, leto;
  int mesec = 0;
  if (!t || !RazcleniDatum(t, n, &dan, &mesec, &leto) || mesec < 1 || mesec > 12) return false;
  if (dan.size() == 1) dan.insert(dan.begin(), '0');
  std::string v = "(-XLEa:{";
  v += static_cast<char>(s.datum[1]);
  v += ",a" + dan + ",a";
  v += static_cast<char>('a' + mesec - 1);
  v += ",a-" + leto + "}";
  if (!f.Pripni(v.data(), v.size()) || !f.List(0, -1, s.zacetnaEnotaDatuma) || !f.Pripni("))")) return false;
  s.koncano = 1;
  return true;
}

bool Dxe(ClenFraze& f) {  // an open range's end: "od 2005"
  auto& s = f.s;
  if (s.skupina != 0) return false;
  std::string v;
  if (f.L(1) == 'a') {
    v = std::string("(-PDOc:(-XLEb:{a") + f.L(2) + "-}";
    s.koncano = 2;
  } else if (f.L(1) == 'b') {
    s.vrsta = 4;
    v = std::string("(-PDOc:(-XLEb:{a-") + f.L(2) + "}";
    s.koncano = 1;
  } else {
    return false;
  }
  return f.Pripni(v.data(), v.size()) && f.List(0) && f.Pripni("))");
}

struct PraviloFraze {
  const char* razred;
  bool (*pravilo)(ClenFraze&);
};
constexpr PraviloFraze kPravilaFraze[] = {
    {"PCP", Pcp}, {"SCP", Scp}, {"DXP", Dxp}, {"DXD", Dxd}, {"DXM", Dxm},
    {"DXL", Dxl}, {"DXT", Dxt}, {"DXE", Dxe},
};

}  // namespace

std::int32_t LnAnaliza1::DodajFrazniClen(std::int32_t enota, T_STANJE_ANALIZE_S* stanje) {
  if (!stanje || !m_pEnote || enota < 0 || enota >= m_SteviloEnot || enota >= LN_NAJVEC_ENOT) return 0;
  // A finished number or date takes nothing more; nor does anything come
  // while a two-part conjunction waits for its second part.
  if (stanje->koncano || stanje->cakajociVeznik) return 0;
  ClenFraze f{*this, enota, m_pEnote[enota], *stanje};
  for (const PraviloFraze& p : kPravilaFraze) {
    if (std::memcmp(p.razred, f.u.razred, 3) == 0) return p.pravilo(f) ? 1 : 0;
  }
  return 0;
}
