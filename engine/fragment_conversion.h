// The sentence analyser of the engine: it takes a request as the speech
// platform gives it, a list of text fragments each with its speaking
// state, and turns it into the analyser's text, pending state elements and
// forced spans before the analysis thread starts.
//
// Positions stay the platform's own: each text is copied into the buffer
// at its source offset (the gaps filled with spaces), so that the ranges of
// elements and the offsets of events are the client's character offsets.
#pragma once

#include "language/common/span_records.h"
#include "platform/speech/speech_api.h"
#include "synthesis/analysis/sentence_analyser.h"

class RLyrAnalizatorMS : public RLyrAnalizator {
 public:
  // Fills Cakajoci, Besedilo, Predpisani and Polozaj, which Ponastavi has
  // emptied. 0; LYR_PREKINJENO when a given indicator asks to stop;
  // LYR_NAPAKA_POMNILNIK when an element, a span or the text cannot be
  // had; NAP_NEVELJAVEN_PARAMETER when a text would start before the end
  // of the text before it (overlapping or backward offsets). On failure
  // the caller resets the analyser.
  T_REZULTAT PretvoriFragmente(DWORD zastavice, const SPVTEXTFRAG* fragment,
                               RKazalnikNapredka* kazalnik = nullptr);
};

// The tag of a forced span for a context category (without regard to
// case): 19 characters, '-' where nothing is said, or for "msd_..." the
// rest of the name in code page 1250, cut to 19 characters. False (the tag
// all '-') for no category, an unknown one or an empty "msd_".
bool OznakaKategorije(const WCHAR* kategorija, char (&oznaka)[ZJT_DOLZINA_OZNAKE]);
