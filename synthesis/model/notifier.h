// The notifier: how the stages and the sentence analyser call back into
// the engine. It reports progress and answers whether to stop (the
// progress interface of the base library), carries the speaking rate,
// volume and output sample rate the speech platform currently asks for,
// and looks words up in a source outside the language library.
//
// This base answers like an engine without such a source: every look-up
// has no entry, nothing stops. The engine derives its notifier over the
// speech platform's site. Called on the thread that runs the stage.
#pragma once

#include <cstdint>

#include "base/progress.h"
#include "base/rstring.h"
#include "synthesis/model/elements.h"

class RLyrObvestilnik : public RKazalnikNapredka {
 public:
  RLyrObvestilnik() = default;
  ~RLyrObvestilnik() override;

  // The written form of a word (UTF-16 text and its length, its 20-byte
  // tag) into `oblika`: 0, or a negative code when there is none
  // (LYR_NI_VNOSA here).
  virtual T_REZULTAT DajObliko(RNizU& oblika, const char16_t* besedilo, std::uint64_t dolzina,
                               const char* oznaka);
  // The phonemes of a word into `fonemi`, the same way.
  virtual T_REZULTAT DajFoneme(RNizF& fonemi, const char16_t* besedilo, std::uint64_t dolzina,
                               const char* oznaka);

  RLyrElHitrost Hitrost{1.0f, 0, 0};
  RLyrElGlasnost Glasnost{1.0f, 0, 0};
  std::uint64_t Frekvenca = 16000;  // output sample rate, Hz
};
