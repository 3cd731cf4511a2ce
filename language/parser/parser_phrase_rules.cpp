// The phrase-level rules: whether a unit can extend the phrase being built
// from a start position, and the text it adds. Noun phrases with their
// adjective and adverb groups ("zelo lepa stara hiša"), coordination by a
// conjunction or a comma ("Janez in Marko", "hiša, vrt"), prepositional
// phrases and the levels they nest ("v hiši na hribu"), a preposition
// written after its noun ("ljudem navkljub"), particles and article-like
// words ("tudi ta hiša"), numbers ("12 let") and dates ("3. aprila 2005",
// "3.4.2005"). One row per unit class (kPravilaFraze at the end); each rule
// reads as its row: refusals first, then the text, then the flags.
//
// Unlike the clause rules these rewrite what they wrote: a finished
// adjective or adverb group is wrapped in a noun phrase node by moving it
// right, and a postposed preposition is put in front of its phrase. The
// bracket balance is counted from the structure every step writes (never
// from leaves or literal values), so the search can close the phrase with
// that many ")" whatever rule ran last.
#include <cstring>
#include <string>

#include "language/parser/annotation.h"
#include "language/parser/parser.h"

namespace {

// Group flags.
constexpr std::uint8_t kVFrazi = 0x01;       // inside a phrase
constexpr std::uint8_t kBrezGlave = 0x04;    // refuses heads and adverbs
constexpr std::uint8_t kPredlog = 0x08;      // a preposition opened the phrase
constexpr std::uint8_t kPoClenu = 0x10;      // after an article-like unit
constexpr std::uint8_t kSkupinaStevila = 0x20;  // number or date mode (the whole byte)
constexpr std::uint8_t kPoClenku = 0x40;     // after a particle

// Adjective and adverb flags (the adverb byte uses the same low bits).
constexpr std::uint8_t kPBrez = 0x01;      // no further adjective (adverb)
constexpr std::uint8_t kPKonec = 0x02;     // the phrase may end here
constexpr std::uint8_t kPOdprta = 0x04;    // the group is open
constexpr std::uint8_t kPVeznik = 0x08;    // a conjunction was taken in it
constexpr std::uint8_t kPGlavaZ = 0x10;    // adjectives: the head had L5 "z"
constexpr std::uint8_t kPrVeznikA = 0x10;  // adverbs: conjunction taken (L7 not "v")
constexpr std::uint8_t kPrVeznikV = 0x20;  // adverbs: conjunction taken (L7 "v")

// Noun flags.
constexpr std::uint16_t kSBrez = 0x01;     // no further head
constexpr std::uint16_t kSKonec = 0x02;    // the phrase may end here
constexpr std::uint16_t kSGlava = 0x04;    // a head was taken
constexpr std::uint16_t kSClan = 0x08;     // a coordinated member is open
constexpr std::uint16_t kSCela = 0x10;     // a complete noun phrase precedes
constexpr std::uint16_t kSVeznik = 0x20;   // coordination by a conjunction
constexpr std::uint16_t kSVejica = 0x40;   // coordination by a comma (or L7 "v")
constexpr std::uint16_t kSOhrani = 0x780;  // what a new prepositional level keeps
constexpr std::uint16_t kSStevilo = 0x200;  // number head
constexpr std::uint16_t kSPredlogX = 0x400;
constexpr std::uint16_t kSCasVzorca = 0x800;  // a noun of time by its pattern
constexpr std::uint16_t kSMesec = 0x1000;     // a month by its pattern (L3 "M")

// Date letters (datum[]) double as the phrase's class letters.
constexpr int kRazredPridevnika = 1;  // also the date kind
constexpr int kCrkaPrislova = 2;      // also "day given"
constexpr int kCrkaClena = 3;         // also the month letter
constexpr int kL4Glave = 4;           // also "year given"

bool Ena(char c, const char* nabor) { return c != 0 && std::strchr(nabor, c) != nullptr; }

struct ClenFraze {
  LnAnaliza1& p;
  std::int32_t enota;
  const T_ENOTA& u;
  T_STANJE_ANALIZE_S& s;

  // Label letters; a letter past the label's end reads "-".
  char Crka(int i) const {
    for (int k = 0; k < i; ++k) {
      if (u.razred[k] == 0) return '-';
    }
    return u.razred[i] ? u.razred[i] : '-';
  }
  char L(int n) const { return Crka(14 + n); }  // attribute letters 1 to 8
  char T(int n) const { return Crka(3 + n); }   // agreement letters 0 to 11
  std::int32_t Stikalo(int n) const { return p.JezikovnaLastnost(n); }
  std::int32_t Jezik() const { return p.m_pZbirka->IzvorniJezik(); }

  // ---- text ----

  // Structure: the brackets it opens and closes are counted, and it may
  // not close more than are open.
  bool Pripni(const char* x) {
    int d = 0, najnizje = 0;
    for (const char* c = x; *c; ++c) {
      if (*c == '(') ++d;
      if (*c == ')' && --d < najnizje) najnizje = d;
    }
    if (s.oklepaji + najnizje < 0) return false;
    if (!PripniBesedilo(s.besedilo, &s.dolzina, LN_BESEDILO_FRAZE, x)) return false;
    s.oklepaji = static_cast<std::int16_t>(s.oklepaji + d);
    return true;
  }
  // A literal value ("{12}", "{a,a03,ad,a-2005}"): copied, not counted.
  bool PripniVrednost(const std::string& v) {
    return PripniBesedilo(s.besedilo, &s.dolzina, LN_BESEDILO_FRAZE, v.data(), v.size());
  }
  bool Locilo() { return s.dolzina == 0 || Pripni(","); }
  void ZacniSkupino() { s.zacetekSkupine = s.dolzina; }
  // Puts the opening `x` in front of what was written from `od`; a group
  // start behind `od` moves with its text.
  bool Ovij(const char* x, std::uint64_t od) {
    std::int16_t d = 0;
    for (const char* c = x; *c; ++c) d = static_cast<std::int16_t>(d + (*c == '(') - (*c == ')'));
    if (d < 0 || !OviBesedilo(s.besedilo, &s.dolzina, LN_BESEDILO_FRAZE, od, x)) return false;
    s.oklepaji = static_cast<std::int16_t>(s.oklepaji + d);
    if (s.zacetekSkupine > od) s.zacetekSkupine += std::strlen(x);
    return true;
  }
  bool Ovij(const char* x) { return Ovij(x, s.zacetekSkupine); }
  bool List(int nacin, std::int32_t element = -1, std::int32_t zacetna = -1, std::int32_t filter = 0) {
    return p.DodajList(enota, s.besedilo, &s, &s.dolzina, LN_BESEDILO_FRAZE, nacin, element, zacetna,
                       filter) == 0;
  }
  // Opening, leaf, closing: the text of most head and member nodes.
  bool Vozel(const std::string& odpri, int nacin, const char* zapri) {
    return Pripni(odpri.c_str()) && List(nacin) && Pripni(zapri);
  }

  // ---- agreement and levels ----

  bool Zdruzi() { return ZdruziOznaki(s.ujemanje, &u.razred[3]) != 0; }
  // A prepositional (or other nested) level opens: the outer agreement is
  // kept once, the new level's starts with the genitive.
  bool OdpriRaven() {
    if (s.gnezdenje == 0) {
      s.gnezdenje = 1;
      std::memcpy(s.zunanjeUjemanje, s.ujemanje, LN_UJEMANJE);
    } else if (s.gnezdenje >= Stikalo(4)) {
      return false;
    } else {
      ++s.gnezdenje;
    }
    std::memset(s.ujemanje, 0, LN_UJEMANJE);
    std::memset(s.datum, 0, sizeof s.datum);
    s.crkaLastnosti = 0;
    s.shranjenoUjemanje[0] = s.shranjenoUjemanje[1] = 0;
    s.ujemanje[2] = 'r';
    return true;
  }

  // ---- the unit's analyses and tokens ----

  std::int32_t Elementov() const {
    return u.steviloElementov < LN_NAJVEC_POLOZAJEV ? u.steviloElementov : LN_NAJVEC_POLOZAJEV;
  }
  T_LNANALIZABESEDE* Analiza(std::int32_t e) const {
    const std::int32_t x = e >= 0 && e < Elementov() ? u.analize[e] : -1;
    if (x < 0 || !p.m_pVhod || x >= p.m_pVhod->m_SteviloAnaliz) return nullptr;
    return p.m_pVhod->m_Analize + x;
  }
  T_LNANALIZABESEDE* Prva() const { return Analiza(0); }
  T_LNANALIZABESEDE* Zadnja() const { return Analiza(Elementov() - 1); }
  // Tag letter i of an analysis; 0 without one.
  char CrkaOznake(const T_LNANALIZABESEDE* a, int i) const { return a ? p.OznakaAnalize(*a)[i] : 0; }
  // The kind letter and first number of an extra value's record; false
  // when the lexicon has none.
  bool Podatki(DWORD z, BYTE* vrsta, DWORD* prvo) const {
    DWORD u1 = 0, u6 = 0, u10 = 0, sesto = 0;
    BYTE b0 = 0, b5 = 0;
    if (z == 0 || p.m_pZbirka->DajPodatkeZnacilke(z, &u1, &b0, &b5, &u6, &u10, &sesto) < 0) return false;
    *vrsta = b5;
    *prvo = u1;
    return true;
  }
  // Kind letter of an extra value; 0 when the lexicon has no record.
  BYTE Vrsta(DWORD z) const {
    BYTE v = 0;
    DWORD prvo = 0;
    return Podatki(z, &v, &prvo) ? v : 0;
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
  std::string BesediloZetona() const {
    std::int32_t n = 0;
    const char* t = Zeton(0, &n);
    return t ? std::string(t, static_cast<std::size_t>(n)) : std::string();
  }
  // The value after the apostrophe of the first analysis's lemma
  // ("trije'3"), at most 15 characters; empty when there is none.
  std::string Vrednost() const {
    const T_LNANALIZABESEDE* a = Prva();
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
  // A number head's value: the lemma's ("0" when it gives none) or, for a
  // number in digits, the token as written, with the decimal comma and the
  // thousands point swapped for English.
  std::string VrednostStevila() const {
    const T_LNANALIZABESEDE* a = Prva();
    if (a && a->geslo) {
      std::string v = Vrednost();
      return v.empty() ? "0" : v;
    }
    std::string v = BesediloZetona();
    if (Jezik() == 2) {
      for (char& c : v) c = c == ',' ? '.' : c == '.' ? ',' : c;
    }
    return v;
  }
  // 1 when the phrase may end after this unit: the next token is past the
  // sentence or an ellipsis.
  bool MozenKonec() const {
    const std::int64_t naslednja = static_cast<std::int64_t>(u.zacetek) + u.steviloBesed;
    if (naslednja >= p.m_SteviloBesed ||
        (p.m_pStavki && naslednja >= p.m_pStavki[LN_CELA_POVED].koncnaBeseda)) {
      return true;
    }
    std::int32_t n = 0;
    const char* t = p.BesediloZetona(static_cast<std::int32_t>(naslednja), &n);
    return t && ((n == 3 && std::memcmp(t, "...", 3) == 0) || (n == 8 && std::memcmp(t, "&hellip;", 8) == 0));
  }

  // The last analysis's leaf with its first extra value replaced by the
  // value of its first pair when that pair has code `koda`, and (with
  // `dodatek`) its entry by the entry's addition; both are put back.
  bool ListZamenjan(DWORD koda, bool dodatek) {
    T_LNANALIZABESEDE* a = Zadnja();
    if (!a) return List(2);
    const std::uint32_t znacilka = a->znacilke[0];
    const std::uint32_t geslo = a->geslo;
    if (znacilka) {
      DWORD kode[1] = {0}, vrednosti[1] = {0};
      if (p.m_pZbirka->DajPareZnacilke(znacilka, kode, vrednosti, 1) >= 1 && kode[0] == koda) {
        a->znacilke[0] = vrednosti[0];
      }
    }
    if (dodatek && geslo) {
      DWORD beseda = 0;
      const std::int32_t d = p.m_pZbirka->DajDodatekGesla(geslo, &beseda);
      if (d != 0) a->geslo = static_cast<std::uint32_t>(d);
    }
    const bool dobro = List(2);
    a->znacilke[0] = znacilka;
    a->geslo = geslo;
    return dobro;
  }

  bool Zastavice(std::uint8_t v) const { return s.pridevniske == v && s.prislovne == v && s.samostalniske == v; }
  void NastaviZastavice(std::uint8_t v) { s.pridevniske = s.prislovne = v, s.samostalniske = v; }
};

// ---- numbers ----

// "{12}" after "(-STVga:" for a number in digits, "{3}" after "(-STVgb:"
// for one written as a word.
bool StevilskiVozel(ClenFraze& f) {
  const T_LNANALIZABESEDE* a = f.Prva();
  const bool geslo = a && a->geslo;
  const std::string v = geslo ? f.VrednostStevila() : f.BesediloZetona();
  return f.Pripni(geslo ? "(-STVgb:" : "(-STVga:") && f.PripniVrednost("{" + v + "}") && f.List(0);
}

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
    if (!StevilskiVozel(f)) return false;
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
  if (!f.Vozel(std::string(",(-JED:(-SAM") + f.T(5) + ":", 1, ")))))")) return false;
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
  std::string v = "{";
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
  // L4 names a token of the unit (pattern data: a letter past the unit's
  // words refuses it); an empty token, or none named, gives no text.
  const std::int32_t k = f.L(4) - 'a';
  if (f.L(4) != '-' && (k < 0 || k >= f.u.steviloBesed)) return false;
  std::int32_t n = 0;
  const char* t = f.Zeton(k, &n);
  if (t && f.L(5) == 'a' && n > 0) --n;
  if (t) v.append(t, static_cast<std::size_t>(n));
  v += '}';
  if (!f.Pripni("(-XLEa:") || !f.PripniVrednost(v) || !f.List(0, -1, s.zacetnaEnotaDatuma) ||
      !f.Pripni("))")) {
    return false;
  }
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

bool Dxt(ClenFraze& f) {  // a whole date: "3.4.2005", or "24. 12. 1999" read as one
  auto& s = f.s;
  if (!ZacetekSlovenskegaDatuma(f) || s.datum[2] != '-' || s.datum[3] != '-' || s.datum[4] != '-') {
    return false;
  }
  // The tagger reads a date written in several tokens as one analysis
  // over all of them: its text is theirs, a blank between them.
  std::string datum;
  for (std::int32_t k = 0; k < f.u.steviloBesed && k < 5; ++k) {
    std::int32_t n = 0;
    const char* t = f.Zeton(k, &n);
    if (!t) return false;
    if (k > 0) datum += ' ';
    datum.append(t, static_cast<std::size_t>(n));
  }
  std::string dan, leto;
  int mesec = 0;
  if (datum.empty() || !RazcleniDatum(datum.data(), static_cast<std::int32_t>(datum.size()), &dan, &mesec, &leto) ||
      mesec < 1 || mesec > 12) {
    return false;
  }
  if (dan.size() == 1) dan.insert(dan.begin(), '0');
  std::string v = "{";
  v += static_cast<char>(s.datum[1]);
  v += ",a" + dan + ",a";
  v += static_cast<char>('a' + mesec - 1);
  v += ",a-" + leto + "}";
  if (!f.Pripni("(-XLEa:") || !f.PripniVrednost(v) || !f.List(0, -1, s.zacetnaEnotaDatuma) ||
      !f.Pripni("))")) {
    return false;
  }
  s.koncano = 1;
  return true;
}

bool Dxe(ClenFraze& f) {  // an open range's end: "od 2005"
  auto& s = f.s;
  if (s.skupina != 0) return false;
  std::string v;
  if (f.L(1) == 'a') {
    v = std::string("{a") + f.L(2) + "-}";
    s.koncano = 2;
  } else if (f.L(1) == 'b') {
    s.vrsta = 4;
    v = std::string("{a-") + f.L(2) + "}";
    s.koncano = 1;
  } else {
    return false;
  }
  return f.Pripni("(-PDOc:(-XLEb:") && f.PripniVrednost(v) && f.List(0) && f.Pripni("))");
}

// ---- noun phrases ----

// Which analysis letter 1 of a personal pronoun gives "n" (switch on) or
// the letter "-" (switch off).
char CrkaOsebe(ClenFraze& f, int stikalo, char crka) {
  if (!f.Stikalo(stikalo)) return '-';
  return f.CrkaOznake(f.Prva(), 1) == crka ? 'n' : 'p';
}

// A member's agreement merged with the previous coordinated member's:
// two singulars make a dual in Slovene, anything else a plural.
void ZdruziClana(ClenFraze& f) {
  char* a = f.s.ujemanje;
  const char* b = f.s.shranjenoUjemanje;
  const std::int32_t jezik = f.Jezik();
  if (jezik == 0) {
    a[1] = a[1] == 'e' && b[1] == 'e' ? 'd' : 'm';
    if (a[0] != b[0]) a[0] = 'm';
  } else if (jezik == 1 || jezik == 2 || jezik == 4 || jezik == 10) {
    a[1] = 'm';
  } else {
    return;
  }
  if (b[3] == 'p' || (b[3] == 'd' && a[3] != 'p')) a[3] = b[3];
  a[5] = a[5] == 'e' && b[5] == 'e' ? 'd' : 'm';
}

// The head node by L1: "(-JED:(-SAMe:...))" and its kinds.
bool VozelGlave(ClenFraze& f) {
  auto& s = f.s;
  const char l1 = f.L(1);
  const std::string t5(1, f.T(5));
  if (Ena(l1, "ekz")) return f.Vozel("(-JED:(-SAZ" + t5 + f.T(0) + ":", 1, "))");
  if (l1 == 'g') {  // a number as the head: "dva od njih"
    const T_LNANALIZABESEDE* a = f.Prva();
    const bool geslo = a && a->geslo;
    return f.Pripni((std::string("(-JED:(-STSg") + (geslo ? 'b' : 'a') + f.T(0) + f.T(3) + ":").c_str()) &&
           f.PripniVrednost("{" + f.VrednostStevila() + "}") && f.List(0) && f.Pripni("))");
  }
  if (l1 == 'l') {  // a pronoun head: "kdor"
    if (s.zaimek) return false;
    s.zaimek = 'l';
    return f.Vozel("(-JED:(-PRZ" + t5 + f.T(0) + ":", 1, "))");
  }
  if (l1 == 'm') {  // a name standing for another entry
    DWORD prvo = 0;
    BYTE vrsta = 0;
    const T_LNANALIZABESEDE* a = f.Zadnja();
    if (!a || !f.Podatki(a->znacilke[0], &vrsta, &prvo) || prvo != 2) return false;
    return f.Pripni(("(-JED:(-SAM" + t5 + ":").c_str()) && f.ListZamenjan(252, true) && f.Pripni("))");
  }
  if (l1 == 'o') {  // a personal pronoun: "on", "njega"
    return f.Vozel(std::string("(-JED:(-OSZ") + CrkaOsebe(f, 16, 'o') + f.T(5) + f.T(0) + f.T(3) + ":", 0, "))");
  }
  if (l1 == 'r') {  // interrogative: "kdo"
    s.vprasalna = '*';
    return f.Vozel("(-JED:(-VPRs" + t5 + ":", 1, "))");
  }
  if (!f.Vozel("(-JED:(-SAM" + t5 + ":", 1, "))")) return false;
  // A noun of time by its pattern (L3 "C", a unit of the calendar such as
  // "dan", "leto", or L3 "M", a month; the same noun also has the common
  // noun's unit), else by the kind of its senses.
  if (f.L(3) == 'C' || f.L(3) == 'M') {
    s.samostalniske |= 0x180 | kSCasVzorca | (f.L(3) == 'M' ? kSMesec : 0);
    return true;
  }
  const T_LNANALIZABESEDE* a = f.Prva();
  for (std::size_t i = 0; a; ++i) {
    const DWORD z = DajZnacilko(*a, i);
    if (z == 0) break;
    const BYTE v = f.Vrsta(z);
    if (v == 'c' || v == 'C') {
      s.samostalniske |= v == 'c' ? 0x80 : 0x180;
      break;
    }
  }
  return true;
}

bool Jed(ClenFraze& f) {  // a head: "hiša", "on", "kdo"
  auto& s = f.s;
  const char l1 = f.L(1);
  if ((s.skupina & kBrezGlave) || (s.samostalniske & kSBrez)) return false;
  if (Ena(l1, "rle")) s.vrsta = 1;

  // A noun after a complete noun phrase opens a nested level of its own:
  // "hiša mojega očeta".
  if (s.samostalniske & kSCela) {
    const char leto = s.datum[kL4Glave];
    if (!f.Stikalo(1) || l1 == 'r' || l1 == 'l' || !(leto == 0 || Ena(leto, "-oq"))) return false;
    // A clitic pronoun ("je", "ga", "mu") never hangs on a noun as its
    // attribute: "Lep dan je." is no noun phrase "lep dan njega". Letter 8
    // of a pronoun's tag is "k" for the clitic form.
    if (l1 == 'o' && (f.CrkaOznake(f.Prva(), 8) == 'k' || f.Jezik() == 1)) return false;
    return f.OdpriRaven() && f.Zdruzi() &&
           f.Vozel(std::string(",(-SFR:(-DSF:(-JED:(-SAM") + f.T(5) + ":", 1, "))");
  }

  const bool glavaBrezClana = (s.samostalniske & kSGlava) && !(s.samostalniske & kSClan);
  if (Ena(l1, "elmoz")) {
    if (glavaBrezClana || (s.prislovne & kPOdprta) || (s.pridevniske & kPOdprta)) return false;
  } else if (l1 == 'k') {
    if (glavaBrezClana || (s.prislovne & kPOdprta) ||
        ((s.pridevniske & kPOdprta) && s.crkaLastnosti != 'c')) {
      return false;
    }
  }
  if ((s.samostalniske & kSClan) && Ena(l1, "ekz")) return false;
  if (f.L(2) != 's' && f.L(2) != '-') return false;
  s.datum[kL4Glave] = f.L(4);

  // Opening: the head joins the member, or the adjectives before it
  // become part of its noun phrase.
  const bool skupinaOdprta = (s.pridevniske & kPOdprta) || (s.prislovne & kPOdprta);
  if (s.skupina & kVFrazi) {
    if (s.samostalniske & kSGlava) {
      if (!(s.samostalniske & kSClan)) return false;
      if (skupinaOdprta && !f.Pripni(")")) return false;
      if ((skupinaOdprta || (s.skupina & kPoClenu)) && !f.Pripni(",")) return false;
    } else if (skupinaOdprta) {  // "lepa | hiša"
      if (s.datum[kRazredPridevnika] == 's') return false;
      if (!f.Ovij("(-SFR:(-DSF:") || !f.Pripni("),")) return false;
    } else if (s.skupina & (kPoClenu | kPoClenku)) {  // "ta | hiša", "tudi | hiša"
      if ((s.skupina & kPoClenu) && l1 == 'o') return false;
      if (!f.Ovij("(-SFR:(-DSF:") || !f.Pripni(",")) return false;
    } else if (!f.Pripni(",(-SFR:(-DSF:")) {  // "v | hiši"
      return false;
    }
  } else if (!f.Pripni("(-SFR:(-DSF:")) {
    return false;
  }
  if (!VozelGlave(f) || !f.Zdruzi()) return false;
  if (s.samostalniske & kSClan) {
    s.samostalniske &= ~kSClan;
    ZdruziClana(f);
  }

  s.samostalniske |= kSGlava;
  if (!(s.samostalniske & kSVejica) || (s.samostalniske & kSVeznik) || f.MozenKonec()) {
    s.samostalniske |= kSKonec;
  } else {
    s.samostalniske &= ~kSKonec;
  }
  if (l1 != 'o' && l1 != 'm' && (s.samostalniske & kSKonec)) s.samostalniske |= kSCela;
  s.skupina |= kVFrazi;
  if (f.L(5) == 'z') {
    s.pridevniske |= kPGlavaZ;
  } else {
    s.pridevniske = 0;
  }
  s.prislovne = 0;
  if (l1 == 's') {
    s.samostalniske &= ~kSBrez;
  } else {
    s.samostalniske |= kSBrez;
    if (f.L(5) != 'z') {
      s.pridevniske |= kPBrez;
      s.prislovne = 1;
    }
  }
  return true;
}

bool Loc(ClenFraze& f) {  // a comma inside a phrase: "hiša, vrt", "lepa, velika"
  auto& s = f.s;
  if (s.cakajociVeznik || f.L(2) != 'p' || !(s.skupina & kVFrazi)) return false;
  if (!(s.pridevniske & kPOdprta)) {
    // The comma ends one noun member and opens the next.
    if (!(s.samostalniske & kSGlava) || (s.samostalniske & (kSClan | kSVeznik)) || s.gnezdenje) return false;
    if (!f.Pripni(")") || !f.Vozel(",(-LOCv:", 2, ")") || !f.Pripni(",(-DSF:")) return false;
    std::memcpy(s.shranjenoUjemanje, s.ujemanje, LN_UJEMANJE);
    std::memset(s.ujemanje, 0, LN_UJEMANJE);
    s.ujemanje[2] = s.shranjenoUjemanje[2];
    s.samostalniske = static_cast<std::uint16_t>((s.samostalniske & ~(kSBrez | kSKonec | kSCela)) | kSClan | kSVejica);
    s.pridevniske = s.prislovne = 0;
    s.steviloPridevnikov = 0;
    s.skupina = static_cast<std::uint8_t>((s.skupina & ~(kPoClenu | kPoClenku)) | kVFrazi);
    return true;
  }
  if (s.pridevniske & kPVeznik) return false;
  if (!f.Vozel(",(-LOCv:", 0, ")")) return false;
  s.samostalniske = static_cast<std::uint16_t>((s.samostalniske & ~kSKonec) | kSBrez);
  s.prislovne &= ~kPKonec;
  s.pridevniske = static_cast<std::uint8_t>((s.pridevniske & ~kPKonec) | kPVeznik);
  s.skupina &= ~(kPoClenu | kPoClenku);
  s.steviloPridevnikov = 0;
  return true;
}

bool Cle(ClenFraze& f) {  // a particle: "tudi", "samo", "še"
  auto& s = f.s;
  const char l1 = f.L(1);
  if (s.skupina && !((l1 == 'e' || l1 == 'a') && s.skupina == 0x09 && f.Zastavice(0))) return false;
  if (l1 == 'b' || l1 == 'c') return false;
  if (!f.Locilo()) return false;
  f.ZacniSkupino();
  if (!f.Vozel("(-CLE:", 1, ")")) return false;
  s.skupina |= kVFrazi | kPoClenku;
  s.clenek = 0;
  if (l1 == 'd') {
    s.samostalniske = 1;
  } else if (l1 == 'e') {
    s.samostalniske = 1;
    s.prislovne = 1;
    s.clenek = 3;
  } else {
    s.samostalniske &= ~kSKonec;
  }
  return true;
}

bool Pre(ClenFraze& f) {  // a preposition: "v hiši", "na hribu", "ljudem navkljub"
  auto& s = f.s;
  const char l1 = f.L(1);
  if ((s.samostalniske & kSCela) && f.L(2) != 'z') {
    // A further prepositional phrase after a complete noun phrase: "hiša |
    // na hribu".
    if ((s.skupina & kBrezGlave) || (l1 != '-' && l1 != 'z')) return false;
    if (l1 == '-' && s.gnezdenje < 8) s.maskaRavni |= static_cast<std::uint8_t>(1u << s.gnezdenje);
    if (!f.OdpriRaven()) return false;
    s.skupina = static_cast<std::uint8_t>((s.skupina & kPredlog) | kVFrazi);
    s.samostalniske &= kSOhrani;
    s.prislovne = s.pridevniske = 0;
    if (!f.Zdruzi()) return false;
    if (l1 == 'z') {
      if (!f.Pripni(",")) return false;
      f.ZacniSkupino();
      return f.Vozel("(-ZBR:", 0, ")");
    }
    // Only the extra values that tell a preposition's senses ("x", "X")
    // are listed when it has some; one without any is a poorer reading.
    const T_LNANALIZABESEDE* a = f.Zadnja();
    std::int32_t vseh = 0, takih = 0;
    for (std::size_t i = 0; a; ++i) {
      const DWORD z = DajZnacilko(*a, i);
      if (z == 0) break;
      ++vseh;
      const BYTE v = f.Vrsta(z);
      if (v == 'x' || v == 'X') ++takih;
      if (v == 'X') s.samostalniske |= kSPredlogX;
    }
    if (vseh > 0 && takih == 0) s.tocke -= 1000000;
    return f.Pripni(",(-PZV:(-PRE:") && f.List(1, -1, -1, takih > 0 ? 1 : 0) && f.Pripni(")");
  }
  if (f.L(2) != 'z') {  // a preposition opening the phrase: "v | hiši"
    if (s.skupina && s.skupina != 0x41) return false;
    if (s.skupina == 0x41 && (l1 != '-' || s.pridevniske || s.prislovne || s.samostalniske)) return false;
    if (l1 == '-') {
      if (s.skupina & kPoClenku) {  // "tudi | v hiši"
        if (s.clenek == 3 || !f.Ovij("(-PZV:", 0) || !f.Pripni(",(-PRE:")) return false;
      } else if (!f.Pripni("(-PZV:(-PRE:")) {
        return false;
      }
    } else {
      if (l1 == 'z') return false;
      s.vrsta = 2;
      if (l1 < 'a' || l1 > 'f') return false;
      s.sklon = static_cast<std::uint8_t>(l1 - 'a' + 1);
      if (l1 <= 'c') s.vrsta = 3;
      if (!f.Pripni("(+PZV:(*PRE:")) return false;
    }
    s.skupina = static_cast<std::uint8_t>((s.skupina & ~kPoClenku) | kVFrazi | kPredlog);
    return f.Zdruzi() && f.List(1) && f.Pripni(")");
  }
  // A preposition after its noun moves to the front: "ljudem navkljub"
  // reads as "navkljub ljudem".
  if (l1 != '-' || !(s.samostalniske & kSKonec) || (s.skupina & kPredlog) || !f.Zdruzi()) return false;
  static thread_local char spredaj[LN_BESEDILO_FRAZE];
  std::uint64_t n = 0;
  if (!PripniBesedilo(spredaj, &n, LN_BESEDILO_FRAZE, "(-PZV:(-PRE:") ||
      f.p.DodajList(f.enota, spredaj, &s, &n, LN_BESEDILO_FRAZE, 1, -1, -1, 0) != 0 ||
      !PripniBesedilo(spredaj, &n, LN_BESEDILO_FRAZE, "),")) {
    return false;
  }
  spredaj[n] = 0;
  if (!f.Ovij(spredaj, 0)) return false;
  s.skupina |= kVFrazi | kPredlog;
  s.prislovne |= kPBrez;
  s.samostalniske |= kSBrez | kSKonec;
  s.pridevniske |= kPBrez;
  return true;
}

bool Cln(ClenFraze& f) {  // an article-like word: "ta", "neki"
  auto& s = f.s;
  const std::uint8_t g = s.skupina;
  const bool poClenku = g == 0x41;
  if (g) {
    const bool zacetek = poClenku && !s.pridevniske && !s.prislovne && s.samostalniske <= 1;
    const bool clan = g == 1 && (s.samostalniske & kSClan) && !s.pridevniske && !s.prislovne;
    const bool stikalo11 = f.Stikalo(11) && (g == 1 || g == 9) && (s.samostalniske & kSKonec);
    const bool prazna = (g == 1 || g == 9) && !(s.pridevniske & kPOdprta) && !(s.prislovne & kPOdprta) &&
                        !(s.samostalniske & kSGlava);
    const bool gnezdo = f.Stikalo(1) && (g == 1 || g == 9 || g == 0x11 || g == 0x19) &&
                        (s.samostalniske & kSCela);
    if (!zacetek && !clan && !stikalo11 && !prazna && !gnezdo) return false;
  }
  if ((s.samostalniske & kSCela) && f.Stikalo(1)) {  // "hiša | tega moža"
    if (!f.OdpriRaven()) return false;
    s.skupina = static_cast<std::uint8_t>((s.skupina & kPredlog) | kVFrazi);
    s.prislovne = s.pridevniske = 0;
    s.samostalniske = 0;
  }
  if (!f.Zdruzi()) return false;
  if (!(s.samostalniske & kSClan) && !f.Locilo()) return false;
  if (poClenku && s.samostalniske == 1) s.samostalniske = 0;
  if (f.Stikalo(11)) s.pridevniske &= ~kPBrez;
  if (!poClenku) {
    f.ZacniSkupino();
  } else if (s.clenek == 3) {
    return false;
  }
  if (!f.Vozel(std::string("(-CLN") + f.L(1) + ":", 0, ")")) return false;
  s.datum[kCrkaClena] = f.L(1);
  s.skupina |= kVFrazi | kPoClenu;
  s.prislovne |= kPBrez;
  s.samostalniske &= ~kSKonec;
  return true;
}

bool Dpr(ClenFraze& f) {  // several nouns read as one unit after a noun phrase
  auto& s = f.s;
  if (!(s.samostalniske & kSCela) || !f.Zdruzi()) return false;
  const std::int32_t n = f.Elementov();
  if (f.Jezik() == 1) s.tocke += static_cast<std::int64_t>(n) * n * 300000;
  const std::string odpri = std::string("(-SAM") + f.T(5) + ":";
  for (std::int32_t k = 0; k < n; ++k) {
    if (!f.Locilo() || !f.Pripni(odpri.c_str()) || !f.List(1, k) || !f.Pripni(")")) return false;
  }
  if (!f.Pripni("))")) return false;
  s.prislovne = 1;
  s.samostalniske = 3;
  s.pridevniske = 1;
  return true;
}

// An adverb agrees with a following adjective when its letter is the
// adjective's L1 (and a class "m" adverb group takes no L2 "n").
bool PrislovUjema(ClenFraze& f) {
  return f.L(1) == f.s.datum[kCrkaPrislova] && !(f.s.datum[kRazredPridevnika] == 'm' && f.L(2) == 'n');
}

bool Prs(ClenFraze& f) {  // an adverb in a phrase: "zelo lepa", "malo pred"
  auto& s = f.s;
  if ((s.skupina & kBrezGlave) || (s.prislovne & kPBrez)) return false;
  if (f.L(3) == 'l') {
    std::int32_t n = 0;
    const char* t = f.Zeton(0, &n);
    if (t && (t[0] == 'l' || t[0] == 'L')) return false;
  }
  if (f.L(1) == 'v') s.vrsta = 1;

  if (!(s.samostalniske & kSCela) || f.Stikalo(11) || (s.pridevniske & kPGlavaZ)) {
    if (s.prislovne & kPOdprta) {  // a further adverb: "zelo | zelo"
      if (f.L(2) == 'n' || (s.datum[kCrkaPrislova] == 'n' && f.L(5) == 'n')) return false;
      if (!f.Pripni(",")) return false;
      const bool brezKonca = ((s.prislovne & kPrVeznikV) && !(s.prislovne & kPrVeznikA) && !f.MozenKonec()) ||
                             s.gnezdenje || s.datum[kCrkaPrislova] == 'n' || (s.samostalniske & kSGlava);
      if (brezKonca) {
        s.prislovne &= ~kPKonec;
      } else {
        s.prislovne |= kPKonec;
      }
      if (f.L(5) == 'n') s.pridevniske |= kPBrez;
      if (f.L(6) == 'n') s.prislovne |= kPBrez;
      s.samostalniske |= kSBrez;
    } else {
      if (s.pridevniske & kPOdprta) {  // "lepa in | zelo"
        if (f.L(5) == 'n' || !f.Pripni(",(-DPF:(-PRF:")) return false;
        s.prislovne = static_cast<std::uint8_t>((s.prislovne & ~kPKonec) | kPBrez);
      } else {
        if (s.skupina & kPoClenu) {  // "ta | zelo"
          if (s.datum[kCrkaClena] == 'n' && f.L(6) == 'n') return false;
          if (!f.Pripni(",")) return false;
          f.ZacniSkupino();
          if (!f.Pripni("(-PFR:(-DPF:(-PRF:")) return false;
          s.pridevniske |= kPOdprta;
        } else if (!(s.skupina & kPoClenku) || (s.samostalniske & kSGlava)) {  // "| zelo"
          if (!(s.samostalniske & kSClan) && !f.Locilo()) return false;
          f.ZacniSkupino();
          if (!f.Pripni("(-PRF:")) return false;
        } else if (!f.Ovij("(-PRF:") || !f.Pripni(",")) {  // "tudi | zelo"
          return false;
        }
        if (s.samostalniske & kSKonec) {
          s.samostalniske &= ~kSKonec;
          s.prislovne &= ~kPKonec;
          if (f.L(5) == 'n') return false;
          s.prislovne |= kPBrez;
        } else {
          if (s.gnezdenje == 0 && f.L(4) != 'n' && !(s.samostalniske & kSGlava)) s.prislovne |= kPKonec;
          if (f.L(5) == 'n') s.pridevniske |= kPBrez;
          if (f.L(6) == 'n') s.prislovne |= kPBrez;
        }
      }
      s.samostalniske |= kSBrez;
      s.prislovne |= kPOdprta;
      s.skupina |= kVFrazi;
    }
  } else {  // a new level after a complete noun phrase: "hiša | zelo visoke cene"
    if (!f.Stikalo(1) || f.L(1) == 'v' || (f.L(5) == 'n' && f.L(6) == 'n')) return false;
    if (!f.OdpriRaven() || !f.Pripni(",")) return false;
    f.ZacniSkupino();
    if (!f.Pripni("(-PFR:(-DPF:(-PRF:")) return false;
    s.pridevniske = kPOdprta;
    s.steviloPridevnikov = 1;
    s.skupina = static_cast<std::uint8_t>((s.skupina & kPredlog) | kVFrazi);
    s.prislovne = kPOdprta;
    s.samostalniske = 1;
  }
  s.datum[kRazredPridevnika] = f.L(3);
  s.datum[kCrkaPrislova] = f.L(7);
  std::string odpri;
  if (f.L(1) == 'v') {
    odpri = "(-VPRro:";
    s.vprasalna = '*';
  } else {
    odpri = std::string("(-PRS") + f.L(1) + ":";
  }
  return f.Vozel(odpri, 2, ")") && f.Zdruzi();
}

// Whether an adjective group may end the phrase after its first adjective
// (with switch 10 by L8, else by the article-like unit and the level).
bool KonecPridevnikov(ClenFraze& f, bool prvi) {
  auto& s = f.s;
  if (f.Stikalo(10)) {
    if (f.L(8) == 'd' && !(s.skupina & kPoClenu)) return false;
    if (f.L(8) == 'n' && (s.skupina & kPoClenu)) return false;
    if (s.gnezdenje == 0) {
      s.pridevniske |= kPKonec;
    } else {
      s.pridevniske &= ~kPKonec;
    }
    return true;
  }
  const bool konec = prvi ? s.gnezdenje == 0 && (!(s.skupina & kPoClenu) || f.L(1) == 's')
                          : !(s.skupina & kPoClenu) && s.gnezdenje == 0;
  if (konec) {
    s.pridevniske |= kPKonec;
  } else {
    s.pridevniske &= ~kPKonec;
  }
  return true;
}

// The adjective's node by L6, up to its leaf.
bool VozelPridevnika(ClenFraze& f) {
  auto& s = f.s;
  const char l1 = f.L(1);
  const char l6 = f.L(6);
  s.crkaLastnosti = l6;
  const std::string prv = std::string("(-PRV") + l1;
  switch (l6) {
    case 'g':  // a numeral: "dva", "5"
      if (!(s.samostalniske & kSCela)) s.samostalniske |= kSStevilo;
      return StevilskiVozel(f);
    case 'j':
      return f.Pripni(prv.c_str()) && f.Pripni(":") && f.ListZamenjan(251, false);
    case 'k': {  // an ordinal or quantity word: "prvi", "veliko"
      s.datum[kRazredPridevnika] = s.steviloPridevnikov == 1 && l1 == 'o' ? 'k' : 'f';
      if (!(s.samostalniske & kSCela)) s.samostalniske |= kSStevilo;
      return f.Vozel(std::string("(-PRK") + l1 + ":", 2, "");
    }
    case 'r':  // interrogative: "kateri"
      s.vprasalna = '*';
      return f.Vozel(std::string("(-VPRp") + l1 + ":", 2, "");
    case 's': {  // a pronoun standing as a noun inside the group
      const T_LNANALIZABESEDE* a = f.Prva();
      const std::string odpri = std::string("(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ") + CrkaOsebe(f, 15, 's') +
                                f.CrkaOznake(a, 6) + f.CrkaOznake(a, 7) + f.CrkaOznake(a, 2) + ":";
      if (!a || !f.CrkaOznake(a, 2)) return false;  // no tag to take the letters from
      return f.Vozel(odpri, 0, "))))");
    }
    default:
      break;
  }
  const T_LNANALIZABESEDE* a = f.Prva();
  if (f.CrkaOznake(a, 0) == 'S') {
    return f.Pripni(prv.c_str()) && f.Pripni(":") && f.ListZamenjan(250, false);
  }
  const T_LNANALIZABESEDE* z = f.Zadnja();
  if (l6 == 'l' && f.p.m_pZbirka->CiljniJezik() == 2 && z && z->znacilke[0]) {
    return f.Pripni((std::string("(-SVP") + l1 + ":(-SFR:(-DSF:(-JED:(-SAMe:").c_str()) &&
           f.ListZamenjan(252, true) && f.Pripni("))))");
  }
  return f.Vozel(prv + ":", 2, "");
}

bool Prv(ClenFraze& f) {  // an adjective or numeral: "lepa", "stara", "prvi"
  auto& s = f.s;
  if ((s.skupina & kBrezGlave) || (s.pridevniske & kPBrez)) return false;
  if (f.L(6) == 'r') {
    if ((s.pridevniske & kPOdprta) || (s.samostalniske & (kSVejica | kSVeznik))) return false;
    s.vrsta = 1;
  }
  if (!(s.samostalniske & kSCela) || f.Stikalo(11) || (s.pridevniske & kPGlavaZ)) {
    if (s.pridevniske & kPOdprta) {  // a further adjective: "lepa | stara"
      const std::uint8_t stevilo = s.steviloPridevnikov;
      if (stevilo >= f.Stikalo(5)) return false;
      if (f.L(5) == 'd') {
        const char r = s.datum[kRazredPridevnika];
        if (!(r == 'c' || (r == 'g' && f.L(6) == 's' && stevilo > 0) ||
              (r == 'k' && f.L(6) == 'k' && f.L(1) == 'p'))) {
          return false;
        }
      }
      if (s.prislovne & kPOdprta) {  // "zelo | lepa" inside the group
        if (!PrislovUjema(f) || !f.Pripni("),")) return false;
        s.prislovne = 1;
        s.samostalniske &= ~kSBrez;
      } else if (!f.Pripni(",(-DPF:")) {
        return false;
      }
      if (stevilo == 0) {  // reopened by a conjunction or a comma
        if (!KonecPridevnikov(f, false)) return false;
      } else {
        if (s.datum[kRazredPridevnika] == 's' || f.L(4) == 's') return false;
        s.datum[kRazredPridevnika] = 'f';
        s.pridevniske &= ~kPKonec;
      }
      ++s.steviloPridevnikov;
      s.samostalniske &= ~kSBrez;
      s.prislovne &= ~kPBrez;
      s.pridevniske &= ~kPVeznik;
    } else {  // the group's first adjective: "| lepa"
      if (f.Stikalo(9) && f.L(1) == 's') {
        const char* b = s.besedilo;
        bool clen = false;
        for (std::uint64_t i = 0; i + 6 <= s.dolzina && !clen; ++i) clen = std::memcmp(b + i, "(-CLNd", 6) == 0;
        if (!(s.skupina & kPoClenu) || !clen) return false;
      }
      if (s.prislovne & kPOdprta) {  // "zelo | lepa"
        if (!PrislovUjema(f) || !f.Ovij("(-PFR:(-DPF:") || !f.Pripni("),")) return false;
        // The adverb kept heads out only while its group was open: "zelo
        // lepa | hiša".
        s.prislovne = 1;
        s.samostalniske &= ~kSBrez;
      } else if (!(s.skupina & kPoClenku) || (s.samostalniske & (kSClan | kSGlava))) {
        if (s.dolzina && (!(s.samostalniske & kSClan) || (s.skupina & kPoClenu)) && !f.Pripni(",")) return false;
        if (!(s.skupina & kPoClenu)) f.ZacniSkupino();
        if (!f.Pripni("(-PFR:(-DPF:")) return false;
      } else {  // "tudi | lepa"
        if (s.clenek == 3) {
          if (f.L(6) != 'g') return false;
          s.clenek = 0;
        }
        if (!f.Ovij("(-PFR:(-DPF:") || !f.Pripni(",")) return false;
        s.samostalniske &= ~kSBrez;
      }
      s.steviloPridevnikov = 1;
      s.pridevniske |= kPOdprta;
      s.skupina |= kVFrazi;
      if (!KonecPridevnikov(f, true)) return false;
      s.datum[kRazredPridevnika] = f.L(6) == 'c' || f.L(6) == 'g' ? f.L(6) : f.L(3);
    }
  } else {  // a new level after a complete noun phrase: "mož | visoke rasti"
    if (!f.Stikalo(1) || f.L(3) == 's' || f.L(6) == 'r') return false;
    if (!f.OdpriRaven() || !f.Locilo()) return false;
    f.ZacniSkupino();
    if (!f.Pripni("(-PFR:(-DPF:")) return false;
    s.steviloPridevnikov = 1;
    s.skupina = static_cast<std::uint8_t>((s.skupina & kPredlog) | kVFrazi);
    s.prislovne = 0;
    s.samostalniske = 0;
    s.pridevniske = kPOdprta;
  }
  if (!VozelPridevnika(f) || !f.Pripni("))")) return false;
  if ((f.Stikalo(11) || (s.pridevniske & kPGlavaZ)) && (s.samostalniske & kSGlava)) {
    s.samostalniske |= kSKonec;
    s.pridevniske &= ~kPKonec;
  }
  // After a head such as "nekaj" the adjective is in the genitive: "nekaj
  // | lepega".
  if ((s.pridevniske & kPGlavaZ) && s.ujemanje[0] == 's' && (s.ujemanje[2] == 'i' || s.ujemanje[2] == 't')) {
    const char sklon = s.ujemanje[2];
    s.ujemanje[2] = 'r';
    const bool dobro = f.Zdruzi();
    s.ujemanje[2] = sklon;
    return dobro;
  }
  return f.Zdruzi();
}

// The conjunction's node: ",(-VEZ:" with the leaf of the waiting first
// part, if any, else of this unit; a conjunction read as a comma (L7 "v")
// is ",(-LOCv:".
bool VozelVeznika(ClenFraze& f) {
  auto& s = f.s;
  if (f.L(7) == 'v') return f.Vozel(",(-LOCv:", 0, ")");
  if (!f.Pripni(",(-VEZ:")) return false;
  if (s.cakajociVeznik) {
    const std::int32_t prvi = s.cakajocaEnota;
    s.cakajociVeznik = 0;
    s.cakajocaEnota = 0;
    if (f.p.DodajList(prvi, s.besedilo, &s, &s.dolzina, LN_BESEDILO_FRAZE, 2, -1, -1, 0) != 0) return false;
  } else if (!f.List(2)) {
    return false;
  }
  return f.Pripni(")");
}

bool Vez(ClenFraze& f) {  // a conjunction: "in", "ali", "bodisi ... bodisi"
  auto& s = f.s;
  const char l6 = f.L(6);
  if (l6 == '-' && s.cakajociVeznik) return false;
  if (l6 == 'v' && !s.cakajociVeznik && f.u.imaVladanje && f.u.vladanje.stevilo == 1 &&
      f.u.vladanje.drugiBajti[0] == '%' && f.u.vladanje.drugeBesede[0] != 0) {
    // The first part of a two-part conjunction waits for its second part.
    s.cakajociVeznik = f.u.vladanje.drugeBesede[0];
    s.cakajocaEnota = f.enota;
    return true;
  }
  if (l6 == 'd') {
    const T_LNANALIZABESEDE* a = f.Zadnja();
    if (!s.cakajociVeznik || !a || a->geslo != s.cakajociVeznik) return false;
  }
  if (!(s.skupina & kVFrazi)) return false;
  const bool v = f.L(7) == 'v';

  if (s.pridevniske & kPOdprta) {  // "lepa in | stara"
    if (f.L(5) != 'a' || (s.pridevniske & kPVeznik) || !VozelVeznika(f)) return false;
    s.samostalniske = static_cast<std::uint16_t>((s.samostalniske & ~kSKonec) | kSBrez);
    s.prislovne &= ~kPKonec;
    s.pridevniske = static_cast<std::uint8_t>((s.pridevniske & ~kPKonec) | kPVeznik);
    s.skupina &= ~kPoClenku;
    s.steviloPridevnikov = 0;
    return true;
  }
  if (s.prislovne & kPOdprta) {  // "hitro in | dobro"
    if (f.L(5) != 'a' || (s.prislovne & kPVeznik) || !VozelVeznika(f)) return false;
    s.samostalniske = static_cast<std::uint16_t>((s.samostalniske & ~kSKonec) | kSBrez);
    s.pridevniske &= ~kPKonec;
    s.prislovne = static_cast<std::uint8_t>((s.prislovne & ~(kPBrez | kPKonec)) | kPVeznik |
                                            (v ? kPrVeznikV : kPrVeznikA));
    return true;
  }
  // Between noun members: "Janez in | Marko".
  if (!(s.samostalniske & kSGlava) || (s.samostalniske & kSClan)) return false;
  const char* vzeto;
  if (f.L(5) == 'b') {
    // Joins at the outermost level: the nested levels close first ("hiša na
    // hribu in | vrt").
    if (s.gnezdenje) {
      for (int k = s.gnezdenje - 1; k >= 0; --k) {
        const bool predlog = k < 8 && (s.maskaRavni & (1u << k));
        if (!f.Pripni(predlog ? ")))" : "))")) return false;
      }
      s.gnezdenje = 0;
      s.maskaRavni = 0;
      vzeto = s.zunanjeUjemanje;
    } else {
      vzeto = s.ujemanje;
    }
  } else if (f.L(5) == 'a' && s.gnezdenje) {
    vzeto = s.ujemanje;
  } else {
    return false;
  }
  char taken[LN_UJEMANJE];
  std::memcpy(taken, vzeto, LN_UJEMANJE);
  std::memcpy(s.shranjenoUjemanje, taken, LN_UJEMANJE);
  std::memset(s.ujemanje, 0, LN_UJEMANJE);
  s.ujemanje[2] = taken[2];
  if (!f.Pripni(")") || !VozelVeznika(f) || !f.Pripni(",(-DSF:")) return false;
  s.samostalniske = static_cast<std::uint16_t>((s.samostalniske & ~(kSBrez | kSKonec | kSCela)) | kSClan |
                                               (v ? kSVejica : kSVeznik));
  s.pridevniske = s.prislovne = 0;
  s.steviloPridevnikov = 0;
  s.skupina = static_cast<std::uint8_t>((s.skupina & ~(kPoClenu | kPoClenku)) | kVFrazi);
  return true;
}

// One row per unit class, with a Slovene example of what it takes (the
// unit in bars). `brezVeznika`: refused while the first part of a two-part
// conjunction waits.
struct PraviloFraze {
  const char* razred;
  bool (*pravilo)(ClenFraze&);
  bool brezVeznika;
  const char* primer;
};
constexpr PraviloFraze kPravilaFraze[] = {
    {"JED", Jed, false, "stara |hiša|, |Janez| in |Marko|, hiša |mojega| očeta"},
    {"PRV", Prv, false, "|lepa| |stara| hiša, mož |visoke| rasti"},
    {"PRS", Prs, false, "|zelo| lepa hiša"},
    {"PRE", Pre, false, "|v| hiši |na| hribu, ljudem |navkljub|"},
    {"CLN", Cln, false, "|ta| hiša"},
    {"CLE", Cle, false, "|tudi| hiša, |še| v hiši"},
    {"VEZ", Vez, false, "Janez |in| Marko, lepa |in| stara, |bodisi| ... |bodisi|"},
    {"LOC", Loc, true, "hiša|,| vrt, lepa|,| stara hiša"},
    {"DPR", Dpr, false, "gospod |Janez Novak|"},
    {"PCP", Pcp, true, "|12| let, |trije| dnevi"},
    {"SCP", Scp, true, "12 |let|"},
    {"DXP", Dxp, true, "|dne| 3. aprila 2005"},
    {"DXD", Dxd, true, "|3.| aprila 2005"},
    {"DXM", Dxm, true, "3. |aprila| 2005"},
    {"DXL", Dxl, true, "3. aprila |2005|"},
    {"DXT", Dxt, true, "|3.4.2005|"},
    {"DXE", Dxe, true, "od |2005|"},
};

}  // namespace

std::int32_t LnAnaliza1::DodajFrazniClen(std::int32_t enota, T_STANJE_ANALIZE_S* stanje) {
  if (!stanje || !m_pEnote || !m_pZbirka || enota < 0 || enota >= m_SteviloEnot || enota >= LN_NAJVEC_ENOT) {
    return 0;
  }
  // A finished number or date takes nothing more.
  if (stanje->koncano) return 0;
  ClenFraze f{*this, enota, m_pEnote[enota], *stanje};
  for (const PraviloFraze& p : kPravilaFraze) {
    if (std::memcmp(p.razred, f.u.razred, 3) != 0) continue;
    if (p.brezVeznika && stanje->cakajociVeznik) return 0;
    return p.pravilo(f) ? 1 : 0;
  }
  return 0;
}
