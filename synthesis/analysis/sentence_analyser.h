// The sentence analyser: turns the request text and the pending state
// elements into sentences, one per call. The language library tokenizes,
// tags and parses at most 1000 characters from the current position; of
// its result the first sentence is taken: a clause marker for every
// clause, a punctuation element for every punctuation token, a word
// element with one chosen analysis for every word, and the pending
// elements put between them by their text positions.
//
// Not a stage: the engine derives its analyser from it, fills the text,
// forced spans and pending elements, and calls Analiziraj on its analysis
// thread until the text is used up. One thread at a time.
#pragma once

#include <cstdint>

#include "base/containers.h"
#include "base/progress.h"
#include "base/rstring.h"
#include "language/analysis/analysis_interface.h"
#include "synthesis/model/notifier.h"
#include "synthesis/model/state.h"

// The sub-range progress indicator Analiziraj puts over the notifier.
class RAnalizatorKazalnikNapredka : public RGlobalniKazalnikNapredka {
 public:
  using RGlobalniKazalnikNapredka::RGlobalniKazalnikNapredka;
};

// Characters handed to the language analysis per call.
inline constexpr std::uint64_t LYR_OKNO_ANALIZE = 1000;

class RLyrAnalizator : public RElement {
 public:
  RLyrAnalizator();
  RLyrAnalizator(const RLyrAnalizator&) = delete;
  RLyrAnalizator& operator=(const RLyrAnalizator&) = delete;
  // Frees the result record; does not release the handle (Zapri first).
  ~RLyrAnalizator() override;

  // Creates the language analyser: 0, or its code with the handle null.
  T_REZULTAT Odpri();
  // Releases it. 0.
  T_REZULTAT Zapri();
  // For a new request: no pending elements, a fresh state, no text, no
  // forced spans, position 0.
  virtual void Ponastavi();
  // Called before pending elements up to `polozaj` are used: an owner
  // that makes them as the analysis goes makes them here. 0 or its error.
  virtual T_REZULTAT DopolniCakajoce(std::uint64_t polozaj);

  // Fills the empty sentence with the next sentence of the text. 0;
  // LYR_PREKINJENO when the notifier asks to stop (the sentence then holds
  // the start state and no elements, the position unchanged);
  // LYR_KONEC_BESEDILA when the text is used up (the analyser is then
  // reset; a last call that still found pending elements puts them into
  // the sentence and returns 0); LYR_NAPAKA_POMNILNIK when an element
  // cannot be had; a negative code of the language analysis, with the
  // position and the pending elements unchanged.
  T_REZULTAT Analiziraj(RLyrPoved* poved, RLyrObvestilnik* obvestilnik);

  // Moves the pending elements that end at or before `polozaj` into the
  // sentence, after DopolniCakajoce: a plain text element is dropped (the
  // text comes through the analysis), an explicit pronunciation or tag
  // hint goes into the state only, every other element into the sentence
  // and the state. 0; LYR_NAPAKA_POMNILNIK when a node cannot be had (the
  // element is lost); DopolniCakajoce's error.
  T_REZULTAT VstaviCakajoce(std::uint64_t polozaj, RLyrPoved* poved);

  BYTE Nacin = 0;  // 1: parser mode 3, without subordinate clauses; 0: full analysis
  RLyrSeznamElementov Cakajoci;  // pending elements in text order; filled by the owner
  RLyrStanjeElementov Stanje;    // running state; the start state of the next sentence
  RNizU Besedilo;                // the whole request text; filled by the owner
  RDinTabela<T_ZJTRAZREZ> Predpisani;  // forced spans; filled by the owner
  // Positions where a sentence ends whatever the text says (a long
  // silence), rising; filled by the owner. The language analysis never
  // reads across one.
  RDinTabela<std::uint64_t> KoncaPovedi;
  RZJTAnalizator* Analizator = nullptr;
  T_ZJTREZULTAT Rezultat;
  std::uint64_t Polozaj = 0;  // where the next call starts

 private:
  // The token's element (a punctuation mark or a word, or several words
  // where the pronunciation pauses), appended and recorded. Returns the
  // next token's index, or 0 with `rezultat` set when memory runs out.
  std::uint64_t DodajBesedo(std::uint64_t beseda, std::uint64_t prvaBesedaPovedi,
                            std::uint64_t konecStavka, RLyrPoved* poved,
                            RLyrObvestilnik* obvestilnik, T_REZULTAT& rezultat);
  T_REZULTAT DodajLocilo(std::uint64_t beseda, std::uint64_t prvaBesedaPovedi,
                         std::uint64_t konecStavka, RLyrPoved* poved);
  // Appends an element to the sentence and records it.
  T_REZULTAT Dodaj(RLyrElement* element, RLyrPoved* poved);
  // The tag of the token's analysis as DodajBesedo chooses it, into
  // `oznaka`; false for a punctuation mark or a word without
  // one.
  bool OznakaBesede(std::uint64_t beseda, char (&oznaka)[LYR_DOLZINA_OZNAKE]) const;
  // Where the sentence of tokens [prva, konec) ends: after a word whose dot
  // the tokenizer kept and that the tags show ends the sentence (a label or
  // a ruler's number "I.", "V.", "X.", the "št." of "n. št."; see
  // synthesis/model/sentence_words.h), else `konec`.
  std::uint64_t KonecPovedi(std::uint64_t prva, std::uint64_t konec);
  // The analyser's input for one sentence from `zacetek` (before the end),
  // over at most the analysis window, and never past the first of
  // KoncaPovedi after `zacetek`.
  T_ZJTVHOD VhodPovedi(std::uint64_t zacetek) const;
  // The tag of the first word of a sentence that would start at `zacetek`
  // (as the next call would read it), into `oznaka`; false without one.
  bool OznakaNaZacetku(std::uint64_t zacetek, char (&oznaka)[LYR_DOLZINA_OZNAKE]);
};
