// The analyses of one word form: the lexicon, initials, numbers in digits,
// Roman ordinals and, for Slovene forms the lexicon does not know, rewrite
// rules that turn a dialectal or irregular form into one it knows. Also the
// numeral tag lists of the language classes.
#include <algorithm>
#include <cstring>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/tag_table.h"
#include "language/tagger/tagger.h"
#include "language/tagger/word_shape.h"

namespace {

constexpr std::int32_t kSlovenscina = 0;
constexpr std::int32_t kNemscina = 1;
constexpr std::int32_t kAnglescina = 2;
constexpr std::int32_t kAlbanscina = 10;

// Room for a word under the length limit grown by a rule.
constexpr std::size_t kDolzinaOblike = LN_NAJDALJSA_ANALIZIRANA_BESEDA + 16;

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

std::size_t Stevke(const char* s) {
  std::size_t n = 0;
  while (JeStevka(s[n])) ++n;
  return n;
}

// A capital and a full stop, or one of the Slovene capitals written as an
// entity and a full stop.
bool JeZacetnica(const char* b, std::size_t dolzina) {
  if (dolzina == 2) return b[0] >= 'A' && b[0] <= 'Z' && b[1] == '.';
  static constexpr const char* kEntitete[] = {"&Ccaron;.", "&Scaron;.", "&Zcaron;.", "&Cacute;.",
                                              "&Dstrok;."};
  for (const char* e : kEntitete) {
    if (std::strcmp(b, e) == 0) return true;
  }
  return false;
}

bool JeRimski(const char* b, std::size_t dolzina) {
  if (dolzina < 2 || b[dolzina - 1] != '.') return false;
  for (std::size_t i = 0; i + 1 < dolzina; ++i) {
    if (!std::strchr("CDILMVX", b[i]) || b[i] == 0) return false;
  }
  return true;
}

// The whole text matches the pattern: "T" the thousands separator, "C" the
// decimal separator, "9" a digit, anything else itself.
bool Ustreza(const char* t, const char* vzorec, char tisocice, char decimalke) {
  for (; *vzorec; ++vzorec, ++t) {
    const char v = *vzorec;
    const bool ok = v == '9'   ? JeStevka(*t)
                    : v == 'T' ? *t == tisocice
                    : v == 'C' ? *t == decimalke
                               : *t == v;
    if (!ok || *t == 0) return false;
  }
  return *t == 0;
}

// A written number after its sign: digits, groups of three after the
// thousands separator, and after the decimal separator any number of digits
// with an optional exponent ("7.000", "3,14159", "1,5e-3"). The bytes it
// takes, or 0 when the text is not one whole number.
std::size_t DolzinaStevila(const char* r, char tisocice, char decimalke) {
  std::size_t i = Stevke(r);
  if (i == 0) return 0;
  while (r[i] == tisocice && Stevke(r + i + 1) == 3) i += 4;
  if (r[i] == decimalke && Stevke(r + i + 1) > 0) i += 1 + Stevke(r + i + 1);
  if ((r[i] == 'e' || r[i] == 'E') && i > 0) {
    std::size_t k = i + 1;
    if (r[k] == '-' || r[k] == '+') ++k;
    if (Stevke(r + k) > 0) i = k + Stevke(r + k);
  }
  return r[i] == 0 ? i : 0;
}

// The bytes of a sign at the start: "-", "+", the minus sign and the
// plus-minus sign as the entities the text holds them in.
std::size_t DolzinaPredznaka(const char* b) {
  if (b[0] == '-' || b[0] == '+') return 1;
  for (const char* e : {"&minus;", "&plusmn;"})
    if (std::strncmp(b, e, std::strlen(e)) == 0) return std::strlen(e);
  return 0;
}

// The bytes of a currency sign at the start ("$", "&euro;", ...), 0 for none.
std::size_t DolzinaValute(const char* b) {
  if (b[0] == '$') return 1;
  for (const char* e : {"&dollar;", "&euro;", "&pound;", "&yen;", "&cent;", "&curren;"})
    if (std::strncmp(b, e, std::strlen(e)) == 0) return std::strlen(e);
  return 0;
}

bool KoncaZ(const char* b, std::size_t dolzina, const char* koncnica) {
  const std::size_t k = std::strlen(koncnica);
  return dolzina >= k && std::memcmp(b + dolzina - k, koncnica, k) == 0;
}

// The Slovene soft consonants that "-em" and "-ev" follow instead of "-om"
// and "-ov", before byte `pred` of a word of `dolzina` bytes (the entity
// forms only in longer words).
bool MehkiSoglasnik(const char* b, std::size_t pred, std::size_t dolzina) {
  if (pred >= 1 && (b[pred - 1] == 'c' || b[pred - 1] == 'j')) return true;
  if (dolzina <= 10 || pred < 8) return false;
  for (const char* e : {"&ccaron;", "&scaron;", "&zcaron;"}) {
    if (std::memcmp(b + pred - 8, e, 8) == 0) return true;
  }
  return false;
}

}  // namespace

// Appends the tagger's own analyses to an output of fixed room.
struct LnOznacevalnik1::Izhod {
  T_LNANALIZABESEDE* a;
  std::int32_t prostor;
  std::int32_t n;

  // True when the output is full afterwards; never called when it is full.
  bool Dodaj(DWORD oznaka) { return DodajSeznam(&oznaka, 1, a, prostor, &n) != 0; }
};

std::int32_t LnOznacevalnik1::DodajSeznam(const DWORD* oznake, std::size_t stevilo,
                                          T_LNANALIZABESEDE* izhod, std::int32_t prostor,
                                          std::int32_t* indeks) {
  if (!indeks || !izhod || *indeks < 0) return 1;
  for (std::size_t i = 0; i < stevilo; ++i) {
    if (*indeks >= prostor) return 1;
    T_LNANALIZABESEDE& a = izhod[(*indeks)++];
    PocistiAnalizo(a);
    a.oznaka = oznake[i];
    a.steviloBesed = 1;
  }
  return *indeks >= prostor ? 1 : 0;
}

std::int32_t LnOznacevalnik1::AnalizirajBesedo(const char* beseda, T_LNANALIZABESEDE* izhod,
                                               std::int32_t prostor, std::int32_t kandidat) {
  if (prostor <= 0) return -1;
  if (!beseda || !izhod || !m_Zbirka) return 0;
  const std::int32_t posebne = m_Zbirka->PoisciPosebno(beseda, izhod, prostor);
  if (posebne > 0) return std::min(posebne, prostor);
  const std::size_t dolzina = strnlen(beseda, LN_NAJDALJSA_ANALIZIRANA_BESEDA);
  if (dolzina >= static_cast<std::size_t>(LN_NAJDALJSA_ANALIZIRANA_BESEDA)) return 0;

  const std::int32_t s = std::clamp(
      m_Zbirka->PoisciBesedo(beseda, izhod, static_cast<std::uint64_t>(prostor), 0), 0, prostor);
  if (s >= prostor) return prostor;
  if (kandidat) return s;

  Izhod o{izhod, prostor, s};
  const bool zacetnica = JeZacetnica(beseda, dolzina);
  if (zacetnica && (o.Dodaj(m_Oznake[kZacetnicaImena]) || o.Dodaj(m_Oznake[kZacetnicaPriimka]))) {
    return prostor;
  }
  if (s > 0) return o.n;

  switch (Stevila(beseda, o)) {
    case Pravilo::Polno:
      return prostor;
    case Pravilo::Dodano:
      return o.n;
    case Pravilo::NiPravila:
      break;
  }
  if (JeRimski(beseda, dolzina) && o.Dodaj(m_Oznake[kRimski])) return prostor;
  if (zacetnica && o.Dodaj(m_Oznake[kNeznanaZacetnica])) return prostor;
  if (o.n == 0 && m_Jezik == kSlovenscina) {
    std::size_t d = dolzina;
    const std::int32_t k = PrepisnaPravila(beseda, izhod, prostor, &d);
    if (k > 0) return k;
    if (d > 1 && DolzinaVelikeBesede(beseda, static_cast<std::int32_t>(d)) > 0) {
      for (std::size_t i = 0; i < 6; ++i) {
        if (o.Dodaj(m_Oznake[kVelikeCrke + i])) return prostor;
      }
    }
  }
  return o.n;
}

LnOznacevalnik1::Pravilo LnOznacevalnik1::Stevila(const char* beseda, Izhod& o) {
  const char t = m_LociloTisocic;
  const char c = m_DecimalnoLocilo;
  auto ena = [&](std::size_t i) { return o.Dodaj(m_Oznake[i]) ? Pravilo::Polno : Pravilo::Dodano; };

  if (beseda[0] == '-') {
    const std::size_t d = Stevke(beseda + 1);
    const char* r = beseda + 1 + d;
    if (d > 0 && (*r == 0 || Ustreza(r, "C99", t, c))) return ena(kStevilo);
  }
  // Numbers the rules below leave without an analysis: a signed or decimal
  // number of any length ("-2,5", "&minus;12", "3,14159", "1,5e3"), and an
  // amount with its currency sign before it ("$5", "&euro;12,50") or right
  // after it ("12,50&euro;").
  if (const std::size_t z = DolzinaPredznaka(beseda); z > 0 && DolzinaStevila(beseda + z, t, c) > 0)
    return ena(kStevilo);
  {
    const std::size_t z = DolzinaPredznaka(beseda);
    const std::size_t v = DolzinaValute(beseda + z);
    if (v > 0 && DolzinaStevila(beseda + z + v, t, c) > 0) return ena(kDenar);
  }
  const std::size_t d = Stevke(beseda);
  if (d == 0) return Pravilo::NiPravila;
  if (const char* r = beseda + d; *r == c && DolzinaStevila(beseda, t, c) > 0 &&
                                  (Stevke(r + 1) > 4 || r[1 + Stevke(r + 1)] != 0))
    return ena(kStevilo);
  {
    std::size_t k = d;
    while (beseda[k] == t && Stevke(beseda + k + 1) == 3) k += 4;
    if (beseda[k] == c && Stevke(beseda + k + 1) > 0) k += 1 + Stevke(beseda + k + 1);
    if (k > d && DolzinaValute(beseda + k) > 0 && beseda[k + DolzinaValute(beseda + k)] == 0)
      return ena(kDenar);
  }
  const char* r = beseda + d;
  const auto n = static_cast<std::int32_t>(d);
  auto je = [&](const char* vzorec) { return Ustreza(r, vzorec, t, c); };
  auto glavni = [&](std::int32_t konec) {
    return OznakeGlavnegaStevnika(beseda, o.a, o.prostor, konec, &o.n) ? Pravilo::Polno
                                                                       : Pravilo::Dodano;
  };

  if (*r == 0) return glavni(n);
  if (je("T999")) return glavni(n + 4);
  if (je("T999T999") || je("C999T999")) return glavni(n + 8);
  if (je("C999T999C99")) return ena(kStevilo);
  if (je("C9") || je("C99") || je("C999") || je("C9999")) return ena(kStevilo);
  if (je("T999C99")) return ena(kStevilo);
  if (r[0] == '/' && Stevke(r + 1) > 0 && r[1 + Stevke(r + 1)] == 0) return ena(kStevilo);
  // A mixed number, the whole part and the fraction in one token ("2 1/2").
  if (r[0] == ' ' && Stevke(r + 1) > 0 && r[1 + Stevke(r + 1)] == '/') {
    const char* u = r + 2 + Stevke(r + 1);
    if (Stevke(u) > 0 && u[Stevke(u)] == 0) return ena(kStevilo);
  }
  if (r[0] == 'e' || r[0] == 'E') {
    if (DolzinaStevila(beseda, t, c) > 0) return ena(kStevilo);
  }
  // Year first ("2021-03-05", "2021.03.05"); day and month alone with their
  // dots ("5.3.", "05.03.").
  if (d == 4) {
    for (const char s : {'-', '.', '/'}) {
      for (const char* oblika : {"s99s99", "s9s9", "s99s9", "s9s99"}) {
        char vzorec[7];
        for (std::size_t i = 0; i < sizeof vzorec; ++i) {
          vzorec[i] = oblika[i] == 's' ? s : oblika[i];
          if (!oblika[i]) break;
        }
        if (je(vzorec)) return ena(kDatum);
      }
    }
  }
  if (d <= 2 && m_Jezik == kSlovenscina && (je(".9.") || je(".99."))) return ena(kDatum);
  const bool vrstilni =
      ((m_Jezik == kSlovenscina || m_Jezik == kNemscina) && std::strcmp(r, ".") == 0) ||
      (m_Jezik == kAnglescina && (std::strcmp(r, "th") == 0 || std::strcmp(r, "st") == 0 ||
                                  std::strcmp(r, "nd") == 0 || std::strcmp(r, "rd") == 0));
  if (vrstilni) {
    return OznakeVrstilnegaStevnika(beseda, o.a, o.prostor, n, &o.n) ? Pravilo::Polno
                                                                     : Pravilo::Dodano;
  }
  if (d <= 2) {
    if (je(":99")) return ena(kCas);
    if (m_Jezik == kSlovenscina && je(".99")) return ena(kCas);
    if (m_Jezik == kSlovenscina || m_Jezik == kNemscina || m_Jezik == kAlbanscina) {
      // The same separator twice: "5.3.2004", "12-05-04", "1/3/04".
      for (const char s : {'-', '.', '/'}) {
        for (const char* oblika : {"s9s99", "s9s9999", "s99s99", "s99s9999"}) {
          char vzorec[9];
          for (std::size_t i = 0; i < sizeof vzorec; ++i) {
            vzorec[i] = oblika[i] == 's' ? s : oblika[i];
            if (!oblika[i]) break;
          }
          if (je(vzorec)) return ena(kDatum);
        }
      }
    }
  }
  if (std::strcmp(r, "x") == 0) return ena(kKrat);
  // A telephone number: three or more groups of digits joined by "-" or
  // "/" ("041-123-456", "01/234-56-78"), seven digits or more, that is no
  // date: a leading zero, four groups or more, or a first group of three.
  {
    std::size_t skupin = 1, stevk = d, i = d;
    while ((beseda[i] == '-' || beseda[i] == '/') && Stevke(beseda + i + 1) > 0) {
      stevk += Stevke(beseda + i + 1);
      i += 1 + Stevke(beseda + i + 1);
      ++skupin;
    }
    if (beseda[i] == 0 && skupin >= 3 && stevk >= 7 &&
        (beseda[0] == '0' || skupin >= 4 || d == 3))
      return ena(kTelefon);
  }
  return Pravilo::NiPravila;
}

std::int32_t LnOznacevalnik1::OznakeGlavnegaStevnika(const char* besedilo, T_LNANALIZABESEDE* izhod,
                                                     std::int32_t prostor, std::int32_t n,
                                                     std::int32_t* indeks) {
  const bool ena = besedilo && n == 1 && besedilo[0] == '1';
  const DWORD oznaka = m_Oznake[ena ? kGlavniEna : kGlavniVec];
  return DodajSeznam(&oznaka, 1, izhod, prostor, indeks);
}

std::int32_t LnOznacevalnik1::OznakeVrstilnegaStevnika(const char*, T_LNANALIZABESEDE* izhod,
                                                       std::int32_t prostor, std::int32_t,
                                                       std::int32_t* indeks) {
  return DodajSeznam(&m_Oznake[kVrstilni], 1, izhod, prostor, indeks);
}

// ---- the Slovene rewrite rules ----------------------------------------------------

std::int32_t LnOznacevalnik1::PrepisnaPravila(const char* beseda, T_LNANALIZABESEDE* izhod,
                                              std::int32_t prostor, std::size_t* dolzinaBesede) {
  const std::size_t celotna = *dolzinaBesede;
  if (celotna >= static_cast<std::size_t>(LN_NAJDALJSA_ANALIZIRANA_BESEDA)) return 0;
  // Rule 1: a dual "-oma" is read as "-om" with its "a" kept behind.
  std::size_t l = celotna;
  if (l > 4 && KoncaZ(beseda, l, "oma")) --l;
  *dolzinaBesede = l;

  // Looks a form up into the output and keeps the analyses the filter
  // accepts (it may change the tag text, or give a tag directly); the kept
  // ones close up in order.
  auto obdrzi = [&](const char* oblika, auto&& filter) -> std::int32_t {
    const std::int32_t s = std::clamp(
        m_Zbirka->PoisciBesedo(oblika, izhod, static_cast<std::uint64_t>(prostor), 0), 0, prostor);
    std::int32_t w = 0;
    for (std::int32_t i = 0; i < s; ++i) {
      T_LNANALIZABESEDE& a = izhod[i];
      char t[LN_REZA_OZNAKE];
      BesediloOznake(a.oznaka, t);
      DWORD nova = 0xFFFFFFFFu;
      if (!filter(a.oznaka & LN_OZNAKA_ODMIK, t, &nova)) {
        SprostiZnacilke(a);
        continue;
      }
      a.oznaka = nova != 0xFFFFFFFFu ? nova : m_Zbirka->DodajOznako(t);
      if (w != i) {
        std::memcpy(static_cast<void*>(&izhod[w]), &a, sizeof a);
        a.vecZnacilk = nullptr;
      }
      ++w;
    }
    return w;
  };
  // The word with its last `odrezi` bytes of the rules' part replaced.
  char oblika[kDolzinaOblike];
  auto zamenjaj = [&](std::size_t odrezi, const char* namesto) {
    const std::size_t ostane = l - odrezi;
    const std::size_t n = std::strlen(namesto);
    std::memcpy(oblika, beseda, ostane);
    std::memcpy(oblika + ostane, namesto, n);
    std::memcpy(oblika + ostane + n, beseda + l, celotna - l + 1);
    return oblika;
  };
  // Tags replaced by the tagger's member of the same tag with its mark.
  struct Par {
    std::size_t iz, v;
  };
  auto clani = [this](Par a, Par b = {LN_OZNAK_OZNACEVALNIKA, 0}) {
    return [this, a, b](DWORD o, char*, DWORD* nova) {
      for (const Par& p : {a, b}) {
        if (p.iz < LN_OZNAK_OZNACEVALNIKA && o == (m_Oznake[p.iz] & LN_OZNAKA_ODMIK)) {
          *nova = m_Oznake[p.v];
          return true;
        }
      }
      return false;
    };
  };
  auto je = [](const char* t, std::size_t od, const char* crke) {
    return std::strncmp(t + od, crke, std::strlen(crke)) == 0;
  };
  auto v = [](char c, const char* mozne) { return c != 0 && std::strchr(mozne, c) != nullptr; };
  std::int32_t k;

  // Rules 2 and 3: "-om", "-ov" after a soft consonant, "-em", "-ev" after
  // a hard one; the lexicon has the other.
  if (l > 3 && (KoncaZ(beseda, l, "om") || KoncaZ(beseda, l, "ov") || KoncaZ(beseda, l, "em") ||
                KoncaZ(beseda, l, "ev"))) {
    const bool mehek = MehkiSoglasnik(beseda, l - 2, l);
    const bool o = beseda[l - 2] == 'o';
    if (o == mehek) {
      const char* nova = zamenjaj(
          2, o ? (beseda[l - 1] == 'm' ? "em" : "ev") : (beseda[l - 1] == 'm' ? "om" : "ov"));
      const std::size_t znak = o ? 2 : 4;
      k = obdrzi(nova, [&](DWORD oz, char*, DWORD* n) {
        for (std::size_t g = 0; g < 3; ++g) {
          for (std::size_t i = 0; i < 2; ++i) {
            const std::size_t iz = kMehkiSoglasnik + 6 * g + i;
            if (oz == (m_Oznake[iz] & LN_OZNAKA_ODMIK)) {
              *n = m_Oznake[iz + znak];
              return true;
            }
          }
        }
        return false;
      });
      if (k > 0) return k;
    }
  }
  // Rule 4: "-u" for the participle's "-al", "-el", "-il".
  if (l > 1 && KoncaZ(beseda, l, "u")) {
    for (const char* z : {"al", "el", "il"}) {
      k = obdrzi(zamenjaj(1, z), [&](DWORD, char* t, DWORD*) {
        if (!je(t, 0, "Gpdr") || !je(t, 5, "emt")) return false;
        t[18] = 'n';
        return true;
      });
      if (k > 0) return k;
    }
  }
  // Rules 5, 6, 7: feminine "-ima", "-ijo", "-imi" for "-ma", "-jo", "-mi".
  if (l > 3 && KoncaZ(beseda, l, "ima") &&
      (k = obdrzi(zamenjaj(3, "ma"),
                  clani({kPravilaN, kPravilaN + 2}, {kPravilaN + 1, kPravilaN + 3}))) > 0) {
    return k;
  }
  if (l > 3 && KoncaZ(beseda, l, "ijo") &&
      (k = obdrzi(zamenjaj(3, "jo"), clani({kPravilaN + 10, kPravilaN + 11}))) > 0) {
    return k;
  }
  if (l > 3 && KoncaZ(beseda, l, "imi") &&
      (k = obdrzi(zamenjaj(3, "mi"), clani({kPravilaN + 12, kPravilaN + 13}))) > 0) {
    return k;
  }
  // Rules 8, 9: dual and plural verb endings "-me", "-ve", "-vi".
  if (l > 2 && KoncaZ(beseda, l, "me") &&
      (k = obdrzi(zamenjaj(2, "mo"), [&](DWORD, char* t, DWORD*) {
         if (!je(t, 0, "Gpps") || t[4] != 'p' || t[5] != 'm' || t[8] != 'n') return false;
         t[6] = 'z';
         t[18] = 'n';
         return true;
       })) > 0) {
    return k;
  }
  if (l > 2 && (KoncaZ(beseda, l, "ve") || KoncaZ(beseda, l, "vi")) &&
      (k = obdrzi(zamenjaj(1, "a"), [&](DWORD, char* t, DWORD*) {
         if (!je(t, 0, "Gpps") || t[4] != 'p' || t[5] != 'd' || t[8] != 'n') return false;
         t[6] = 'z';
         t[18] = 'n';
         return true;
       })) > 0) {
    return k;
  }
  // Rule 10: a negated verb written as one word.
  if (l > 3 && (std::strncmp(beseda, "ne", 2) == 0 || std::strncmp(beseda, "Ne", 2) == 0) &&
      (k = obdrzi(beseda + 2, [&](DWORD, char* t, DWORD*) {
         if (!je(t, 0, "Gpps") || t[8] != 'n') return false;
         t[8] = 'd';
         t[18] = 'n';
         return true;
       })) > 0) {
    return k;
  }
  // Rule 11.
  if (l > 2 && KoncaZ(beseda, l, "ma") &&
      (k = obdrzi(zamenjaj(2, "va"), [&](DWORD, char* t, DWORD*) {
         if (!je(t, 0, "Gpps") || t[4] != 'p' || t[5] != 'd') return false;
         t[18] = 'n';
         return true;
       })) > 0) {
    return k;
  }
  // Rules 12 to 17: masculine nouns in "-a" with "-ota", "-ata" in the
  // oblique cases ("Luka", "Lukota"; "Janko", "Jankata").
  auto oznaci = [](char* t) {
    t[18] = 'n';
    return true;
  };
  if (l > 3 && KoncaZ(beseda, l, "ota") &&
      (k = obdrzi(zamenjaj(3, "a"), [&](DWORD, char* t, DWORD*) {
         if (t[0] != 'S' || t[2] != 'm') return false;
         if (!((t[3] == 'e' && v(t[4], "rt")) || (t[3] == 'd' && t[4] == 'i'))) return false;
         return oznaci(t);
       })) > 0) {
    return k;
  }
  if (l > 3 && KoncaZ(beseda, l, "otu") &&
      (k = obdrzi(zamenjaj(3, "u"), [&](DWORD, char* t, DWORD*) {
         if (t[0] != 'S' || t[2] != 'm' || t[3] != 'e' || !v(t[4], "dm")) return false;
         return oznaci(t);
       })) > 0) {
    return k;
  }
  if (l > 4 && KoncaZ(beseda, l, "otom") &&
      (k = obdrzi(zamenjaj(4, "om"), [&](DWORD, char* t, DWORD*) {
         if (t[0] != 'S' || t[2] != 'm') return false;
         if (!((t[3] == 'e' && t[4] == 'o') || (t[3] == 'm' && t[4] == 'd'))) return false;
         return oznaci(t);
       })) > 0) {
    return k;
  }
  if (l > 3 && KoncaZ(beseda, l, "ata") &&
      (k = obdrzi(zamenjaj(3, "a"), [&](DWORD, char* t, DWORD*) {
         if (!je(t, 0, "Sime") || !v(t[4], "rt")) return false;
         return oznaci(t);
       })) > 0) {
    return k;
  }
  if (l > 3 && KoncaZ(beseda, l, "atu") &&
      (k = obdrzi(zamenjaj(3, "u"), [&](DWORD, char* t, DWORD*) {
         if (!je(t, 0, "Sime") || !v(t[4], "dm")) return false;
         return oznaci(t);
       })) > 0) {
    return k;
  }
  if (l > 4 && KoncaZ(beseda, l, "atom") &&
      (k = obdrzi(zamenjaj(4, "om"),
                  [&](DWORD, char* t, DWORD*) { return je(t, 0, "Simeo") && oznaci(t); })) > 0) {
    return k;
  }
  // Rule 18: the fleeting "e" of "-ec" left out.
  if (l > 3 && beseda[l - 1] == 'c' && beseda[l - 2] != 'e' &&
      (k = obdrzi(zamenjaj(1, "ec"), clani({kPravilaN + 4, kPravilaN + 5}))) > 0) {
    return k;
  }
  // Rule 19: "-ren" for the genitive "-rn".
  if (l > 3 && KoncaZ(beseda, l, "ren") &&
      (k = obdrzi(zamenjaj(3, "rn"),
                  clani({kPravilaN + 6, kPravilaN + 7}, {kPravilaN + 8, kPravilaN + 9}))) > 0) {
    return k;
  }
  // Rules 20, 21: infinitive and supine in "-čti", "-čt".
  if (l > 10 && KoncaZ(beseda, l, "&ccaron;ti") &&
      (k = obdrzi(zamenjaj(2, "i"),
                  [&](DWORD, char* t, DWORD*) { return je(t, 0, "Gpn") && oznaci(t); })) > 0) {
    return k;
  }
  if (l > 9 && KoncaZ(beseda, l, "&ccaron;t") &&
      (k = obdrzi(zamenjaj(1, ""),
                  [&](DWORD, char* t, DWORD*) { return je(t, 0, "Gpm") && oznaci(t); })) > 0) {
    return k;
  }
  // Rule 22: possessive adjectives in "-in" read as those in "-ov", "-ev".
  if (l >= 4) {
    static constexpr const char* kKoncnice[] = {"in",  "ina",  "ine",  "inega", "inem",  "inemu",
                                                "ini", "inih", "inim", "inima", "inimi", "ino"};
    for (const char* koncnica : kKoncnice) {
      const std::size_t n = std::strlen(koncnica);
      if (l < n + 2 || !KoncaZ(beseda, l, koncnica)) continue;
      for (const char* z : {"ov", "ev"}) {
        char namesto[8];
        std::memcpy(namesto, z, 2);
        std::memcpy(namesto + 2, koncnica + 2, n - 1);
        k = obdrzi(zamenjaj(n, namesto), [&](DWORD, char* t, DWORD*) {
          if (!je(t, 0, "Ps")) return false;
          t[18] = 'u';
          return true;
        });
        if (k > 0) return k;
      }
    }
  }
  return 0;
}

// ---- the language classes ---------------------------------------------------------

const char* const LnOznacevalnikSL::kEdnina[kGlavnih + 1] = {
    "Kgzeia", "Kgzera", "Kgzeda", "Kgzeta", "Kgzema", "Kgzeoa", "Kgmeia",
    "Kgmera", "Kgmeda", "Kgmeta", "Kgmema", "Kgmeoa", "Kgseia", "Kgsera",
    "Kgseda", "Kgseta", "Kgsema", "Kgseoa", nullptr};
const char* const LnOznacevalnikSL::kDvojina[kGlavnih + 1] = {
    "Kgzdia", "Kgzdra", "Kgzdda", "Kgzdta", "Kgzdma", "Kgzdoa", "Kgmdia",
    "Kgmdra", "Kgmdda", "Kgmdta", "Kgmdma", "Kgmdoa", "Kgsdia", "Kgsdra",
    "Kgsdda", "Kgsdta", "Kgsdma", "Kgsdoa", nullptr};
const char* const LnOznacevalnikSL::kMnozina[kGlavnih + 1] = {
    "Kgzmia", "Kgzmra", "Kgzmda", "Kgzmta", "Kgzmma", "Kgzmoa", "Kgmmia",
    "Kgmmra", "Kgmmda", "Kgmmta", "Kgmmma", "Kgmmoa", "Kgsmia", "Kgsmra",
    "Kgsmda", "Kgsmta", "Kgsmma", "Kgsmoa", nullptr};
const char* const LnOznacevalnikSL::kPetInVec[kGlavnih + 1] = {
    "Kgzeia----mr", "Kgzmra",       "Kgzmda",       "Kgzeta----mr", "Kgzmma",
    "Kgzmoa",       "Kgmeia----mr", "Kgmmra",       "Kgmmda",       "Kgmeta----mr",
    "Kgmmma",       "Kgmmoa",       "Kgseia----mr", "Kgsmra",       "Kgsmda",
    "Kgseta----mr", "Kgsmma",       "Kgsmoa",       nullptr};
const char* const LnOznacevalnikSL::kVrstilni[kVrstilnih + 1] = {
    "Kvmeiad", "Kvmera", "Kvmeda", "Kvmeta---n", "Kvmeta---d", "Kvmeta", "Kvmema", "Kvmeoa",
    "Kvzeia",  "Kvzera", "Kvzeda", "Kvzeta",     "Kvzema",     "Kvzeoa", "Kvseia", "Kvsera",
    "Kvseda",  "Kvseta", "Kvsema", "Kvseoa",     "Kvmmia",     "Kvmmra", "Kvmmda", "Kvmmta",
    "Kvmmma",  "Kvmmoa", "Kvzmia", "Kvzmra",     "Kvzmda",     "Kvzmta", "Kvzmma", "Kvzmoa",
    "Kvsmia",  "Kvsmra", "Kvsmda", "Kvsmta",     "Kvsmma",     "Kvsmoa", "Kvmdia", "Kvmdra",
    "Kvmdda",  "Kvmdta", "Kvmdma", "Kvmdoa",     "Kvzdia",     "Kvzdra", "Kvzdda", "Kvzdta",
    "Kvzdma",  "Kvzdoa", "Kvsdia", "Kvsdra",     "Kvsdda",     "Kvsdta", "Kvsdma", "Kvsdoa",
    nullptr};

namespace {

template <std::size_t N>
void Razresi(LnZbirka* zbirka, const char* const (&seznam)[N + 1], DWORD (&oznake)[N]) {
  if (!zbirka) return;
  for (std::size_t i = 0; i < N && seznam[i]; ++i) oznake[i] = zbirka->DodajOznako(seznam[i]);
}

}  // namespace

LnOznacevalnikSL::LnOznacevalnikSL(LnZbirka* zbirka) : LnOznacevalnik1(zbirka) {
  m_DecimalnoLocilo = ',';
  m_LociloTisocic = '.';
  Razresi<kGlavnih>(m_Zbirka, kEdnina, m_Ednina);
  Razresi<kGlavnih>(m_Zbirka, kDvojina, m_Dvojina);
  Razresi<kGlavnih>(m_Zbirka, kMnozina, m_Mnozina);
  Razresi<kGlavnih>(m_Zbirka, kPetInVec, m_PetInVec);
  Razresi<kVrstilnih>(m_Zbirka, kVrstilni, m_VrstilniOznake);
}

LnOznacevalnikSL::~LnOznacevalnikSL() = default;

std::int32_t LnOznacevalnikSL::OznakeGlavnegaStevnika(const char* besedilo,
                                                      T_LNANALIZABESEDE* izhod,
                                                      std::int32_t prostor, std::int32_t n,
                                                      std::int32_t* indeks) {
  // "1", "101", "1.001" agree as one, "2", "102" as two, "3", "4", "104" as
  // three and four; "11", "21", "5" and the rest govern the genitive plural.
  const DWORD* seznam = m_PetInVec;
  if (besedilo && n >= 1) {
    const char d = besedilo[n - 1];
    const bool zadnja = n == 1 || (n >= 3 && besedilo[n - 2] == '0');
    if (zadnja && d == '1') {
      seznam = m_Ednina;
    } else if (zadnja && d == '2') {
      seznam = m_Dvojina;
    } else if (zadnja && (d == '3' || d == '4')) {
      seznam = m_Mnozina;
    }
  }
  return DodajSeznam(seznam, kGlavnih, izhod, prostor, indeks);
}

std::int32_t LnOznacevalnikSL::OznakeVrstilnegaStevnika(const char*, T_LNANALIZABESEDE* izhod,
                                                        std::int32_t prostor, std::int32_t,
                                                        std::int32_t* indeks) {
  return DodajSeznam(m_VrstilniOznake, kVrstilnih, izhod, prostor, indeks);
}

const char* const LnOznacevalnikDE::kVrstilni[kVrstilnih + 1] = {
    "Kvmeiab", "Kvmerab", "Kvmedab", "Kvmetab", "Kvmeiad", "Kvmerad", "Kvmedad",
    "Kvmetad", "Kvzeiab", "Kvzerab", "Kvzedab", "Kvzetab", "Kvzeiad", "Kvzerad",
    "Kvzedad", "Kvzetad", "Kvseiab", "Kvserab", "Kvsedab", "Kvsetab", "Kvseiad",
    "Kvserad", "Kvsedad", "Kvsetad", "Kv-miab", "Kv-mrab", "Kv-mdab", "Kv-mtab",
    "Kv-miad", "Kv-mrad", "Kv-mdad", "Kv-mtad", nullptr};

LnOznacevalnikDE::LnOznacevalnikDE(LnZbirka* zbirka) : LnOznacevalnik1(zbirka) {
  Razresi<kVrstilnih>(m_Zbirka, kVrstilni, m_VrstilniOznake);
}

LnOznacevalnikDE::~LnOznacevalnikDE() = default;

std::int32_t LnOznacevalnikDE::OznakeVrstilnegaStevnika(const char*, T_LNANALIZABESEDE* izhod,
                                                        std::int32_t prostor, std::int32_t,
                                                        std::int32_t* indeks) {
  return DodajSeznam(m_VrstilniOznake, kVrstilnih, izhod, prostor, indeks);
}

LnOznacevalnikEN::LnOznacevalnikEN(LnZbirka* zbirka) : LnOznacevalnik1(zbirka) {
  m_DecimalnoLocilo = '.';
  m_LociloTisocic = ',';
}

LnOznacevalnikEN::~LnOznacevalnikEN() = default;

LnOznacevalnikFR::LnOznacevalnikFR(LnZbirka* zbirka) : LnOznacevalnik1(zbirka) {}
LnOznacevalnikFR::~LnOznacevalnikFR() = default;

LnOznacevalnikSQ::LnOznacevalnikSQ(LnZbirka* zbirka) : LnOznacevalnik1(zbirka) {}
LnOznacevalnikSQ::~LnOznacevalnikSQ() = default;
