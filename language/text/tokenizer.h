// The tokenizer: cuts one chunk of the library's 8-bit text (code page 1250
// with SGML entities) into tokens, clauses and sentences in one pass and
// writes them into a text-data container. Positions are byte offsets into
// the text.
//
// Besides words and punctuation marks it keeps whole, as one token each,
// URLs, IPv4 and e-mail addresses, smileys, fractions, decimal numbers,
// times of day and chemical formulas (the recognisers of its pattern set),
// addresses and decimal separators inside words, and spans the caller
// marked in advance. A sentence ends at ".", "!", "?", "...", "&hellip;"
// and form feed, except after the abbreviations of its lists, initials and
// ordinal numbers; every sentence holds exactly one clause. A few rules
// follow the source language of the lexicon the tokenizer was built on.
//
// A tokenizer keeps no state between calls, but its recognisers hold the
// spans of their last match: one tokenizer cuts one text at a time.
#pragma once

#include <cstdint>
#include <memory>

#include "base/pattern_set.h"
#include "base/pattern_sgml.h"
#include "base/progress.h"
#include "base/result.h"
#include "language/common/analysis_settings.h"
#include "language/common/sgml.h"
#include "language/common/span_records.h"
#include "language/common/text_data.h"

class LnZbirka0;

// The run was asked to stop (not an error).
inline constexpr T_REZULTAT LN_USTAVLJEN_REZALNIK = Rezultat(0x00C00001);

// Token kinds in the container's kind array besides 0 (a word or mark) and
// the complement of a marked span's index (negative).
inline constexpr std::int32_t LN_VRSTA_URL = 1;
inline constexpr std::int32_t LN_VRSTA_IPV4 = 2;
inline constexpr std::int32_t LN_VRSTA_EPOSTA = 3;
inline constexpr std::int32_t LN_VRSTA_SMESKO = 9;
inline constexpr std::int32_t LN_VRSTA_ULOMEK = 10;
inline constexpr std::int32_t LN_VRSTA_DECIMALNO = 11;
inline constexpr std::int32_t LN_VRSTA_CAS = 30;
inline constexpr std::int32_t LN_VRSTA_SPOJINA = 42;

// Source language indexes that change the cutting.
inline constexpr std::int32_t LN_JEZIK_SLOVENSKI = 0;
inline constexpr std::int32_t LN_JEZIK_NEMSKI = 1;
inline constexpr std::int32_t LN_JEZIK_ANGLESKI = 2;
inline constexpr std::int32_t LN_JEZIK_FRANCOSKI = 4;
inline constexpr std::int32_t LN_JEZIK_ALBANSKI = 10;

// The status of a tokenizer while it is being built.
inline constexpr std::int32_t LN_REZALNIK_V_GRADNJI = 99;

class LnRezalnik : public RSgml {
 public:
  ~LnRezalnik() override;

  // Cuts the text into the container, which is reset first. dolzina < 0:
  // up to the NUL (a NUL within dolzina ends the text too); najvecStavkov
  // < 0: no limit, else the cutting stops once the container holds that
  // many clauses. razrezi: the marked spans, ended by a record of length
  // 0, or null. Returns 0; LN_USTAVLJEN_REZALNIK when the current progress
  // indicator asks to stop (before the reset, the container untouched, or
  // at a full stop, the container holding what was closed until then);
  // LN_NAPAKA_POMNILNIK when the container's reset or a record failed
  // (what was taken in before stays); NAP_NEVELJAVEN_PARAMETER without a
  // container.
  virtual T_REZULTAT Razrezi(LnPodatkiBesedila* podatki, const char* besedilo, std::int32_t dolzina,
                             std::int32_t najvecStavkov, std::uint32_t moznosti,
                             const T_DoLoCeNiRaZrEz* razrezi) = 0;

  // Cuts `stevilo` texts, each into its container, with the low 32 bits of
  // each item's length, clause limit and option word; a null array gives
  // every item the default (-1, -1, 0, no spans). The progress indicator
  // gets 100 steps per item. Stops after the first error or stop and
  // returns the last result (0 for no items).
  virtual T_REZULTAT RazreziVec(std::int32_t stevilo, LnPodatkiBesedila* const* podatki,
                                const char* const* besedila, const std::int64_t* dolzine,
                                const std::int64_t* najvecStavkov, const std::int64_t* moznosti,
                                const T_DoLoCeNiRaZrEz* const* razrezi);

  // 0 when the tokenizer is ready; creators use it only then.
  virtual std::int32_t Stanje() const;

 protected:
  LnRezalnik() = default;

  // The indicator the cutting polls: the batch's sub-range indicator while
  // a batch runs, else the settings record's current one (or none).
  RKazalnikNapredka* TrenutniNapredek() const;
  bool JePrekinjeno() const;

  std::int32_t m_Stanje = LN_REZALNIK_V_GRADNJI;
  // Where the current progress indicator lives; null for none.
  const T_ZJTNASTAVITVE* m_pNastavitve = nullptr;

 private:
  RKazalnikNapredka* m_pNapredekSerije = nullptr;
};

class LnRezalnik1 : public LnRezalnik {
 public:
  // Abbreviation lists: null-terminated arrays of entity text. An entry may
  // begin with "!" (counts only when more text follows its dot), then "="
  // (compared with case; else without). List A: the dot stays with the
  // word and ends nothing; list B: the dot stays and ends the sentence.
  // The lists and the lexicon (null: no language rules, no progress) are
  // not owned. The status stays non-zero when the pattern set cannot be
  // had whole.
  LnRezalnik1(const LnZbirka0* zbirka, const char* const* kraticeA, const char* const* kraticeB);
  ~LnRezalnik1() override;

  T_REZULTAT Razrezi(LnPodatkiBesedila* podatki, const char* besedilo, std::int32_t dolzina,
                     std::int32_t najvecStavkov, std::uint32_t moznosti,
                     const T_DoLoCeNiRaZrEz* razrezi) override;

  // Whether the recognisers and the address scan may follow what they
  // remember of the text read at earlier positions of the same run, so
  // that a long run without a word break is read about once instead of
  // from every mark in it (cutting stays linear in the text). The tokens
  // are the same either way; false reads everything afresh, for checking
  // exactly that.
  bool m_Pomni = true;

 private:
  friend class LnTekRezalnika;

  const LnZbirka0* m_pZbirka;
  const char* const* m_KraticeA;
  const char* const* m_KraticeB;
  std::unique_ptr<LnVzorciRezalnika> m_pVzorci;
  RRegElPoljubenZnakSGML m_PoljubenZnak;
  RRegElPresledekSGML m_Presledek;
  RRegElKonecBesedeSGML m_KonecBesede;
};

// The Slovene tokenizer, the one the system creates.
class LnRezalnikSL : public LnRezalnik1 {
 public:
  explicit LnRezalnikSL(const LnZbirka0* zbirka);
  ~LnRezalnikSL() override;
};

// The Slovene abbreviation lists (null-terminated).
extern const char* const LnKraticeSL[];
extern const char* const LnKraticeKonecSL[];
