// Writes voice data files: for tests, fuzz seeds and the voice builder.
// The engine itself never writes them.
#pragma once

#include <cstdint>
#include <vector>

#include "base/result.h"
#include "synthesis/voice/voice_data.h"

// One half as it is written.
struct T_LYRPISANAPOLOVICA {
  std::uint8_t Fonem = 0;
  float Perioda = 0.0f;
  std::vector<std::uint64_t> Tocke;
  std::vector<std::int16_t> Vzorci;
};

struct T_LYRPISANDIFON {
  T_LYRPISANAPOLOVICA Prva;
  T_LYRPISANAPOLOVICA Druga;
};

class RLyrPisecGlasa {
 public:
  // Any chunk, also one the readers do not know.
  void DodajKos(std::uint32_t oznaka, const void* podatki, std::size_t dolzina);
  // "PRO" with `dolzina` bytes of the block (all of it by default; more
  // pads with zeros).
  void DodajModel(const BYTE* model, std::size_t dolzina = LYR_VELIKOST_MODELA);
  // "NDI"; a `dolzina` below 6 cuts the payload short.
  void DodajFormat(std::uint32_t frekvenca, std::uint8_t bitov = 16, std::uint8_t kanalov = 1,
                   std::size_t dolzina = 6);
  // "DIF" with the diphones in order.
  void DodajNabor(const std::vector<T_LYRPISANDIFON>& difoni);

  const std::vector<BYTE>& Podatki() const { return m_Podatki; }
  // Writes a new file (one held before is replaced); 0 or the file's error.
  T_REZULTAT Zapisi(const char16_t* pot) const;

 private:
  std::vector<BYTE> m_Podatki;
};

// A diphone of flat test signal: n samples of value `v`, marks every
// `perioda` samples from perioda / 2 on (none with perioda 0).
T_LYRPISANDIFON PreprostDifon(std::uint8_t a, std::uint8_t b, std::uint32_t n = 8,
                               std::uint32_t perioda = 4, std::int16_t v = 100);

// A model block of plausible values for a voice of about 110 Hz (durations
// by kind of phoneme, pauses by punctuation, a falling statement and a
// rising question): the sample voice's, and what tests of whole sentences
// run on until real voices are tuned.
void VzorcniModelProzodije(BYTE (&model)[LYR_VELIKOST_MODELA]);
