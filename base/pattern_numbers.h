// Number recognisers: pattern elements that read numbers written in digits
// or in Roman numerals (plain and grouped integers, Roman numerals,
// fractions, rational and decimal numbers, amounts of money).
//
// Each is a template over the character type and its leaf types (mask M,
// white space P, alternation of strings A) and talks to its parts only
// through Ujemi, Ponastavi and their fields, so one body serves UTF-16 text
// with the wide leaves and 8-bit SGML text with the 8-bit leaves. Every
// constructor takes every character set as zero-terminated text of the
// element's own type; the fixed UTF-16 sets are the REG_* constants below,
// and for char16_t they are also the default arguments.
//
// Integer values never wrap: a value beyond 2^64 - 1 keeps its match and
// span, reads as the largest value and sets m_Prekoracitev, which every
// range check (VrednostPod, VrednostMed) refuses.
#pragma once

#include <concepts>
#include <cstdint>

#include "base/pattern.h"
#include "base/pattern_sgml.h"
#include "base/result.h"
#include "platform/types.h"

// ---------------------------------------------------------------------------
// Fixed UTF-16 sets. Digits include their look-alikes (circled,
// parenthesised, dingbat and full-width digits; o, O and l).
inline constexpr char16_t REG_STEVKE_0[] = u"0oO\u24EA\uFF10";
inline constexpr char16_t REG_STEVKE_1[] = u"1l\u2460\u2474\u2776\u2780\u278A\uFF11";
inline constexpr char16_t REG_STEVKE_2[] = u"2\u2461\u2475\u2777\u2781\u278B\uFF12";
inline constexpr char16_t REG_STEVKE_3[] = u"3\u2462\u2476\u2778\u2782\u278C\uFF13";
inline constexpr char16_t REG_STEVKE_4[] = u"4\u2463\u2477\u2779\u2783\u278D\uFF14";
inline constexpr char16_t REG_STEVKE_5[] = u"5\u2464\u2478\u277A\u2784\u278E\uFF15";
inline constexpr char16_t REG_STEVKE_6[] = u"6\u2465\u2479\u277B\u2785\u278F\uFF16";
inline constexpr char16_t REG_STEVKE_7[] = u"7\u2466\u247A\u277C\u2786\u2790\uFF17";
inline constexpr char16_t REG_STEVKE_8[] = u"8\u2467\u247B\u277D\u2787\u2791\uFF18";
inline constexpr char16_t REG_STEVKE_9[] = u"9\u2468\u247C\u277E\u2788\u2792\uFF19";

inline constexpr char16_t REG_LOCILA_SKUPIN[] = u".\u066C";          // thousands groups
inline constexpr char16_t REG_DECIMALNA_LOCILA[] = u",\u066B";       // decimal separators
inline constexpr char16_t REG_ULOMKOVE_CRTE[] = u"/\u00F7\u2215";    // fraction bars
inline constexpr char16_t REG_OZNAKE_EKSPONENTA[] = u"eE";           // exponent marks
inline constexpr char16_t REG_PREDZNAKI_EKSPONENTA[] = u"+-\u2212";  // exponent signs
// The signs of a number the text normaliser passes (plus-minus and minus-plus too).
inline constexpr char16_t REG_PREDZNAKI[] = u"+-\u2212\u00B1\u2213";
// Currencies, in the order they are tried; each string ended by a zero, the
// list by an empty string.
inline constexpr char16_t REG_VALUTE[] =
    u"\u00A4\0\u20AC\0$\0US$\0AU$\0CA$\0\u00A3\0GB\u00A3\0\u00A5\0JP\u00A5\0\u00A2\0";

// Roman numeral characters of the values 1, 5, 10, 50, 100, 500, 1000,
// 5000 and 10000: the Latin letters and the Roman numeral characters.
inline constexpr char16_t REG_RIMSKE_1[] = u"Ii\u2160\u2170";
inline constexpr char16_t REG_RIMSKE_5[] = u"Vv\u2164\u2174";
inline constexpr char16_t REG_RIMSKE_10[] = u"Xx\u2169\u2179";
inline constexpr char16_t REG_RIMSKE_50[] = u"Ll\u216C\u217C";
inline constexpr char16_t REG_RIMSKE_100[] = u"Cc\u216D\u217D";
inline constexpr char16_t REG_RIMSKE_500[] = u"Dd\u216E\u217E";
inline constexpr char16_t REG_RIMSKE_1000[] = u"Mm\u216F\u217F\u2180";
inline constexpr char16_t REG_RIMSKE_5000[] = u"\u2181";
inline constexpr char16_t REG_RIMSKE_10000[] = u"\u2182";

// Dates and times of day.
inline constexpr char16_t REG_LOCILA_DATUMA[] = u".-/";        // between day, month and year
inline constexpr char16_t REG_DVOPICJA[] = u":";               // after the hours and the minutes
inline constexpr char16_t REG_LOCILA_DELCA_SEKUNDE[] = u".,";  // before a fraction of a second

// The fixed sets by character type, for default arguments. Only UTF-16 has
// them: 8-bit callers pass every set, and leaving one out does not compile.
template <class T>
struct RRegStalneMnozice;

template <>
struct RRegStalneMnozice<char16_t> {
  static constexpr const char16_t* Stevke[10] = {
      REG_STEVKE_0, REG_STEVKE_1, REG_STEVKE_2, REG_STEVKE_3, REG_STEVKE_4,
      REG_STEVKE_5, REG_STEVKE_6, REG_STEVKE_7, REG_STEVKE_8, REG_STEVKE_9};
  static constexpr const char16_t* LocilaSkupin = REG_LOCILA_SKUPIN;
  static constexpr const char16_t* DecimalnaLocila = REG_DECIMALNA_LOCILA;
  static constexpr const char16_t* UlomkoveCrte = REG_ULOMKOVE_CRTE;
  static constexpr const char16_t* OznakeEksponenta = REG_OZNAKE_EKSPONENTA;
  static constexpr const char16_t* PredznakiEksponenta = REG_PREDZNAKI_EKSPONENTA;
  static constexpr const char16_t* Valute = REG_VALUTE;
  static constexpr const char16_t* Rimske[9] = {REG_RIMSKE_1,    REG_RIMSKE_5,    REG_RIMSKE_10,
                                                REG_RIMSKE_50,   REG_RIMSKE_100,  REG_RIMSKE_500,
                                                REG_RIMSKE_1000, REG_RIMSKE_5000, REG_RIMSKE_10000};
  static constexpr const char16_t* LocilaDatuma = REG_LOCILA_DATUMA;
  static constexpr const char16_t* Dvopicja = REG_DVOPICJA;
  static constexpr const char16_t* LocilaDelcaSekunde = REG_LOCILA_DELCA_SEKUNDE;
};

namespace vzorci {

// A part's construction state: its Stanje() where it has one.
template <class X>
T_REZULTAT StanjeDela(const X& del) {
  if constexpr (requires {
                  { del.Stanje() } -> std::convertible_to<T_REZULTAT>;
                })
    return del.Stanje();
  else
    return REZ_V_REDU;
}

// The first error among the parts' states.
template <class... X>
T_REZULTAT StanjeDelov(const X&... deli) {
  T_REZULTAT r = REZ_V_REDU;
  ((r = JeNapaka(r) ? r : StanjeDela(deli)), ...);
  return r;
}

}  // namespace vzorci

// ---------------------------------------------------------------------------
// Decimal integer: one digit or more, each out of one of ten digit sets.
template <class T, class M>
class RRegElCeliStevnik10P : public RRegElementP<T> {
  using D = RRegStalneMnozice<T>;

 public:
  // The sets of the digits 0 to 9.
  explicit RRegElCeliStevnik10P(const T* s0 = D::Stevke[0], const T* s1 = D::Stevke[1],
                                const T* s2 = D::Stevke[2], const T* s3 = D::Stevke[3],
                                const T* s4 = D::Stevke[4], const T* s5 = D::Stevke[5],
                                const T* s6 = D::Stevke[6], const T* s7 = D::Stevke[7],
                                const T* s8 = D::Stevke[8], const T* s9 = D::Stevke[9])
      : m_Stevke{M(s0), M(s1), M(s2), M(s3), M(s4), M(s5), M(s6), M(s7), M(s8), M(s9)} {
    for (const M& maska : m_Stevke)
      if (!JeNapaka(m_Stanje)) m_Stanje = vzorci::StanjeDela(maska);
  }

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    m_Vrednost = 0;
    m_Prekoracitev = 0;
    if (JeNapaka(m_Stanje)) return this->Neuspeh(p);
    std::uint64_t konec = p;
    while (konec < e) {
      // A character in two sets counts as the lower digit.
      std::uint64_t d = 0;
      if constexpr (requires(M & m, std::uint64_t& k) {
                      M::PreberiZnak(besedilo, konec, e, k);
                      m.UjemiZnak(konec, char16_t{}, k, zastavice);
                    }) {
        // 8-bit text: the character (maybe an entity) is read once for
        // all ten sets.
        if (besedilo) {
          std::uint64_t za = konec;
          const char16_t znak = M::PreberiZnak(besedilo, konec, e, za);
          while (d < 10 && !m_Stevke[d].UjemiZnak(konec, znak, za, zastavice)) ++d;
        } else {
          while (d < 10 && !m_Stevke[d].Ujemi(besedilo, konec, e, zastavice)) ++d;
        }
      } else {
        while (d < 10 && !m_Stevke[d].Ujemi(besedilo, konec, e, zastavice)) ++d;
      }
      if (d == 10 || m_Stevke[d].m_Konec <= konec) break;
      m_Vrednost = PomnoziInPristej(m_Vrednost, 10, d, m_Prekoracitev);
      konec = m_Stevke[d].m_Konec;
    }
    if (konec == p) return this->Neuspeh(p);
    return this->Uspeh(p, konec);
  }
  void Ponastavi() override {
    for (M& maska : m_Stevke) maska.Ponastavi();
    m_Vrednost = 0;
    m_Prekoracitev = 0;
    RRegElementP<T>::Ponastavi();
  }

  // The value is in [najmanj, najvec], or below meja. An overflowed value
  // never is: range checks go through these.
  bool VrednostMed(std::uint64_t najmanj, std::uint64_t najvec) const {
    return m_Prekoracitev == 0 && m_Vrednost >= najmanj && m_Vrednost <= najvec;
  }
  bool VrednostPod(std::uint64_t meja) const { return m_Prekoracitev == 0 && m_Vrednost < meja; }

  // Takes the span, value and overflow of another integer, as when a number
  // read in one place is given its role.
  void Prevzemi(const RRegElCeliStevnik10P& drugo) {
    this->m_Zacetek = drugo.m_Zacetek;
    this->m_Konec = drugo.m_Konec;
    m_Vrednost = drugo.m_Vrednost;
    m_Prekoracitev = drugo.m_Prekoracitev;
  }

  // NAP_POMNILNIK when a set could not be stored: the integer then never matches.
  T_REZULTAT Stanje() const { return m_Stanje; }

  std::uint64_t m_Vrednost = 0;  // the number read
  BYTE m_Prekoracitev = 0;       // 1: it did not fit in 64 bits (m_Vrednost is all ones)
  M m_Stevke[10];                // the digits 0 to 9

 private:
  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Integer with thousands groups: a first group of any length, and, when it
// has at most three digits, groups of exactly three digits each after the
// same separator.
template <class T, class M>
class RRegElCeliStevnik10LTP : public RRegElementP<T> {
  using D = RRegStalneMnozice<T>;

 public:
  // The sets of the digits 0 to 9 and the group separators.
  explicit RRegElCeliStevnik10LTP(const T* s0 = D::Stevke[0], const T* s1 = D::Stevke[1],
                                  const T* s2 = D::Stevke[2], const T* s3 = D::Stevke[3],
                                  const T* s4 = D::Stevke[4], const T* s5 = D::Stevke[5],
                                  const T* s6 = D::Stevke[6], const T* s7 = D::Stevke[7],
                                  const T* s8 = D::Stevke[8], const T* s9 = D::Stevke[9],
                                  const T* locila = D::LocilaSkupin)
      : m_Stevilo(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Locilo(locila),
        m_Stanje(vzorci::StanjeDelov(m_Stevilo, m_Locilo)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    m_Vrednost = 0;
    m_Prekoracitev = 0;
    m_SteviloStevk = 0;
    m_Zdruzeno = 0;
    if (JeNapaka(m_Stanje) || !m_Stevilo.Ujemi(besedilo, p, e, zastavice)) {
      m_Stevilo.Ponastavi();
      m_Locilo.Ponastavi();
      return this->Neuspeh(p);
    }
    m_Vrednost = m_Stevilo.m_Vrednost;
    m_Prekoracitev = m_Stevilo.m_Prekoracitev;
    m_SteviloStevk = m_Stevilo.Dolzina();
    std::uint64_t konec = m_Stevilo.m_Konec;
    if (m_SteviloStevk > 3 || !m_Locilo.Ujemi(besedilo, konec, e, zastavice)) {
      m_Locilo.Ponastavi();
      return this->Uspeh(p, konec);
    }
    std::int64_t indeks = -1;  // the first separator's, once a group was taken
    std::uint64_t zadnjeLocilo = 0;
    std::uint64_t zadnjaSkupina = p;
    while ((indeks < 0 || indeks == m_Locilo.m_Indeks) &&
           m_Stevilo.Ujemi(besedilo, m_Locilo.m_Konec, e, zastavice)) {
      // Spans, not digits: in 8-bit text a digit written as an entity makes
      // the group longer than three and ends the grouping.
      if (m_Stevilo.Dolzina() != 3) break;
      m_SteviloStevk += 3;
      indeks = m_Locilo.m_Indeks;
      zadnjeLocilo = m_Locilo.m_Zacetek;
      zadnjaSkupina = m_Stevilo.m_Zacetek;
      m_Zdruzeno = 1;
      if (m_Stevilo.m_Prekoracitev != 0) m_Prekoracitev = 1;
      m_Vrednost = PomnoziInPristej(m_Vrednost, 1000, m_Stevilo.m_Vrednost, m_Prekoracitev);
      konec = m_Stevilo.m_Konec;
      if (!m_Locilo.Ujemi(besedilo, konec, e, zastavice)) break;
    }
    // The parts show the last group and separator taken, never an attempt
    // that fell outside the match (asking again reads the same units).
    if (m_Zdruzeno != 0) {
      if (m_Locilo.m_Zacetek != zadnjeLocilo || !m_Locilo.Ujema())
        m_Locilo.Ujemi(besedilo, zadnjeLocilo, e, zastavice);
    } else {
      m_Locilo.Ponastavi();
    }
    if (m_Stevilo.m_Zacetek != zadnjaSkupina || !m_Stevilo.Ujema())
      m_Stevilo.Ujemi(besedilo, zadnjaSkupina, e, zastavice);
    return this->Uspeh(p, konec);
  }
  void Ponastavi() override {
    m_Stevilo.Ponastavi();
    m_Locilo.Ponastavi();
    m_Vrednost = 0;
    m_Prekoracitev = 0;
    m_SteviloStevk = 0;
    m_Zdruzeno = 0;
    RRegElementP<T>::Ponastavi();
  }

  // As in the plain integer: an overflowed value is in no range.
  bool VrednostMed(std::uint64_t najmanj, std::uint64_t najvec) const {
    return m_Prekoracitev == 0 && m_Vrednost >= najmanj && m_Vrednost <= najvec;
  }
  bool VrednostPod(std::uint64_t meja) const { return m_Prekoracitev == 0 && m_Vrednost < meja; }

  T_REZULTAT Stanje() const { return m_Stanje; }

  std::uint64_t m_Vrednost = 0;          // the number read, groups joined
  BYTE m_Prekoracitev = 0;               // 1: it did not fit in 64 bits
  std::uint64_t m_SteviloStevk = 0;      // units of the digit groups, separators not counted
  BYTE m_Zdruzeno = 0;                   // 1: at least one separator and group were read
  RRegElCeliStevnik10P<T, M> m_Stevilo;  // reads each group
  M m_Locilo;                            // the group separators

 private:
  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Roman numeral. Read left to right without looking back: a letter that
// breaks a rule ends the numeral, and what was read up to there is the match.
template <class T, class M>
class RRegElRimskiStevnikP : public RRegElementP<T> {
  using D = RRegStalneMnozice<T>;
  static constexpr std::uint64_t NIC = UINT64_MAX;  // no term yet; greater than any
  static constexpr std::uint64_t VREDNOSTI[9] = {1, 5, 10, 50, 100, 500, 1000, 5000, 10000};

 public:
  // The sets of the values 1, 5, 10, 50, 100, 500, 1000, 5000 and 10000.
  explicit RRegElRimskiStevnikP(const T* r1 = D::Rimske[0], const T* r5 = D::Rimske[1],
                                const T* r10 = D::Rimske[2], const T* r50 = D::Rimske[3],
                                const T* r100 = D::Rimske[4], const T* r500 = D::Rimske[5],
                                const T* r1000 = D::Rimske[6], const T* r5000 = D::Rimske[7],
                                const T* r10000 = D::Rimske[8])
      : m_Znaki{M(r1), M(r5), M(r10), M(r50), M(r100), M(r500), M(r1000), M(r5000), M(r10000)} {
    for (const M& maska : m_Znaki)
      if (!JeNapaka(m_Stanje)) m_Stanje = vzorci::StanjeDela(maska);
  }

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    m_Vrednost = 0;
    m_Prekoracitev = 0;
    if (JeNapaka(m_Stanje)) return this->Neuspeh(p);
    std::uint64_t konec = p;
    std::uint64_t t1 = NIC, t2 = NIC, t3 = NIC;  // the last three terms, t1 the newest
    std::uint64_t prvi = NIC;
    while (konec < e) {
      std::uint64_t i = 0;
      while (i < 9 && !m_Znaki[i].Ujemi(besedilo, konec, e, zastavice)) ++i;
      if (i == 9 || m_Znaki[i].m_Konec <= konec) break;
      const std::uint64_t v = VREDNOSTI[i];
      if (prvi == NIC) prvi = v;
      // A fourth equal term ends the numeral, except in a leading run of its
      // first letter (MMMM is 4000).
      if (t3 == v && t2 == v && t1 == v && v != prvi) break;
      if (v <= t1) {
        m_Vrednost = PomnoziInPristej(m_Vrednost, 1, v, m_Prekoracitev);
        t3 = t2;
        t2 = t1;
        t1 = v;
      } else {
        if (!Odsteva(t1, v) || t2 < v) break;
        // value - t1 cannot wrap: t1 was added; a saturated value stays saturated.
        const std::uint64_t brez = m_Prekoracitev != 0 ? m_Vrednost : m_Vrednost - t1;
        m_Vrednost = PomnoziInPristej(brez, 1, v - t1, m_Prekoracitev);
        t1 = v - t1;  // the pair counts as one term
      }
      konec = m_Znaki[i].m_Konec;
    }
    if (m_Vrednost == 0) return this->Neuspeh(p);
    return this->Uspeh(p, konec);
  }
  void Ponastavi() override {
    for (M& maska : m_Znaki) maska.Ponastavi();
    m_Vrednost = 0;
    m_Prekoracitev = 0;
    RRegElementP<T>::Ponastavi();
  }

  bool VrednostMed(std::uint64_t najmanj, std::uint64_t najvec) const {
    return m_Prekoracitev == 0 && m_Vrednost >= najmanj && m_Vrednost <= najvec;
  }
  bool VrednostPod(std::uint64_t meja) const { return m_Prekoracitev == 0 && m_Vrednost < meja; }

  T_REZULTAT Stanje() const { return m_Stanje; }

  std::uint64_t m_Vrednost = 0;  // the numeral's value
  BYTE m_Prekoracitev = 0;       // 1: it did not fit in 64 bits
  M m_Znaki[9];                  // the letters of 1, 5, 10, ... 10000

 private:
  // The subtractive pairs: I before V and X, X before L and C, C before D
  // and M, M before 5000 and 10000.
  static bool Odsteva(std::uint64_t t1, std::uint64_t v) {
    return (t1 == 1 || t1 == 10 || t1 == 100 || t1 == 1000) && (v == 5 * t1 || v == 10 * t1);
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Fraction: a grouped numerator, a bar and a grouped denominator.
template <class T, class M>
class RRegElUlomekP : public RRegElementP<T> {
  using D = RRegStalneMnozice<T>;

 public:
  // The sets of the digits 0 to 9, the group separators and the bars.
  explicit RRegElUlomekP(const T* s0 = D::Stevke[0], const T* s1 = D::Stevke[1],
                         const T* s2 = D::Stevke[2], const T* s3 = D::Stevke[3],
                         const T* s4 = D::Stevke[4], const T* s5 = D::Stevke[5],
                         const T* s6 = D::Stevke[6], const T* s7 = D::Stevke[7],
                         const T* s8 = D::Stevke[8], const T* s9 = D::Stevke[9],
                         const T* locila = D::LocilaSkupin, const T* crte = D::UlomkoveCrte)
      : m_Stevec(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, locila),
        m_Crta(crte),
        m_Imenovalec(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, locila),
        m_Stanje(vzorci::StanjeDelov(m_Stevec, m_Crta, m_Imenovalec)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (!JeNapaka(m_Stanje) && m_Stevec.Ujemi(besedilo, p, e, zastavice) &&
        m_Crta.Ujemi(besedilo, m_Stevec.m_Konec, e, zastavice) &&
        m_Imenovalec.Ujemi(besedilo, m_Crta.m_Konec, e, zastavice))
      return this->Uspeh(p, m_Imenovalec.m_Konec);
    PonastaviDele();
    return this->Neuspeh(p);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  RRegElCeliStevnik10LTP<T, M> m_Stevec;      // numerator
  M m_Crta;                                   // the bar
  RRegElCeliStevnik10LTP<T, M> m_Imenovalec;  // denominator

 private:
  void PonastaviDele() {
    m_Stevec.Ponastavi();
    m_Crta.Ponastavi();
    m_Imenovalec.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Rational number: an optional sign, then a whole part, a fraction, or both
// with white space between them (a mixed number).
template <class T, class M, class P>
class RRegElRacionalnoSteviloP : public RRegElementP<T> {
  using D = RRegStalneMnozice<T>;

 public:
  // The signs, the sets of the digits 0 to 9, the group separators and the bars.
  explicit RRegElRacionalnoSteviloP(const T* predznaki, const T* s0 = D::Stevke[0],
                                    const T* s1 = D::Stevke[1], const T* s2 = D::Stevke[2],
                                    const T* s3 = D::Stevke[3], const T* s4 = D::Stevke[4],
                                    const T* s5 = D::Stevke[5], const T* s6 = D::Stevke[6],
                                    const T* s7 = D::Stevke[7], const T* s8 = D::Stevke[8],
                                    const T* s9 = D::Stevke[9], const T* locila = D::LocilaSkupin,
                                    const T* crte = D::UlomkoveCrte)
      : m_Predznak(predznaki),
        m_CeliDel(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, locila),
        m_Ulomek(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, locila, crte),
        m_Presledek(0),
        m_Stanje(vzorci::StanjeDelov(m_Predznak, m_CeliDel, m_Ulomek, m_Presledek)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    m_Presledek.Ponastavi();
    if (JeNapaka(m_Stanje)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    std::uint64_t konec = p;
    if (m_Predznak.Ujemi(besedilo, p, e, zastavice)) konec = m_Predznak.m_Konec;
    const bool celi = m_CeliDel.Ujemi(besedilo, konec, e, zastavice);
    if (celi && m_Presledek.Ujemi(besedilo, m_CeliDel.m_Konec, e, zastavice)) {
      std::uint64_t q = m_Presledek.m_Konec;
      while (m_Presledek.Ujemi(besedilo, q, e, zastavice) && m_Presledek.m_Konec > q)
        q = m_Presledek.m_Konec;
      if (m_Ulomek.Ujemi(besedilo, q, e, zastavice)) return this->Uspeh(p, m_Ulomek.m_Konec);
      // White space with no fraction after it is not taken.
      m_Ulomek.Ponastavi();
      return this->Uspeh(p, m_CeliDel.m_Konec);
    }
    if (m_Ulomek.Ujemi(besedilo, konec, e, zastavice)) {
      m_CeliDel.Ponastavi();
      return this->Uspeh(p, m_Ulomek.m_Konec);
    }
    // The whole part's state is still that of its ask at the same position.
    if (celi) {
      m_Ulomek.Ponastavi();
      return this->Uspeh(p, m_CeliDel.m_Konec);
    }
    PonastaviDele();
    return this->Neuspeh(p);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  M m_Predznak;                            // sign
  RRegElCeliStevnik10LTP<T, M> m_CeliDel;  // whole part
  RRegElUlomekP<T, M> m_Ulomek;            // fraction
  P m_Presledek;                           // white space between them

 private:
  void PonastaviDele() {
    m_Predznak.Ponastavi();
    m_CeliDel.Ponastavi();
    m_Ulomek.Ponastavi();
    m_Presledek.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Decimal number: an optional sign, a grouped whole part and/or a decimal
// separator with decimals, and an optional exponent whose sign is required.
template <class T, class M>
class RRegElDecimalnoSteviloP : public RRegElementP<T> {
  using D = RRegStalneMnozice<T>;

 public:
  // The signs, the sets of the digits 0 to 9, the group separators, the
  // decimal separators, the exponent marks and the exponent signs.
  explicit RRegElDecimalnoSteviloP(const T* predznaki, const T* s0 = D::Stevke[0],
                                   const T* s1 = D::Stevke[1], const T* s2 = D::Stevke[2],
                                   const T* s3 = D::Stevke[3], const T* s4 = D::Stevke[4],
                                   const T* s5 = D::Stevke[5], const T* s6 = D::Stevke[6],
                                   const T* s7 = D::Stevke[7], const T* s8 = D::Stevke[8],
                                   const T* s9 = D::Stevke[9], const T* locila = D::LocilaSkupin,
                                   const T* decimalna = D::DecimalnaLocila,
                                   const T* oznake = D::OznakeEksponenta,
                                   const T* predznakiEksponenta = D::PredznakiEksponenta)
      : m_Predznak(predznaki),
        m_CeliDel(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, locila),
        m_DecimalnoLocilo(decimalna),
        m_Decimalke(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_OznakaEksponenta(oznake),
        m_PredznakEksponenta(predznakiEksponenta),
        m_Eksponent(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Stanje(vzorci::StanjeDelov(m_Predznak, m_CeliDel, m_DecimalnoLocilo, m_Decimalke,
                                     m_OznakaEksponenta, m_PredznakEksponenta, m_Eksponent)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    std::uint64_t konec = p;
    if (m_Predznak.Ujemi(besedilo, p, e, zastavice)) konec = m_Predznak.m_Konec;
    if (m_CeliDel.Ujemi(besedilo, konec, e, zastavice)) konec = m_CeliDel.m_Konec;
    if (m_DecimalnoLocilo.Ujemi(besedilo, konec, e, zastavice) &&
        m_Decimalke.Ujemi(besedilo, m_DecimalnoLocilo.m_Konec, e, zastavice)) {
      konec = m_Decimalke.m_Konec;
    } else {
      m_DecimalnoLocilo.Ponastavi();
      m_Decimalke.Ponastavi();
    }
    if (!m_CeliDel.Sodeluje() && !m_Decimalke.Sodeluje()) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    // A mark followed directly by digits is no exponent.
    if (m_OznakaEksponenta.Ujemi(besedilo, konec, e, zastavice) &&
        m_PredznakEksponenta.Ujemi(besedilo, m_OznakaEksponenta.m_Konec, e, zastavice) &&
        m_Eksponent.Ujemi(besedilo, m_PredznakEksponenta.m_Konec, e, zastavice)) {
      konec = m_Eksponent.m_Konec;
    } else {
      m_OznakaEksponenta.Ponastavi();
      m_PredznakEksponenta.Ponastavi();
      m_Eksponent.Ponastavi();
    }
    return this->Uspeh(p, konec);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  M m_Predznak;                            // sign
  RRegElCeliStevnik10LTP<T, M> m_CeliDel;  // whole part
  M m_DecimalnoLocilo;                     // decimal separator
  RRegElCeliStevnik10P<T, M> m_Decimalke;  // decimals
  M m_OznakaEksponenta;                    // exponent mark
  M m_PredznakEksponenta;                  // exponent sign
  RRegElCeliStevnik10P<T, M> m_Eksponent;  // exponent

 private:
  void PonastaviDele() {
    m_Predznak.Ponastavi();
    m_CeliDel.Ponastavi();
    m_DecimalnoLocilo.Ponastavi();
    m_Decimalke.Ponastavi();
    m_OznakaEksponenta.Ponastavi();
    m_PredznakEksponenta.Ponastavi();
    m_Eksponent.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Amount of money: an optional sign, a currency right after it, then a
// grouped whole part and/or a decimal separator with decimals. The currency
// stands before the amount; no white space is taken anywhere.
template <class T, class M, class A>
class RRegElMonetarnoSteviloP : public RRegElementP<T> {
  using D = RRegStalneMnozice<T>;

 public:
  // The signs, the currencies (strings each ended by a zero, the list by an
  // empty string; the first that matches wins), the sets of the digits 0 to
  // 9, the group separators and the decimal separators.
  explicit RRegElMonetarnoSteviloP(const T* predznaki, const T* valute = D::Valute,
                                   const T* s0 = D::Stevke[0], const T* s1 = D::Stevke[1],
                                   const T* s2 = D::Stevke[2], const T* s3 = D::Stevke[3],
                                   const T* s4 = D::Stevke[4], const T* s5 = D::Stevke[5],
                                   const T* s6 = D::Stevke[6], const T* s7 = D::Stevke[7],
                                   const T* s8 = D::Stevke[8], const T* s9 = D::Stevke[9],
                                   const T* locila = D::LocilaSkupin,
                                   const T* decimalna = D::DecimalnaLocila)
      : m_Predznak(predznaki),
        m_Valuta(valute),
        m_CeliDel(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, locila),
        m_DecimalnoLocilo(decimalna),
        m_Decimalke(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Stanje(
            vzorci::StanjeDelov(m_Predznak, m_Valuta, m_CeliDel, m_DecimalnoLocilo, m_Decimalke)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    std::uint64_t konec = p;
    if (m_Predznak.Ujemi(besedilo, p, e, zastavice)) konec = m_Predznak.m_Konec;
    if (!m_Valuta.Ujemi(besedilo, konec, e, zastavice)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    konec = m_Valuta.m_Konec;
    if (m_CeliDel.Ujemi(besedilo, konec, e, zastavice)) konec = m_CeliDel.m_Konec;
    if (m_DecimalnoLocilo.Ujemi(besedilo, konec, e, zastavice) &&
        m_Decimalke.Ujemi(besedilo, m_DecimalnoLocilo.m_Konec, e, zastavice)) {
      konec = m_Decimalke.m_Konec;
    } else {
      m_DecimalnoLocilo.Ponastavi();
      m_Decimalke.Ponastavi();
    }
    if (!m_CeliDel.Sodeluje() && !m_Decimalke.Sodeluje()) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    return this->Uspeh(p, konec);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  M m_Predznak;                            // sign
  A m_Valuta;                              // currency: Zmagovalec() is its index in the list
  RRegElCeliStevnik10LTP<T, M> m_CeliDel;  // whole part
  M m_DecimalnoLocilo;                     // decimal separator
  RRegElCeliStevnik10P<T, M> m_Decimalke;  // decimals

 private:
  void PonastaviDele() {
    m_Predznak.Ponastavi();
    m_Valuta.Ponastavi();
    m_CeliDel.Ponastavi();
    m_DecimalnoLocilo.Ponastavi();
    m_Decimalke.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

extern template class RRegElCeliStevnik10P<char16_t, RRegElMaskaP<char16_t>>;
extern template class RRegElCeliStevnik10LTP<char16_t, RRegElMaskaP<char16_t>>;
extern template class RRegElRimskiStevnikP<char16_t, RRegElMaskaP<char16_t>>;
extern template class RRegElUlomekP<char16_t, RRegElMaskaP<char16_t>>;
extern template class RRegElRacionalnoSteviloP<char16_t, RRegElMaskaP<char16_t>,
                                               RRegElPresledekP<char16_t>>;
extern template class RRegElDecimalnoSteviloP<char16_t, RRegElMaskaP<char16_t>>;
extern template class RRegElMonetarnoSteviloP<char16_t, RRegElMaskaP<char16_t>,
                                              RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>>>;
extern template class RRegElCeliStevnik10P<char, RRegElMaskaSGML>;
extern template class RRegElCeliStevnik10LTP<char, RRegElMaskaSGML>;
extern template class RRegElRimskiStevnikP<char, RRegElMaskaSGML>;
extern template class RRegElUlomekP<char, RRegElMaskaSGML>;
extern template class RRegElRacionalnoSteviloP<char, RRegElMaskaSGML, RRegElPresledekSGML>;
extern template class RRegElDecimalnoSteviloP<char, RRegElMaskaSGML>;
extern template class RRegElMonetarnoSteviloP<char, RRegElMaskaSGML,
                                              RRegElVejitevNizovP<char, RRegElNizSGML>>;
