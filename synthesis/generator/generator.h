// The diphone unit generator: cuts every phoneme of a sentence a sound unit
// from two diphones of the voice (the end of the diphone into it and the
// start of the diphone out of it) and links the unit in behind the phoneme.
// It also chooses the output sample rate among the rates of its diphone
// sets.
//
// The sets come from the voice data file (synthesis/voice) when the stage
// is opened. The sentence is synthesised from the set whose rate equals the
// notifier's output rate. One thread runs the stage; the output-rate
// question may come from another (see IzberiFrekvenco).
#pragma once

#include <cstdint>
#include <shared_mutex>

#include "base/rstring.h"
#include "synthesis/stage/stage.h"
#include "synthesis/voice/voice_data.h"

class RLyrStGenerator : public RLyrStopnja {
 public:
  using T_NABORDIFONOV = ::T_NABORDIFONOV;
  using T_POLOVICA = T_LYRPOLOVICA;

  // The path is the engine's data folder (the language library's base
  // folder while it runs) followed by "Lyrovec.lyr".
  RLyrStGenerator();
  ~RLyrStGenerator() override;

  // Loads every usable diphone set of the file at Pot (added to the sets
  // held; Zapri comes first on a reload) and selects none. 0;
  // LYR_NI_GLASOVNIH_PODATKOV when no set is held afterwards; the open's or
  // the file's error.
  T_REZULTAT Odpri() override;
  // Drops the sets and the selection. 0.
  T_REZULTAT Zapri() override;
  // What Odpri does after opening the file: loads the sets of a file
  // positioned at its start.
  T_REZULTAT Nalozi(RDatoteka& datoteka);
  // Selects the set of the notifier's output rate (16000 without a
  // notifier), then walks the sentence. A reload waits for the walk.
  T_REZULTAT Obdelaj() override;
  // A phoneme gets its unit (UstvariEnoto); every other element is recorded
  // and passed.
  T_REZULTAT ObdelajElement() override;

  // The current element, a phoneme: its unit from the diphones (previous,
  // this) and (this, next), linked in directly behind it with its text
  // range; Trenutni moves past the unit. 0; LYR_NI_DIFONA when no set is
  // selected or a pair has no diphone (nothing is linked in, Trenutni stays);
  // LYR_NAPAKA_POMNILNIK.
  T_REZULTAT UstvariEnoto();

  // One unit from the second half of a diphone into a phoneme (`a`) and the
  // first half of the diphone out of it (`b`): A's samples then B's, B's
  // marks shifted by A's sample count, the mean of both periods, into the
  // unit element `izhod`. 0, or LYR_NAPAKA_POMNILNIK (`izhod` then empty).
  static T_REZULTAT ZdruziPolovici(const T_POLOVICA& a, const T_POLOVICA& b, RLyrElZvokFonema& izhod);

  // The output rate for a wanted one: the wanted rate when a set has it,
  // else the rate of the set whose ratio to it reduces to the smallest
  // terms; 0 without sets. Safe against a reload on another thread.
  std::uint64_t IzberiFrekvenco(std::uint64_t zelena);

  const RLyrNaboriDifonov& Nabori() const { return m_Nabori; }
  const T_NABORDIFONOV* Izbrani() const { return m_Izbrani; }

  RNizU Pot;  // full path of the voice data file

 private:
  RLyrNaboriDifonov m_Nabori;
  const T_NABORDIFONOV* m_Izbrani = nullptr;
  // Held shared while a sentence is walked (the selected set points into
  // the list) and exclusively while the list is reloaded.
  std::shared_mutex m_Nalaganje;
};
