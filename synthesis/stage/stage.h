// The stage base: how every synthesis step after the sentence analysis is
// opened and closed, takes a sentence and walks its elements, reporting
// progress in character positions and stopping when the notifier asks.
//
// A stage works in place on the sentence's element list, which it does not
// own, starting from a copy of the sentence's start state. The stage whose
// work needs the lexicon derives from RLyrStopnjaZbr. Stages run on the
// thread that speaks and take no lock.
#pragma once

#include "base/element.h"
#include "synthesis/model/notifier.h"
#include "synthesis/model/state.h"

class RZJTZbirka;

class RLyrStopnja : public RElement {
 public:
  using T_VOZEL = RLyrSeznamElementov::T_VOZEL;

  RLyrStopnja() = default;
  RLyrStopnja(const RLyrStopnja&) = delete;
  RLyrStopnja& operator=(const RLyrStopnja&) = delete;

  // Loads and releases what the stage needs; here nothing. 0.
  virtual T_REZULTAT Odpri();
  virtual T_REZULTAT Zapri();
  // Back to idle: no sentence, no notifier, a fresh state. 0.
  virtual T_REZULTAT Ponastavi();
  // Takes the sentence (its first element next) and the notifier (may be
  // null), and copies the sentence's start state. NAP_NEVELJAVEN_PARAMETER
  // without a sentence.
  virtual T_REZULTAT NastaviVhod(RLyrPoved* poved, RLyrObvestilnik* obvestilnik);
  // Walks the sentence: the range first, then per element the start
  // position, the stop question, ObdelajElement and the end position.
  // 0; LYR_PREKINJENO when the notifier asked to stop (the elements not yet
  // handled stay as they were); the first negative result of ObdelajElement.
  virtual T_REZULTAT Obdelaj();
  // Handles the element at Trenutni and leaves Trenutni at the node after
  // the last one handled (null at the end); the walk repeats while it is
  // not null. Here: records the element in the state and moves on. 0.
  virtual T_REZULTAT ObdelajElement();

  T_VOZEL* Trenutni = nullptr;  // handled next; null when the sentence is done
  RLyrStanjeElementov Stanje;
  RLyrSeznamElementov* Elementi = nullptr;  // not owned
  RLyrObvestilnik* Obvestilnik = nullptr;   // not owned; may be null
};

// A stage over a lexicon-only analysis object of the language library.
class RLyrStopnjaZbr : public RLyrStopnja {
 public:
  // Does not release Zbirka: Zapri comes first.
  ~RLyrStopnjaZbr() override;

  // Creates the lexicon collection (one held before is released first):
  // 0, or the language library's code with Zbirka null.
  T_REZULTAT Odpri() override;
  // Releases it. 0.
  T_REZULTAT Zapri() override;

  RZJTZbirka* Zbirka = nullptr;
};
