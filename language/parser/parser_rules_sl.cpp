// The Slovene word rules: pairs and triples of words (numbers with "let",
// "leta", "stran", days with months, "ki", "za", "pred ... leti",
// "več kot"), the clause rules (questions, "ne", prepositions and the
// cases they govern, agreement of neighbours, one main verb per stretch)
// and the clause description by fixed verb patterns.
#include <cstring>

#include "language/common/character_helpers.h"
#include "language/parser/parser.h"
#include "language/parser/parser_internal.h"

using lnp::ImaZivo;
using lnp::VseZive;
using lnp::Zavrnjena;
using lnp::ZavrziIzbrane;

namespace {

using An = T_LNANALIZABESEDE;
using Oz = LnOznaka;

// Whether a token's text begins with a prefix in small ASCII letters, in
// either case.
bool ZacneZ(const char* t, std::int32_t d, const char* predpona) {
  const std::size_t m = std::strlen(predpona);
  if (!t || d < 0 || static_cast<std::size_t>(d) < m) return false;
  for (std::size_t i = 0; i < m; ++i) {
    const char c = t[i] >= 'A' && t[i] <= 'Z' ? static_cast<char>(t[i] + 32) : t[i];
    if (c != predpona[i]) return false;
  }
  return true;
}

// A letter that overrides another when it is set.
char Ali(char prva, char druga) { return prva != '-' ? prva : druga; }

bool VD(const Oz& o) { return o[1] == 'v' || o[1] == 'd'; }  // numeral kind

// A set of letters (case letters, participle letters), each kept once; the
// set holds at most LN_NAJVEC_SKLONOV and says so when more would not fit.
class Crke {
 public:
  bool Dodaj(char c) {
    if (Ima(c)) return true;
    if (n_ >= LN_NAJVEC_SKLONOV) return polno_ = false;
    crke_[n_++] = c;
    crke_[n_] = 0;
    return true;
  }
  bool Ima(char c) const { return c != 0 && std::memchr(crke_, c, n_) != nullptr; }
  bool Prazna() const { return n_ == 0; }
  bool Cela() const { return polno_; }
  bool VseIz(const char* dovoljene) const {
    for (std::size_t i = 0; i < n_; ++i) {
      if (!std::strchr(dovoljene, crke_[i])) return false;
    }
    return true;
  }
  const char* Niz() const { return crke_; }

 private:
  char crke_[LN_NAJVEC_SKLONOV + 1] = {};
  std::size_t n_ = 0;
  bool polno_ = true;
};

// Gender, number and case of a reading, for agreement.
struct Trojica {
  char spol, stevilo, sklon;
};

// The distinct triples of a word's readings, at most LN_NAJVEC_TROJIC.
class Trojice {
 public:
  bool Dodaj(Trojica t) {
    for (std::size_t i = 0; i < n_; ++i) {
      if (t_[i].spol == t.spol && t_[i].stevilo == t.stevilo && t_[i].sklon == t.sklon) {
        return true;
      }
    }
    if (n_ >= LN_NAJVEC_TROJIC) return false;
    t_[n_++] = t;
    return true;
  }
  bool Prazne() const { return n_ == 0; }
  // Genders equal or either unset, number and case equal.
  bool Ujema(Trojica t) const {
    for (std::size_t i = 0; i < n_; ++i) {
      if ((t_[i].spol == t.spol || t_[i].spol == '-' || t.spol == '-') &&
          t_[i].stevilo == t.stevilo && t_[i].sklon == t.sklon) {
        return true;
      }
    }
    return false;
  }
  // Some triple of each set agrees: number equal (or either unset), case
  // equal (unset only to unset), and with `spol`, or in the dual, the gender too
  // (equal or either unset; the duals that agree with nothing but in case
  // are chance forms: "izmeri" of "izmera" beside the imperative).
  bool Ujema(const Trojice& druge, bool spol) const {
    for (std::size_t i = 0; i < n_; ++i) {
      for (std::size_t j = 0; j < druge.n_; ++j) {
        const Trojica& a = t_[i];
        const Trojica& b = druge.t_[j];
        auto enako = [](char x, char y) { return x == y || x == '-' || y == '-'; };
        const bool zSpolom = spol || a.stevilo == 'd' || b.stevilo == 'd';
        if (enako(a.stevilo, b.stevilo) && a.sklon == b.sklon && (!zSpolom || enako(a.spol, b.spol)))
          return true;
      }
    }
    return false;
  }
  bool Enaka(Trojica t) const {
    for (std::size_t i = 0; i < n_; ++i) {
      if (t_[i].spol == t.spol && t_[i].stevilo == t.stevilo && t_[i].sklon == t.sklon) {
        return true;
      }
    }
    return false;
  }
  bool ImaSklon(char c) const {
    for (std::size_t i = 0; i < n_; ++i) {
      if (t_[i].sklon == c) return true;
    }
    return false;
  }
  bool VsiSkloni(const char* dovoljeni) const {
    for (std::size_t i = 0; i < n_; ++i) {
      if (!t_[i].sklon || !std::strchr(dovoljeni, t_[i].sklon)) return false;
    }
    return true;
  }

 private:
  Trojica t_[LN_NAJVEC_TROJIC];
  std::size_t n_ = 0;
};

}  // namespace

// ---- pairs and triples of words -----------------------------------------------------------

std::int32_t LnAnalizaSL::RazdvoumiPar(std::int32_t w) {
  const std::int32_t n = w + 1;
  if (!VObsegu(w) || !VObsegu(n)) return 0;
  const DWORD stevilo = m_OznakeStevil[0];      // K----a
  const DWORD vrstilni = m_OznakeStevil[1];     // Kv---a
  const DWORD mnozina = m_OznakeStevil[2];      // Kgmmir
  const DWORD ednina = m_OznakeStevil[3];       // Kvzeir
  const DWORD tozilnik = m_OznakeStevil[4];     // Kvzetr

  // 1., 4. A number before "let".
  if (ImaStevilo(w, stevilo) && JeBeseda(n, "let")) {
    ZavrziGeslo(n, 42);  // let+S*
    ZavrziOznako(n, "Sosdr---d");
  }
  // 2. A day before a month in lower case.
  static const char* const kMeseci[] = {
      "!januarja", "!februarja", "!marca",     "!aprila",   "!maja",     "!junija",
      "!julija",   "!avgusta",   "!septembra", "!oktobra", "!novembra", "!decembra",
  };
  if (ImaStevilo(w, vrstilni)) {
    bool mesec = false;
    for (const char* m : kMeseci) mesec = mesec || JeBeseda(n, m);
    if (mesec) {
      ZavrziOznako(n, "Somdi---d");
      ZavrziOznako(n, "Somdt---d");
    }
  }
  // 3. "od" before a number.
  if (ImaStevilo(n, stevilo) && JeBeseda(w, "od")) ZavrziGeslo(w, 0);  // oda+S*
  // 4.
  if (ImaStevilo(w, mnozina) && JeBeseda(n, "let")) {
    ZavrziGeslo(n, 42);
    ZavrziOznako(n, "Sosdr---d");
  }
  // 5. "leta" before a year.
  std::int32_t dolzina = 0;
  BesediloZetona(n, &dolzina);
  if (ImaStevilo(n, stevilo) && dolzina == 4 && JeBeseda(w, "leta")) {
    ZavrziGeslo(w, 42);  // let+S*
    ZavrziGeslo(w, 44);  // letati+G*
    ZavrziOznako(w, "Sosmi---m");
    ZavrziOznako(w, "Sosmt---m");
  }
  // "letih" before a year likewise: years, not flights, and more than two.
  if (ImaStevilo(n, stevilo) && dolzina == 4 && JeBeseda(w, "letih")) {
    ZavrziGeslo(w, 42);  // let+S*
    ZavrziOznako(w, "Sosdm---d");
  }
  // 6., 7. An ordinal before "stran".
  if (ImaStevilo(w, ednina) && JeBeseda(n, "stran")) {
    ZavrziOznako(n, "Rso");
    ZavrziOznako(n, "Sozet---e");
  }
  if (ImaStevilo(w, tozilnik) && JeBeseda(n, "stran")) {
    ZavrziOznako(n, "Rso");
    ZavrziOznako(n, "Sozei---e");
  }
  // "stran" before a number is the page, not the adverb "away".
  if (JeBeseda(w, "stran") && ImaStevilo(n, stevilo)) ZavrziOznako(w, "Rso");
  // 8. No participle after "ki".
  if (JeBeseda(w, "ki")) {
    ZavrziIzbrane(*this, n, [](const An&, const Oz& o) { return o.Zacne("Gpv"); });
  }
  // 9. After 2 and 102 the dual.
  if (JeBeseda(w, "2") || JeBeseda(w, "102")) {
    ZavrziIzbrane(*this, n, [](const An&, const Oz& o) {
      return (o[0] == 'S' && o[3] != 'd') || (o[0] == 'P' && o[4] != 'd');
    });
  }
  // 10. "za" before a noun or an adjective is a preposition.
  if (JeBeseda(w, "za") &&
      VseZive(*this, n, [](const An&, const Oz& o) { return o[0] == 'S' || o[0] == 'P'; })) {
    ZavrziIzbrane(*this, w, [](const An& a, const Oz& o) {
      return o.Zacne("Rso") && a.steviloBesed == 1;
    });
  }
  // 11. After a number of five or more neither the singular, nor the dual,
  // nor the nominative or accusative: the genitive plural.
  if (ImaStevilo(w, stevilo)) {
    std::int32_t d = 0;
    const char* t = BesediloZetona(w, &d);
    const bool enaDoStiri = t && d == 1 && t[0] >= '1' && t[0] <= '4';
    const bool koncaNa0104 =
        t && d >= 3 && t[d - 2] == '0' && t[d - 1] >= '1' && t[d - 1] <= '4';
    const bool letaPred = w > 0 && !JeLocilo(w - 1) && JeBeseda(w - 1, "leta");
    if (t && !enaDoStiri && !koncaNa0104 && !letaPred) {
      ZavrziIzbrane(*this, n, [](const An&, const Oz& o) {
        return (o[0] == 'S' && (o[3] == 'e' || o[3] == 'd' || o[4] == 'i' || o[4] == 't')) ||
               (o[0] == 'P' && (o[4] == 'e' || o[4] == 'd' || o[5] == 'i' || o[5] == 't'));
      });
    }
  }
  // 12. A particle "Le" needs a numeral after it.
  if (!ImaZivo(*this, n, [](const An&, const Oz& o) { return o[0] == 'K'; })) {
    ZavrziIzbrane(*this, w, [](const An&, const Oz& o) { return o.Zacne("Le"); });
  }
  PrvaBesedaPovedi(w);
  PredlogNaZacetku(w);
  PrislovPredPridevnikom(w);
  if (!JeNavadnaBeseda(n + 1)) PrislovPredPridevnikom(n);  // no pair of its own after it
  if (JeBeseda(w, "kot")) {
    VeznikKot(w);
  } else if (JeBeseda(n, "kot") && !JeNavadnaBeseda(n + 1)) {
    VeznikKot(n);  // no pair of its own after it
  }
  return 0;
}

// The capitals rule of the first pass decides a capitalised word inside
// the sentence (a name) and a small one (no name), and leaves the first
// word to the reading order and the phrase structure, which both took the
// name or the spelling dictionary's guess there: "Nato je odšel" the
// acronym or "Nat", "Most čez reko" the place "Moste". A capital at the
// start says nothing, so the word is read as the ordinary word it also is,
// as a small word is; but before a capitalised word that may be a name
// the two are left to the name rules ("Rok Novak", "Peter Kos"), and so
// is a name the verb after it agrees with where the ordinary word's
// readings do not ("Marko je kupil", "Luka je prišel").
void LnAnalizaSL::PrvaBesedaPovedi(std::int32_t w) {
  for (std::int32_t b = 0; b < w; ++b) {
    if (JeNavadnaBeseda(b)) return;
  }
  auto velika = [this](std::int32_t b) {
    std::int32_t d = 0;
    const char* t = BesediloZetona(b, &d);
    return t && d > 0 && JeVelikaCrka(t);
  };
  if (!velika(w)) return;
  // A word in capitals ("NATO", "ŠKD", "V") says what it is; the second
  // character follows the first, a letter or an entity ("&Scaron;").
  {
    std::int32_t d = 0;
    const char* t = BesediloZetona(w, &d);
    std::int32_t i = 1;
    if (t[0] == '&') {
      while (i < d && t[i] != ';') ++i;
      ++i;
    }
    if (i >= d || JeVelikaCrka(t + i)) return;
  }
  auto lastno = [this](const An& a, const Oz&) { return (m_pZbirka->DajRazredGesla(a.geslo) & 3) != 0; };
  auto navadno = [this](const An& a, const Oz& o) {
    return a.geslo != 0 && o[0] != 'O' && o[18] != 'y' && o[18] != 'Y' &&
           (m_pZbirka->DajRazredGesla(a.geslo) & 3) == 0;
  };
  if (!ImaZivo(*this, w, lastno) || !ImaZivo(*this, w, navadno)) return;
  const std::int32_t n = w + 1;
  if (JeNavadnaBeseda(n) && velika(n) && ImaZivo(*this, n, lastno)) return;
  // A name in the nominative that the verb after it agrees with, where no
  // ordinary reading is a nominative it agrees with and every ordinary
  // reading is nominal, is the subject: "Marko je kupil" (not the
  // accusative of "marka"), "Luka je prišel" (not the feminine "luka"),
  // "Peter je prišel" (not the numeral); "Luka je bila polna" is the
  // harbour, "Vid mu peša" the sight.
  if (!ImaZivo(*this, w, [&](const An& a, const Oz& o) {
        return navadno(a, o) && std::strchr("SPZK", o[0]) == nullptr;
      })) {
    // The subject's gender and number as the first verb after it says:
    // a finite form its number, a participle (after "biti" the one that
    // follows it) its gender too.
    Trojica glagol{'-', '-', 'i'};
    for (std::int32_t b = n; JeNavadnaBeseda(b); ++b) {
      bool najden = false;
      const std::int32_t st = SteviloAnaliz(b);
      const An* a = Analize(b);
      for (std::int32_t i = 0; i < st; ++i) {
        if (Zavrnjena(a[i])) continue;
        const Oz o = OznakaAnalize(a[i]);
        if (o[0] != 'G' || (o[2] != 'p' && o[2] != 'd')) continue;
        if (o[2] == 'd') {
          glagol = Trojica{o[6], o[5], 'i'};
          break;
        }
        if (!najden) glagol.stevilo = o[5];
        najden = true;
      }
      if (glagol.spol != '-' || (najden && !ImaZivo(*this, b + 1, [](const An&, const Oz& o) {
                                   return o[0] == 'G' && o[2] == 'd';
                                 })))
        break;
    }
    auto ujema = [&glagol](const Oz& o) {
      if (o[0] != 'S' && o[0] != 'P' && o[0] != 'Z') return false;
      const Trojica t = o[0] == 'S' ? Trojica{o[2], o[3], o[4]} : Trojica{o[3], o[4], o[5]};
      return t.sklon == 'i' && (glagol.stevilo == '-' || t.stevilo == glagol.stevilo) &&
             (glagol.spol == '-' || t.spol == '-' || t.spol == glagol.spol);
    };
    if (ImaZivo(*this, w, [&](const An& a, const Oz& o) { return lastno(a, o) && ujema(o); }) &&
        !ImaZivo(*this, w, [&](const An& a, const Oz& o) { return navadno(a, o) && ujema(o); })) {
      return;
    }
  }
  ZavrziIzbrane(*this, w, [&lastno](const An& a, const Oz& o) { return a.steviloBesed < 2 && lastno(a, o); });
}

// A one-letter capital that opens the sentence ("V", "K", "S", "Z", "O")
// is the preposition when the word after it may stand in a case it
// governs ("V vasi", "K sreči", "S tem", "Z 250 g", "V skoraj vseh
// primerih", "V okoli 30 primerih"); the letter's name and the abbreviations go. It is the
// letter's name before a verb, a conjunction or a clitic, none of which a
// preposition takes ("V je zveneč soglasnik", "S in Z", "V se izgovarja"),
// and before a word that may be the sentence's only verb, whose subject it
// is ("S pomeni sever"). Without this the phrase structure took the letter
// for the subject or an object beside a noun in another case, and the
// engine said the letter's name; the reading order took the preposition
// before a verb.
void LnAnalizaSL::PredlogNaZacetku(std::int32_t w) {
  for (std::int32_t b = 0; b < w; ++b) {
    if (JeNavadnaBeseda(b)) return;
  }
  std::int32_t d = 0;
  const char* t = BesediloZetona(w, &d);
  if (!t || d != 1 || t[0] < 'A' || t[0] > 'Z') return;
  Crke skloni;
  {
    const std::int32_t st = SteviloAnaliz(w);
    const An* a = Analize(w);
    for (std::int32_t i = 0; i < st; ++i) {
      if (Zavrnjena(a[i])) continue;
      const Oz o = OznakaAnalize(a[i]);
      if (o[0] == 'D' && o[3] != '-') skloni.Dodaj(o[3]);
    }
  }
  if (skloni.Prazna() || VseZive(*this, w, [](const An&, const Oz& o) { return o[0] == 'D'; })) return;
  auto glagol = [](const An&, const Oz& o) { return o[0] == 'G'; };
  std::int32_t n = w + 1;
  // An adverb between the preposition and its noun phrase ("V skoraj vseh
  // primerih", "V okoli 30 primerih", "okoli" also a preposition).
  if (JeNavadnaBeseda(n + 1) &&
      VseZive(*this, n, [](const An&, const Oz& o) { return o[0] == 'R' || o[0] == 'D'; }) &&
      ImaZivo(*this, n, [](const An&, const Oz& o) { return o[0] == 'R'; }))
    ++n;
  if (!JeNavadnaBeseda(n)) return;
  auto vSklonu = [&skloni](const An&, const Oz& o) {
    switch (o[0]) {
      case 'S':
        return skloni.Ima(o[4]);
      case 'P':
        return skloni.Ima(o[5]);
      case 'Z':
        return o[8] != 'k' && skloni.Ima(o[5]);
      case 'K':
        return o[4] == '-' || skloni.Ima(o[4]);  // a number in digits takes any case
      default:
        return false;
    }
  };
  auto crka = [&]() { ZavrziIzbrane(*this, w, [](const An&, const Oz& o) { return o[0] == 'D'; }); };
  if (!ImaZivo(*this, n, vSklonu)) {
    // Before a verb, a conjunction or a clitic, which no preposition takes,
    // it is the letter; before anything else (an unknown word) the choice
    // is left to the later passes.
    if (ImaZivo(*this, n, [](const An&, const Oz& o) {
          return o[0] == 'G' || o[0] == 'V' || (o[0] == 'Z' && o[8] == 'k');
        }))
      crka();
    return;
  }
  if (ImaZivo(*this, n, glagol)) {
    bool drugGlagol = false;
    for (std::int32_t b = w + 1; VObsegu(b) && !drugGlagol; ++b) {
      drugGlagol = b != n && JeNavadnaBeseda(b) && ImaZivo(*this, b, glagol);
    }
    if (!drugGlagol) {
      crka();
      return;
    }
  }
  ZavrziIzbrane(*this, w, [](const An&, const Oz& o) { return o[0] != 'D'; });
}

// A general adverb that is also an adjective ("zelo", which the spelling
// dictionary's guess also makes a form of "zel") is the adverb wherever no
// noun it agrees with follows: before an adjective or an adverb ("zelo
// dobro", "zelo lepa hiša", "ravno prav"), before a verb or a pronoun
// ("Zelo se trudi"), at the sentence's end ("Hvala zelo", "Je zelo"). Its
// adjective readings stay before a noun they agree with, and before an
// adjective that agrees with it and the noun after it ("lepo zeleno
// drevo", where "lepo" may be either).
void LnAnalizaSL::PrislovPredPridevnikom(std::int32_t w) {
  const std::int32_t n = w + 1;
  auto pridevnik = [](const An&, const Oz& o) { return o[0] == 'P'; };
  if (!ImaZivo(*this, w, [](const An&, const Oz& o) { return o[0] == 'R' && o[1] == 's'; }) ||
      !ImaZivo(*this, w, pridevnik)) {
    return;
  }
  // Gender, number and case of a word's adjective readings (at 3 to 5).
  auto trojice = [this](std::int32_t b) {
    Trojice t;
    const std::int32_t st = SteviloAnaliz(b);
    const An* a = Analize(b);
    for (std::int32_t i = 0; i < st; ++i) {
      if (Zavrnjena(a[i])) continue;
      const Oz o = OznakaAnalize(a[i]);
      if (o[0] == 'P' && !t.Dodaj(Trojica{o[3], o[4], o[5]})) break;
    }
    return t;
  };
  // Whether a noun reading of word b agrees with every set given.
  auto samostalnik = [this](std::int32_t b, const Trojice& prvi, const Trojice* drugi) {
    const std::int32_t st = SteviloAnaliz(b);
    const An* a = Analize(b);
    for (std::int32_t i = 0; i < st; ++i) {
      if (Zavrnjena(a[i])) continue;
      const Oz o = OznakaAnalize(a[i]);
      if (o[0] != 'S') continue;  // a noun's gender, number and case at 2 to 4
      const Trojica x{o[2], o[3], o[4]};
      if (prvi.Ujema(x) && (!drugi || drugi->Ujema(x))) return true;
    }
    return false;
  };
  if (JeNavadnaBeseda(n)) {
    const Trojice prvi = trojice(w);
    const std::int32_t s = n + 1;
    if (ImaZivo(*this, n, [](const An&, const Oz& o) { return o[0] == 'P' || o[0] == 'R'; })) {
      // "dobro" may be a noun too; before an adjective or adverb only the
      // noun after it counts.
      if (JeNavadnaBeseda(s) && ImaZivo(*this, n, pridevnik)) {
        const Trojice drugi = trojice(n);
        if (samostalnik(s, prvi, &drugi)) return;
      }
    } else if (samostalnik(n, prvi, nullptr)) {
      return;
    }
  }
  ZavrziIzbrane(*this, w, pridevnik);
}

// "kot" (at w) is the conjunction after a comparative, "tako", "več",
// "manj" or "bolj" ("večji kot brat", "tako kot vedno", "več kot deset"),
// before an adverb ("kot vedno"), and before a noun phrase that agrees in
// gender, number and case with the word it compares with: a noun or
// pronoun before it in its clause, or the subject of a verb before it
// ("Dela kot učitelj", "Vidim ga kot prijatelja"). Its noun readings
// ("kot", "kota") go then. It is the noun (the conjunction goes) after a
// preposition ("v kot sobe"), after a demonstrative or possessive that
// agrees with it ("ta kot", "moj kot") or a definite adjective that does
// ("Zunanji kot meri", "pravi kot"), before a comma or a full stop
// ("Izmeri kot, ki ..."), before "med" and a dual ("kot med
// premicama"), and before a noun phrase that agrees in number and case
// with nothing before it in its clause ("Izmeri kot trikotnika", "Vidim
// kot sobe"); a case alone does not tell: "trikotnika" is also a
// nominative dual, "sobe" a nominative plural. Before a preposition and
// its noun phrase it is the conjunction ("kot v šoli").
void LnAnalizaSL::VeznikKot(std::int32_t w) {
  auto veznik = [](const An&, const Oz& o) { return o[0] == 'V'; };
  if (!ImaZivo(*this, w, veznik)) return;
  auto zavrzi = [&]() { ZavrziIzbrane(*this, w, [](const An&, const Oz& o) { return o[0] != 'V'; }); };
  auto samostalnik = [&]() { ZavrziIzbrane(*this, w, veznik); };
  const std::int32_t p = w - 1;
  auto primernik = [](const An&, const Oz& o) { return (o[0] == 'P' || o[0] == 'R') && o[2] == 'p'; };
  if (JeNavadnaBeseda(p) &&
      (JeBeseda(p, "tako") || JeBeseda(p, "ve&ccaron;") || JeBeseda(p, "manj") || JeBeseda(p, "bolj") ||
       ImaZivo(*this, p, primernik))) {
    zavrzi();
    return;
  }
  // Gender, number and case of a word's nominal readings; with
  // `pridevniki` of its adjectives and numerals too.
  auto trojice = [this](std::int32_t b, bool pridevniki, Trojice* t) {
    const std::int32_t st = SteviloAnaliz(b);
    const An* a = Analize(b);
    for (std::int32_t i = 0; i < st; ++i) {
      if (Zavrnjena(a[i])) continue;
      const Oz o = OznakaAnalize(a[i]);
      if (o[0] == 'S') {
        t->Dodaj(Trojica{o[2], o[3], o[4]});
      } else if (o[0] == 'Z' && o[5] != '-') {
        t->Dodaj(Trojica{o[3], o[4], o[5]});
      } else if (pridevniki && o[0] == 'P') {
        t->Dodaj(Trojica{o[3], o[4], o[5]});
      } else if (pridevniki && o[0] == 'K' && o[4] != '-') {
        t->Dodaj(Trojica{o[2], o[3], o[4]});
      }
    }
  };
  // A definite adjective (positive or superlative) before it that agrees
  // with its noun readings: "Zunanji kot meri", "pravi kot", "največji
  // kot" (a comparison takes the indefinite form: "bel kot sneg").
  Trojice dolocni;
  if (JeNavadnaBeseda(p)) {
    if (VseZive(*this, p, [](const An&, const Oz& o) { return o[0] == 'D'; })) {
      samostalnik();
      return;
    }
    // "ta kot", "njegov kot"; not "tak kot", "takšen kot", which compare.
    std::int32_t d = 0;
    const char* t = BesediloZetona(p, &d);
    const bool primerja = ZacneZ(t, d, "tak") || ZacneZ(t, d, "toli");
    Trojice kot;
    trojice(w, false, &kot);
    if (!primerja && ImaZivo(*this, p, [&kot](const An&, const Oz& o) {
          return o[0] == 'Z' && (o[1] == 'k' || o[1] == 's') && o[10] == 'p' &&
                 kot.Enaka(Trojica{o[3], o[4], o[5]});
        })) {
      samostalnik();
      return;
    }
    const std::int32_t st = SteviloAnaliz(p);
    const An* a = Analize(p);
    for (std::int32_t i = 0; i < st; ++i) {
      if (Zavrnjena(a[i])) continue;
      const Oz o = OznakaAnalize(a[i]);
      if (o[0] == 'P' && (o[2] == 'o' || o[2] == 's') && o[6] == 'd' && kot.Enaka(Trojica{o[3], o[4], o[5]})) {
        dolocni.Dodaj(Trojica{o[3], o[4], o[5]});
      }
    }
  }
  const std::int32_t n = w + 1;
  if (!JeNavadnaBeseda(n)) {
    // A conjunction ends no clause: "To je pravi kot.", "Izmeri kot, ki
    // ga oklepata premici." (not before an opening quote: "kot »ozadje«").
    std::int32_t d = 0;
    const char* t = BesediloZetona(n, &d);
    if (!dolocni.Prazne() || (JeLocilo(n) && t && d > 0 && std::strchr(",.;:?!)", t[0]))) samostalnik();
    return;
  }
  if (VseZive(*this, n, [](const An&, const Oz& o) { return o[0] == 'R'; })) {
    zavrzi();
    return;
  }
  // "kot med premicama", "kot med obema stranicama": the angle between
  // two, "med" the preposition.
  if (JeBeseda(n, "med") && JeNavadnaBeseda(n + 1) &&
      (ImaZivo(*this, n + 1, [](const An&, const Oz& o) {
         // "obema" a pronoun used as an adjective, "dvema" a numeral whose
         // number and case stand at 10 and 11.
         return (o[0] == 'S' && o[3] == 'd' && o[4] == 'o') || (o[0] == 'P' && o[4] == 'd' && o[5] == 'o') ||
                (o[0] == 'Z' && o[10] == 'p' && o[4] == 'd' && o[5] == 'o') ||
                (o[0] == 'K' && (o[10] == '-' ? o[3] : o[10]) == 'd' && (o[11] == '-' ? o[4] : o[11]) == 'o');
       }) ||
       PredmetPredMed(w))) {
    samostalnik();
    ZavrziIzbrane(*this, n, [](const An&, const Oz& o) { return o[0] != 'D'; });
    return;
  }
  // Before a preposition with its noun phrase: "kot v prejšnjih primerih",
  // "kot med ljudmi".
  if (JeNavadnaBeseda(n + 1)) {
    Crke predlogi;
    const std::int32_t st = SteviloAnaliz(n);
    const An* a = Analize(n);
    for (std::int32_t i = 0; i < st; ++i) {
      if (!Zavrnjena(a[i]) && OznakaAnalize(a[i])[0] == 'D') predlogi.Dodaj(OznakaAnalize(a[i])[3]);
    }
    if (!predlogi.Prazna() && ImaZivo(*this, n + 1, [&predlogi](const An&, const Oz& o) {
          return (o[0] == 'S' && predlogi.Ima(o[4])) || ((o[0] == 'P' || o[0] == 'Z') && predlogi.Ima(o[5]));
        })) {
      zavrzi();
      return;
    }
  }
  Trojice zadaj;
  trojice(n, true, &zadaj);
  // The noun after such an adjective, unless an adjective, pronoun or
  // numeral follows that agrees with it in the nominative, as the
  // predicate's comparison would ("je zadnji kot prvi").
  if (!dolocni.Prazne()) {
    Trojice primerjava;
    const std::int32_t st = SteviloAnaliz(n);
    const An* a = Analize(n);
    for (std::int32_t i = 0; i < st; ++i) {
      if (Zavrnjena(a[i])) continue;
      const Oz o = OznakaAnalize(a[i]);
      if ((o[0] == 'P' || o[0] == 'Z') && o[5] == 'i') primerjava.Dodaj(Trojica{o[3], o[4], o[5]});
      if (o[0] == 'K' && o[4] == 'i') primerjava.Dodaj(Trojica{o[2], o[3], o[4]});
    }
    if (!primerjava.Ujema(dolocni, true)) {
      samostalnik();
      return;
    }
  }
  if (zadaj.Prazne()) return;
  // A preposition's noun phrase is no noun phrase in a case of its own.
  if (ImaZivo(*this, n, [](const An&, const Oz& o) { return o[0] == 'D'; })) return;
  // The words it may compare with: back to the clause's start. A finite
  // verb or participle stands for its subject, a nominative of its number
  // (and of a participle's gender).
  Trojice spredaj;
  for (std::int32_t b = w - 1; JeNavadnaBeseda(b); --b) {
    if (ImaZivo(*this, b, [](const An&, const Oz& o) { return o[0] == 'V'; })) break;
    trojice(b, false, &spredaj);
    const std::int32_t st = SteviloAnaliz(b);
    const An* a = Analize(b);
    for (std::int32_t i = 0; i < st; ++i) {
      if (Zavrnjena(a[i])) continue;
      const Oz o = OznakaAnalize(a[i]);
      if (o[0] != 'G') continue;
      if (o[2] == 'p' || o[2] == 'v' || o[2] == 'g') spredaj.Dodaj(Trojica{'-', o[5], 'i'});
      if (o[2] == 'd') spredaj.Dodaj(Trojica{o[6], o[5], 'i'});
    }
  }
  if (zadaj.Ujema(spredaj, true)) {
    zavrzi();
  } else if (!spredaj.Prazne() && !zadaj.Ujema(spredaj, false) &&
             VseZive(*this, n, [](const An&, const Oz& o) {
               return o[0] == 'S' || o[0] == 'P' || o[0] == 'Z' || o[0] == 'K';
             })) {
    samostalnik();
  }
}

std::int32_t LnAnalizaSL::RazdvoumiTrojico(std::int32_t w) {
  if (!VObsegu(w) || !VObsegu(w + 2)) return 0;
  const DWORD stevilo = m_OznakeStevil[0];
  // "pred" number "leti": years ago.
  if (JeBeseda(w, "pred") && ImaStevilo(w + 1, stevilo) && JeBeseda(w + 2, "leti")) {
    ZavrziOznako(w, "Dpet");
    ZavrziGeslo(w + 2, 42);  // let+S*
    ZavrziGeslo(w + 2, 45);  // leteti+G*
    ZavrziOznako(w + 2, "Sosdi---d");
    ZavrziOznako(w + 2, "Sosdt---d");
  }
  // "več kot" number.
  if (JeBeseda(w, "ve&ccaron;") && ImaStevilo(w + 2, stevilo) && JeBeseda(w + 1, "kot")) {
    ZavrziGeslo(w + 1, 29);  // kota+S*
    ZavrziOznako(w + 1, "Somei---e");
    ZavrziOznako(w + 1, "Somet--ne");
  }
  return 0;
}

// ---- the clause rules -------------------------------------------------------------------------

std::int32_t LnAnalizaSL::RazdvoumiStavek() {
  const std::int32_t n = m_SteviloBesed;
  if (n <= 0 || !m_pVhod) return 0;

  // 1. A question that opens with an interrogative pronoun.
  auto vprasalni = [](const An&, const Oz& o) { return o.Zacne("Zv"); };
  if (JeBeseda(n - 1, "?") && ImaZivo(*this, 0, vprasalni)) {
    ZavrziIzbrane(*this, 0, [](const An&, const Oz& o) { return !o.Zacne("Zv"); });
  }

  // 2. "ne" before a verb is no conjunction.
  for (std::int32_t k = 0; k + 1 < n; ++k) {
    if (!JeBeseda(k, "ne") || SteviloAnaliz(k + 1) == 0) continue;
    if (!VseZive(*this, k + 1, [](const An&, const Oz& o) { return o[0] == 'G'; })) continue;
    ZavrziIzbrane(
        *this, k, [](const An&, const Oz& o) { return o[0] == 'V' && (o[2] == 'v' || o[2] == 'd'); },
        true);
  }

  // 3. A subject agrees with its verb in person: in a stretch whose only
  // finite verb is in the first or second person, a noun is no subject, so
  // a noun that is nominative or accusative is the object. A form of
  // "biti", a verb whose government takes a nominative complement, or any
  // third-person or participial verb in the stretch leaves it alone. Runs
  // before the agreement of neighbours, which carries the case to the
  // noun's modifiers.
  ObjektObOsebi();

  // 4. Prepositions and the cases after them; agreement of neighbours.
  for (std::int32_t g = 0; g + 1 < n; ++g) {
    if (JeLocilo(g) || JeLocilo(g + 1) || SteviloAnaliz(g) == 0 || SteviloAnaliz(g + 1) == 0) {
      continue;
    }
    Crke predlogi;
    bool vsiPredlogi = true;
    {
      const std::int32_t st = SteviloAnaliz(g);
      const An* a = Analize(g);
      for (std::int32_t i = 0; i < st; ++i) {
        if (Zavrnjena(a[i])) continue;
        const Oz o = OznakaAnalize(a[i]);
        if (o[0] == 'D') {
          predlogi.Dodaj(o[3]);
        } else {
          vsiPredlogi = false;
        }
      }
    }
    if (!predlogi.Prazna()) {
      if (vsiPredlogi) {
        ObdrziSklon(g + 1, predlogi.Niz());
        if (g + 2 < n && !JeLocilo(g + 2) && SteviloAnaliz(g + 2) > 0 &&
            VseZive(*this, g + 2, [](const An&, const Oz& o) {
              return (o[0] == 'S' && o[4] != 'r') || (o[0] == 'Z' && o[10] == 's' && o[5] != 'r');
            })) {
          ZavrziIzbrane(*this, g + 1, [](const An&, const Oz& o) { return o[0] == 'R'; });
        }
      }
      // The cases the next word can have; anything but a nominal reading
      // leaves the prepositions as they are.
      Crke skloni;
      bool preklic = false;
      const std::int32_t st = SteviloAnaliz(g + 1);
      const An* a = Analize(g + 1);
      for (std::int32_t i = 0; i < st && !preklic; ++i) {
        if (Zavrnjena(a[i])) continue;
        const Oz o = OznakaAnalize(a[i]);
        if (o[0] == 'S') {
          preklic = !skloni.Dodaj(o[4]);
        } else if (o[0] == 'P') {
          preklic = !skloni.Dodaj(o[5]);
        } else if (o[0] == 'K' && VD(o) && o[5] == 'r') {
          // A Roman numeral the tagger gave no case says none.
          preklic = o[4] == '-' || !skloni.Dodaj(o[4]);
        } else if (o[0] == 'Z' && (o[10] == 'p' || o[10] == 's')) {
          if (o[5] != '-') preklic = !skloni.Dodaj(o[5]);
        } else {
          preklic = true;
        }
      }
      if (!preklic && !skloni.Prazna()) {
        ZavrziIzbrane(*this, g, [&skloni](const An&, const Oz& o) {
          return o[0] == 'D' && !skloni.Ima(o[3]);
        });
      }
    }
    UskladiSoseda(g);
    // A reading over several words carries the walk past them.
    std::uint32_t razpon = 1;
    const std::int32_t st = SteviloAnaliz(g);
    const An* a = Analize(g);
    for (std::int32_t i = 0; i < st; ++i) {
      if (!Zavrnjena(a[i]) && a[i].steviloBesed > razpon) razpon = a[i].steviloBesed;
    }
    if (razpon > 1) g += razpon - 1 < static_cast<std::uint32_t>(n) ? static_cast<std::int32_t>(razpon - 1) : n;
  }

  // 5. One main verb and one auxiliary in each stretch between
  // punctuation and conjunctions.
  auto konec = [this](std::int32_t h) {
    return JeLocilo(h) || ImaZivo(*this, h, [](const An&, const Oz& o) { return o[0] == 'V'; });
  };
  auto glavni = [](const An&, const Oz& o) {
    return o[0] == 'G' && (o[2] == 'g' || o[2] == 'p' || o[2] == 'v');
  };
  auto pomozni = [](const An&, const Oz& o) { return o[0] == 'G' && o[2] == 'd'; };
  for (std::int32_t g = 0; g < n - 1;) {
    std::int32_t h = g + 1;
    while (h < n - 1 && !konec(h)) ++h;
    if (h - g >= 2) {
      std::int32_t t = -1, u = -1, glavnih = 0, pomoznih = 0;
      for (std::int32_t k = g; k <= h; ++k) {
        if (SteviloAnaliz(k) == 0) continue;
        if (VseZive(*this, k, glavni)) {
          ++glavnih;
          t = k;
        }
        if (VseZive(*this, k, pomozni)) {
          ++pomoznih;
          u = k;
        }
      }
      if (glavnih != 1) t = -1;
      if (pomoznih != 1) u = -1;
      Crke deleznik;
      if (t >= 0 && VseZive(*this, t, [](const An&, const Oz& o) {
            return o.Zacne("Gvp") && o[5] != '-';
          })) {
        const std::int32_t st = SteviloAnaliz(t);
        const An* a = Analize(t);
        for (std::int32_t i = 0; i < st; ++i) {
          if (!Zavrnjena(a[i])) deleznik.Dodaj(OznakaAnalize(a[i])[5]);
        }
        // A set that did not fit whole is no set to judge by.
        if (!deleznik.Cela()) deleznik = Crke();
      }
      if (t >= 0 || u >= 0) {
        for (std::int32_t k = g; k <= h; ++k) {
          ZavrziIzbrane(
              *this, k,
              [&, k](const An&, const Oz& o) {
                if (o[0] != 'G') return false;
                const char oblika = o[2];
                if (t >= 0 && k != t && (oblika == 'g' || oblika == 'p' || oblika == 'v')) {
                  return true;
                }
                if (u >= 0 && k != u && o[1] == 'p' &&
                    (oblika == 'd' || oblika == 'g' || oblika == 'p' || oblika == 'v')) {
                  return true;
                }
                return !deleznik.Prazna() && oblika == 'd' && o[5] != '-' && !deleznik.Ima(o[5]);
              },
              true);
        }
      }
    }
    g = h;
  }
  return 0;
}

bool LnAnalizaSL::PredmetPredMed(std::int32_t w) {
  // The companion kind of an accusative object in a government record.
  constexpr std::uint8_t kTozilnik = 5;
  if (!m_pZbirka || !JeBeseda(w + 1, "med")) return false;
  auto glagol = [](const An&, const Oz& o) { return o[0] == 'G'; };
  auto glavni = [](const An&, const Oz& o) {
    return o[0] == 'G' && o[1] == 'p' && o[2] != '-' && std::strchr("gpvdn", o[2]) != nullptr;
  };
  // "Izmerite kot", "Izmerili smo kot": the main verb, or its participle
  // before the auxiliary.
  std::int32_t g = w - 1;
  if (!JeNavadnaBeseda(g) || !VseZive(*this, g, glagol)) return false;
  if (!ImaZivo(*this, g, glavni)) {
    --g;
    if (!JeNavadnaBeseda(g) || !VseZive(*this, g, glagol) ||
        !ImaZivo(*this, g, [](const An&, const Oz& o) { return o[0] == 'G' && o[1] == 'p' && o[2] == 'd'; }))
      return false;
  }
  // A verb whose recorded government has no object ("Živimo kot med
  // volkovi", "Sedi kot med trnjem") compares.
  bool predmet = false;
  const std::int32_t st = SteviloAnaliz(g);
  const An* a = Analize(g);
  for (std::int32_t i = 0; i < st && !predmet; ++i) {
    if (Zavrnjena(a[i]) || !glavni(a[i], OznakaAnalize(a[i]))) continue;
    T_LNVLADANJE v;
    std::memset(&v, 0, sizeof v);
    if (m_pZbirka->DajVladanjeGesla(a[i].geslo, &v) != 0) {
      predmet = true;
      continue;
    }
    const std::uint32_t k = v.stevilo < LN_NAJVEC_VLADANJ ? v.stevilo : LN_NAJVEC_VLADANJ;
    for (std::uint32_t j = 0; j < k; ++j) predmet = predmet || v.drugiBajti[j] == kTozilnik;
  }
  if (!predmet) return false;
  // Two things after "med": the first noun in the instrumental a dual, or
  // joined to another by "in" ("med premico in ravnino"); one thing ("kot
  // med vojno") or many ("kot med prijatelji") is a comparison.
  for (std::int32_t b = w + 2; b < w + 6 && JeNavadnaBeseda(b); ++b) {
    if (!ImaZivo(*this, b, [](const An&, const Oz& o) { return o[0] == 'S' && o[4] == 'o'; })) continue;
    return ImaZivo(*this, b, [](const An&, const Oz& o) { return o[0] == 'S' && o[3] == 'd' && o[4] == 'o'; }) ||
           (JeNavadnaBeseda(b + 1) && JeBeseda(b + 1, "in"));
  }
  return false;
}

bool LnAnalizaSL::ImaImenovalniskoDopolnilo(std::int32_t beseda) {
  // The companion kind of a nominative complement in a government record.
  constexpr std::uint8_t kImenovalnik = 2;
  if (!m_pZbirka) return false;
  const std::int32_t st = SteviloAnaliz(beseda);
  const An* a = Analize(beseda);
  for (std::int32_t i = 0; i < st; ++i) {
    if (Zavrnjena(a[i]) || OznakaAnalize(a[i])[0] != 'G') continue;
    T_LNVLADANJE v;
    std::memset(&v, 0, sizeof v);
    if (m_pZbirka->DajVladanjeGesla(a[i].geslo, &v) != 0) continue;
    const std::uint32_t k = v.stevilo < LN_NAJVEC_VLADANJ ? v.stevilo : LN_NAJVEC_VLADANJ;
    for (std::uint32_t j = 0; j < k; ++j) {
      if (v.drugiBajti[j] == kImenovalnik) return true;
    }
  }
  return false;
}

void LnAnalizaSL::ObjektObOsebi() {
  const std::int32_t n = m_SteviloBesed;
  auto meja = [this](std::int32_t h) {
    return JeLocilo(h) || ImaZivo(*this, h, [](const An&, const Oz& o) { return o[0] == 'V'; });
  };
  // A finite form of a main verb in the first or second person.
  auto prvaDruga = [](const An&, const Oz& o) {
    return o[0] == 'G' && o[1] == 'p' && (o[2] == 'p' || o[2] == 'v') && (o[4] == 'p' || o[4] == 'd');
  };
  // What may have a nominative beside it: "biti", a third-person finite
  // form, a participle (its auxiliary may be elsewhere).
  auto drugGlagol = [](const An&, const Oz& o) {
    return o[0] == 'G' && (o[1] == 'v' || o[2] == 'd' || o[2] == 'g' || o[4] == 't');
  };
  for (std::int32_t g = 0; g < n;) {
    if (meja(g)) {
      ++g;
      continue;
    }
    std::int32_t h = g;
    while (h < n && !meja(h)) ++h;
    std::int32_t glagol = -1;
    bool ovira = false;
    for (std::int32_t k = g; k < h && !ovira; ++k) {
      if (SteviloAnaliz(k) == 0) continue;
      // A noun with a stray verb reading ("besedilo", the participle of
      // "besediti") is no verb to count.
      if (ImaZivo(*this, k, drugGlagol) &&
          !ImaZivo(*this, k, [](const An&, const Oz& o) { return o[0] == 'S'; })) {
        ovira = true;
      } else if (ImaZivo(*this, k, prvaDruga) && !ImaZivo(*this, k, drugGlagol) &&
                 VseZive(*this, k, [&](const An& an, const Oz& o) { return o[0] == 'S' || prvaDruga(an, o); })) {
        // A verb with stray noun readings ("odprem", "odprema") counts.
        if (glagol >= 0 || ImaImenovalniskoDopolnilo(k)) ovira = true;
        glagol = k;
      }
    }
    if (glagol >= 0 && !ovira) {
      for (std::int32_t k = g; k < h; ++k) {
        if (k == glagol) continue;
        // A name in apposition keeps its nominative: "v polje Naslov".
        std::int32_t dolzina = 0;
        const char* besedilo = BesediloZetona(k, &dolzina);
        if (k > 0 && besedilo && dolzina > 0 && JeVelikaCrka(besedilo) &&
            ImaZivo(*this, k - 1, [](const An&, const Oz& o) { return o[0] == 'S'; })) {
          continue;
        }
        const bool tozilnik = ImaZivo(*this, k, [](const An&, const Oz& o) { return o[0] == 'S' && o[4] == 't'; });
        if (!tozilnik) continue;
        ZavrziIzbrane(*this, k, [](const An&, const Oz& o) { return o[0] == 'S' && o[4] == 'i'; });
      }
    }
    g = h;
  }
}

std::int32_t LnAnaliza1::ObdrziSklon(std::int32_t beseda, const char* skloni) {
  if (!skloni || SteviloAnaliz(beseda) == 0) return 0;
  const std::size_t dolzina = strnlen(skloni, LN_NAJVEC_SKLONOV);
  auto v = [&](char c) { return c != 0 && std::memchr(skloni, c, dolzina) != nullptr; };
  const bool ustreza = lnp::ImaZivo(*this, beseda, [&](const An&, const Oz& o) {
    return o[0] == 'R' || (o[0] == 'S' && v(o[4])) || (o[0] == 'Z' && o[10] != 'r' && v(o[5])) ||
           (o[0] == 'K' && VD(o) && v(o[4]) && o[5] == 'b') ||
           (o[0] == 'P' && o[1] != 'g' && v(o[5]));
  });
  if (!ustreza) return 0;
  lnp::ZavrziIzbrane(*this, beseda, [&](const An&, const Oz& o) {
    return (o[0] == 'S' && !v(o[4])) || (o[0] == 'Z' && o[10] != 'r' && !v(o[5])) ||
           (o[0] == 'K' && VD(o) && o[5] == 'b' && !v(o[4])) ||
           (o[0] == 'P' && (o[1] == 'g' || !v(o[5]))) || o[0] == 'G';
  });
  return 0;
}

std::int32_t LnAnaliza1::UskladiSoseda(std::int32_t i) {
  if (!VObsegu(i) || !VObsegu(i + 1)) return 0;

  // 1. Forward: a word of modifiers only restricts the next word.
  {
    Trojice levo;
    bool preklic = false;
    const std::int32_t st = SteviloAnaliz(i);
    const An* a = Analize(i);
    for (std::int32_t k = 0; k < st && !preklic; ++k) {
      if (Zavrnjena(a[k])) continue;
      const Oz o = OznakaAnalize(a[k]);
      Trojica t;
      if (o[0] == 'P' && o[1] != 'g') {
        t = {o[3], Ali(o[11], o[4]), Ali(o[12], o[5])};
      } else if (o[0] == 'Z' && o[10] == 'p' && o[1] != 'z') {
        t = {o[3], Ali(o[14], o[4]), Ali(o[15], o[5])};
      } else if (o[0] == 'K' && VD(o) && o[5] == 'b') {
        t = {o[2], o[3], o[4]};
      } else if (o[0] == 'K' && o[1] == 'g' && (o[5] == 'b' || o[5] == 'a')) {
        t = {o[2], Ali(o[10], o[3]), Ali(o[11], o[4])};
      } else {
        preklic = true;
        break;
      }
      // Triples that do not fit are no basis for rejecting anything.
      preklic = !levo.Dodaj(t);
    }
    if (!preklic && !levo.Prazne()) {
      ZavrziIzbrane(
          *this, i + 1,
          [&levo](const An&, const Oz& o) {
            if (o[0] == 'S' || (o[0] == 'K' && VD(o) && o[5] == 'b')) {
              return !levo.Ujema({o[2], o[3], o[4]});
            }
            if ((o[0] == 'P' && o[1] != 'g') || (o[0] == 'Z' && (o[10] == 'p' || o[10] == 's'))) {
              return !levo.Enaka({o[3], o[4], o[5]});
            }
            return false;
          },
          true);
    }
  }

  // 2. Backward: a nominal word restricts the modifiers in front of it.
  {
    Trojice desno;
    bool preklic = false;
    const std::int32_t st = SteviloAnaliz(i + 1);
    const An* a = Analize(i + 1);
    for (std::int32_t k = 0; k < st && !preklic; ++k) {
      if (Zavrnjena(a[k])) continue;
      const Oz o = OznakaAnalize(a[k]);
      if (o[0] == 'S') {
        preklic = !desno.Dodaj({o[2], o[3], o[4]});
      } else if ((o[0] == 'P' && o[1] != 'g') ||
                 (o[0] == 'Z' && (o[10] == 'p' || o[10] == 's'))) {
        preklic = !desno.Dodaj({o[3], o[4], o[5]});
      } else {
        preklic = true;
      }
    }
    if (!preklic && !desno.Prazne()) {
      if (desno.VsiSkloni("r") && JeBeseda(i, "od")) ZavrziGeslo(i, 0);  // oda+S*
      const bool vsiMO = desno.VsiSkloni("mo");
      ZavrziIzbrane(
          *this, i,
          [&](const An& an, const Oz& o) {
            if (an.steviloBesed != 1) return false;
            if (o[0] == 'P' && o[1] != 'g') {
              return !desno.Ujema({o[3], Ali(o[11], o[4]), Ali(o[12], o[5])});
            }
            if (o[0] == 'Z' && o[1] != 'z' && o[10] == 'p') {
              return !desno.Ujema({o[3], Ali(o[14], o[4]), Ali(o[15], o[5])});
            }
            if (o[0] == 'Z' && o[1] == 'z') return false;
            if (o[0] == 'K' && ((VD(o) && o[5] == 'b') ||
                                (o[1] == 'g' && (o[5] == 'b' || o[5] == 'a')))) {
              return !desno.Ujema({o[2], Ali(o[10], o[3]), Ali(o[11], o[4])});
            }
            if (!vsiMO) return false;
            if (o[0] == 'S') return o[4] != '-' && !desno.ImaSklon(o[4]);
            if (o[0] == 'Z' && o[10] == 's') return o[5] != '-' && !desno.ImaSklon(o[5]);
            if (o[0] == 'K' && o[1] == '-') return o[5] == 'r';
            return false;
          },
          true);
    }
  }

  // 3. A locative or an instrumental after a verb or a noun needs a noun
  // in that case in front.
  if (VseZive(*this, i, [](const An&, const Oz& o) { return o[0] == 'G' || o[0] == 'S'; })) {
    const bool mestnik =
        ImaZivo(*this, i, [](const An&, const Oz& o) { return o[0] == 'S' && o[4] == 'm'; });
    const bool orodnik =
        ImaZivo(*this, i, [](const An&, const Oz& o) { return o[0] == 'S' && o[4] == 'o'; });
    if (!(mestnik && orodnik)) {
      ZavrziIzbrane(
          *this, i + 1,
          [&](const An&, const Oz& o) {
            char sklon = 0;
            if (o[0] == 'S' || (o[0] == 'K' && VD(o) && o[5] == 'b')) {
              sklon = o[4];
            } else if ((o[0] == 'P' && o[1] != 'g') ||
                       (o[0] == 'Z' && (o[10] == 'p' || o[10] == 's'))) {
              sklon = o[5];
            }
            return (sklon == 'm' && !mestnik) || (sklon == 'o' && !orodnik);
          },
          true);
    }
  }
  return 0;
}

// ---- the clause description ----------------------------------------------------------------

std::int32_t LnAnalizaSL::OpisiStavek(std::int32_t stavek) {
  if (stavek < 0 || stavek >= LN_ZAPISOV_STAVKOV || !m_pIzhod || m_SteviloBesed < 2) return 0;
  const LnPodatkiBesedila& izhod = *m_pIzhod;
  // The tag and entry of a word's first analysis in the output; a word
  // without one gives a tag of NULs, which no test matches.
  Oz t[3];
  std::uint32_t g[3] = {};
  for (std::int32_t w = 0; w < 3; ++w) {
    std::memset(t[w].crke, 0, sizeof t[w].crke);
    const std::int32_t z = Zeton(w);
    if (w >= m_SteviloBesed || !VObsegu(w) || z >= izhod.m_SteviloBesed) continue;
    const std::int32_t prva = izhod.m_BesedaPrvaAnaliza[z];
    if (izhod.m_BesedaSteviloAnaliz[z] <= 0 || prva < 0 || prva >= izhod.m_SteviloAnaliz) continue;
    t[w] = OznakaAnalize(izhod.m_Analize[prva]);
    g[w] = izhod.m_Analize[prva].geslo;
  }
  const std::uint32_t imeti = TabelaBesedSL[47];  // imeti+G*
  auto nedovrsni = [&](int w) { return std::strncmp(t[w].crke + 7, "t------n", 8) == 0 && g[w] != imeti; };
  auto cas = [](char c) -> char { return c == 's' ? 'P' : c == 'p' ? 'R' : 0; };

  char opis[32] = {};
  auto predloga = [&opis](const char* p) { std::strncpy(opis, p, sizeof opis - 1); };
  if (t[0].Zacne("Gpdr") && t[1].Zacne("Gvp")) {
    if (!cas(t[1][3])) return 0;
    predloga("(GPSDT---;PP[0;1];OZ[])");
    opis[3] = cas(t[1][3]);
    if (nedovrsni(0)) opis[4] = 'N';
    if (t[1][8] == 'd') opis[5] = 'N';
    opis[6] = t[1][4];
    opis[7] = t[0][5];
    opis[8] = t[0][6];
  } else if (t[1].Zacne("Gpdr") && t[0].Zacne("Gvp") && t[0][8] == 'd') {
    if (!cas(t[0][3])) return 0;
    predloga("(GPSDN---;PP[1;0];OZ[])");
    opis[3] = cas(t[0][3]);
    if (nedovrsni(1)) opis[4] = 'N';
    if (t[0][8] == 'd') opis[5] = 'N';
    opis[6] = t[0][4];
    opis[7] = t[1][5];
    opis[8] = t[1][6];
  } else if (m_SteviloBesed >= 3 && t[0].Zacne("Zo") && t[1].Zacne("Gvp") && t[2].Zacne("Gpdr")) {
    if (!cas(t[1][3])) return 0;
    predloga("(GPSDT---;PP[2;1];OZ[0])");
    opis[3] = cas(t[1][3]);
    if (nedovrsni(2)) opis[4] = 'N';
    if (t[1][8] == 'd') opis[5] = 'N';
    opis[6] = t[1][4];
    opis[7] = t[2][5];
    opis[8] = t[2][6];
  } else if ((t[0].Zacne("Simei") || t[0].Zacne("Sizei")) && t[1].Zacne("Gpps")) {
    predloga("(GPSDT---;PS[1];OS[0])");
    if (t[1][14] == 'n' && g[1] != imeti) opis[4] = 'N';
    if (t[1][8] == 'd') opis[5] = 'N';
    opis[6] = t[1][4];
    opis[7] = t[1][5];
    opis[8] = t[0][2];
  } else if (t[0].Zacne("Gpps")) {
    predloga("(GPSDT---;PP[0];OZ[])");
    if (t[0][14] == 'n' && g[0] != imeti) opis[4] = 'N';
    if (t[0][8] == 'd') opis[5] = 'N';
    opis[6] = t[0][4];
    opis[7] = t[0][5];
    opis[8] = t[0][6];
  } else if (t[0].Zacne("Zo") && t[1].Zacne("Gpps")) {
    predloga("(GPSDT---;PP[1];OZ[0])");
    if (t[1][14] == 'n' && g[1] != imeti) opis[4] = 'N';
    if (t[1][8] == 'd') opis[5] = 'N';
    opis[6] = t[1][4];
    opis[7] = t[1][5];
    opis[8] = t[0][3];
  } else if ((t[0].Zacne("Gvpspe--n") || t[0].Zacne("Gvpspm--n")) &&
             JeLocilo(m_SteviloBesed - 1) && JeBeseda(m_SteviloBesed - 1, ".")) {
    predloga("(GPSDT---;PP[0];OZ[])");
    opis[6] = t[0][4];
    opis[7] = t[0][5];
  } else {
    return 0;
  }
  const std::int32_t odmik = m_pIzhod->DodajNiz(opis);
  if (odmik < 0) return -1;
  m_pStavki[stavek].opis = odmik;
  return 0;
}
