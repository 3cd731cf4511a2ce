// Date, time and angle recognisers: dates of day, month and year in digits
// (in one fixed order, or with the order found from the values), times of
// day and angles in degrees, minutes and seconds.
//
// Built like the number recognisers: templates over the character type and
// the leaf types (mask M, white space P) whose matching talks to the parts
// only through Ujemi, Ponastavi and their fields, so one body serves UTF-16
// and 8-bit SGML text. Every set is passed as zero-terminated text of the
// element's own type; for char16_t the sets default to the REG_* constants.
//
// Every range check (day, month, minutes, seconds, fraction) refuses a
// value that overflowed 64 bits.
#pragma once

#include <cstdint>

#include "base/pattern.h"
#include "base/pattern_numbers.h"
#include "base/pattern_sgml.h"
#include "base/result.h"

// Order codes of a date: which numbers stand where.
inline constexpr std::uint64_t REG_DATUM_DML = 1;  // day, month, year
inline constexpr std::uint64_t REG_DATUM_MDL = 2;  // month, day, year
inline constexpr std::uint64_t REG_DATUM_LMD = 4;  // year, month, day
inline constexpr std::uint64_t REG_DATUM_LM = 8;   // year, month
inline constexpr std::uint64_t REG_DATUM_ML = 16;  // month, year
inline constexpr std::uint64_t REG_DATUM_DM = 32;  // day, month
inline constexpr std::uint64_t REG_DATUM_MD = 64;  // month, day
// In the orders asked: when the order given does not match, find the order
// from the values.
inline constexpr std::uint64_t REG_DATUM_SAMODEJNO = 0x80000000;

namespace vzorci {

// Whether a day can fall in a month: the lengths of the months, with 29
// days for February (no leap years). A null day is one not given. A value
// that overflowed is in no range, so it can never pass as a day or month.
template <class T, class M>
bool DanJeMozen(const RRegElCeliStevnik10P<T, M>* dan, const RRegElCeliStevnik10P<T, M>& mesec) {
  static constexpr std::uint64_t DNI[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (!mesec.VrednostMed(1, 12)) return false;
  return !dan || dan->VrednostMed(1, DNI[mesec.m_Vrednost]);
}

}  // namespace vzorci

// ---------------------------------------------------------------------------
// Date: two or three integers with the same separator between them, white
// space allowed around the separators. After a match m_Dan, m_Mesec and
// m_Leto hold the numbers in their roles whatever order they stood in; a
// role the order lacks is reset.
template <class T, class M, class P>
class RRegElDatumP : public RRegElementP<T> {
  using D = RRegStalneMnozice<T>;
  using Celo = RRegElCeliStevnik10P<T, M>;

 public:
  // The orders asked (an order code, with REG_DATUM_SAMODEJNO or not), the
  // sets of the digits 0 to 9 and the separators.
  explicit RRegElDatumP(std::uint64_t zahtevaniRedi, const T* s0 = D::Stevke[0],
                        const T* s1 = D::Stevke[1], const T* s2 = D::Stevke[2],
                        const T* s3 = D::Stevke[3], const T* s4 = D::Stevke[4],
                        const T* s5 = D::Stevke[5], const T* s6 = D::Stevke[6],
                        const T* s7 = D::Stevke[7], const T* s8 = D::Stevke[8],
                        const T* s9 = D::Stevke[9], const T* locila = D::LocilaDatuma)
      : m_Dan(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Mesec(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Leto(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_ZahtevaniRedi(zahtevaniRedi),
        m_PrvoStevilo(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_PrvoLocilo(locila),
        m_DrugoStevilo(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_DrugoLocilo(locila),
        m_TretjeStevilo(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Presledek(0),
        m_Presledki(&m_Presledek, 0, REG_BREZ_MEJE),
        m_Stanje(vzorci::StanjeDelov(m_Dan, m_Mesec, m_Leto, m_PrvoStevilo, m_PrvoLocilo,
                                     m_DrugoStevilo, m_DrugoLocilo, m_TretjeStevilo, m_Presledek)) {
  }

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    std::uint64_t konec = p;
    if (!JeNapaka(m_Stanje) && p <= e &&
        (UjemiRed(besedilo, p, e, zastavice, konec) ||
         ((m_ZahtevaniRedi & REG_DATUM_SAMODEJNO) != 0 &&
          UjemiSamodejno(besedilo, p, e, zastavice, konec)))) {
      m_Presledki.Ponastavi();
      return this->Uspeh(p, konec);
    }
    PonastaviDele();
    return this->Neuspeh(p);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  Celo m_Dan;                      // the day as read
  Celo m_Mesec;                    // the month
  Celo m_Leto;                     // the year
  std::uint64_t m_NajdeniRed = 0;  // the order code of the match, 0 none
  std::uint64_t m_ZahtevaniRedi;   // low 31 bits an order code; REG_DATUM_SAMODEJNO
  Celo m_PrvoStevilo;              // the numbers as read when the order is found from
  M m_PrvoLocilo;                  // the values (reset when the order asked matched);
  Celo m_DrugoStevilo;             // the first separator's m_Indeks tells which
  M m_DrugoLocilo;                 // separator was written, the second is the same
  Celo m_TretjeStevilo;            // character again
  // The white-space leaf comes before the repetition that points at it.
  P m_Presledek;                      // one white-space character
  RRegElPonavljanjeP<T> m_Presledki;  // white space around the separators; never fails

 private:
  // Past white space at q.
  std::uint64_t Presledki(const T* besedilo, std::uint64_t q, std::uint64_t e,
                          std::uint32_t zastavice) {
    return m_Presledki.Ujemi(besedilo, q, e, zastavice) ? m_Presledki.m_Konec : q;
  }

  // a, white space, the first separator, white space, b.
  bool Par(Celo& a, Celo& b, const T* besedilo, std::uint64_t p, std::uint64_t e,
           std::uint32_t zastavice) {
    return a.Ujemi(besedilo, p, e, zastavice) &&
           m_PrvoLocilo.Ujemi(besedilo, Presledki(besedilo, a.m_Konec, e, zastavice), e,
                              zastavice) &&
           b.Ujemi(besedilo, Presledki(besedilo, m_PrvoLocilo.m_Konec, e, zastavice), e, zastavice);
  }

  // White space and the first separator's character again at q; the second
  // separator is reset when it is not there.
  bool DrugoLocilo(const T* besedilo, std::uint64_t q, std::uint64_t e, std::uint32_t zastavice) {
    if (m_DrugoLocilo.Ujemi(besedilo, Presledki(besedilo, q, e, zastavice), e, zastavice) &&
        m_DrugoLocilo.m_Indeks == m_PrvoLocilo.m_Indeks)
      return true;
    m_DrugoLocilo.Ponastavi();
    return false;
  }

  // Gives the numbers their roles; a null role is reset.
  void Dodeli(const Celo* dan, const Celo* mesec, const Celo* leto, std::uint64_t red) {
    Celo* const vloge[3] = {&m_Dan, &m_Mesec, &m_Leto};
    const Celo* const stevila[3] = {dan, mesec, leto};
    for (int i = 0; i < 3; ++i) {
      if (stevila[i])
        vloge[i]->Prevzemi(*stevila[i]);
      else
        vloge[i]->Ponastavi();
    }
    m_NajdeniRed = red;
  }

  static void Vloge(Celo*& prvi, Celo*& drugi, Celo*& tretji, Celo& a, Celo& b, Celo* c) {
    prvi = &a;
    drugi = &b;
    tretji = c;
  }

  // The one order code asked, read straight into the roles.
  bool UjemiRed(const T* besedilo, std::uint64_t p, std::uint64_t e, std::uint32_t zastavice,
                std::uint64_t& konec) {
    Celo* prvi = nullptr;
    Celo* drugi = nullptr;
    Celo* tretji = nullptr;
    Celo* brez = nullptr;  // the role the order lacks
    const std::uint64_t red = m_ZahtevaniRedi & (REG_DATUM_SAMODEJNO - 1);
    switch (red) {
      case REG_DATUM_DML:
        Vloge(prvi, drugi, tretji, m_Dan, m_Mesec, &m_Leto);
        break;
      case REG_DATUM_MDL:
        Vloge(prvi, drugi, tretji, m_Mesec, m_Dan, &m_Leto);
        break;
      case REG_DATUM_LMD:
        Vloge(prvi, drugi, tretji, m_Leto, m_Mesec, &m_Dan);
        break;
      case REG_DATUM_LM:
        Vloge(prvi, drugi, brez, m_Leto, m_Mesec, &m_Dan);
        break;
      case REG_DATUM_ML:
        Vloge(prvi, drugi, brez, m_Mesec, m_Leto, &m_Dan);
        break;
      case REG_DATUM_DM:
        Vloge(prvi, drugi, brez, m_Dan, m_Mesec, &m_Leto);
        break;
      case REG_DATUM_MD:
        Vloge(prvi, drugi, brez, m_Mesec, m_Dan, &m_Leto);
        break;
      default:
        return false;  // no order code, or more than one
    }
    if (!Par(*prvi, *drugi, besedilo, p, e, zastavice)) return false;
    konec = drugi->m_Konec;
    if (tretji) {
      if (!DrugoLocilo(besedilo, konec, e, zastavice) ||
          !tretji->Ujemi(besedilo, Presledki(besedilo, m_DrugoLocilo.m_Konec, e, zastavice), e,
                         zastavice))
        return false;
      konec = tretji->m_Konec;
    } else {
      brez->Ponastavi();
      // A separator may close all but month and year ("5.12.").
      if (red == REG_DATUM_ML)
        m_DrugoLocilo.Ponastavi();
      else if (DrugoLocilo(besedilo, konec, e, zastavice))
        konec = m_DrugoLocilo.m_Konec;
    }
    if (!vzorci::DanJeMozen(brez == &m_Dan ? nullptr : &m_Dan, m_Mesec)) return false;
    m_PrvoStevilo.Ponastavi();
    m_DrugoStevilo.Ponastavi();
    m_TretjeStevilo.Ponastavi();
    m_NajdeniRed = red;
    return true;
  }

  // Two or three numbers, the order found from which values can be a day
  // and a month.
  bool UjemiSamodejno(const T* besedilo, std::uint64_t p, std::uint64_t e, std::uint32_t zastavice,
                      std::uint64_t& konec) {
    Celo& x = m_PrvoStevilo;
    Celo& y = m_DrugoStevilo;
    Celo& z = m_TretjeStevilo;
    if (!Par(x, y, besedilo, p, e, zastavice)) return false;
    const bool locilo = DrugoLocilo(besedilo, y.m_Konec, e, zastavice);
    if (locilo &&
        z.Ujemi(besedilo, Presledki(besedilo, m_DrugoLocilo.m_Konec, e, zastavice), e, zastavice)) {
      konec = z.m_Konec;
      if (vzorci::DanJeMozen(&x, y))
        Dodeli(&x, &y, &z, REG_DATUM_DML);
      else if (vzorci::DanJeMozen(&y, x))
        Dodeli(&y, &x, &z, REG_DATUM_MDL);
      else if (vzorci::DanJeMozen(&z, y))
        Dodeli(&z, &y, &x, REG_DATUM_LMD);
      else
        return false;
      return true;
    }
    z.Ponastavi();
    konec = locilo ? m_DrugoLocilo.m_Konec : y.m_Konec;
    if (vzorci::DanJeMozen(&x, y))
      Dodeli(&x, &y, nullptr, REG_DATUM_DM);
    else if (vzorci::DanJeMozen(&y, x))
      Dodeli(&y, &x, nullptr, REG_DATUM_MD);
    else if (vzorci::DanJeMozen<T, M>(nullptr, x))
      Dodeli(nullptr, &x, &y, REG_DATUM_ML);
    else if (vzorci::DanJeMozen<T, M>(nullptr, y))
      Dodeli(nullptr, &y, &x, REG_DATUM_LM);
    else
      return false;
    return true;
  }

  void PonastaviDele() {
    m_Dan.Ponastavi();
    m_Mesec.Ponastavi();
    m_Leto.Ponastavi();
    m_NajdeniRed = 0;
    m_PrvoStevilo.Ponastavi();
    m_PrvoLocilo.Ponastavi();
    m_DrugoStevilo.Ponastavi();
    m_DrugoLocilo.Ponastavi();
    m_TretjeStevilo.Ponastavi();
    m_Presledki.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Time of day: hours, a colon and minutes; optionally a colon and seconds,
// and after them a fraction separator and a fraction of a second. The hours
// have no limit; minutes and seconds are below 60, the fraction below 1000.
template <class T, class M>
class RRegElCasP : public RRegElementP<T> {
  using D = RRegStalneMnozice<T>;
  using Celo = RRegElCeliStevnik10P<T, M>;

 public:
  // The sets of the digits 0 to 9, the colons and the fraction separators.
  explicit RRegElCasP(const T* s0 = D::Stevke[0], const T* s1 = D::Stevke[1],
                      const T* s2 = D::Stevke[2], const T* s3 = D::Stevke[3],
                      const T* s4 = D::Stevke[4], const T* s5 = D::Stevke[5],
                      const T* s6 = D::Stevke[6], const T* s7 = D::Stevke[7],
                      const T* s8 = D::Stevke[8], const T* s9 = D::Stevke[9],
                      const T* dvopicja = D::Dvopicja, const T* locilaDelca = D::LocilaDelcaSekunde)
      : m_Ure(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Minute(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Sekunde(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_DelecSekunde(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Dvopicje(dvopicja),
        m_LociloDelca(locilaDelca),
        m_Stanje(vzorci::StanjeDelov(m_Ure, m_Minute, m_Sekunde, m_DelecSekunde, m_Dvopicje,
                                     m_LociloDelca)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje) || !m_Ure.Ujemi(besedilo, p, e, zastavice) ||
        !m_Dvopicje.Ujemi(besedilo, m_Ure.m_Konec, e, zastavice) ||
        !m_Minute.Ujemi(besedilo, m_Dvopicje.m_Konec, e, zastavice) || !m_Minute.VrednostPod(60)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    if (!m_Dvopicje.Ujemi(besedilo, m_Minute.m_Konec, e, zastavice) ||
        !m_Sekunde.Ujemi(besedilo, m_Dvopicje.m_Konec, e, zastavice) ||
        !m_Sekunde.VrednostPod(60)) {
      m_Sekunde.Ponastavi();
      m_LociloDelca.Ponastavi();
      m_DelecSekunde.Ponastavi();
      // The colon shows the one taken, not the attempt after the minutes.
      m_Dvopicje.Ujemi(besedilo, m_Ure.m_Konec, e, zastavice);
      return this->Uspeh(p, m_Minute.m_Konec);
    }
    if (!m_LociloDelca.Ujemi(besedilo, m_Sekunde.m_Konec, e, zastavice) ||
        !m_DelecSekunde.Ujemi(besedilo, m_LociloDelca.m_Konec, e, zastavice) ||
        !m_DelecSekunde.VrednostPod(1000)) {
      m_LociloDelca.Ponastavi();
      m_DelecSekunde.Ponastavi();
      return this->Uspeh(p, m_Sekunde.m_Konec);
    }
    return this->Uspeh(p, m_DelecSekunde.m_Konec);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  Celo m_Ure;           // hours
  Celo m_Minute;        // minutes
  Celo m_Sekunde;       // seconds
  Celo m_DelecSekunde;  // fraction of a second, the digits after the separator
  M m_Dvopicje;         // colon: the last one taken (before the seconds when they are there)
  M m_LociloDelca;      // fraction separator

 private:
  void PonastaviDele() {
    m_Ure.Ponastavi();
    m_Minute.Ponastavi();
    m_Sekunde.Ponastavi();
    m_DelecSekunde.Ponastavi();
    m_Dvopicje.Ponastavi();
    m_LociloDelca.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// ---------------------------------------------------------------------------
// Angle: degrees, minutes and seconds, each with its sign and each
// optional, at least one of them there; minutes and seconds below 60. A
// number after the last sign without a sign of its own is the tail
// ("45 degrees 30"). Only the tokenizer reads angles, so the sets have no defaults.
template <class T, class M>
class RRegElKotP : public RRegElementP<T> {
  using Celo = RRegElCeliStevnik10P<T, M>;

 public:
  // The sets of the digits 0 to 9 and the signs of degrees, minutes and seconds.
  RRegElKotP(const T* s0, const T* s1, const T* s2, const T* s3, const T* s4, const T* s5,
             const T* s6, const T* s7, const T* s8, const T* s9, const T* znakStopinj,
             const T* znakMinut, const T* znakSekund)
      : m_Stopinje(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_ZnakStopinj(znakStopinj),
        m_Minute(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_ZnakMinut(znakMinut),
        m_Sekunde(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_ZnakSekund(znakSekund),
        m_Rep(s0, s1, s2, s3, s4, s5, s6, s7, s8, s9),
        m_Stanje(vzorci::StanjeDelov(m_Stopinje, m_ZnakStopinj, m_Minute, m_ZnakMinut, m_Sekunde,
                                     m_ZnakSekund, m_Rep)) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje)) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    std::uint64_t konec = p;
    Del(m_Stopinje, m_ZnakStopinj, REG_BREZ_MEJE, besedilo, konec, e, zastavice);
    Del(m_Minute, m_ZnakMinut, 60, besedilo, konec, e, zastavice);
    Del(m_Sekunde, m_ZnakSekund, 60, besedilo, konec, e, zastavice);
    if (!m_Stopinje.Sodeluje() && !m_Minute.Sodeluje() && !m_Sekunde.Sodeluje()) {
      PonastaviDele();
      return this->Neuspeh(p);
    }
    if (m_Rep.Ujemi(besedilo, konec, e, zastavice))
      konec = m_Rep.m_Konec;
    else
      m_Rep.Ponastavi();
    return this->Uspeh(p, konec);
  }
  void Ponastavi() override {
    PonastaviDele();
    RRegElementP<T>::Ponastavi();
  }

  T_REZULTAT Stanje() const { return m_Stanje; }

  Celo m_Stopinje;  // degrees, any value
  M m_ZnakStopinj;  // degree sign
  Celo m_Minute;    // minutes
  M m_ZnakMinut;    // minute sign
  Celo m_Sekunde;   // seconds
  M m_ZnakSekund;   // second sign
  Celo m_Rep;       // a number after the last sign, without a sign

 private:
  // A number below meja (REG_BREZ_MEJE: any value) and its sign at konec,
  // which moves past them; both reset when not there.
  static void Del(Celo& stevilo, M& znak, std::uint64_t meja, const T* besedilo,
                  std::uint64_t& konec, std::uint64_t e, std::uint32_t zastavice) {
    if (stevilo.Ujemi(besedilo, konec, e, zastavice) &&
        (meja == REG_BREZ_MEJE || stevilo.VrednostPod(meja)) &&
        znak.Ujemi(besedilo, stevilo.m_Konec, e, zastavice)) {
      konec = znak.m_Konec;
      return;
    }
    stevilo.Ponastavi();
    znak.Ponastavi();
  }

  void PonastaviDele() {
    m_Stopinje.Ponastavi();
    m_ZnakStopinj.Ponastavi();
    m_Minute.Ponastavi();
    m_ZnakMinut.Ponastavi();
    m_Sekunde.Ponastavi();
    m_ZnakSekund.Ponastavi();
    m_Rep.Ponastavi();
  }

  T_REZULTAT m_Stanje = REZ_V_REDU;
};

extern template class RRegElDatumP<char16_t, RRegElMaskaP<char16_t>, RRegElPresledekP<char16_t>>;
extern template class RRegElCasP<char16_t, RRegElMaskaP<char16_t>>;
extern template class RRegElDatumP<char, RRegElMaskaSGML, RRegElPresledekSGML>;
extern template class RRegElCasP<char, RRegElMaskaSGML>;
extern template class RRegElKotP<char, RRegElMaskaSGML>;
