// The prosody stage's duration steps: base durations and pitches from the
// phoneme records, word compression, the speaking rate, minimum durations
// and final lengthening. A factor or divisor that is zero or not finite
// (a zeroed block, a word of no duration) scales nothing.
#include <algorithm>
#include <cmath>

#include "synthesis/model/symbol_classes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/prosody/model_fields.h"
#include "synthesis/prosody/prosody_stage.h"

using namespace prozodija;

namespace {

// The pause of a punctuation mark at rate r: the faster the speech, the
// shorter the pause, by the block's scale for each direction.
float DolzinaPremora(const BYTE* model, std::int32_t razred, float r) {
  if (razred < 0 || razred >= static_cast<std::int32_t>(mp::kStevRazredovLocil)) return 0.0f;
  const float p = OmejiTrajanje(F(model, mp::kPremori + 4 * static_cast<std::size_t>(razred)));
  // A rate of 0 or one that is not a number leaves the pause as it is.
  if (!std::isfinite(r) || r <= 0.0f || r == 1.0f) return p;
  const float lestvica = F(model, r > 1.0f ? mp::kPremoriHitreje : mp::kPremoriPocasneje);
  const float d = lestvica / r * p;
  return std::isfinite(d) ? OmejiTrajanje(d) : p;
}

}  // namespace

float RLyrStProzodija::PremorPike() const { return DolzinaPremora(Model, RAZ_PIKA, 1.0f); }

T_REZULTAT RLyrStProzodija::NastaviTrajanja() {
  const float hitrostModela = F(Model, mp::kHitrost);
  for (std::uint64_t w = 0; w < Besede.Stevilo(); ++w) {
    if (Prekinjeno()) return LYR_PREKINJENO;
    const T_LYRPROBESEDA& b = Besede[w];
    if (b.Prvi >= b.Konec) continue;

    if (!b.Prava) {
      // The pause phoneme behind the mark; a mark without one has nowhere
      // to put its pause.
      const T_LYRPROZLOG& z = Zlogi[b.Prvi];
      if (z.Prvi < z.Konec)
        Fonemi[z.Prvi]->Trajanje =
            DolzinaPremora(Model, b.RazredLocila, HitrostBesede(b) * hitrostModela);
      continue;
    }

    const std::size_t polozaj = mp::kPolozajniToni + 12 * static_cast<std::size_t>(PolozajBesede(b));
    const float x = F(Model, polozaj), y = F(Model, polozaj + 4), z = F(Model, polozaj + 8);
    std::uint64_t prvi, konec;
    FonemiBesede(b, prvi, konec);
    const bool zadnjiSamoglasnik = konec > prvi && JeSamoglasnik(Fonemi[konec - 1]->Fonem);
    const std::uint64_t zlogov = b.Konec - b.Prvi;
    const bool naglasNaPrvem = b.Naglaseni == static_cast<std::int64_t>(b.Prvi);

    for (std::uint64_t s = b.Prvi; s < b.Konec; ++s) {
      const bool predNaglasom = b.Naglaseni >= 0 && static_cast<std::int64_t>(s) < b.Naglaseni;
      for (std::uint64_t i = Zlogi[s].Prvi; i < Zlogi[s].Konec; ++i) {
        RLyrElFonem& f = *Fonemi[i];
        if (!ImaZapis(f.Fonem)) {
          // No record for the code: it takes no time and no pitch.
          f.Trajanje = 0.0f;
          f.Visina = 0.0f;
          continue;
        }
        const std::size_t zapis = mp::Zapis(f.Fonem);
        auto d = [&](int k) { return F(Model, zapis + mp::kZapisTrajanja + 4 * k); };
        auto p = [&](int k) { return F(Model, zapis + mp::kZapisVisine + 4 * k); };
        float trajanje, visina;
        if (JeNaglasenSamoglasnik(f.Fonem)) {
          const int k = b.Razred == 1 ? (naglasNaPrvem ? 0 : 1) : (JeDolgNaglasen(f.Fonem) ? 2 : 3);
          trajanje = d(k);
          visina = p(k) + x;
        } else if (JeSamoglasnik(f.Fonem)) {
          if (predNaglasom)
            trajanje = zadnjiSamoglasnik ? d(0) : d(1);
          else
            trajanje = zlogov == 2 ? d(2) : d(3);
          visina = p(0) + x;
        } else {
          const bool predSoglasnikom = i + 1 < konec && JeSoglasnik(Fonemi[i + 1]->Fonem);
          trajanje = predSoglasnikom ? d(1) : d(0);
          visina = i == prvi ? y + x : i + 1 == konec ? z + x : 0.0f;
        }
        f.Trajanje = OmejiTrajanje(trajanje);
        f.Visina = OmejiTon(visina);
      }
    }
    if (b.KonecPovedi && b.Naglaseni >= 0) {
      const T_LYRPROZLOG& s = Zlogi[static_cast<std::uint64_t>(b.Naglaseni)];
      if (s.Jedro >= 0) {
        RLyrElFonem& j = *Fonemi[static_cast<std::uint64_t>(s.Jedro)];
        j.Visina = OmejiTon(j.Visina + static_cast<float>(I(Model, mp::kKoncniNaglas)));
      }
    }
  }
  return REZ_V_REDU;
}

T_REZULTAT RLyrStProzodija::StisniBesede() {
  if (Model[mp::kNacinTrajanj] != 1) return REZ_V_REDU;
  const float referenca = F(Model, mp::kReferencnoTrajanje);
  const float eksponent = F(Model, mp::kEksponent);
  const float utez = F(Model, mp::kUtez);
  for (std::uint64_t w = 0; w < Besede.Stevilo(); ++w) {
    if (Prekinjeno()) return LYR_PREKINJENO;
    const T_LYRPROBESEDA& b = Besede[w];
    if (!b.Prava) continue;
    std::uint64_t prvi, konec;
    FonemiBesede(b, prvi, konec);
    float vsota = 0.0f;
    for (std::uint64_t i = prvi; i < konec; ++i) vsota += Fonemi[i]->Trajanje;
    // A word that takes no time has nothing to compress.
    if (!(vsota > 0.0f) || !std::isfinite(vsota)) continue;
    const float faktor = (std::pow(referenca / vsota, eksponent) - 1.0f) * utez + 1.0f;
    for (std::uint64_t i = prvi; i < konec; ++i) PomnoziTrajanje(*Fonemi[i], faktor);
  }
  return REZ_V_REDU;
}

T_REZULTAT RLyrStProzodija::UpostevajHitrost() {
  const BYTE nacin = Model[mp::kNacinTrajanj];
  if (nacin != 0 && nacin != 1) return REZ_V_REDU;
  const float hitrostModela = F(Model, mp::kHitrost);
  for (std::uint64_t w = 0; w < Besede.Stevilo(); ++w) {
    const T_LYRPROBESEDA& b = Besede[w];
    // A punctuation mark's pause took the rate when it was set, by the
    // block's pause scales: dividing it again made pauses follow the
    // square of the rate (3.4 s after a full stop at the slowest rate,
    // 30 ms for a comma at the fastest).
    if (!b.Prava) continue;
    const float r = HitrostBesede(b);
    // A rate that is not a number counts as the normal one.
    const float delitelj = (std::isnan(r) ? 1.0f : std::clamp(r, 0.1f, 2.0f)) * hitrostModela;
    std::uint64_t prvi, konec;
    FonemiBesede(b, prvi, konec);
    for (std::uint64_t i = prvi; i < konec; ++i) {
      if (Prekinjeno()) return LYR_PREKINJENO;
      if (delitelj > 0.0f) PomnoziTrajanje(*Fonemi[i], 1.0f / delitelj);
    }
  }
  return REZ_V_REDU;
}

T_REZULTAT RLyrStProzodija::OmejiTrajanja() {
  const float minSamoglasnikov = F(Model, mp::kMinimumSamoglasnikov);
  const float minNezvocnikov = F(Model, mp::kMinimumNezvocnikov);
  const float faktorSamoglasnikov = F(Model, mp::kFaktorSamoglasnikov);
  const float faktorNezvocnikov = F(Model, mp::kFaktorNezvocnikov);
  const float koncno = F(Model, mp::kKoncnoDaljsanje);
  for (std::uint64_t w = 0; w < Besede.Stevilo(); ++w) {
    if (Prekinjeno()) return LYR_PREKINJENO;
    const T_LYRPROBESEDA& b = Besede[w];
    std::uint64_t prvi, konec;
    FonemiBesede(b, prvi, konec);
    for (std::uint64_t i = prvi; i < konec; ++i) {
      RLyrElFonem& f = *Fonemi[i];
      const bool samoglasnik = JeSamoglasnik(f.Fonem);
      if (ImaZapis(f.Fonem)) {
        const auto najmanj = mp::Beri<std::uint32_t>(Model, mp::Zapis(f.Fonem) + mp::kZapisMinimum);
        const float minimum =
            OmejiTrajanje(static_cast<float>(najmanj) * (samoglasnik ? minSamoglasnikov : minNezvocnikov));
        if (f.Trajanje < minimum) f.Trajanje = minimum;
      }
      PomnoziTrajanje(f, samoglasnik ? faktorSamoglasnikov : faktorNezvocnikov);
    }
    if ((b.KonecPovedi || b.KonecObmocja) && b.Konec > b.Prvi) {
      const T_LYRPROZLOG& z = Zlogi[b.Konec - 1];
      for (std::uint64_t i = z.Prvi; i < z.Konec; ++i) PomnoziTrajanje(*Fonemi[i], koncno);
    }
  }
  return REZ_V_REDU;
}
