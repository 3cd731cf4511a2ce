// Address and other recognisers: pattern elements that read tokens which
// are no ordinary words (IPv4 addresses, telephone numbers, host names,
// URLs, e-mail addresses, smileys and chemical formulas).
//
// As the number recognisers, each is a template over the character type and
// its leaf types (mask M, white space P, string leaf N), talks to its parts
// only through Ujemi, Ponastavi and their fields, and takes every character
// set as zero-terminated text of its own character type. The IPv4 address
// and the telephone number serve both text forms; the fixed UTF-16 sets the
// text normaliser uses are the REG_* constants below and, for char16_t, the
// default arguments. The other five read 8-bit SGML text only.
//
// Nothing backtracks: a repetition takes all it can and the recogniser goes
// on from there, also where that loses a match a person would see (a host
// name followed by a full stop is read as its first label only).
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/pattern.h"
#include "base/pattern_numbers.h"
#include "base/pattern_sgml.h"
#include "base/result.h"
#include "base/rstring.h"
#include "platform/types.h"

// ---------------------------------------------------------------------------
// Fixed UTF-16 sets. The IPv4 digit 0 is that of the numbers (the letters o
// and O count as 0); the digits 1 to 9 are the ASCII digits alone, so that
// the letter l never reads as an octet's 1.
inline constexpr char16_t REG_IPV4_STEVKE_0[] = u"0oO\u24EA\uFF10";
inline constexpr char16_t REG_IPV4_STEVKE_1[] = u"1";
inline constexpr char16_t REG_IPV4_STEVKE_2[] = u"2";
inline constexpr char16_t REG_IPV4_STEVKE_3[] = u"3";
inline constexpr char16_t REG_IPV4_STEVKE_4[] = u"4";
inline constexpr char16_t REG_IPV4_STEVKE_5[] = u"5";
inline constexpr char16_t REG_IPV4_STEVKE_6[] = u"6";
inline constexpr char16_t REG_IPV4_STEVKE_7[] = u"7";
inline constexpr char16_t REG_IPV4_STEVKE_8[] = u"8";
inline constexpr char16_t REG_IPV4_STEVKE_9[] = u"9";
static_assert(std::u16string_view(REG_IPV4_STEVKE_0) == REG_STEVKE_0);
inline constexpr char16_t REG_IPV4_PIKE[] = u".";
inline constexpr char16_t REG_IPV4_POSEVNICE[] = u"/";  // before a netmask or prefix length

// The international prefix sign the text normaliser passes.
inline constexpr char16_t REG_TELEFON_PLUS[] = u"+";
inline constexpr char16_t REG_TELEFON_STEVKE[] = u"0123456789*#";
// Brackets, hyphens and dashes (soft, non-breaking, figure, en, em, small
// em) and the slash.
inline constexpr char16_t REG_TELEFON_LOCILA[] = u"()-\u00AD\u2010\u2011\u2012\u2013\u2014\uFE58/";

// The fixed sets by character type, for default arguments; only UTF-16 has
// them.
template <class T>
struct RRegStalneMnoziceNaslovov;

template <>
struct RRegStalneMnoziceNaslovov<char16_t> {
  static constexpr const char16_t* StevkeIPv4[10] = {
      REG_IPV4_STEVKE_0, REG_IPV4_STEVKE_1, REG_IPV4_STEVKE_2, REG_IPV4_STEVKE_3,
      REG_IPV4_STEVKE_4, REG_IPV4_STEVKE_5, REG_IPV4_STEVKE_6, REG_IPV4_STEVKE_7,
      REG_IPV4_STEVKE_8, REG_IPV4_STEVKE_9};
  static constexpr const char16_t* PikeIPv4 = REG_IPV4_PIKE;
  static constexpr const char16_t* PosevniceIPv4 = REG_IPV4_POSEVNICE;
  static constexpr const char16_t* TelefonStevke = REG_TELEFON_STEVKE;
  static constexpr const char16_t* TelefonLocila = REG_TELEFON_LOCILA;
};

// ---------------------------------------------------------------------------
// IPv4 address: four dotted octets below 256, optionally (when the suffix is
// allowed) followed by a slash and a netmask (a second dotted quad) or a
// prefix length below 33. An octet has any number of digits; only its value
// is limited, and an overflowed value is never below 256.
template <class T, class M>
class RRegElNaslovIPv4P : public RRegElementP<T> {
  using D = RRegStalneMnoziceNaslovov<T>;
  using C = RRegElCeliStevnik10P<T, M>;

 public:
  // Suffix allowed (1: a netmask or prefix length may follow), the sets of
  // the digits 0 to 9, the dots and the slashes (null: no slash, as inside
  // a URL or an e-mail address).
  explicit RRegElNaslovIPv4P(DWORD dovoljenaPripona, const T* s0 = D::StevkeIPv4[0],
                             const T* s1 = D::StevkeIPv4[1], const T* s2 = D::StevkeIPv4[2],
                             const T* s3 = D::StevkeIPv4[3], const T* s4 = D::StevkeIPv4[4],
                             const T* s5 = D::StevkeIPv4[5], const T* s6 = D::StevkeIPv4[6],
                             const T* s7 = D::StevkeIPv4[7], const T* s8 = D::StevkeIPv4[8],
                             const T* s9 = D::StevkeIPv4[9], const T* pike = D::PikeIPv4,
                             const T* posevnice = D::PosevniceIPv4)
      : m_Oktet{C(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
                C(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
                C(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
                C(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9)},
        m_Pika{M(pike), M(pike), M(pike)},
        m_Naslov(&m_Oktet[0], &m_Pika[0], &m_Oktet[1], &m_Pika[1], &m_Oktet[2], &m_Pika[2],
                 &m_Oktet[3]),
        m_Posevnica(posevnice),
        m_OktetMaske{
            C(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9), C(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
            C(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9), C(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9)},
        m_PikaMaske{M(pike), M(pike), M(pike)},
        m_Maska(&m_OktetMaske[0], &m_PikaMaske[0], &m_OktetMaske[1], &m_PikaMaske[1],
                &m_OktetMaske[2], &m_PikaMaske[2], &m_OktetMaske[3]),
        m_DolzinaPredpone(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_DovoljenaPripona(dovoljenaPripona) {
    for (const C& oktet : m_Oktet) Preveri(oktet);
    for (const M& pika : m_Pika) Preveri(pika);
    for (const C& oktet : m_OktetMaske) Preveri(oktet);
    for (const M& pika : m_PikaMaske) Preveri(pika);
    Preveri(m_Naslov);
    Preveri(m_Posevnica);
    Preveri(m_Maska);
    Preveri(m_DolzinaPredpone);
  }

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    if (!m_Naslov.Ujemi(besedilo, p, e, zastavice)) {
      // Most positions end here; the failed quad has reset its parts
      // already, and the suffix's parts are reset unless a match used them.
      m_Naslov.RRegElementP<T>::Ponastavi();
      PonastaviPripono();
      return this->Neuspeh(p);
    }
    if (!OktetiPod256(m_Oktet)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    const std::uint64_t konec = m_Naslov.m_Konec;
    if (m_DovoljenaPripona == 1) m_PriponaPonastavljena = false;
    if (m_DovoljenaPripona == 1 && m_Posevnica.Ujemi(besedilo, konec, e, zastavice)) {
      const std::uint64_t q = m_Posevnica.m_Konec;
      if (m_Maska.Ujemi(besedilo, q, e, zastavice) && OktetiPod256(m_OktetMaske)) {
        m_DolzinaPredpone.Ponastavi();
        return this->Uspeh(p, m_Maska.m_Konec);
      }
      m_Maska.Ponastavi();
      if (m_DolzinaPredpone.Ujemi(besedilo, q, e, zastavice) && m_DolzinaPredpone.VrednostPod(33))
        return this->Uspeh(p, m_DolzinaPredpone.m_Konec);
    } else {
      m_Maska.Ponastavi();
    }
    // The slash keeps its last attempt: the netmask and the prefix length
    // tell whether a suffix was taken.
    m_DolzinaPredpone.Ponastavi();
    return this->Uspeh(p, konec);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  // NAP_POMNILNIK when a part could not store its set: the address then never matches.
  T_REZULTAT Stanje() const { return m_Stanje; }

  C m_Oktet[4];                  // the address's octets
  M m_Pika[3];                   // the dots between them
  RRegElZaporedjeP<T> m_Naslov;  // the dotted quad
  M m_Posevnica;                 // the suffix mark
  C m_OktetMaske[4];             // the netmask's octets
  M m_PikaMaske[3];              // and dots
  RRegElZaporedjeP<T> m_Maska;   // the netmask after the slash
  C m_DolzinaPredpone;           // the prefix length after the slash
  DWORD m_DovoljenaPripona = 0;  // 1: a suffix may follow the address

 private:
  // Below 256, never when overflowed.
  static bool OktetiPod256(const C (&okteti)[4]) {
    for (const C& oktet : okteti)
      if (!oktet.VrednostPod(256)) return false;
    return true;
  }
  template <class X>
  void Preveri(const X& del) {
    if (!JeNapaka(m_Stanje)) m_Stanje = vzorci::StanjeDela(del);
  }
  void PonastaviDele() {
    m_Naslov.Ponastavi();
    m_PriponaPonastavljena = false;
    PonastaviPripono();
  }
  void PonastaviPripono() {
    if (m_PriponaPonastavljena) return;
    m_Posevnica.Ponastavi();
    m_Maska.Ponastavi();
    m_DolzinaPredpone.Ponastavi();
    m_PriponaPonastavljena = true;
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
  // The slash, the netmask and the prefix length are in their reset state:
  // only a match that allows a suffix asks them.
  bool m_PriponaPonastavljena = false;
};

// ---------------------------------------------------------------------------
// Telephone number: an optional international prefix sign, then digits with
// separators and blanks between them. The span ends after the last digit;
// the number string holds the sign and the digits as written, in order.
template <class T, class M, class P>
class RRegElTelefonskaStevilkaP : public RRegElementP<T> {
  using D = RRegStalneMnoziceNaslovov<T>;

 public:
  // The prefix signs, the digits and the separators.
  explicit RRegElTelefonskaStevilkaP(const T* plus, const T* stevke = D::TelefonStevke,
                                     const T* locila = D::TelefonLocila)
      : m_Plus(plus),
        m_Stevka(stevke),
        m_Locilo(locila),
        m_Presledek(0),
        m_Stanje(vzorci::StanjeDelov(m_Plus, m_Stevka, m_Locilo, m_Presledek)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    m_Stevilka.Nastavi(nullptr);
    if (JeNapaka(m_Stanje)) return this->Neuspeh(p);
    std::uint64_t konec = p;
    std::uint64_t zadnjaStevka = p;  // the end of the last digit
    bool cela = true;                // the number string holds all that was read
    if (m_Plus.Ujemi(besedilo, p, e, zastavice) && m_Plus.m_Konec > p) {
      cela = Pripni(besedilo, m_Plus);
      konec = m_Plus.m_Konec;
    }
    // Each step takes a unit or more, so the walk ends.
    while (cela) {
      if (Vzame(m_Stevka, besedilo, konec, e, zastavice)) {
        cela = Pripni(besedilo, m_Stevka);
        zadnjaStevka = konec = m_Stevka.m_Konec;
      } else if (Vzame(m_Locilo, besedilo, konec, e, zastavice)) {
        konec = m_Locilo.m_Konec;
      } else if (Vzame(m_Presledek, besedilo, konec, e, zastavice)) {
        konec = m_Presledek.m_Konec;
      } else {
        break;
      }
    }
    // A number with a digit missing (no room to keep it) is no match.
    if (cela && zadnjaStevka > p) return this->Uspeh(p, zadnjaStevka);
    m_Stevilka.Nastavi(nullptr);
    return this->Neuspeh(p);
  }
  void Ponastavi() override {
    m_Stevilka.Nastavi(nullptr);
    m_Plus.Ponastavi();
    m_Stevka.Ponastavi();
    m_Locilo.Ponastavi();
    m_Presledek.Ponastavi();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  RNizP<T> m_Stevilka;  // the sign and the digits read, without separators
  M m_Plus;             // international prefix sign
  M m_Stevka;           // the digits
  M m_Locilo;           // separators between digits
  P m_Presledek;        // blanks between digits

 private:
  template <class X>
  static bool Vzame(X& del, const T* besedilo, std::uint64_t q, std::uint64_t e,
                    std::uint32_t zastavice) {
    return del.Ujemi(besedilo, q, e, zastavice) && del.m_Konec > q;
  }
  // Appends what a part matched, up to a zero unit; false when it did not fit.
  bool Pripni(const T* besedilo, const RRegElementP<T>& del) {
    const T* zacetek = besedilo + del.m_Zacetek;
    const std::uint64_t n = vzorci::DolzinaDoNicle(zacetek, del.m_Konec - del.m_Zacetek);
    const std::uint64_t prej = m_Stevilka.Dolzina();
    return m_Stevilka.Dodaj(zacetek, n) == prej + n;
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Host name: labels each followed by a dot and a top level of two to four
// characters right after them, or else a single label. The labels take
// every label and dot they can, and the top level then takes at most four
// characters, so a longer last label is read in part; a host name followed
// by a full stop is read as its first label alone.
template <class T, class M>
class RRegElNaslovDNSP : public RRegElementP<T> {
  static_assert(std::is_same_v<T, char>, "host names are read in 8-bit text only");

 public:
  // The label characters, the dots and the top-level characters.
  RRegElNaslovDNSP(const T* znakiOznake, const T* pike, const T* znakiVrhnje)
      : m_ZnakOznake(znakiOznake),
        m_Pika(pike),
        m_ZnakVrhnje(znakiVrhnje),
        m_Oznaka(&m_ZnakOznake, 1),
        m_OznakaInPika(&m_Oznaka, &m_Pika),
        m_Oznake(&m_OznakaInPika, 1),
        m_VrhnjaDomena(&m_ZnakVrhnje, 2, 4),
        m_Stanje(vzorci::StanjeDelov(m_ZnakOznake, m_Pika, m_ZnakVrhnje, m_OznakaInPika)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    if (m_Oznake.Ujemi(besedilo, p, e, zastavice)) {
      const std::uint64_t konec = m_Oznake.m_Konec;
      if (m_VrhnjaDomena.Ujemi(besedilo, konec, e, zastavice))
        return this->Uspeh(p, m_VrhnjaDomena.m_Konec);
      if (BrezZadnjePike(besedilo, p, e, zastavice)) return this->Uspeh(p, m_VrhnjaDomena.m_Konec);
    }
    // Labels that found no top level are not part of the match.
    PonastaviDele();
    if (m_Oznaka.Ujemi(besedilo, p, e, zastavice)) return this->Uspeh(p, m_Oznaka.m_Konec);
    return this->Neuspeh(p);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  M m_ZnakOznake;                        // label character
  M m_Pika;                              // dot
  M m_ZnakVrhnje;                        // top-level character
  RRegElPonavljanjeP<T> m_Oznaka;        // a label; alone, the whole host name
  RRegElZaporedjeP<T> m_OznakaInPika;    // a label and its dot
  RRegElPonavljanjeP<T> m_Oznake;        // the labels before the top level
  RRegElPonavljanjeP<T> m_VrhnjaDomena;  // the top level, 2 to 4 characters

 private:
  // Labels of which the last ends with a dot that no label character
  // follows ("www.gov.si." at the end of a sentence): that dot is the
  // sentence's, and the last label is the top level when it is one, all of
  // it. Needs two labels at least: one label alone is the fallback's.
  bool BrezZadnjePike(const T* besedilo, std::uint64_t p, std::uint64_t e,
                      std::uint32_t zastavice) {
    const std::uint64_t konec = m_Oznake.m_Konec;
    const std::uint64_t zadnja = m_Oznake.m_ZadnjiZacetek;
    if (zadnja <= p || m_ZnakOznake.Ujemi(besedilo, konec, e, zastavice)) return false;
    if (!m_VrhnjaDomena.Ujemi(besedilo, zadnja, e, zastavice) ||
        !m_Pika.Ujemi(besedilo, m_VrhnjaDomena.m_Konec, e, zastavice) || m_Pika.m_Konec != konec)
      return false;
    // The labels end where the last one begins; the working parts asked
    // here go back to the state the walk left them in.
    m_Oznake.m_Konec = zadnja;
    m_Pika.Ponastavi();
    m_ZnakOznake.Ponastavi();
    return true;
  }
  void PonastaviDele() {
    m_Oznake.Ponastavi();  // with the label and the dot
    m_VrhnjaDomena.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// URL. The scheme that matches (asked without case) decides the branch:
// scheme 1 ("http") and scheme 2 ("ftp") with "://" take a user part, a
// host and a port, then scheme 1 a path from its start mark, a query and a
// fragment, scheme 2 a path; scheme 3 ("mailto") with ":" requires a user
// and an at sign before the host; scheme 4 ("file") with "://" takes a path
// only. Without a scheme the URL is a host with port, path, query and
// fragment. Only the scheme that decided the branch shows a match.
template <class T, class M, class N>
class RRegElNaslovURLP : public RRegElementP<T> {
  static_assert(std::is_same_v<T, char>, "URLs are read in 8-bit text only");
  using A = RRegElVejitevNizovP<T, N>;

 public:
  // The four scheme lists (strings each ended by a zero, the list by an
  // empty string), the sets of the scheme colon, the slash, the user
  // characters, the password colon, the password characters, the at sign,
  // the digits 0 to 9, the dot, the label and top-level characters of the
  // host name, the port colon, the path start, the path characters, the
  // query mark, the query characters, the fragment mark and the fragment
  // characters.
  RRegElNaslovURLP(const T* shema1, const T* shema2, const T* shema3, const T* shema4,
                   const T* dvopicjaSheme, const T* posevnice, const T* znakiUporabnika,
                   const T* dvopicjaGesla, const T* znakiGesla, const T* afne, const T* s0,
                   const T* s1, const T* s2, const T* s3, const T* s4, const T* s5, const T* s6,
                   const T* s7, const T* s8, const T* s9, const T* pike, const T* znakiOznake,
                   const T* znakiVrhnje, const T* dvopicjaVrat, const T* zacetkiPoti,
                   const T* znakiPoti, const T* oznakePoizvedbe, const T* znakiPoizvedbe,
                   const T* oznakeFragmenta, const T* znakiFragmenta)
      : m_Shema1(shema1),
        m_Shema2(shema2),
        m_Shema3(shema3),
        m_Shema4(shema4),
        m_DvopicjeSheme(dvopicjaSheme),
        m_Posevnica(posevnice),
        m_ZnakUporabnika(znakiUporabnika),
        m_DvopicjeGesla(dvopicjaGesla),
        m_ZnakGesla(znakiGesla),
        m_Afna(afne),
        m_DvopicjeVrat(dvopicjaVrat),
        m_ZacetekPoti(zacetkiPoti),
        m_ZnakPoti(znakiPoti),
        m_OznakaPoizvedbe(oznakePoizvedbe),
        m_ZnakPoizvedbe(znakiPoizvedbe),
        m_OznakaFragmenta(oznakeFragmenta),
        m_ZnakFragmenta(znakiFragmenta),
        m_Uporabnik(&m_ZnakUporabnika, 1),
        m_Geslo(&m_ZnakGesla, 1),
        m_IPv4(0, s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, pike, nullptr),
        m_ImeGostitelja(znakiOznake, pike, znakiVrhnje),
        m_Vrata(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Pot(&m_ZnakPoti, 1),
        m_Poizvedba(&m_ZnakPoizvedbe, 1),
        m_Fragment(&m_ZnakFragmenta, 1),
        m_Stanje(vzorci::StanjeDelov(m_Shema1, m_Shema2, m_Shema3, m_Shema4, m_DvopicjeSheme,
                                     m_Posevnica, m_ZnakUporabnika, m_DvopicjeGesla, m_ZnakGesla,
                                     m_Afna, m_DvopicjeVrat, m_ZacetekPoti, m_ZnakPoti,
                                     m_OznakaPoizvedbe, m_ZnakPoizvedbe, m_OznakaFragmenta,
                                     m_ZnakFragmenta, m_IPv4, m_ImeGostitelja, m_Vrata)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    std::uint64_t konec = p;
    const int veja = Shema(besedilo, p, e, zastavice, konec);
    // A scheme that was asked but did not decide (matched without its
    // colon, say) tells nothing of this match.
    A* const sheme[4] = {&m_Shema1, &m_Shema2, &m_Shema3, &m_Shema4};
    for (int i = 0; i < 4; ++i)
      if (i + 1 != veja) sheme[i]->Ponastavi();

    if (veja == SHEMA_1 || veja == SHEMA_2) {
      UporabniskiDel(besedilo, konec, e, zastavice);
    } else if (veja == SHEMA_3) {
      if (!m_Uporabnik.Ujemi(besedilo, konec, e, zastavice) ||
          !m_Afna.Ujemi(besedilo, m_Uporabnik.m_Konec, e, zastavice)) {
        PonastaviDele();
        return this->Neuspeh(p);
      }
      konec = m_Afna.m_Konec;
    } else {
      m_Uporabnik.Ponastavi();
      m_Geslo.Ponastavi();
    }

    if (veja == SHEMA_4) {
      if (m_Pot.Ujemi(besedilo, konec, e, zastavice)) konec = m_Pot.m_Konec;
      m_IPv4.Ponastavi();
      m_ImeGostitelja.Ponastavi();
      m_Vrata.Ponastavi();
      m_Poizvedba.Ponastavi();
      m_Fragment.Ponastavi();
      return this->Uspeh(p, konec);
    }

    if (!Gostitelj(besedilo, konec, e, zastavice)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }

    if (veja == SHEMA_3) {
      m_Geslo.Ponastavi();
      m_Vrata.Ponastavi();
      m_Pot.Ponastavi();
      m_Poizvedba.Ponastavi();
      m_Fragment.Ponastavi();
      return this->Uspeh(p, konec);
    }

    if (m_DvopicjeVrat.Ujemi(besedilo, konec, e, zastavice) &&
        m_Vrata.Ujemi(besedilo, m_DvopicjeVrat.m_Konec, e, zastavice) && m_Vrata.VrednostPod(65536))
      konec = m_Vrata.m_Konec;
    else
      m_Vrata.Ponastavi();

    if (veja == SHEMA_2) {
      if (m_Pot.Ujemi(besedilo, konec, e, zastavice)) konec = m_Pot.m_Konec;
      m_Poizvedba.Ponastavi();
      m_Fragment.Ponastavi();
      return this->Uspeh(p, konec);
    }

    // The path start only looks: it is the path's first character.
    if (m_ZacetekPoti.Ujemi(besedilo, konec, e, zastavice) &&
        m_Pot.Ujemi(besedilo, konec, e, zastavice))
      konec = m_Pot.m_Konec;
    else
      m_Pot.Ponastavi();
    Oznaceno(m_OznakaPoizvedbe, m_Poizvedba, besedilo, konec, e, zastavice);
    Oznaceno(m_OznakaFragmenta, m_Fragment, besedilo, konec, e, zastavice);
    return this->Uspeh(p, konec);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  A m_Shema1;  // schemes with "://", a user part, a port, a path, a query and a fragment
  A m_Shema2;  // schemes with "://", a user part, a port and a path
  A m_Shema3;  // schemes with ":" and a required user
  A m_Shema4;  // schemes with "://" and a path only
  M m_DvopicjeSheme;
  M m_Posevnica;
  M m_ZnakUporabnika;
  M m_DvopicjeGesla;
  M m_ZnakGesla;
  M m_Afna;
  M m_DvopicjeVrat;
  M m_ZacetekPoti;
  M m_ZnakPoti;
  M m_OznakaPoizvedbe;
  M m_ZnakPoizvedbe;
  M m_OznakaFragmenta;
  M m_ZnakFragmenta;
  RRegElPonavljanjeP<T> m_Uporabnik;       // user
  RRegElPonavljanjeP<T> m_Geslo;           // password
  RRegElNaslovIPv4P<T, M> m_IPv4;          // host given as an address (no suffix)
  RRegElNaslovDNSP<T, M> m_ImeGostitelja;  // host given by name
  RRegElCeliStevnik10P<T, M> m_Vrata;      // port, below 65536
  RRegElPonavljanjeP<T> m_Pot;             // path
  RRegElPonavljanjeP<T> m_Poizvedba;       // query, after its mark
  RRegElPonavljanjeP<T> m_Fragment;        // fragment, after its mark

 private:
  // The branches, by the scheme that decided them; 0 is no scheme.
  static constexpr int BREZ_SHEME = 0, SHEMA_1 = 1, SHEMA_2 = 2, SHEMA_3 = 3, SHEMA_4 = 4;

  int Shema(const T* besedilo, std::uint64_t p, std::uint64_t e, std::uint32_t zastavice,
            std::uint64_t& konec) {
    const std::uint32_t brezVelikosti = zastavice | REG_BREZ_VELIKOSTI;
    auto Dvopicje = [&](A& shema) {
      return shema.Ujemi(besedilo, p, e, brezVelikosti) &&
             m_DvopicjeSheme.Ujemi(besedilo, shema.m_Konec, e, zastavice);
    };
    auto Posevnici = [&](A& shema) {
      return Dvopicje(shema) &&
             m_Posevnica.Ujemi(besedilo, m_DvopicjeSheme.m_Konec, e, zastavice) &&
             m_Posevnica.Ujemi(besedilo, m_Posevnica.m_Konec, e, zastavice);
    };
    if (Posevnici(m_Shema1)) {
      konec = m_Posevnica.m_Konec;
      return SHEMA_1;
    }
    if (Posevnici(m_Shema2)) {
      konec = m_Posevnica.m_Konec;
      return SHEMA_2;
    }
    if (Dvopicje(m_Shema3)) {
      konec = m_DvopicjeSheme.m_Konec;
      return SHEMA_3;
    }
    if (Posevnici(m_Shema4)) {
      konec = m_Posevnica.m_Konec;
      return SHEMA_4;
    }
    konec = p;
    return BREZ_SHEME;
  }

  // "user:password@" or "user@"; anything else takes nothing.
  void UporabniskiDel(const T* besedilo, std::uint64_t& konec, std::uint64_t e,
                      std::uint32_t zastavice) {
    if (m_Uporabnik.Ujemi(besedilo, konec, e, zastavice)) {
      const std::uint64_t u = m_Uporabnik.m_Konec;
      if (m_DvopicjeGesla.Ujemi(besedilo, u, e, zastavice) &&
          m_Geslo.Ujemi(besedilo, m_DvopicjeGesla.m_Konec, e, zastavice) &&
          m_Afna.Ujemi(besedilo, m_Geslo.m_Konec, e, zastavice)) {
        konec = m_Afna.m_Konec;
        return;
      }
      if (m_Afna.Ujemi(besedilo, u, e, zastavice)) {
        konec = m_Afna.m_Konec;
        m_Geslo.Ponastavi();
        return;
      }
    }
    m_Uporabnik.Ponastavi();
    m_Geslo.Ponastavi();
  }

  // An address first, else a host name.
  bool Gostitelj(const T* besedilo, std::uint64_t& konec, std::uint64_t e,
                 std::uint32_t zastavice) {
    if (m_IPv4.Ujemi(besedilo, konec, e, zastavice)) {
      konec = m_IPv4.m_Konec;
      m_ImeGostitelja.Ponastavi();
      return true;
    }
    if (m_ImeGostitelja.Ujemi(besedilo, konec, e, zastavice)) {
      konec = m_ImeGostitelja.m_Konec;
      return true;
    }
    return false;
  }

  // A mark and what follows it; the mark alone is taken too.
  static void Oznaceno(M& oznaka, RRegElPonavljanjeP<T>& del, const T* besedilo,
                       std::uint64_t& konec, std::uint64_t e, std::uint32_t zastavice) {
    if (!oznaka.Ujemi(besedilo, konec, e, zastavice)) {
      del.Ponastavi();
      return;
    }
    konec = oznaka.m_Konec;
    if (del.Ujemi(besedilo, konec, e, zastavice))
      konec = del.m_Konec;
    else
      del.Ponastavi();
  }

  void PonastaviDele() {
    m_Shema1.Ponastavi();
    m_Shema2.Ponastavi();
    m_Shema3.Ponastavi();
    m_Shema4.Ponastavi();
    m_Uporabnik.Ponastavi();
    m_Geslo.Ponastavi();
    m_IPv4.Ponastavi();
    m_ImeGostitelja.Ponastavi();
    m_Vrata.Ponastavi();
    m_Pot.Ponastavi();
    m_Poizvedba.Ponastavi();
    m_Fragment.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// E-mail address: a local part, an at sign and a host (an IPv4 address, or
// else a host name, a single label included).
template <class T, class M>
class RRegElNaslovEPostaP : public RRegElementP<T> {
  static_assert(std::is_same_v<T, char>, "e-mail addresses are read in 8-bit text only");

 public:
  // The local characters, the at signs, the sets of the digits 0 to 9, the
  // dots, and the label and top-level characters of the host name.
  RRegElNaslovEPostaP(const T* lokalniZnaki, const T* afne, const T* s0, const T* s1, const T* s2,
                      const T* s3, const T* s4, const T* s5, const T* s6, const T* s7, const T* s8,
                      const T* s9, const T* pike, const T* znakiOznake, const T* znakiVrhnje)
      : m_LokalniZnak(lokalniZnaki),
        m_LokalniDel(&m_LokalniZnak, 1),
        m_Afna(afne),
        m_IPv4(0, s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, pike, nullptr),
        m_ImeGostitelja(znakiOznake, pike, znakiVrhnje),
        m_Stanje(vzorci::StanjeDelov(m_LokalniZnak, m_Afna, m_IPv4, m_ImeGostitelja)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (!JeNapaka(m_Stanje) && m_LokalniDel.Ujemi(besedilo, p, e, zastavice) &&
        m_Afna.Ujemi(besedilo, m_LokalniDel.m_Konec, e, zastavice)) {
      const std::uint64_t q = m_Afna.m_Konec;
      if (m_IPv4.Ujemi(besedilo, q, e, zastavice)) {
        m_ImeGostitelja.Ponastavi();
        return this->Uspeh(p, m_IPv4.m_Konec);
      }
      if (m_ImeGostitelja.Ujemi(besedilo, q, e, zastavice))
        return this->Uspeh(p, m_ImeGostitelja.m_Konec);
    }
    PonastaviDele();
    return this->Neuspeh(p);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  M m_LokalniZnak;                         // local character
  RRegElPonavljanjeP<T> m_LokalniDel;      // local part
  M m_Afna;                                // at sign
  RRegElNaslovIPv4P<T, M> m_IPv4;          // host given as an address (no suffix)
  RRegElNaslovDNSP<T, M> m_ImeGostitelja;  // host given by name

 private:
  void PonastaviDele() {
    m_LokalniDel.Ponastavi();
    m_Afna.Ponastavi();
    m_IPv4.Ponastavi();
    m_ImeGostitelja.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Smiley: a symbol character alone, or an optional halo, eyes, an optional
// nose and a mouth, the mouth's character repeated as often as it stands.
template <class T, class M>
class RRegElSmeskoP : public RRegElementP<T> {
  static_assert(std::is_same_v<T, char>, "smileys are read in 8-bit text only");

 public:
  // The sets of the halo, the eyes, the nose, the mouth and the symbols.
  RRegElSmeskoP(const T* avreole, const T* oci, const T* nosovi, const T* usta, const T* simboli)
      : m_Simbol(simboli),
        m_Avreola(avreole),
        m_Oci(oci),
        m_Nos(nosovi),
        m_Usta(usta),
        m_UstaZnova(usta),
        m_Stanje(vzorci::StanjeDelov(m_Simbol, m_Avreola, m_Oci, m_Nos, m_Usta, m_UstaZnova)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    if (m_Simbol.Ujemi(besedilo, p, e, zastavice)) {
      m_Avreola.Ponastavi();
      m_Oci.Ponastavi();
      m_Nos.Ponastavi();
      m_Usta.Ponastavi();
      m_UstaZnova.Ponastavi();
      return this->Uspeh(p, m_Simbol.m_Konec);
    }
    std::uint64_t konec = p;
    if (m_Avreola.Ujemi(besedilo, p, e, zastavice)) konec = m_Avreola.m_Konec;
    if (!m_Oci.Ujemi(besedilo, konec, e, zastavice)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    const std::uint64_t oci = m_Oci.m_Konec;
    if (!(m_Nos.Ujemi(besedilo, oci, e, zastavice) &&
          m_Usta.Ujemi(besedilo, m_Nos.m_Konec, e, zastavice))) {
      m_Nos.Ponastavi();
      if (!m_Usta.Ujemi(besedilo, oci, e, zastavice)) {
        PonastaviDele();
        return this->Neuspeh(p);
      }
    }
    // The same character again (by its place in the set, so an entity and
    // the plain byte count as one) widens the mouth.
    m_Usta.m_Konec = KonecUst(besedilo, m_Usta.m_Konec, e, zastavice);
    return this->Uspeh(p, m_Usta.m_Konec);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  M m_Simbol;     // a smiley character standing alone
  M m_Avreola;    // halo, before the eyes
  M m_Oci;        // eyes
  M m_Nos;        // nose
  M m_Usta;       // mouth, spanning its repetitions
  M m_UstaZnova;  // the mouth again (a working part)

 private:
  // One more of the mouth's character at q: the end, or q when none.
  std::uint64_t IstaUsta(const T* besedilo, std::uint64_t q, std::uint64_t e,
                         std::uint32_t zastavice) {
    if (m_UstaZnova.Ujemi(besedilo, q, e, zastavice) && m_UstaZnova.m_Indeks == m_Usta.m_Indeks &&
        m_UstaZnova.m_Konec > q)
      return m_UstaZnova.m_Konec;
    return q;
  }

  // Where the run of the mouth's character from q ends. Asked with
  // REG_ISTO_BESEDILO, the last run is remembered as a repetition
  // remembers its walk (base/pattern.h): a long run of "|" (eyes and mouth
  // both), asked at each of its characters, is read once. The mouth again
  // is then asked at the end, so that it shows what a fresh walk leaves.
  std::uint64_t KonecUst(const T* besedilo, std::uint64_t q, std::uint64_t e,
                         std::uint32_t zastavice) {
    TekUst& t = m_TekUst;
    const bool pomni = (zastavice & REG_ISTO_BESEDILO) != 0;
    const std::uint64_t obdobje = pomni ? vzorci::Obdobje() : 0;
    if (pomni && t.velja && t.besedilo == besedilo && t.e == e && t.zastavice == zastavice &&
        t.obdobje == obdobje && t.indeks == m_Usta.m_Indeks && q >= t.vprasano && q <= t.konec) {
      std::uint64_t w = q;
      for (;;) {
        while (t.kazalec < w) {
          const std::uint64_t naprej = IstaUsta(besedilo, t.kazalec, e, zastavice);
          if (naprej == t.kazalec || naprej > t.konec) {
            t.velja = false;
            break;
          }
          t.kazalec = naprej;
        }
        if (!t.velja) break;
        if (t.kazalec == w) {
          t.vprasano = q;
          IstaUsta(besedilo, t.konec, e, zastavice);
          return t.konec;
        }
        // Between two characters of the remembered run: on until they meet.
        const std::uint64_t naprej = IstaUsta(besedilo, w, e, zastavice);
        if (naprej == w) {
          t.vprasano = q;
          return w;
        }
        w = naprej;
        if (w > t.konec) break;
      }
    }
    std::uint64_t konec = q;
    for (std::uint64_t naprej; (naprej = IstaUsta(besedilo, konec, e, zastavice)) != konec;)
      konec = naprej;
    t = TekUst{pomni, besedilo, e, zastavice, obdobje, m_Usta.m_Indeks, konec, q, q};
    return konec;
  }

  // The last run of the mouth's character, while it may be followed again.
  struct TekUst {
    bool velja = false;
    const T* besedilo = nullptr;
    std::uint64_t e = 0;
    std::uint32_t zastavice = 0;
    std::uint64_t obdobje = 0;
    std::int64_t indeks = -1;    // the character, by its place in the mouth's set
    std::uint64_t konec = 0;     // where the run ends
    std::uint64_t kazalec = 0;   // a position of the run at or after every later ask
    std::uint64_t vprasano = 0;  // the last position asked
  };
  TekUst m_TekUst;

  void PonastaviDele() {
    m_Simbol.Ponastavi();
    m_Avreola.Ponastavi();
    m_Oci.Ponastavi();
    m_Nos.Ponastavi();
    m_Usta.Ponastavi();
    m_UstaZnova.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Chemical formula: element symbols each with an optional count, and at most
// one charge sign at the end. The first symbol of the list that matches is
// taken, so the list gives longer symbols first.
template <class T, class M, class N>
class RRegElKemijskaSpojinaP : public RRegElementP<T> {
  static_assert(std::is_same_v<T, char>, "chemical formulas are read in 8-bit text only");

 public:
  // The element symbols (strings each ended by a zero, the list by an empty
  // string), the count digits and the charge signs.
  RRegElKemijskaSpojinaP(const T* simboli, const T* stevke, const T* naboji)
      : m_Simboli(simboli),
        m_Stevka(stevke),
        m_Naboj(naboji),
        m_Stanje(vzorci::StanjeDelov(m_Simboli, m_Stevka, m_Naboj)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje)) return this->Neuspeh(p);
    std::uint64_t konec = p;
    // Every step takes a unit or more, so the walk ends.
    while (m_Simboli.Ujemi(besedilo, konec, e, zastavice) && m_Simboli.m_Konec > konec) {
      konec = m_Simboli.m_Konec;
      while (m_Stevka.Ujemi(besedilo, konec, e, zastavice) && m_Stevka.m_Konec > konec)
        konec = m_Stevka.m_Konec;
    }
    if (konec == p) return this->Neuspeh(p);
    if (m_Naboj.Ujemi(besedilo, konec, e, zastavice)) konec = m_Naboj.m_Konec;
    return this->Uspeh(p, konec);
  }
  void Ponastavi() override {
    m_Simboli.Ponastavi();
    m_Stevka.Ponastavi();
    m_Naboj.Ponastavi();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  // Working parts: after a match they hold the last attempt, not the formula.
  RRegElVejitevNizovP<T, N> m_Simboli;  // element symbols
  M m_Stevka;                           // count digit
  M m_Naboj;                            // charge sign

 private:
  T_REZULTAT m_Stanje = REZ_V_REDU;
};

extern template class RRegElNaslovIPv4P<char16_t, RRegElMaskaP<char16_t>>;
extern template class RRegElTelefonskaStevilkaP<char16_t, RRegElMaskaP<char16_t>,
                                                RRegElPresledekP<char16_t>>;
extern template class RRegElNaslovIPv4P<char, RRegElMaskaSGML>;
extern template class RRegElTelefonskaStevilkaP<char, RRegElMaskaSGML, RRegElPresledekSGML>;
extern template class RRegElNaslovDNSP<char, RRegElMaskaSGML>;
extern template class RRegElNaslovURLP<char, RRegElMaskaSGML, RRegElNizSGML>;
extern template class RRegElNaslovEPostaP<char, RRegElMaskaSGML>;
extern template class RRegElSmeskoP<char, RRegElMaskaSGML>;
extern template class RRegElKemijskaSpojinaP<char, RRegElMaskaSGML, RRegElNizSGML>;
