#include "synthesis/voice/model_check.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "synthesis/model/phonemes.h"
#include "synthesis/voice/prosody_model.h"

namespace {

namespace mp = model_prozodije;

std::string Oblikuj(const char* oblika, double a = 0, double b = 0) {
  char s[256];
  std::snprintf(s, sizeof s, oblika, a, b);
  return s;
}

}  // namespace

int PreveriModelProzodije(const BYTE (&m)[LYR_VELIKOST_MODELA], bool strogo, std::string* porocilo,
                          int* opozoril) {
  int napak = 0;
  auto Napaka = [&](const std::string& s) {
    if (porocilo) *porocilo += "error: " + s + "\n";
    ++napak;
  };
  auto Opozorilo = [&](const std::string& s) {
    if (porocilo) *porocilo += "warning: " + s + "\n";
    if (opozoril) ++*opozoril;
  };
  auto f = [&](std::size_t o) { return mp::Beri<float>(m, o); };
  auto Koncno = [&](std::size_t o, const char* ime, bool pozitivno) {
    const float v = f(o);
    pozitivno = pozitivno && strogo;
    if (!std::isfinite(v) || (pozitivno ? v <= 0 : v < 0))
      Napaka(std::string("model: ") + ime + Oblikuj(" is %g", v) +
             (pozitivno ? ", must be above 0" : ", must be 0 or above"));
  };
  Koncno(mp::kHitrost, "rate scale", true);
  for (std::size_t h = 1; h < LYR_STEVILO_FONEMOV; ++h) {
    for (int k = 0; k < 4; ++k) {
      const char* zapis = ZapisFonema(static_cast<T_LYRFONEM>(h));
      const std::string ime = "phoneme " + std::to_string(h) + "(" + (zapis ? zapis : "") + ")";
      const float d = f(mp::Zapis(h) + mp::kZapisTrajanja + 4 * k);
      const float v = f(mp::Zapis(h) + mp::kZapisVisine + 4 * k);
      if (!std::isfinite(d) || d < 0) Napaka("model: " + ime + Oblikuj(" duration d%g is %g", k, d));
      if (!std::isfinite(v) || v < 0) Napaka("model: " + ime + Oblikuj(" pitch p%g is %g", k, v));
    }
  }
  if (m[mp::kNacinTrajanj] == 1) {
    Koncno(mp::kReferencnoTrajanje, "reference word duration", true);
    // A negative weight or exponent draws longer words out instead of
    // pressing them.
    for (const auto& [o, ime] : {std::pair{mp::kEksponent, "exponent"}, std::pair{mp::kUtez, "weight"}})
      if (!std::isfinite(f(o))) Napaka(std::string("model: compression ") + ime + Oblikuj(" is %g, must be finite", f(o)));
  }
  if (m[mp::kNacinNaglasa] > 4) Opozorilo(Oblikuj("model: accent mode %g is not 0 to 4", m[mp::kNacinNaglasa]));
  Koncno(mp::kFaktorNezvocnikov, "duration factor of non-vowels", true);
  Koncno(mp::kFaktorSamoglasnikov, "duration factor of vowels", true);
  Koncno(mp::kPremoriHitreje, "pause scale for faster speech", false);
  Koncno(mp::kPremoriPocasneje, "pause scale for slower speech", false);
  Koncno(mp::kKoncnoDaljsanje, "final lengthening factor", true);
  Koncno(mp::kMinimumSamoglasnikov, "minimum-duration factor of vowels", false);
  Koncno(mp::kMinimumNezvocnikov, "minimum-duration factor of non-vowels", false);
  for (std::size_t c = 0; c < mp::kStevRazredovLocil; ++c) {
    const float v = f(mp::kPremori + 4 * c);
    if (!std::isfinite(v) || v < 0) Napaka(Oblikuj("model: pause of punctuation class %g is %g", c, v));
  }
  for (std::size_t o = mp::kMejeTona; o < mp::kKoncniNaglas; o += 4)
    if (!std::isfinite(f(o))) Napaka(Oblikuj("model: pitch field at offset %g is not finite", o));
  for (std::size_t o = mp::kKonture; o < mp::kKonture + mp::kStevKontur * 24; o += 4)
    if (!std::isfinite(f(o))) Napaka(Oblikuj("model: contour field at offset %g is not finite", o));
  Koncno(mp::kNajnizjiTon, "lowest recorded pitch", false);
  if (f(mp::kNajnizjiTon) == 0.0f)
    Opozorilo("model: no lowest recorded pitch: the melody may fall under what the voice recorded");
  return napak;
}
