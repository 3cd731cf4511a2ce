// The last stage: hands the speech platform's site the samples of a
// finished sentence and the events the client asked for (sentence and
// word boundaries, phonemes, visemes, bookmarks), each at its offset in
// the output stream, and applies the volume of the text and of the site.
//
// Runs on the thread that speaks, under the engine lock.
#pragma once

#include <cstdint>

#include "engine/fragment_conversion.h"
#include "platform/speech/speech_api.h"
#include "synthesis/stage/stage.h"

// The site refused the audio.
inline constexpr T_REZULTAT LYR_ZAPIS_ZAVRNJEN = Rezultat(0x81C00020);

// The platform's viseme (0 silence to 21) of a phoneme code; codes outside
// the inventory's 0 to 59 are silence.
int DajVizem(T_LYRFONEM koda);

class RLyrStZapisovalnikMS : public RLyrStopnja {
 public:
  // Without a site notifier it walks the sentence as the base does. 0;
  // LYR_PREKINJENO; LYR_ZAPIS_ZAVRNJEN; a negative result of
  // ObdelajElement.
  T_REZULTAT Obdelaj() override;

  // A new output stream: the next stream number, offset 0.
  void NovTok() {
    ++Tok;
    Vzorcev = 0;
  }

  std::uint64_t Zanimanje = 0;  // bit n: event n is wanted; read per sentence
  std::uint64_t Vzorcev = 0;    // samples written in this stream
  std::uint64_t Tok = 0;        // stream number (its low 32 bits in events)
  // The request's texts: word and sentence events give the client's
  // offsets of the elements' buffer ranges. Null: the ranges are the
  // client's.
  const RLyrOdsekiBesedila* Odseki = nullptr;

 private:
  void Poslji(ISpTTSEngineSite* mesto, SPEVENTENUM dogodek, SPEVENTLPARAMTYPE vrsta,
              WPARAM w, LPARAM l);
  T_REZULTAT Zapisi(ISpTTSEngineSite* mesto, RDinTabela<T_LYRVZOREC16M>& vzorci, float faktor);
};
