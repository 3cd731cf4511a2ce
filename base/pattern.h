// Pattern elements: small matching objects from which the recognisers of
// numbers, dates, addresses and the like are assembled.
//
// An element is asked whether it matches the text at a position
// (Ujemi); when it does, it keeps the span it matched and whatever it read
// on the way, and the caller reads them from its fields. Matching never
// backtracks: every element takes its first (for repetitions its longest)
// match, and a combinator never asks a child for another match after a
// later child failed.
//
// Every element is a template over the character type of the text. The
// leaves here work on UTF-16 text; the 8-bit leaves over text with SGML
// entities derive from RRegElementP<char> and plug into the same
// combinators and recognisers as leaf type parameters.
//
// The span encodes the state: start 1 and end 0 after construction or
// Ponastavi, start p + 1 and end p after a failure at p, start p and end
// p or more after a match at p. So start <= end means matched, and
// start < end that at least one unit was taken.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>

#include "base/characters.h"
#include "base/containers.h"
#include "base/element.h"
#include "base/result.h"
#include "base/rstring.h"
#include "platform/types.h"

// Flag bits of Ujemi, passed unchanged from a combinator to its parts.
inline constexpr std::uint32_t REG_BREZ_VELIKOSTI = 0x1;   // compare folded (ZnakBrezVelikosti)
inline constexpr std::uint32_t REG_LF_FF_PRESLEDEK = 0x2;  // LF and FF count as white space
// The text is the one of the previous asks with this flag (same pointer,
// same bytes, same end), and vzorci::NovoBesedilo() has not been called
// since: a repetition may then answer from the walk it remembers instead of
// reading the text again. A caller that asks at many positions of one text
// (the tokenizer) sets it, so that a long run read once is not read again
// from every later position inside it.
inline constexpr std::uint32_t REG_ISTO_BESEDILO = 0x4;

inline constexpr std::uint64_t REG_BREZ_MEJE = UINT64_MAX;  // no maximum; the whole text

// Counted comparison of UTF-16 text. Walks i while i < na: where b ends
// (i = nb) a non-zero a[i] makes a the greater, a zero ends the walk;
// otherwise units compare as unsigned numbers (folded in the second form)
// and a zero unit common to both ends the walk with the texts equal. At
// the end of the walk a is the smaller when b still has a non-zero unit.
// 0: equal; i + 1: a is the greater from index i; -(i + 1): the smaller. A
// null text counts as empty.
std::int64_t PrimerjajOdseka(const char16_t* a, std::uint64_t na, const char16_t* b,
                             std::uint64_t nb);
std::int64_t PrimerjajOdsekaBrezVelikosti(const char16_t* a, std::uint64_t na, const char16_t* b,
                                          std::uint64_t nb);

// value × factor + addend for the integers recognisers read. A result
// beyond 2^64 - 1 sets prekoracitev to 1 and gives the largest value; once
// prekoracitev is set the result stays the largest value, so that no later
// step brings a wrapped number back into range.
constexpr std::uint64_t PomnoziInPristej(std::uint64_t vrednost, std::uint64_t faktor,
                                         std::uint64_t dodatek, BYTE& prekoracitev) {
  std::uint64_t rezultat = 0;
  if (prekoracitev != 0 || __builtin_mul_overflow(vrednost, faktor, &rezultat) ||
      __builtin_add_overflow(rezultat, dodatek, &rezultat)) {
    prekoracitev = 1;
    return UINT64_MAX;
  }
  return rezultat;
}

namespace vzorci {

// Tells every element that remembered texts may have changed: a caller
// that asks with REG_ISTO_BESEDILO calls it before the first ask on a text.
void NovoBesedilo();
// The count NovoBesedilo() raises; a remembered walk holds for one value.
std::uint64_t Obdobje();

// Steps counted while a counter is set (tests): each ask of an 8-bit leaf
// and each byte of the tokenizer's address scan is one step. Work must grow
// with the text, never with its square; the count shows it without timing.
extern std::atomic<std::atomic<std::uint64_t>*> g_pStevecKorakov;
inline void Korak() {
  if (std::atomic<std::uint64_t>* s = g_pStevecKorakov.load(std::memory_order_relaxed))
    s->fetch_add(1, std::memory_order_relaxed);
}

}  // namespace vzorci

// ---------------------------------------------------------------------------
// Root of all elements.
template <class T>
class RRegElementP : public RElement {
 public:
  RRegElementP() = default;
  // Combinators point at their siblings: a copy would point at the wrong ones.
  RRegElementP(const RRegElementP&) = delete;
  RRegElementP& operator=(const RRegElementP&) = delete;

  // Tries to match at position p of the text, reading no unit at or after
  // e. On success the span is [p, end) and the answer true; on failure the
  // span is the failed state at p. A position beyond e always fails.
  virtual bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
                     std::uint32_t zastavice) = 0;
  // Back to the reset state, clearing what was captured.
  virtual void Ponastavi() {
    m_Zacetek = 1;
    m_Konec = 0;
  }
  // Deletes the children held by pointer (heap-built trees only).
  virtual void UniciOtroke() {}
  // Whether a failed Ujemi at a position not beyond the end always leaves
  // the reset state with the failed span, whatever the text: then
  // PostaviNeuspeh gives that state without reading the text, and a
  // repetition over this element may remember its walks.
  virtual bool NeuspehJePonastavitev() const { return false; }
  // The state of a failed Ujemi at p, for elements whose failure is their
  // reset state (NeuspehJePonastavitev).
  void PostaviNeuspeh(std::uint64_t p) {
    Ponastavi();
    Neuspeh(p);
  }

  // Matched, possibly empty.
  bool Ujema() const { return m_Zacetek <= m_Konec; }
  // Matched at least one unit: the element took part in its parent's match.
  bool Sodeluje() const { return m_Zacetek < m_Konec; }
  // Units matched; 0 when failed or reset.
  std::uint64_t Dolzina() const { return Sodeluje() ? m_Konec - m_Zacetek : 0; }

  std::uint64_t m_Zacetek = 1;  // first position of the last match
  std::uint64_t m_Konec = 0;    // position after the last match

 protected:
  bool Uspeh(std::uint64_t zacetek, std::uint64_t konec) {
    m_Zacetek = zacetek;
    m_Konec = konec;
    return true;
  }
  // The failed state at p. At the very last position start cannot be p + 1:
  // the end steps back instead, so start > end still tells the failure.
  bool Neuspeh(std::uint64_t p) {
    if (p == UINT64_MAX) {
      m_Zacetek = UINT64_MAX;
      m_Konec = UINT64_MAX - 1;
    } else {
      m_Zacetek = p + 1;
      m_Konec = p;
    }
    return false;
  }
};

namespace vzorci {

// Length of a text up to its first zero unit, at most n.
template <class T>
std::uint64_t DolzinaDoNicle(const T* besedilo, std::uint64_t n) {
  if (!besedilo) return 0;
  std::uint64_t i = 0;
  while (i < n && besedilo[i] != T{}) ++i;
  return i;
}

// Whether unit c is white space under the flags.
inline bool JePresledekZaZastavice(char16_t c, std::uint32_t zastavice) {
  if ((zastavice & REG_LF_FF_PRESLEDEK) == 0 && (c == u'\n' || c == u'\f')) return false;
  return JePresledek(c);
}

// The index of c in the first n units of a set (stopping at a zero unit),
// folded under REG_BREZ_VELIKOSTI, or -1.
inline std::int64_t IndeksVMnozici(const char16_t* mnozica, std::uint64_t n, char16_t c,
                                   std::uint32_t zastavice) {
  if (!mnozica || n == 0) return -1;
  const std::size_t meja = static_cast<std::size_t>(n);
  const char16_t* najden = (zastavice & REG_BREZ_VELIKOSTI) != 0
                               ? NajdiZnakBrezVelikosti(mnozica, c, meja)
                               : NajdiZnak(mnozica, c, meja);
  return najden ? static_cast<std::int64_t>(najden - mnozica) : -1;
}

// IndeksVMnozici for one fixed set, remembering the answer for every
// character below 256 (plain and folded apart). Recognisers ask the same
// masks at every position, each about the same few characters; a
// remembered answer saves walking the set. The set must stay as it was at
// the first ask.
class RZnaneMnozice {
 public:
  std::int64_t Indeks(const char16_t* mnozica, std::uint64_t n, char16_t c,
                      std::uint32_t zastavice) {
    if (c >= 256) return IndeksVMnozici(mnozica, n, c, zastavice);
    std::uint8_t& znano = m_Znano[(zastavice & REG_BREZ_VELIKOSTI) != 0 ? 1 : 0][c];
    if (znano == kNi) return -1;
    if (znano != kNeznano) return znano - kPrvi;
    const std::int64_t indeks = IndeksVMnozici(mnozica, n, c, zastavice);
    if (indeks < 0)
      znano = kNi;
    else if (indeks <= 255 - kPrvi)
      znano = static_cast<std::uint8_t>(indeks + kPrvi);
    return indeks;
  }

 private:
  // 0: not asked yet (or an index too large to keep), 1: not in the set,
  // index + 2: in the set.
  static constexpr std::uint8_t kNeznano = 0, kNi = 1, kPrvi = 2;
  std::uint8_t m_Znano[2][256] = {};
};

}  // namespace vzorci

// ---------------------------------------------------------------------------
// UTF-16 leaves.

// One character out of a set, or (negated) one character not in it.
template <class T>
class RRegElMaskaP : public RRegElementP<T> {
  static_assert(std::is_same_v<T, char16_t>, "the wide leaves read UTF-16 text");

 public:
  // The set as zero-terminated text; null is the empty set.
  explicit RRegElMaskaP(const T* mnozica = nullptr, BYTE zanikano = 0) : m_Zanikano(zanikano) {
    const std::uint64_t n = vzorci::DolzinaDoNicle(mnozica, REG_BREZ_MEJE);
    if (m_Mnozica.Nastavi(mnozica, n) != n) m_Stanje = NAP_POMNILNIK;
  }

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    m_Indeks = -1;
    if (JeNapaka(m_Stanje) || !besedilo || p >= e) return this->Neuspeh(p);
    m_Indeks = m_Znane.Indeks(m_Mnozica.Podatki(), m_Mnozica.Dolzina(), besedilo[p], zastavice);
    if ((m_Indeks >= 0) != (m_Zanikano != 0)) return this->Uspeh(p, p + 1);
    m_Indeks = -1;
    return this->Neuspeh(p);
  }
  void Ponastavi() override {
    RRegElementP<T>::Ponastavi();
    m_Indeks = -1;
  }
  bool NeuspehJePonastavitev() const override { return true; }
  // NAP_POMNILNIK when the set could not be stored: the mask then never matches.
  T_REZULTAT Stanje() const { return m_Stanje; }

  std::int64_t m_Indeks = -1;  // index in the set of the character matched; -1 none
  RNizP<T> m_Mnozica;          // fixed at construction
  BYTE m_Zanikano = 0;

 private:
  T_REZULTAT m_Stanje = REZ_V_REDU;
  vzorci::RZnaneMnozice m_Znane;
};

// A fixed string.
template <class T>
class RRegElNizP : public RRegElementP<T> {
  static_assert(std::is_same_v<T, char16_t>, "the wide leaves read UTF-16 text");

 public:
  // The string's length is taken up to its first zero unit at most.
  explicit RRegElNizP(const T* niz, std::uint64_t n = REG_BREZ_MEJE) {
    n = vzorci::DolzinaDoNicle(niz, n);
    if (m_Niz.Nastavi(niz, n) != n) m_Stanje = NAP_POMNILNIK;
  }

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(m_Stanje) || p > e) return this->Neuspeh(p);
    const std::uint64_t n = m_Niz.Dolzina();
    if (n == 0) return this->Uspeh(p, p);
    if (!besedilo) return this->Neuspeh(p);
    // The text must hold the whole string before e.
    const std::uint64_t na = n < e - p ? n : e - p;
    const std::int64_t r = (zastavice & REG_BREZ_VELIKOSTI) != 0
                               ? PrimerjajOdsekaBrezVelikosti(besedilo + p, na, m_Niz.Podatki(), n)
                               : PrimerjajOdseka(besedilo + p, na, m_Niz.Podatki(), n);
    return r == 0 ? this->Uspeh(p, p + n) : this->Neuspeh(p);
  }
  // NAP_POMNILNIK when the string could not be stored: the leaf then never
  // matches (not even as the empty string).
  T_REZULTAT Stanje() const { return m_Stanje; }

  RNizP<T> m_Niz;

 private:
  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// One white-space character, or (negated) one that is not white space. LF
// and FF count as white space only under REG_LF_FF_PRESLEDEK.
template <class T>
class RRegElPresledekP : public RRegElementP<T> {
  static_assert(std::is_same_v<T, char16_t>, "the wide leaves read UTF-16 text");

 public:
  explicit RRegElPresledekP(BYTE zanikano = 0) : m_Zanikano(zanikano) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (!besedilo || p >= e) return this->Neuspeh(p);
    const bool presledek = vzorci::JePresledekZaZastavice(besedilo[p], zastavice);
    if (presledek != (m_Zanikano != 0)) return this->Uspeh(p, p + 1);
    return this->Neuspeh(p);
  }
  bool NeuspehJePonastavitev() const override { return true; }

  BYTE m_Zanikano = 0;
};

// ---------------------------------------------------------------------------
// Combinators, the same for every character type.

// Base of sequence and alternation: the children, in order, held by pointer
// and not owned (UniciOtroke releases a heap-built tree).
template <class T>
class RRegElZbirkaP : public RRegElementP<T> {
 public:
  RRegElZbirkaP() = default;

  // Appends a child. A null child is refused (NAP_NEVELJAVEN_PARAMETER). A
  // child that finds no room gives NAP_POMNILNIK, and the collection then
  // never matches: with a child missing it would answer for another pattern.
  T_REZULTAT Dodaj(RRegElementP<T>* otrok) {
    if (!otrok) return NAP_NEVELJAVEN_PARAMETER;
    const T_REZULTAT r = m_Otroci.Dodaj(otrok);
    if (JeNapaka(r)) m_Stanje = r;
    return r;
  }

  void Ponastavi() override {
    PonastaviOtroke();
    RRegElementP<T>::Ponastavi();
  }
  void UniciOtroke() override {
    for (std::uint64_t i = 0; i < m_Otroci.Stevilo(); ++i) {
      m_Otroci[i]->UniciOtroke();
      delete m_Otroci[i];
      m_Otroci[i] = nullptr;
    }
    m_Otroci.NastaviStevilo(0);
  }

  std::uint64_t Stevilo() const { return m_Otroci.Stevilo(); }
  RRegElementP<T>* Otrok(std::uint64_t i) const {
    return i < m_Otroci.Stevilo() ? m_Otroci[i] : nullptr;
  }
  // NAP_POMNILNIK when a child could not be added.
  T_REZULTAT Stanje() const { return m_Stanje; }

 protected:
  // Makes room for n children at once, so that a collection built with its
  // children takes no more than it needs.
  void Rezerviraj(std::uint64_t n) {
    if (JeNapaka(m_Otroci.Rezerviraj(n, true))) m_Stanje = NAP_POMNILNIK;
  }
  void PonastaviOtroke(std::uint64_t od = 0) {
    for (std::uint64_t i = od; i < m_Otroci.Stevilo(); ++i) m_Otroci[i]->Ponastavi();
  }

  RDinTabela<RRegElementP<T>*> m_Otroci;
  T_REZULTAT m_Stanje = REZ_V_REDU;
};

// The children one after another, each asked where the previous one ended.
template <class T>
class RRegElZaporedjeP : public RRegElZbirkaP<T> {
 public:
  RRegElZaporedjeP() = default;
  // The children in order; a null pointer ends the list (and may be left
  // out). A null first child leaves the sequence without children.
  template <class... A>
  explicit RRegElZaporedjeP(RRegElementP<T>* prvi, A... ostali) {
    static_assert((std::is_convertible_v<A, RRegElementP<T>*> && ...), "children are elements");
    RRegElementP<T>* const vsi[] = {prvi, static_cast<RRegElementP<T>*>(ostali)...};
    std::uint64_t n = 0;
    while (n < std::size(vsi) && vsi[n] != nullptr) ++n;
    if (n == 0) return;
    this->Rezerviraj(n);
    for (std::uint64_t i = 0; i < n; ++i) this->Dodaj(vsi[i]);
  }

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(this->m_Stanje) || p > e) return this->Neuspeh(p);
    std::uint64_t konec = p;
    for (std::uint64_t i = 0; i < this->m_Otroci.Stevilo(); ++i) {
      RRegElementP<T>* otrok = this->m_Otroci[i];
      if (!otrok->Ujemi(besedilo, konec, e, zastavice)) {
        // No child keeps a match that is not part of ours.
        this->PonastaviOtroke();
        return this->Neuspeh(p);
      }
      konec = otrok->m_Konec;
    }
    return this->Uspeh(p, konec);
  }
  // A failure within the text resets every child (a broken sequence fails
  // without touching them).
  bool NeuspehJePonastavitev() const override { return !JeNapaka(this->m_Stanje); }
};

// The first child that matches.
template <class T>
class RRegElVejitevP : public RRegElZbirkaP<T> {
 public:
  RRegElVejitevP() = default;

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (JeNapaka(this->m_Stanje)) return this->Neuspeh(p);
    for (std::uint64_t i = 0; i < this->m_Otroci.Stevilo(); ++i) {
      RRegElementP<T>* otrok = this->m_Otroci[i];
      if (otrok->Ujemi(besedilo, p, e, zastavice)) {
        this->PonastaviOtroke(i + 1);
        return this->Uspeh(otrok->m_Zacetek, otrok->m_Konec);
      }
    }
    return this->Neuspeh(p);
  }
  // Only the own span: the children keep their states.
  void Ponastavi() override { RRegElementP<T>::Ponastavi(); }

  // The index of the child whose match is the alternation's, or -1 when
  // the alternation did not match.
  std::int64_t Zmagovalec() const {
    if (!this->Ujema()) return -1;
    for (std::uint64_t i = 0; i < this->m_Otroci.Stevilo(); ++i)
      if (this->m_Otroci[i]->Ujema()) return static_cast<std::int64_t>(i);
    return -1;
  }
};

// An alternation of fixed strings, one string leaf of type N per string of
// a list; N is built from (text, length) and owned here. The first string
// of the list that matches wins, even when a later one is longer.
template <class T, class N>
class RRegElVejitevNizovP : public RRegElVejitevP<T> {
  static_assert(std::is_base_of_v<RRegElementP<T>, N>, "a string leaf over the same text");

 public:
  // The strings each ended by a zero unit, the list by an empty string.
  // When a leaf cannot be had the alternation keeps none and never matches:
  // a shorter list would change which string, and which index, wins.
  explicit RRegElVejitevNizovP(const T* seznam) {
    if (!seznam) return;
    std::uint64_t n = 0;
    for (const T* s = seznam; *s != T{}; s += vzorci::DolzinaDoNicle(s, REG_BREZ_MEJE) + 1) ++n;
    if (n == 0) return;
    this->Rezerviraj(n);
    for (const T* s = seznam; *s != T{} && !JeNapaka(this->m_Stanje);) {
      const std::uint64_t dolzina = vzorci::DolzinaDoNicle(s, REG_BREZ_MEJE);
      N* list = zbirke::DodelitevZavrnjena() ? nullptr : new (std::nothrow) N(s, dolzina);
      if (!list || JeNapaka(StanjeLista(*list)) || JeNapaka(this->Dodaj(list))) {
        delete list;
        this->m_Stanje = NAP_POMNILNIK;
      }
      s += dolzina + 1;
    }
    if (JeNapaka(this->m_Stanje)) this->UniciOtroke();
  }
  ~RRegElVejitevNizovP() override { this->UniciOtroke(); }

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    // Leaves that can tell a failure from the first character are spared
    // reading it again, string by string; the answer and every leaf's state
    // are those of the plain alternation.
    if constexpr (requires(N & n, char16_t c) {
                    { N::PrviZnak(besedilo, p, e, zastavice) } -> std::same_as<char16_t>;
                    { n.HitriNeuspeh(p, e, c, zastavice) } -> std::same_as<bool>;
                  }) {
      if (besedilo && p <= e && !JeNapaka(this->m_Stanje)) {
        const char16_t znak = N::PrviZnak(besedilo, p, e, zastavice);
        for (std::uint64_t i = 0; i < this->m_Otroci.Stevilo(); ++i) {
          N* niz = Niz(i);
          if (niz->HitriNeuspeh(p, e, znak, zastavice)) continue;
          if (niz->Ujemi(besedilo, p, e, zastavice)) {
            this->PonastaviOtroke(i + 1);
            return this->Uspeh(niz->m_Zacetek, niz->m_Konec);
          }
        }
        return this->Neuspeh(p);
      }
    }
    return RRegElVejitevP<T>::Ujemi(besedilo, p, e, zastavice);
  }

  // The string leaf of index i (in list order), or null.
  N* Niz(std::uint64_t i) const { return static_cast<N*>(this->Otrok(i)); }

 private:
  // Only string leaves of its own are held.
  using RRegElZbirkaP<T>::Dodaj;

  static T_REZULTAT StanjeLista(const N& list) {
    if constexpr (requires {
                    { list.Stanje() } -> std::convertible_to<T_REZULTAT>;
                  })
      return list.Stanje();
    else
      return REZ_V_REDU;
  }
};

// Repetition of one child, held by pointer and not owned. Greedy: as often
// as it matches, up to the maximum; otherwise it stops at the minimum. An
// empty match of the child ends the repetition without being counted.
//
// Asked with REG_ISTO_BESEDILO, a greedy repetition without maximum whose
// child fails into its reset state remembers its last walk: the positions
// it passed and where the child then failed. Asked again at a later
// position, it follows the remembered walk up to there instead of reading
// the rest of the run again: a walk from a position the remembered walk
// passed ends where that one ended, and a walk from between two of its
// positions ends there too once it meets one of them. So a tokenizer that
// asks at every mark of a long run reads the run about once, and every
// answer, span and part state is the one a fresh walk gives.
template <class T>
class RRegElPonavljanjeP : public RRegElementP<T> {
 public:
  explicit RRegElPonavljanjeP(RRegElementP<T>* otrok, std::uint64_t najmanj = 0,
                              std::uint64_t najvec = REG_BREZ_MEJE)
      : m_Otrok(otrok), m_Najmanj(najmanj), m_Najvec(najvec) {}

  bool Ujemi(const T* besedilo, std::uint64_t p, std::uint64_t e,
             std::uint32_t zastavice) override {
    if (p > e) {
      m_ZadnjiZacetek = p;
      return this->Neuspeh(p);
    }
    if ((zastavice & REG_ISTO_BESEDILO) == 0 || !Pomnljiva()) {
      m_Spomin.velja = false;
      std::uint64_t konec = p, stevilo = 0, zadnji = p;
      Hodi(besedilo, e, zastavice, konec, stevilo, zadnji);
      return Izid(p, konec, stevilo, zadnji, false);
    }
    Spomin& s = m_Spomin;
    const std::uint64_t obdobje = vzorci::Obdobje();
    if (!s.velja || s.besedilo != besedilo || s.e != e || s.zastavice != zastavice ||
        s.obdobje != obdobje || p < s.vprasano || p > s.konec || !Dohiti(besedilo, p))
      return NovaHoja(besedilo, p, e, zastavice, obdobje);
    s.vprasano = p;
    if (s.kazalec == p)
      return Izid(p, s.konec, s.korakov - s.indeks, s.korakov > s.indeks ? s.zadnji : p, true);

    // p lies between two positions of the remembered walk: walk from p
    // until the walks meet, or until this one ends on its own.
    std::uint64_t w = p, stevilo = 0, zadnji = p;
    for (;;) {
      if (w == s.kazalec) {
        const std::uint64_t ostane = s.korakov - s.indeks;
        return Izid(p, s.konec, stevilo + ostane, ostane > 0 ? s.zadnji : zadnji, true);
      }
      if (w < s.kazalec) {
        if (!m_Otrok->Ujemi(besedilo, w, e, zastavice) || !m_Otrok->Sodeluje())
          return Izid(p, w, stevilo, zadnji, false);
        zadnji = w;
        w = m_Otrok->m_Konec;
        ++stevilo;
      } else if (s.kazalec < s.konec) {
        if (!Korak(besedilo)) return NovaHoja(besedilo, p, e, zastavice, obdobje);
      } else {
        // Past the remembered end without meeting it: the rest is new.
        std::uint64_t konec = w;
        const bool neuspel = Hodi(besedilo, e, zastavice, konec, stevilo, zadnji);
        Zapomni(besedilo, e, zastavice, obdobje, p, konec, stevilo, zadnji, neuspel);
        return Izid(p, konec, stevilo, zadnji, false);
      }
    }
  }
  void Ponastavi() override {
    if (m_Otrok) m_Otrok->Ponastavi();
    m_ZadnjiZacetek = 0;
    RRegElementP<T>::Ponastavi();
  }
  void UniciOtroke() override {
    m_Spomin.velja = false;
    if (!m_Otrok) return;
    m_Otrok->UniciOtroke();
    delete m_Otrok;
    m_Otrok = nullptr;
  }

  RRegElementP<T>* m_Otrok;
  std::uint64_t m_Najmanj = 0;
  std::uint64_t m_Najvec = REG_BREZ_MEJE;
  BYTE m_Pozresno = 1;
  // After a match: where the child's last counted match began (the start
  // of the match when it counted none).
  std::uint64_t m_ZadnjiZacetek = 0;

 private:
  // The last walk, while it may be followed again.
  struct Spomin {
    bool velja = false;
    const T* besedilo = nullptr;
    std::uint64_t e = 0;
    std::uint32_t zastavice = 0;
    std::uint64_t obdobje = 0;
    std::uint64_t zacetek = 0;   // where it started
    std::uint64_t konec = 0;     // where the child failed
    std::uint64_t korakov = 0;   // the child's matches on the way
    std::uint64_t kazalec = 0;   // a position of the walk at or after every later ask
    std::uint64_t indeks = 0;    // the child's matches before kazalec
    std::uint64_t vprasano = 0;  // the last position asked
    std::uint64_t zadnji = 0;    // where its last counted match began
  };

  bool Pomnljiva() const {
    return m_Otrok && m_Pozresno != 0 && m_Najvec == REG_BREZ_MEJE &&
           m_Otrok->NeuspehJePonastavitev();
  }

  // The greedy walk from konec; true when it ended on the child's failure
  // (not on the maximum, the minimum of a lazy repetition, or an empty match).
  bool Hodi(const T* besedilo, std::uint64_t e, std::uint32_t zastavice, std::uint64_t& konec,
            std::uint64_t& stevilo, std::uint64_t& zadnji) {
    while (m_Otrok) {
      if (m_Pozresno == 0 && stevilo >= m_Najmanj) break;
      if (stevilo >= m_Najvec) break;
      if (!m_Otrok->Ujemi(besedilo, konec, e, zastavice)) return true;
      if (!m_Otrok->Sodeluje()) break;
      zadnji = konec;
      konec = m_Otrok->m_Konec;
      ++stevilo;
    }
    return false;
  }

  bool NovaHoja(const T* besedilo, std::uint64_t p, std::uint64_t e, std::uint32_t zastavice,
                std::uint64_t obdobje) {
    std::uint64_t konec = p, stevilo = 0, zadnji = p;
    const bool neuspel = Hodi(besedilo, e, zastavice, konec, stevilo, zadnji);
    Zapomni(besedilo, e, zastavice, obdobje, p, konec, stevilo, zadnji, neuspel);
    return Izid(p, konec, stevilo, zadnji, false);
  }

  void Zapomni(const T* besedilo, std::uint64_t e, std::uint32_t zastavice, std::uint64_t obdobje,
               std::uint64_t zacetek, std::uint64_t konec, std::uint64_t korakov,
               std::uint64_t zadnji, bool neuspel) {
    Spomin& s = m_Spomin;
    s.zadnji = zadnji;
    s.velja = neuspel;
    s.besedilo = besedilo;
    s.e = e;
    s.zastavice = zastavice;
    s.obdobje = obdobje;
    s.zacetek = s.kazalec = s.vprasano = zacetek;
    s.konec = konec;
    s.korakov = korakov;
    s.indeks = 0;
  }

  // One step of the remembered walk; false if the child answers otherwise
  // than it did (it never should over the same text).
  bool Korak(const T* besedilo) {
    Spomin& s = m_Spomin;
    if (!m_Otrok->Ujemi(besedilo, s.kazalec, s.e, s.zastavice) || !m_Otrok->Sodeluje() ||
        m_Otrok->m_Konec <= s.kazalec || m_Otrok->m_Konec > s.konec) {
      s.velja = false;
      return false;
    }
    s.kazalec = m_Otrok->m_Konec;
    ++s.indeks;
    return true;
  }

  // Moves the remembered walk on to its first position at or after p.
  bool Dohiti(const T* besedilo, std::uint64_t p) {
    while (m_Spomin.kazalec < p)
      if (!Korak(besedilo)) return false;
    return true;
  }

  // The answer of a walk from p to konec with stevilo matches. Taken from
  // the remembered walk, the child is put into the state its failure at
  // the end left.
  bool Izid(std::uint64_t p, std::uint64_t konec, std::uint64_t stevilo, std::uint64_t zadnji,
            bool izSpomina) {
    m_ZadnjiZacetek = p;
    if (stevilo < m_Najmanj) {
      if (m_Otrok) m_Otrok->Ponastavi();
      return this->Neuspeh(p);
    }
    if (izSpomina) m_Otrok->PostaviNeuspeh(konec);
    m_ZadnjiZacetek = zadnji;
    return this->Uspeh(p, konec);
  }

  Spomin m_Spomin;
};

extern template class RRegElementP<char16_t>;
extern template class RRegElementP<char>;
extern template class RRegElMaskaP<char16_t>;
extern template class RRegElNizP<char16_t>;
extern template class RRegElPresledekP<char16_t>;
extern template class RRegElZbirkaP<char16_t>;
extern template class RRegElZbirkaP<char>;
extern template class RRegElZaporedjeP<char16_t>;
extern template class RRegElZaporedjeP<char>;
extern template class RRegElVejitevP<char16_t>;
extern template class RRegElVejitevP<char>;
extern template class RRegElVejitevNizovP<char16_t, RRegElNizP<char16_t>>;
extern template class RRegElPonavljanjeP<char16_t>;
extern template class RRegElPonavljanjeP<char>;
