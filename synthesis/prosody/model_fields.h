// Reading the prosody model block and keeping what the steps write within
// bounds: shared by the prosody stage's source files only.
#pragma once

#include <cmath>
#include <cstdint>

#include "synthesis/model/phonemes.h"
#include "synthesis/prosody/prosody_stage.h"
#include "synthesis/voice/prosody_model.h"

namespace prozodija {

namespace mp = model_prozodije;

inline float F(const BYTE* model, std::size_t odmik) { return mp::Beri<float>(model, odmik); }
inline std::int32_t I(const BYTE* model, std::size_t odmik) {
  return mp::Beri<std::int32_t>(model, odmik);
}

// A duration as the later stages may take it: finite, 0 to the longest.
inline float OmejiTrajanje(float d) {
  if (!(d > 0.0f)) return 0.0f;  // also NaN
  return d < LYR_NAJDALJSE_TRAJANJE ? d : LYR_NAJDALJSE_TRAJANJE;
}

// A pitch the same way; 0 stays "not set".
inline float OmejiTon(float f) {
  if (!(f > 0.0f)) return 0.0f;
  return f < LYR_NAJVISJI_TON ? f : LYR_NAJVISJI_TON;
}

// Scales a duration; a factor that is not finite scales nothing.
inline void PomnoziTrajanje(RLyrElFonem& f, float faktor) {
  if (std::isfinite(faktor)) f.Trajanje = OmejiTrajanje(f.Trajanje * faktor);
}
inline void PomnoziTon(RLyrElFonem& f, float faktor) {
  if (std::isfinite(faktor)) f.Visina = OmejiTon(f.Visina * faktor);
}

// Class letters of a code; codes without a class (60 and above) are none.
inline bool JeSamoglasnik(T_LYRFONEM h) {
  const char* r = RazrediFonema(h);
  return r && r[0] == 'V';
}
inline bool JeSoglasnik(T_LYRFONEM h) {
  const char* r = RazrediFonema(h);
  return r && r[0] == 'C';
}
inline bool JeZveneciSoglasnik(T_LYRFONEM h) {
  const char* r = RazrediFonema(h);
  return r && r[0] == 'C' && r[2] == 'z';
}
inline bool JeNaglasenSamoglasnik(T_LYRFONEM h) {
  const char* r = RazrediFonema(h);
  return r && r[0] == 'V' && (r[1] == 'c' || r[1] == 'a');
}
inline bool JeDolgNaglasen(T_LYRFONEM h) {
  const char* r = RazrediFonema(h);
  return r && r[0] == 'V' && r[1] == 'a';
}
inline bool ImaZapis(T_LYRFONEM h) { return h < LYR_STEVILO_FONEMOV; }

}  // namespace prozodija
