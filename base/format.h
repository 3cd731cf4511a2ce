// printf-style formatting over 8-bit and UTF-16 text, following the
// conventions the library's format strings were written for:
//   %s in a UTF-16 format is UTF-16 text, %hs 8-bit text, %ls UTF-16 text;
//   %S is the other width; in an 8-bit format %s is 8-bit text.
//   Lengths hh h l ll I I32 I64 z j t w; "l" is 32 bits wide.
//   Conversions d i u x X o c C s S p %.
// Arguments carry their types, so a mismatch is found rather than guessed:
// a trusted format in error gives -1; a format from a data file is
// formatted in checked mode, which prints any conversion that the next
// argument does not satisfy literally and consumes nothing for it.
// 8-bit text meets UTF-16 text through code page 1250 ("?" for a unit the
// code page lacks).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

class ArgOblike {
 public:
  enum class Vrsta : std::uint8_t { Predznaceno, Nepredznaceno, Kazalec, NizA, NizU };

  template <class I>
    requires std::is_integral_v<I>
  ArgOblike(I v) {  // NOLINT: implicit on purpose, like a vararg
    if constexpr (std::is_signed_v<I>) {
      vrsta_ = Vrsta::Predznaceno;
      celo_ = static_cast<std::int64_t>(v);
    } else {
      vrsta_ = Vrsta::Nepredznaceno;
      nepred_ = static_cast<std::uint64_t>(v);
    }
  }
  template <class E>
    requires std::is_enum_v<E>
  ArgOblike(E v) : ArgOblike(static_cast<std::underlying_type_t<E>>(v)) {}
  ArgOblike(const char* s) : vrsta_(Vrsta::NizA), nizA_(s) {}
  ArgOblike(const char16_t* s) : vrsta_(Vrsta::NizU), nizU_(s) {}
  ArgOblike(std::nullptr_t) : vrsta_(Vrsta::Kazalec), kazalec_(nullptr) {}
  template <class P>
    requires(!std::is_same_v<std::remove_cv_t<P>, char> &&
             !std::is_same_v<std::remove_cv_t<P>, char16_t>)
  ArgOblike(P* p) : vrsta_(Vrsta::Kazalec), kazalec_(p) {}
  // A string of the library (anything with Podatki()) passes its text.
  template <class S>
    requires(!std::is_pointer_v<S>) && requires(const S& s) {
      { s.Podatki() } -> std::convertible_to<const void*>;
    }
  ArgOblike(const S& s) : ArgOblike(s.Podatki()) {}

  Vrsta vrsta() const { return vrsta_; }
  bool JeCelo() const { return vrsta_ == Vrsta::Predznaceno || vrsta_ == Vrsta::Nepredznaceno; }
  std::uint64_t Biti() const { return nepred_; }
  const void* Kazalec() const { return kazalec_; }
  const char* NizA() const { return nizA_; }
  const char16_t* NizU() const { return nizU_; }

 private:
  Vrsta vrsta_;
  union {
    std::int64_t celo_;
    std::uint64_t nepred_;
    const void* kazalec_;
    const char* nizA_;
    const char16_t* nizU_;
  };
};

enum class NacinOblike { Zaupanja, Preverjeno };

// Formats into `cilj`, writing at most `prostor` units and no terminator.
// Returns the length of the whole result (which may exceed `prostor`), or
// -1 when a trusted format is in error.
template <class T>
std::int64_t OblikujV(T* cilj, std::size_t prostor, const T* oblika,
                      std::span<const ArgOblike> argumenti,
                      NacinOblike nacin = NacinOblike::Zaupanja);

extern template std::int64_t OblikujV<char>(char*, std::size_t, const char*,
                                            std::span<const ArgOblike>, NacinOblike);
extern template std::int64_t OblikujV<char16_t>(char16_t*, std::size_t, const char16_t*,
                                                std::span<const ArgOblike>, NacinOblike);

// True when a text argument points into [od, do_).
bool ArgumentKazeV(std::span<const ArgOblike> argumenti, const void* od, const void* do_);
