// Leaves of the pattern elements for the language library's 8-bit text:
// code page 1250 in which a character may be written as an SGML entity.
//
// Each leaf reads one character at a time, one byte or one whole entity
// (ZnakNaprej, looking back ZnakNazaj), so "&scaron;" is the one character
// U+0161. Sets and strings are given as 8-bit text with entities and
// decoded once, at construction, to UTF-16; matching compares UTF-16 units,
// so a set or string written with entities matches text written with
// entities or with plain bytes alike. Spans count bytes: a leaf that matched
// an entity spans all its bytes.
//
// The leaves keep the constructors and field names of the UTF-16 leaves
// (base/pattern.h), so a recogniser built over leaf types takes either kind.
#pragma once

#include <cstdint>

#include "base/pattern.h"
#include "base/result.h"
#include "base/rstring.h"
#include "platform/types.h"

// Separator classes of the word-boundary leaves.
inline constexpr std::uint64_t REG_LOCI_PRESLEDEK = 0x1;  // JePresledek
inline constexpr std::uint64_t REG_LOCI_LOCILO = 0x2;     // JeLocilo
inline constexpr std::uint64_t REG_LOCI_STEVKA = 0x4;     // JeStevka

// A fixed string.
class RRegElNizSGML : public RRegElementP<char> {
 public:
  // The string as 8-bit text with entities, at most n bytes of it and up to
  // its first zero byte (REG_BREZ_MEJE: the whole zero-terminated text).
  explicit RRegElNizSGML(const char* niz, std::uint64_t n = REG_BREZ_MEJE);

  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override;
  // NAP_POMNILNIK when the string could not be stored: the leaf then never
  // matches (not even as the empty string).
  T_REZULTAT Stanje() const { return m_Stanje; }

  // For an alternation of strings, which reads the text's character at p
  // once for all of them: the character as Ujemi compares it (folded under
  // the flags), 0 at or past e.
  static char16_t PrviZnak(const char* besedilo, std::uint64_t p, std::uint64_t e,
                           std::uint32_t zastavice);
  // True, with the state a failed Ujemi leaves, when the string cannot
  // match at p <= e of a text (not null) whose PrviZnak is znak; false when
  // Ujemi must be asked.
  bool HitriNeuspeh(std::uint64_t p, std::uint64_t e, char16_t znak, std::uint32_t zastavice);

  RNizU m_Niz;  // decoded; fixed at construction

 private:
  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// One character out of a set, or (negated) one character not in it.
class RRegElMaskaSGML : public RRegElementP<char> {
 public:
  // The set as zero-terminated 8-bit text with entities; null is the empty
  // set.
  explicit RRegElMaskaSGML(const char* mnozica = nullptr, BYTE zanikano = 0);

  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override;
  void Ponastavi() override;
  bool NeuspehJePonastavitev() const override { return true; }
  // NAP_POMNILNIK when the set could not be stored: the mask then never matches.
  T_REZULTAT Stanje() const { return m_Stanje; }

  // For a caller that asks several masks about one character (the digits of
  // a number): the character at p < e of a text (not null), and where it
  // ends, as Ujemi reads it; then Ujemi at p given that character.
  static char16_t PreberiZnak(const char* besedilo, std::uint64_t p, std::uint64_t e,
                              std::uint64_t& konec);
  bool UjemiZnak(std::uint64_t p, char16_t znak, std::uint64_t konec, std::uint32_t zastavice);

  // Index in the decoded set (characters, not bytes) of the character
  // matched; -1 none.
  std::int64_t m_Indeks = -1;
  RNizU m_Mnozica;  // decoded; fixed at construction
  BYTE m_Zanikano = 0;

 private:
  T_REZULTAT m_Stanje = REZ_V_REDU;
  vzorci::RZnaneMnozice m_Znane;
};

// One white-space character, or (negated) one that is not white space; an
// entity such as "&nbsp;" is one character. LF and FF count as white space
// only under REG_LF_FF_PRESLEDEK.
class RRegElPresledekSGML : public RRegElementP<char> {
 public:
  explicit RRegElPresledekSGML(BYTE zanikano = 0) : m_Zanikano(zanikano) {}

  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override;
  bool NeuspehJePonastavitev() const override { return true; }

  BYTE m_Zanikano = 0;
};

// Base of the zero-width word-boundary tests: a position p is tested by the
// character c before it and the character d at it (0 at either end of the
// text and for a zero byte). A character is a separator when it is 0, in
// one of the classes, or one of the extra characters.
class RRegElMejaBesedeSGML : public RRegElementP<char> {
 public:
  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override;
  // NAP_POMNILNIK when the extra characters could not be stored: the leaf
  // then never matches.
  T_REZULTAT Stanje() const { return m_Stanje; }

  std::uint64_t m_Razredi = REG_LOCI_PRESLEDEK;  // REG_LOCI_* bits
  RNizU m_Dodatni;                               // extra separators, decoded; fixed
  BYTE m_Zanikano = 0;

 protected:
  RRegElMejaBesedeSGML(std::uint64_t razredi, const char* dodatni, BYTE zanikano);
  // Whether the boundary holds between separator flags of c and d.
  virtual bool JeMeja(bool locilo_pred, bool locilo_za) const = 0;

 private:
  bool JeLocevalec(char16_t znak, std::uint32_t zastavice);

  T_REZULTAT m_Stanje = REZ_V_REDU;
  vzorci::RZnaneMnozice m_Znane;
};

// End of a word (zero width): the character before p is no separator and
// the one at p is. Negated: any other position.
class RRegElKonecBesedeSGML : public RRegElMejaBesedeSGML {
 public:
  // The extra separators as zero-terminated 8-bit text with entities.
  explicit RRegElKonecBesedeSGML(std::uint64_t razredi = REG_LOCI_PRESLEDEK,
                                 const char* dodatni = nullptr, BYTE zanikano = 0)
      : RRegElMejaBesedeSGML(razredi, dodatni, zanikano) {}

 protected:
  bool JeMeja(bool locilo_pred, bool locilo_za) const override {
    return !locilo_pred && locilo_za;
  }
};

// Start of a word (zero width): the character before p is a separator and
// the one at p is not.
class RRegElZacetekBesedeSGML : public RRegElMejaBesedeSGML {
 public:
  explicit RRegElZacetekBesedeSGML(std::uint64_t razredi = REG_LOCI_PRESLEDEK,
                                   const char* dodatni = nullptr, BYTE zanikano = 0)
      : RRegElMejaBesedeSGML(razredi, dodatni, zanikano) {}

 protected:
  bool JeMeja(bool locilo_pred, bool locilo_za) const override {
    return locilo_pred && !locilo_za;
  }
};

// Any one character without decoding: a byte, or "&" through the next ";"
// whether or not the name is known; "&" alone when a zero byte, another "&",
// a white-space byte or the end of the text comes before any ";". A zero
// byte is no character.
class RRegElPoljubenZnakSGML : public RRegElementP<char> {
 public:
  RRegElPoljubenZnakSGML() = default;

  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override;
};

// One given character, compared folded under REG_BREZ_VELIKOSTI.
class RRegElZnakSGML : public RRegElementP<char> {
 public:
  // The first character of the 8-bit text with entities; null or empty
  // text leaves the character 0, which never matches.
  explicit RRegElZnakSGML(const char* znak);

  bool Ujemi(const char* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override;

  char16_t m_Znak = 0;
};

extern template class RRegElVejitevNizovP<char, RRegElNizSGML>;
