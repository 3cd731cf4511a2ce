// Candidate spellings of a word that the lexicon does not know: the word
// with one typing or spelling error undone (and with two at higher levels),
// in a fixed order of edits, for the tagger to look up one by one.
//
// The word comes in the library's 8-bit text (code page 1250 with
// entities). The edits work on its raw bytes, so an entity such as
// "&ccaron;" is one letter; the candidates go out in entity form again.
#pragma once

#include <cstdint>
#include <memory>

inline constexpr int LN_PODOBNE_KAPACITETA_IZHODA = 80000;
inline constexpr int LN_PODOBNE_KAPACITETA_DELOVNEGA = 50000;

class LnSeznamPodobnihBesed {
 public:
  LnSeznamPodobnihBesed();
  // Lists of other sizes (at least 2 bytes each), for tests of the limits.
  LnSeznamPodobnihBesed(int kapacitetaIzhoda, int kapacitetaDelovnega);
  virtual ~LnSeznamPodobnihBesed();

  LnSeznamPodobnihBesed(const LnSeznamPodobnihBesed&) = delete;
  LnSeznamPodobnihBesed& operator=(const LnSeznamPodobnihBesed&) = delete;

  // Replaces both lists with the candidates of the word (entity text; jezik
  // the lexicon's source language index: 0 Slovene, 1 German). Level 0 and
  // 2 leave out insertions, deletions and substitutions; levels above 1
  // vary the variants of a word of more than 5 letters once more. The word
  // itself is never a candidate. 0, or -1 when a list could not be made
  // (the output list, if there is one, is then empty).
  int Napolni(const char* beseda, int jezik, int nivo);

  // Offers the work list every variant of a raw code-page-1250 word, in the
  // order of the edits. 0, or -1 when the word has 254 bytes or more or the
  // work list is full (the variants offered until then stay).
  int DodajRazlicice(const char* beseda, int jezik, bool polno);

  // Appends a raw word to the work list unless the list holds it already
  // (0 either way); -1 when it would not fit. An empty word is never added.
  int Dodaj(const char* kandidat);

  // The candidates in entity form, each zero-terminated, the list ended by an
  // empty string; null when its buffer could not be allocated.
  const char* Kandidati() const { return m_Izhod.get(); }
  // The work list in the same layout, raw bytes; its first entry is the word.
  const char* Razlicice() const { return m_Delovni.get(); }

 private:
  void IzprazniDelovni();
  // The slot of the index that holds the word, or the free slot where it
  // belongs.
  std::uint32_t PoisciMesto(const char* beseda, std::uint32_t razprsitev) const;

  std::unique_ptr<char[]> m_Izhod;
  int m_KapacitetaIzhoda;
  std::unique_ptr<char[]> m_Delovni;
  int m_KapacitetaDelovnega;
  int m_KonecDelovnega = 0;  // where the work list's closing empty string lies
  // Open-addressed index of the work list's entries (position + 1, 0 free),
  // so that a duplicate is found without walking the list.
  std::unique_ptr<std::uint32_t[]> m_Indeks;
  std::uint32_t m_MaskaIndeksa = 0;
};
