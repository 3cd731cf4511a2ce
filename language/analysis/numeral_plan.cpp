#include "language/analysis/numeral_plan.h"

#include <cstring>

namespace {

// Cardinals 0 to 19 and the tens 20 to 90 (index 2 to 9).
const char* const kKardinali[20] = {
    "ni&ccaron;",          "en",           "dva",           "trije",
    "&scaron;tirje",       "pet",          "&scaron;est",   "sedem",
    "osem",                "devet",        "deset",         "enajst",
    "dvanajst",            "trinajst",     "&scaron;tirinajst", "petnajst",
    "&scaron;estnajst",    "sedemnajst",   "osemnajst",     "devetnajst"};
const char* const kDesetice[10] = {nullptr,      nullptr,           "dvajset",
                                   "trideset",   "&scaron;tirideset", "petdeset",
                                   "&scaron;estdeset", "sedemdeset", "osemdeset",
                                   "devetdeset"};
// The unit as the first part of 21 to 99 ("enaindvajset").
const char* const kEnice[10] = {nullptr,     "ena",          "dva",   "tri",
                                "&scaron;tiri", "pet",        "&scaron;est", "sedem",
                                "osem",      "devet"};
const char* const kVrstilni[11] = {"ni&ccaron;ti", "prvi",  "drugi", "tretji",
                                   "&ccaron;etrti", "peti", "&scaron;esti", "sedmi",
                                   "osmi",        "deveti", "deseti"};
const char* const kStotice[10] = {nullptr,   "sto",     "dvesto",        "tristo",
                                  "&scaron;tiristo", "petsto", "&scaron;eststo", "sedemsto",
                                  "osemsto", "devetsto"};

// The scale words of the groups 10^3 (index 1) to 10^18 (6). Their keys
// are the lexicon's as they stand, also where the value in a key is not the
// group's. The third letter of the cardinal stem is the word's gender.
struct T_VELIKOST {
  const char* kardinalni;
  const char* vrstilni;
  const char* kardinalnaOsnova;
  const char* vrstilnaOsnova;
};
const T_VELIKOST kVelikosti[7] = {
    {nullptr, nullptr, nullptr, nullptr},
    {"tiso&ccaron;'1000", "tiso&ccaron;i'1000", "Kgm", "Kvm"},
    {"milijon", "milijonti'1000000", "Som", "Kvm"},
    {"milijarda", "milijardti'1000000000", "Soz", "Kvm"},
    {"bilijon", "bilijonti'1000000000000", "Som", "Kvm"},
    {"bilijarda", "bilijardti'100000000000000", "Soz", "Kvm"},
    {"trilijon", "trilijonti'100000000000000000", "Som", "Kvm"},
};

constexpr std::uint64_t kPotence[7] = {1ULL,
                                       1000ULL,
                                       1000000ULL,
                                       1000000000ULL,
                                       1000000000000ULL,
                                       1000000000000000ULL,
                                       1000000000000000000ULL};

// Builds a key of parts; a part that would not fit is cut (no key comes
// near the room).
class Kljuc {
 public:
  Kljuc& operator<<(const char* del) {
    while (*del && m_Dolzina + 1 < LN_DOLZINA_KLJUCA_STEVNIKA) m_Besedilo[m_Dolzina++] = *del++;
    m_Besedilo[m_Dolzina] = 0;
    return *this;
  }
  Kljuc& operator<<(unsigned vrednost) {
    char stevke[12];
    std::size_t n = 0;
    do {
      stevke[n++] = static_cast<char>('0' + vrednost % 10);
      vrednost /= 10;
    } while (vrednost != 0);
    char obrnjeno[12];
    for (std::size_t i = 0; i < n; ++i) obrnjeno[i] = stevke[n - 1 - i];
    obrnjeno[n] = 0;
    return *this << obrnjeno;
  }
  const char* Besedilo() const { return m_Besedilo; }

 private:
  char m_Besedilo[LN_DOLZINA_KLJUCA_STEVNIKA] = {};
  std::size_t m_Dolzina = 0;
};

// The key of 0 to 99, cardinal or ordinal.
Kljuc KljucDo100(unsigned f, bool vrstilni) {
  Kljuc k;
  if (vrstilni && f <= 10) return k << kVrstilni[f] << "'" << f;
  if (f < 20) {
    k << kKardinali[f];
  } else if (f % 10 == 0) {
    k << kDesetice[f / 10];
  } else {
    k << kEnice[f % 10] << "in" << kDesetice[f / 10];
  }
  if (vrstilni) k << "i";
  return k << "'" << f;
}

// The key of 100 to 900 (h the hundreds digit).
Kljuc KljucStotic(unsigned h, bool vrstilni) {
  Kljuc k;
  k << kStotice[h];
  if (vrstilni) k << "ti";
  return k << "'" << h * 100;
}

class Nacrt {
 public:
  Nacrt(T_BESEDASTEVNIKA* besede, std::size_t prostor)
      : m_Besede(besede), m_Prostor(besede ? prostor : 0) {}

  // A word whose tag is given by its first letters, filled out with '-'.
  void Dodaj(const char* kljuc, const char* oznaka) {
    if (m_Stevilo >= m_Prostor) return;
    T_BESEDASTEVNIKA& b = m_Besede[m_Stevilo++];
    std::memset(&b, 0, sizeof b);
    std::size_t i = 0;
    for (; i + 1 < LN_DOLZINA_KLJUCA_STEVNIKA && kljuc[i]; ++i) b.kljuc[i] = kljuc[i];
    i = 0;
    for (; i < LN_DOLZINA_OZNAKE && oznaka[i]; ++i) b.oznaka[i] = oznaka[i];
    for (; i < LN_DOLZINA_OZNAKE; ++i) b.oznaka[i] = '-';
  }
  void Dodaj(const Kljuc& kljuc, const char* oznaka) { Dodaj(kljuc.Besedilo(), oznaka); }

  std::size_t Stevilo() const { return m_Stevilo; }

 private:
  T_BESEDASTEVNIKA* m_Besede;
  std::size_t m_Prostor;
  std::size_t m_Stevilo = 0;
};

// A numeral tag: 'K', the kind, gender, number, case, 'b'.
struct Oznaka6 {
  char t[7];
  Oznaka6(char vrsta, char spol, char stevilo, char sklon)
      : t{'K', vrsta, spol, stevilo, sklon, 'b', 0} {}
};

// Grammatical number of the tens and units before a scale word: dual for
// 2, plural for 3 and 4.
char SteviloEnic(unsigned f) { return f == 2 ? 'd' : (f == 3 || f == 4) ? 'm' : 'e'; }
// Grammatical number of the scale word after them; 0 counts as plural.
char SteviloVelikosti(unsigned f) { return f == 1 ? 'e' : f == 2 ? 'd' : 'm'; }

}  // namespace

std::size_t NacrtujStevnik(std::int64_t stevilo, const char* oznaka, T_BESEDASTEVNIKA* besede,
                           std::size_t prostor) {
  char T[LN_REZA_OZNAKE];
  std::size_t i = 0;
  if (oznaka)
    for (; i < LN_DOLZINA_OZNAKE && oznaka[i]; ++i) T[i] = oznaka[i];
  for (; i < LN_DOLZINA_OZNAKE; ++i) T[i] = '-';
  T[LN_DOLZINA_OZNAKE] = 0;
  const bool vrstilni = T[1] == 'v';

  Nacrt nacrt(besede, prostor);
  std::uint64_t n = static_cast<std::uint64_t>(stevilo);
  if (stevilo < 0) {
    nacrt.Dodaj("minus", "Somei");
    n = 0 - n;  // the magnitude, INT64_MIN included
  }
  if (n == 0) {
    nacrt.Dodaj(KljucDo100(0, vrstilni), T);
    return nacrt.Stevilo();
  }

  for (int s = 6; s >= 0; --s) {
    const auto g = static_cast<unsigned>((n / kPotence[s]) % 1000);
    if (g == 0) continue;
    const bool zadnja = n % kPotence[s] == 0;  // no non-zero digit after the group
    const unsigned h = g / 100;
    const unsigned f = g % 100;

    if (s == 0) {  // the units group is always the last
      if (h != 0) {
        if (f != 0)
          nacrt.Dodaj(KljucStotic(h, false), "Kgmetb");
        else
          nacrt.Dodaj(KljucStotic(h, vrstilni), T);
      }
      if (f != 0) nacrt.Dodaj(KljucDo100(f, vrstilni), T);
      break;
    }

    const T_VELIKOST& v = kVelikosti[s];
    const char spol = v.kardinalnaOsnova[2];
    // The case of the words before the last scale word.
    const char c = (s == 1 || vrstilni) ? 't' : T[4];
    if (g != 1) {  // one thousand, one million: the scale word alone
      if (h != 0) {
        if (f != 0 || !zadnja)
          nacrt.Dodaj(KljucStotic(h, false), "Kgmetb");
        else
          nacrt.Dodaj(KljucStotic(h, false), Oznaka6('g', spol, 'e', c).t);
      }
      if (f != 0)
        nacrt.Dodaj(KljucDo100(f, false), Oznaka6('g', spol, SteviloEnic(f), zadnja ? c : 't').t);
    }

    const char m = SteviloVelikosti(f);
    char t[LN_REZA_OZNAKE] = {};
    if (!zadnja) {
      if (s == 1) {
        std::strcpy(t, "Kgmeib");
      } else {
        std::strcpy(t, v.kardinalnaOsnova);
        t[3] = m;
        // After the accusative numeral the noun is in the accusative too:
        // "tri milijone", never "tri milijoni".
        t[4] = f >= 1 && f <= 4 ? 't' : 'r';
      }
      nacrt.Dodaj(v.kardinalni, t);
    } else {
      const char* osnova = vrstilni ? v.vrstilnaOsnova : v.kardinalnaOsnova;
      std::strcpy(t, osnova);
      if (osnova[0] == 'K') {
        // An ordinal agrees with its noun: "tisoča stran", not the
        // masculine form the stem names.
        if (vrstilni && (T[2] == 'm' || T[2] == 'z' || T[2] == 's')) t[2] = T[2];
        t[3] = T[3];
        t[4] = T[4];
        t[5] = T[5];
      } else {
        t[3] = m;
        t[4] = T[4] == 'i' && (f == 0 || f >= 5) ? 'r' : T[4];
      }
      nacrt.Dodaj(vrstilni ? v.vrstilni : v.kardinalni, t);
    }
  }
  return nacrt.Stevilo();
}
