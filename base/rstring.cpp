#include "base/rstring.h"

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "base/block.h"
#include "base/codepage.h"
#include "platform/utf8.h"

namespace {

template <class T>
std::uint64_t DolzinaDoNicle(const T* besedilo, std::uint64_t n) {
  std::uint64_t i = 0;
  while (i < n && besedilo[i] != 0) ++i;
  return i;
}

template <class T>
bool Vsebuje(const T* od, std::uint64_t stevilo, const T* k) {
  std::less<const T*> manj;
  return k && !manj(k, od) && manj(k, od + stevilo);
}

constexpr std::uint64_t Zaokrozi(std::uint64_t n) { return (n + 128) & ~std::uint64_t{127}; }

}  // namespace

template <class T>
T* RNizP<T>::SkupniPrazen() {
  // Never written: every write is preceded by growth, which replaces it.
  static T prazen[1] = {0};
  return prazen;
}

template <class T>
RNizP<T>::RNizP() : m_Podatki(SkupniPrazen()), m_Dolzina(0), m_Kapaciteta(1) {
  Rezerviraj(0, true);
}

template <class T>
RNizP<T>::RNizP(std::uint64_t kapaciteta) : RNizP() {
  Rezerviraj(kapaciteta, true);
}

template <class T>
RNizP<T>::RNizP(const T* besedilo) : RNizP() {
  Nastavi(besedilo);
}

template <class T>
RNizP<T>::RNizP(const T* besedilo, std::uint64_t n) : RNizP() {
  Nastavi(besedilo, n);
}

template <class T>
RNizP<T>::RNizP(const RNizP& drug)
    : RElement(drug), m_Podatki(SkupniPrazen()), m_Dolzina(0), m_Kapaciteta(1) {
  if (PrilagodiKapaciteto(drug.m_Dolzina + 1)) {
    std::memcpy(m_Podatki, drug.m_Podatki, drug.m_Dolzina * sizeof(T));
    NastaviDolzino(drug.m_Dolzina);
  }
}

template <class T>
RNizP<T>::~RNizP() {
  RNizP<T>::Sprosti();
}

template <class T>
void RNizP<T>::Sprosti() {
  if (!JeSkupni()) SprostiBlok(m_Podatki);
  m_Podatki = SkupniPrazen();
  m_Dolzina = 0;
  m_Kapaciteta = 1;
}

template <class T>
bool RNizP<T>::PrilagodiKapaciteto(std::uint64_t kapaciteta) {
  if (kapaciteta == m_Kapaciteta && !JeSkupni()) return true;
  if (kapaciteta == 0 || kapaciteta > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
    return false;
  }
  void* star = JeSkupni() ? nullptr : m_Podatki;
  T* nov = static_cast<T*>(PrilagodiBlok(star, static_cast<std::size_t>(kapaciteta * sizeof(T))));
  if (!nov) return false;
  if (!star) nov[0] = 0;
  m_Podatki = nov;
  m_Kapaciteta = kapaciteta;
  if (m_Dolzina >= m_Kapaciteta) {
    m_Dolzina = m_Kapaciteta - 1;
    m_Podatki[m_Dolzina] = 0;
  }
  return true;
}

template <class T>
T_REZULTAT RNizP<T>::Rezerviraj(std::uint64_t n, bool natancno) {
  std::uint64_t nova;
  if (natancno) {
    if (n == std::numeric_limits<std::uint64_t>::max()) return NAP_POMNILNIK;
    nova = n + 1;
  } else {
    if (n < m_Kapaciteta) return 0;
    if (n > std::numeric_limits<std::uint64_t>::max() - 128) return NAP_POMNILNIK;
    nova = Zaokrozi(n);
  }
  return PrilagodiKapaciteto(nova) ? 0 : NAP_POMNILNIK;
}

template <class T>
void RNizP<T>::NastaviDolzino(std::uint64_t n) {
  m_Dolzina = n;
  if (!JeSkupni()) m_Podatki[n] = 0;
}

template <class T>
std::uint64_t RNizP<T>::Kopiraj(const T* izvor, std::uint64_t n) {
  // The source may lie in this very buffer, which growth can move.
  const bool lastni = Vsebuje<T>(m_Podatki, m_Kapaciteta, izvor);
  const std::uint64_t odmik = lastni ? static_cast<std::uint64_t>(izvor - m_Podatki) : 0;
  if (n >= m_Kapaciteta && Rezerviraj(n, true) != 0) return m_Dolzina;
  if (lastni) izvor = m_Podatki + odmik;
  if (n) std::memmove(m_Podatki, izvor, n * sizeof(T));
  NastaviDolzino(n);
  return n;
}

template <class T>
T* RNizP<T>::Nastavi(const T* besedilo) {
  if (!besedilo) {
    NastaviDolzino(0);
    return m_Podatki;
  }
  Kopiraj(besedilo, DolzinaDoNicle(besedilo, std::numeric_limits<std::uint64_t>::max()));
  return m_Podatki;
}

template <class T>
std::uint64_t RNizP<T>::Nastavi(const T* besedilo, std::uint64_t n) {
  if (!besedilo) n = 0;
  return Kopiraj(besedilo, DolzinaDoNicle(besedilo, n));
}

template <class T>
RNizP<T>& RNizP<T>::Nastavi(const RNizP& drug) {
  if (&drug != this) Kopiraj(drug.m_Podatki, drug.m_Dolzina);
  return *this;
}

template <class T>
std::uint64_t RNizP<T>::Dodaj(const T* besedilo, std::uint64_t n) {
  if (!besedilo) return m_Dolzina;
  n = DolzinaDoNicle(besedilo, n);
  if (n == 0) return m_Dolzina;
  const bool lastni = Vsebuje<T>(m_Podatki, m_Kapaciteta, besedilo);
  const std::uint64_t odmik = lastni ? static_cast<std::uint64_t>(besedilo - m_Podatki) : 0;
  const std::uint64_t skupaj = m_Dolzina + n;
  if (skupaj >= m_Kapaciteta && Rezerviraj(skupaj, false) != 0) return m_Dolzina;
  if (lastni) besedilo = m_Podatki + odmik;
  std::memmove(m_Podatki + m_Dolzina, besedilo, n * sizeof(T));
  NastaviDolzino(skupaj);
  return skupaj;
}

template <class T>
T* RNizP<T>::Dodaj(const T* besedilo) {
  Dodaj(besedilo, std::numeric_limits<std::uint64_t>::max());
  return m_Podatki;
}

template <class T>
T* RNizP<T>::DodajZnak(T znak) {
  const T enota[1] = {znak};
  Dodaj(enota, 1);
  return m_Podatki;
}

template <class T>
std::uint64_t RNizP<T>::OblikujSeznam(const T* oblika, std::span<const ArgOblike> argumenti,
                                      NacinOblike nacin) requires(!std::is_same_v<T, T_LYRFONEM>) {
  // The constraint keeps callers out; the guard keeps every compiler from
  // emitting a phoneme-string body in the explicit instantiation.
  if constexpr (std::is_same_v<T, T_LYRFONEM>) {
    return 0;
  } else {
    const std::int64_t n = OblikujV<T>(nullptr, 0, oblika, argumenti, nacin);
    if (n < 0) {
      // A format in error leaves an empty string rather than a half-made one.
      NastaviDolzino(0);
      Rezerviraj(0, true);
      return 0;
    }
    const auto dolzina = static_cast<std::uint64_t>(n);
    const bool prekrivanje = Vsebuje<T>(m_Podatki, m_Kapaciteta, oblika) ||
                             ArgumentKazeV(argumenti, m_Podatki, m_Podatki + m_Kapaciteta);
    if (prekrivanje) {
      std::vector<T> zacasno(dolzina + 1);
      OblikujV<T>(zacasno.data(), dolzina, oblika, argumenti, nacin);
      if (Rezerviraj(dolzina, true) != 0) return m_Dolzina;
      std::memcpy(m_Podatki, zacasno.data(), dolzina * sizeof(T));
    } else {
      if (Rezerviraj(dolzina, true) != 0) return m_Dolzina;
      OblikujV<T>(m_Podatki, dolzina, oblika, argumenti, nacin);
    }
    NastaviDolzino(dolzina);
    return dolzina;
  }
}

template <class T>
std::uint64_t RNizP<T>::DodajOblikovanoSeznam(
    const T* oblika, std::span<const ArgOblike> argumenti,
    NacinOblike nacin) requires(!std::is_same_v<T, T_LYRFONEM>) {
  if constexpr (std::is_same_v<T, T_LYRFONEM>) {
    return 0;
  } else {
    const std::int64_t izmerjeno = OblikujV<T>(nullptr, 0, oblika, argumenti, nacin);
    if (izmerjeno < 0) return m_Dolzina;  // nothing appended, nothing lost
    const auto n = static_cast<std::uint64_t>(izmerjeno);
    const std::uint64_t L = m_Dolzina;
    // Capacity after growing in steps while the text does not fit in the room
    // left, and once more when it would fill the buffer to the last element.
    std::uint64_t kapaciteta = m_Kapaciteta;
    while (n > kapaciteta - L) kapaciteta = (kapaciteta + 256) & ~std::uint64_t{127};
    if (L + n == kapaciteta) kapaciteta = Zaokrozi(L + n);

    const bool prekrivanje = Vsebuje<T>(m_Podatki, m_Kapaciteta, oblika) ||
                             ArgumentKazeV(argumenti, m_Podatki, m_Podatki + m_Kapaciteta);
    std::vector<T> zacasno;
    if (prekrivanje) {
      zacasno.resize(n + 1);
      OblikujV<T>(zacasno.data(), n, oblika, argumenti, nacin);
    }
    if (kapaciteta != m_Kapaciteta && !PrilagodiKapaciteto(kapaciteta)) return m_Dolzina;
    if (prekrivanje) {
      std::memcpy(m_Podatki + L, zacasno.data(), n * sizeof(T));
    } else {
      OblikujV<T>(m_Podatki + L, n, oblika, argumenti, nacin);
    }
    NastaviDolzino(L + n);
    return L + n;
  }
}

template <class T>
std::uint64_t RNizP<T>::PreberiVir(HMODULE modul, UINT identifikator,
                                   LANGID jezik) requires(!std::is_same_v<T, T_LYRFONEM>) {
  NastaviDolzino(0);
  std::u16string besedilo;
  if (!plat::LoadStringResource(modul, identifikator, jezik, &besedilo)) return 0;
  const std::size_t enot = besedilo.size();
  if constexpr (std::is_same_v<T, char16_t>) {
    return Kopiraj(besedilo.data(), enot);
  } else if constexpr (std::is_same_v<T, T_LYRFONEM>) {
    return 0;
  } else {
    std::vector<char> ozko(enot);
    Utf16VCp1250(besedilo.data(), enot, ozko.data());
    return Kopiraj(ozko.data(), enot);
  }
}

template <class T>
std::uint64_t RNizP<T>::NastaviIzKodneStrani(const char* besedilo, std::uint64_t n,
                                             UINT kodnaStran) requires std::is_same_v<T, char16_t> {
  if constexpr (!std::is_same_v<T, char16_t>) {
    return 0;
  } else {
    const std::uint64_t bajtov = besedilo ? DolzinaDoNicle(besedilo, n) : 0;
    if (kodnaStran == KS_ANSI || kodnaStran == KS_1250) {
      std::vector<char16_t> enote(bajtov);
      Cp1250VUtf16(besedilo, bajtov, enote.data());
      return Kopiraj(enote.data(), bajtov);
    }
    if (kodnaStran == KS_UTF8) {
      const std::u16string enote =
          plat::Utf16FromUtf8(std::string_view(besedilo ? besedilo : "", bajtov));
      return Kopiraj(enote.data(), enote.size());
    }
    NastaviDolzino(0);
    return 0;
  }
}

template <class T>
std::uint64_t RNizP<T>::PrilagodiDolzino(std::uint64_t n) {
  if (n > m_Kapaciteta) n = m_Kapaciteta;
  const std::uint64_t dolzina = JeSkupni() ? 0 : DolzinaDoNicle(m_Podatki, n);
  if (dolzina == m_Kapaciteta) {
    // The call filled the whole buffer: one more element for the terminator.
    if (!PrilagodiKapaciteto(dolzina + 1)) {
      NastaviDolzino(m_Kapaciteta - 1);
      return m_Dolzina;
    }
  } else {
    m_Dolzina = dolzina;
    PrilagodiKapaciteto(dolzina + 1);
  }
  NastaviDolzino(dolzina);
  return dolzina;
}

template class RNizP<char>;
template class RNizP<char16_t>;
template class RNizP<T_LYRFONEM>;

RNizU::RNizU(const char* besedilo) {
  NastaviIzKodneStrani(besedilo, std::numeric_limits<std::uint64_t>::max(), KS_1250);
}

RNizA::RNizA(const char16_t* besedilo) {
  if (!besedilo) return;
  std::uint64_t enot = DolzinaDoNicle(besedilo, std::numeric_limits<std::uint64_t>::max());
  std::vector<char> bajti(enot);
  Utf16VCp1250(besedilo, enot, bajti.data());
  Nastavi(bajti.data(), enot);
}
