// Hand-built sentences and model blocks for the prosody stage's tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/utf8.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/prosody/prosody_stage.h"
#include "synthesis/voice/prosody_model.h"
#include "synthesis/voice/voice_writer.h"

namespace prozodija_test {

namespace mp = model_prozodije;

// A model block filled field by field.
struct Model {
  BYTE b[LYR_VELIKOST_MODELA] = {};

  Model& F(std::size_t o, float v) {
    std::memcpy(b + o, &v, 4);
    return *this;
  }
  Model& I(std::size_t o, std::int32_t v) {
    std::memcpy(b + o, &v, 4);
    return *this;
  }
  Model& U8(std::size_t o, BYTE v) {
    b[o] = v;
    return *this;
  }
  // Every phoneme's record: minimum, durations d0..d3, pitches p0..p3.
  Model& Zapisi(std::uint32_t minimum, const float (&d)[4], const float (&p)[4]) {
    for (std::size_t h = 0; h < LYR_STEVILO_FONEMOV; ++h) Zapis(h, minimum, d, p);
    return *this;
  }
  Model& Zapis(std::size_t h, std::uint32_t minimum, const float (&d)[4], const float (&p)[4]) {
    std::memcpy(b + mp::Zapis(h), &minimum, 4);
    for (int k = 0; k < 4; ++k) {
      F(mp::Zapis(h) + mp::kZapisTrajanja + 4 * k, d[k]);
      F(mp::Zapis(h) + mp::kZapisVisine + 4 * k, p[k]);
    }
    return *this;
  }
  // Scales that change nothing: rate scale, duration factors, pause scales
  // and the minimum factors 1; durations mode 2, no contour.
  static Model Nevtralen() {
    Model m;
    m.F(mp::kHitrost, 1.0f).U8(mp::kNacinTrajanj, 2);
    for (std::size_t o : {mp::kFaktorNezvocnikov, mp::kFaktorSamoglasnikov, mp::kPremoriHitreje,
                          mp::kPremoriPocasneje, mp::kKoncnoDaljsanje, mp::kMinimumSamoglasnikov,
                          mp::kMinimumNezvocnikov})
      m.F(o, 1.0f);
    return m;
  }
};

// Writes the block as a voice file with the writer and loads it with Odpri.
inline T_REZULTAT Nalozi(RLyrStProzodija& s, const Model& m) {
  RLyrPisecGlasa p;
  p.DodajModel(m.b);
  const std::string ime = ::testing::TempDir() + "lyr_prosody_" + std::to_string(::getpid()) + ".lyr";
  const std::u16string ime16 = plat::Utf16FromUtf8(ime);
  T_REZULTAT r = p.Zapisi(ime16.c_str());
  if (!JeNapaka(r)) {
    s.Pot.Nastavi(ime16.c_str());
    r = s.Odpri();
  }
  std::remove(ime.c_str());
  return r;
}

// A sentence built element by element.
struct Poved {
  RLyrPoved p;
  std::uint64_t mesto = 0;

  Poved& Dodaj(RLyrElement* e) {
    p.Elementi.DodajElement(e);
    return *this;
  }
  Poved& Stavek() { return Dodaj(new RLyrElStavek(0, mesto, mesto)); }
  Poved& Zlog() { return Dodaj(new RLyrElZlog(mesto, mesto)); }
  Poved& Fonem(T_LYRFONEM f) { return Dodaj(new RLyrElFonem(f, 0.0f, 0.0f, mesto, mesto)); }
  Poved& Locilo(std::int32_t razred) {
    ++mesto;
    Dodaj(new RLyrElLocilo(u".", 1, razred, mesto - 1, mesto));
    return Zlog().Fonem(FON_PREMOR);
  }
  // A word element only.
  Poved& Beseda(const char* oznaka = "Sometn", const char16_t* besedilo = u"w") {
    std::uint64_t n = 0;
    while (besedilo[n]) ++n;
    auto* b = new RLyrElBeseda(besedilo, n, mesto, mesto + 1);
    ++mesto;
    KopirajOznako(b->Oznaka, oznaka);
    return Dodaj(b);
  }
  // A word with its syllables and phonemes from the notation ("|" divides
  // syllables), as the grapheme-to-phoneme stage leaves it.
  Poved& Besedo(const char* zapis, const char* oznaka = "Sometn", const char16_t* besedilo = u"w") {
    Beseda(oznaka, besedilo).Zlog();
    for (const char* z = zapis;;) {
      const T_LYRFONEM f = PreberiFonem(z, &z);
      if (f == FON_NIC) break;
      if (f == FON_MEJA_ZLOGA)
        Zlog();
      else
        Fonem(f);
    }
    return *this;
  }
};

// The phoneme elements of a sentence in order.
inline std::vector<RLyrElFonem*> Fonemi(RLyrPoved& p) {
  std::vector<RLyrElFonem*> v;
  for (auto* n = p.Elementi.Prvi(); n; n = n->Naslednji)
    if (auto* f = dynamic_cast<RLyrElFonem*>(n->Vrednost)) v.push_back(f);
  return v;
}

// A notifier that stops after a number of questions and counts the
// progress positions.
class Obvestilnik : public RLyrObvestilnik {
 public:
  bool JePrekinjeno() override { return ++vprasanj > dovoljeno; }
  void NastaviObseg(LONGLONG a, LONGLONG b) override {
    od = a;
    do_ = b;
  }
  void NastaviPolozaj(LONGLONG p) override { polozaji.push_back(p); }
  long vprasanj = 0;
  long dovoljeno = 1L << 30;
  LONGLONG od = -1, do_ = -1;
  std::vector<LONGLONG> polozaji;
};

}  // namespace prozodija_test
