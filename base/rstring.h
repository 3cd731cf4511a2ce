// The string template of the library: UTF-16 text (RNizU), 8-bit text in
// code page 1250 (RNizA) and strings of phoneme codes (RNizF).
//
// A string owns its buffer from the private heap, keeps its length and its
// capacity (both in elements, the terminator's place included in the
// capacity) and is always terminated: length < capacity, data[length] == 0.
//
// When the heap is exhausted a string never loses what it holds: growth that
// cannot be had leaves the old buffer, length and contents, and the
// operation stops where it would have written past the buffer. A string
// whose very first buffer could not be had uses a shared, read-only empty
// buffer of capacity 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "base/codepage.h"
#include "base/element.h"
#include "base/format.h"
#include "base/result.h"
#include "platform/module.h"
#include "platform/types.h"

using T_LYRFONEM = std::uint32_t;

template <class T>
class RNizP : public RElement {
 public:
  RNizP();
  explicit RNizP(std::uint64_t kapaciteta);
  explicit RNizP(const T* besedilo);
  RNizP(const T* besedilo, std::uint64_t n);
  RNizP(const RNizP& drug);
  RNizP& operator=(const RNizP& drug) {
    Nastavi(drug);
    return *this;
  }
  ~RNizP() override;

  // Exact: capacity n + 1 (may shrink). Otherwise: when n reaches the
  // capacity, the smallest multiple of 128 above n. A text longer than the
  // new capacity is cut. 0, or NAP_POMNILNIK when the heap had no room (the
  // string is then unchanged).
  virtual T_REZULTAT Rezerviraj(std::uint64_t n, bool natancno);
  // Frees the buffer; the string is left empty with the shared buffer.
  virtual void Sprosti();

  T* Nastavi(const T* besedilo);
  std::uint64_t Nastavi(const T* besedilo, std::uint64_t n);
  RNizP& Nastavi(const RNizP& drug);
  std::uint64_t Dodaj(const T* besedilo, std::uint64_t n);
  T* Dodaj(const T* besedilo);
  T* DodajZnak(T znak);

  // printf-style formatting with a trusted format of the program itself.
  // A format in error leaves an empty string.
  template <class... A>
  std::uint64_t Oblikuj(const T* oblika, const A&... argumenti) {
    const ArgOblike seznam[] = {ArgOblike(argumenti)..., ArgOblike(0)};
    return OblikujSeznam(oblika, std::span(seznam, sizeof...(A)), NacinOblike::Zaupanja);
  }
  template <class... A>
  std::uint64_t DodajOblikovano(const T* oblika, const A&... argumenti) {
    const ArgOblike seznam[] = {ArgOblike(argumenti)..., ArgOblike(0)};
    return DodajOblikovanoSeznam(oblika, std::span(seznam, sizeof...(A)),
                                 NacinOblike::Zaupanja);
  }
  // The same for a format read from a data file: conversions that the
  // arguments do not satisfy are printed literally.
  template <class... A>
  std::uint64_t OblikujPreverjeno(const T* oblika, const A&... argumenti) {
    const ArgOblike seznam[] = {ArgOblike(argumenti)..., ArgOblike(0)};
    return OblikujSeznam(oblika, std::span(seznam, sizeof...(A)), NacinOblike::Preverjeno);
  }
  template <class... A>
  std::uint64_t DodajOblikovanoPreverjeno(const T* oblika, const A&... argumenti) {
    const ArgOblike seznam[] = {ArgOblike(argumenti)..., ArgOblike(0)};
    return DodajOblikovanoSeznam(oblika, std::span(seznam, sizeof...(A)),
                                 NacinOblike::Preverjeno);
  }
  std::uint64_t OblikujSeznam(const T* oblika, std::span<const ArgOblike> argumenti,
                              NacinOblike nacin)
    requires(!std::is_same_v<T, T_LYRFONEM>);
  std::uint64_t DodajOblikovanoSeznam(const T* oblika, std::span<const ArgOblike> argumenti,
                                      NacinOblike nacin)
    requires(!std::is_same_v<T, T_LYRFONEM>);

  // A string of a module's string table; empty when absent or malformed.
  std::uint64_t PreberiVir(HMODULE modul, UINT identifikator, LANGID jezik)
    requires(!std::is_same_v<T, T_LYRFONEM>);

  // Replaces the contents with the UTF-16 conversion of up to n bytes of
  // 8-bit text in code page 1250 (or KS_ANSI) or UTF-8. Another code page
  // leaves an empty string.
  std::uint64_t NastaviIzKodneStrani(const char* besedilo, std::uint64_t n, UINT kodnaStran)
    requires std::is_same_v<T, char16_t>;

  // After a system call wrote into the buffer: the length is the place of
  // the first zero in the first n elements (n when none; never more than
  // the capacity), and the buffer is trimmed to length + 1.
  std::uint64_t PrilagodiDolzino(std::uint64_t n);

  const T* Podatki() const { return m_Podatki; }
  // For system calls that write into the buffer (see PrilagodiDolzino).
  T* Podatki() { return m_Podatki; }
  std::uint64_t Dolzina() const { return m_Dolzina; }
  std::uint64_t Kapaciteta() const { return m_Kapaciteta; }
  bool Prazen() const { return m_Dolzina == 0; }
  const T& operator[](std::uint64_t i) const { return m_Podatki[i]; }
  T& operator[](std::uint64_t i) { return m_Podatki[i]; }

  std::basic_string_view<T> Pogled() const
    requires(!std::is_same_v<T, T_LYRFONEM>)
  {
    return {m_Podatki, static_cast<std::size_t>(m_Dolzina)};
  }

 protected:
  T* m_Podatki;
  std::uint64_t m_Dolzina;
  std::uint64_t m_Kapaciteta;

 private:
  static T* SkupniPrazen();
  bool JeSkupni() const { return m_Podatki == SkupniPrazen(); }
  // Reallocates to exactly `kapaciteta` elements; false when impossible.
  bool PrilagodiKapaciteto(std::uint64_t kapaciteta);
  // Replaces the contents with `n` elements (zeros included).
  std::uint64_t Kopiraj(const T* izvor, std::uint64_t n);
  // Makes the contents `n` elements long, terminated; requires n < capacity.
  void NastaviDolzino(std::uint64_t n);
};

template <class T>
class RNizNP : public RNizP<T> {
 public:
  using RNizP<T>::RNizP;
  RNizNP() = default;
};

// Tag of the formatting constructor.
struct OblikovanoT {
  explicit OblikovanoT() = default;
};
inline constexpr OblikovanoT Oblikovano{};

template <class T>
class RNizOP : public RNizNP<T> {
 public:
  using RNizNP<T>::RNizNP;
  RNizOP() = default;
  template <class... A>
  RNizOP(OblikovanoT, const T* oblika, const A&... argumenti) {
    this->Oblikuj(oblika, argumenti...);
  }
};

template <class T>
class RNizVP : public RNizOP<T> {
 public:
  using RNizOP<T>::RNizOP;
  RNizVP() = default;
  RNizVP(HMODULE modul, UINT identifikator, LANGID jezik) {
    this->PreberiVir(modul, identifikator, jezik);
  }
};

class RNizU : public RNizVP<char16_t> {
 public:
  using RNizVP<char16_t>::RNizVP;
  RNizU() = default;
  // From 8-bit text in code page 1250.
  explicit RNizU(const char* besedilo);
};

class RNizA : public RNizVP<char> {
 public:
  using RNizVP<char>::RNizVP;
  RNizA() = default;
  // From UTF-16 text; a unit the code page lacks becomes "?".
  explicit RNizA(const char16_t* besedilo);
};

class RNizF : public RNizP<T_LYRFONEM> {
 public:
  using RNizP<T_LYRFONEM>::RNizP;
  RNizF() = default;
};

extern template class RNizP<char>;
extern template class RNizP<char16_t>;
extern template class RNizP<T_LYRFONEM>;
