// The grapheme-to-phoneme stage: gives every word of a sentence a phoneme
// string and expands words and punctuation into syllable and phoneme
// elements for the prosody.
//
// A word keeps phonemes it already has (lexicon, notifier, explicit
// pronunciation), divided into syllables by its phonemes when it holds no
// boundary. Otherwise its form is its own text divided into
// syllables by the word division, stressed by the guesser when it carries
// no accent, and converted by the letter rules. The end of each word is
// then adapted to the start of the next one by the cross-word rules, for
// which the next word is converted early.
#pragma once

#include "synthesis/model/elements.h"
#include "synthesis/stage/stage.h"

class RLyrStGraFon : public RLyrStopnjaZbr {
 public:
  // A word to VstaviFoneme, punctuation to ObdelajLocilo, anything else to
  // the base.
  T_REZULTAT ObdelajElement() override;

  // Gives a word without phonemes its phoneme string (form and phonemes
  // get VIR_PRETVORBA, a form typed with accents VIR_NAGLASI). 0, or the
  // letter rules' failure.
  static T_REZULTAT PretvoriBesedo(RLyrElBeseda& beseda);
  // The current word: converts it and the next word, applies the
  // cross-word rules, and inserts a syllable element before its first
  // phoneme and at every syllable mark, and a phoneme element per phoneme,
  // behind it. 0; LYR_NAPAKA_POMNILNIK when an element cannot be had.
  T_REZULTAT VstaviFoneme();
  // The current punctuation: a syllable element and a pause behind it. 0;
  // LYR_NAPAKA_POMNILNIK when an element cannot be had.
  T_REZULTAT ObdelajLocilo();

 private:
  // Links an element in behind `za` and records it; null when it cannot be
  // had.
  T_VOZEL* Vstavi(RLyrElement* element, T_VOZEL* za);
};
