// The speech platform's phone identifiers (IPA symbols) and the engine's
// phoneme codes: the conversion of a pronunciation that a client or a user
// lexicon gives, and the identifier the events report for a code.
#pragma once

#include <cstdint>

#include "base/rstring.h"
#include "platform/speech/speech_api.h"

class RNizFMS : public RNizF {
 public:
  using RNizF::RNizF;

  // Appends the codes of a NUL-terminated string of phone identifiers: at
  // each position the first row of the phone table that stands there whole
  // (the longest, by the table's order); 128 and one character on where
  // none does. 0, or LYR_NAPAKA_POMNILNIK with the string as it was.
  T_REZULTAT PretvoriFoneme(const SPPHONEID* identifikatorji);
};

// The phone identifier the events give for a phoneme code: the first
// character of the first row for that code; 0 when no row has it.
SPPHONEID DajIdFona(T_LYRFONEM koda);
