// The engine's notifiers over the speech platform. RLyrObvestilnikSlovar
// adds a stop flag and the look-up of a word's phonemes in the platform's
// user and application lexicons; RLyrObvestilnikMS binds it to the site
// of one request, whose actions become abort, skip, rate and volume.
//
// A notifier is used by one thread; only the stop flag may be set from
// another (Speak stops the analysis thread with it).
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/phone_ids.h"
#include "platform/speech/speech_api.h"
#include "synthesis/model/notifier.h"

inline constexpr T_REZULTAT LYR_SLOVAR_ZE_ODPRT = Rezultat(0x01C00008);  // success code

class RLyrObvestilnikSlovar : public RLyrObvestilnik {
 public:
  // Does not close the lexicon: the owner calls ZapriSlovar first.
  ~RLyrObvestilnikSlovar() override;

  // Creates the platform's lexicon (COM started on this thread). A lexicon
  // that cannot be made leaves look-ups to the engine's own sources. 0, or
  // LYR_SLOVAR_ZE_ODPRT with the first lexicon kept.
  T_REZULTAT OdpriSlovar();
  T_REZULTAT ZapriSlovar();

  bool JePrekinjeno() override { return Prekinjeno; }
  // The first user or application pronunciation in Slovenian whose part
  // of speech agrees with the tag's first letter (any, without a tag).
  T_REZULTAT DajFoneme(RNizF& fonemi, const char16_t* besedilo, std::uint64_t dolzina,
                       const char* oznaka) override;

  std::atomic<bool> Prekinjeno{false};
  ISpLexicon* Leksikon = nullptr;
  SPWORDPRONUNCIATIONLIST Izgovorjave{};
  BSTR Beseda = nullptr;
};

class RLyrObvestilnikMS : public RLyrObvestilnikSlovar {
 public:
  // Holds a reference to the site and opens the lexicon.
  explicit RLyrObvestilnikMS(ISpTTSEngineSite* mesto);
  ~RLyrObvestilnikMS() override;
  RLyrObvestilnikMS(const RLyrObvestilnikMS&) = delete;
  RLyrObvestilnikMS& operator=(const RLyrObvestilnikMS&) = delete;

  // Asks the site on every call, except while a skip is latched: abort
  // follows the site's answer, a skip is kept until the driver has done it
  // (PocistiSkok), rate and volume update Hitrost and Glasnost.
  bool JePrekinjeno() override;
  void PocistiSkok() {
    SkokCaka = false;
    SkokStevilo = 0;
  }

  bool SkokCaka = false;
  std::int64_t SkokStevilo = 0;
  ISpTTSEngineSite* Mesto = nullptr;
};
