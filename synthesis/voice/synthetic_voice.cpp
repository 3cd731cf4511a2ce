// The synthetic test voice: each base phoneme is one short signal whose
// first half begins the phoneme and whose second half ends it. Voiced
// sounds are a pulse train (one pulse at each pitch mark) through a
// glottal low-pass, a cascade of formant resonators and lip radiation;
// fricatives are noise through a resonator; stops are a closure and a
// burst.
#include "synthesis/voice/synthetic_voice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "synthesis/model/phonemes.h"
#include "synthesis/voice/prosody_model.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Vrsta { Samoglasnik, Zvocnik, Pripornik, ZveneciPripornik, Zapornik, Zlitnik, Premor };

// One row a phoneme: its kind, up to three formants (0 none), the centre of
// its noise, whether it is voiced, its loudness (peak of the whole signal)
// and the length of each half in ms.
struct T_GLAS {
  T_LYRFONEM fonem;
  Vrsta vrsta;
  double formanti[3];
  double sum;
  bool zveneci;
  double vrh;
  double polovica;
};

// Formants of the vowels and sonorants after the usual averages for a male
// voice; the noise of fricatives and bursts by place of articulation.
constexpr T_GLAS kGlasovi[] = {
    {FON_a, Vrsta::Samoglasnik, {750, 1250, 2550}, 0, true, 14000, 60},
    {FON_e_ND, Vrsta::Samoglasnik, {420, 2100, 2700}, 0, true, 13000, 60},
    {FON_E, Vrsta::Samoglasnik, {580, 1800, 2550}, 0, true, 13000, 60},
    {FON_SVA, Vrsta::Samoglasnik, {500, 1450, 2450}, 0, true, 11000, 45},
    {FON_i, Vrsta::Samoglasnik, {300, 2250, 2950}, 0, true, 12000, 55},
    {FON_o_ND, Vrsta::Samoglasnik, {420, 850, 2500}, 0, true, 13000, 60},
    {FON_O, Vrsta::Samoglasnik, {580, 950, 2500}, 0, true, 13000, 60},
    {FON_u, Vrsta::Samoglasnik, {330, 750, 2400}, 0, true, 12000, 55},
    {FON_j, Vrsta::Zvocnik, {300, 2100, 2800}, 0, true, 8000, 40},
    {FON_l, Vrsta::Zvocnik, {380, 1000, 2600}, 0, true, 8000, 40},
    {FON_m, Vrsta::Zvocnik, {280, 1100, 2200}, 0, true, 7000, 45},
    {FON_n, Vrsta::Zvocnik, {280, 1500, 2500}, 0, true, 7000, 45},
    {FON_r, Vrsta::Zvocnik, {450, 1250, 1650}, 0, true, 8000, 40},
    {FON_v, Vrsta::Zvocnik, {320, 1150, 2300}, 0, true, 7000, 40},
    {FON_f, Vrsta::Pripornik, {0, 0, 0}, 4000, false, 2500, 50},
    {FON_s, Vrsta::Pripornik, {0, 0, 0}, 5500, false, 4000, 55},
    {FON_S, Vrsta::Pripornik, {0, 0, 0}, 2800, false, 4000, 55},
    {FON_x, Vrsta::Pripornik, {0, 0, 0}, 1500, false, 3000, 50},
    {FON_z, Vrsta::ZveneciPripornik, {250, 0, 0}, 5500, true, 5000, 50},
    {FON_Z, Vrsta::ZveneciPripornik, {250, 0, 0}, 2800, true, 5000, 50},
    {FON_p, Vrsta::Zapornik, {0, 0, 0}, 800, false, 6000, 40},
    {FON_t, Vrsta::Zapornik, {0, 0, 0}, 4000, false, 6000, 40},
    {FON_k, Vrsta::Zapornik, {0, 0, 0}, 2000, false, 6000, 40},
    {FON_b, Vrsta::Zapornik, {250, 0, 0}, 800, true, 5000, 35},
    {FON_d, Vrsta::Zapornik, {250, 0, 0}, 3500, true, 5000, 35},
    {FON_g, Vrsta::Zapornik, {250, 0, 0}, 1800, true, 5000, 35},
    {FON_ts, Vrsta::Zlitnik, {0, 0, 0}, 5500, false, 4500, 50},
    {FON_tS, Vrsta::Zlitnik, {0, 0, 0}, 2800, false, 4500, 50},
    {FON_PREMOR, Vrsta::Premor, {0, 0, 0}, 0, false, 0, 0},
};

// A two-pole resonator of unit gain at 0 Hz.
class Resonator {
 public:
  Resonator(double f, double pasovna, double frekvenca) {
    const double r = std::exp(-kPi * pasovna / frekvenca);
    m_C = -r * r;
    m_B = 2.0 * r * std::cos(2.0 * kPi * f / frekvenca);
    m_A = 1.0 - m_B - m_C;
  }
  double operator()(double x) {
    const double y = m_A * x + m_B * m_Y1 + m_C * m_Y2;
    m_Y2 = m_Y1;
    m_Y1 = y;
    return y;
  }

 private:
  double m_A, m_B, m_C, m_Y1 = 0, m_Y2 = 0;
};

// Reproducible noise in [-1, 1].
class Sum {
 public:
  explicit Sum(std::uint32_t seme) : m_Stanje(seme * 2654435761u + 1) {}
  double operator()() {
    m_Stanje = m_Stanje * 1664525u + 1013904223u;
    return static_cast<double>(m_Stanje >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  std::uint32_t m_Stanje;
};

const T_GLAS* Glas(std::uint8_t fonem) {
  for (const T_GLAS& g : kGlasovi)
    if (g.fonem == fonem) return &g;
  return nullptr;
}

// The phoneme's whole signal of 2 x `polovica` samples, and the positions
// of its pulses.
void Signal(const T_GLAS& g, std::uint32_t frekvenca, std::size_t polovica, std::vector<double>* x,
            std::vector<std::uint64_t>* oznake) {
  const std::size_t n = 2 * polovica;
  const double R = frekvenca, nyquist = 0.45 * R;
  x->assign(n, 0.0);
  // Pulses at the pitch marks, every R / F0 samples from half a period on.
  std::vector<double> vzbujanje(n, 0.0);
  if (g.zveneci) {
    const double perioda = R / LYR_SINTETICNI_TON;
    for (double t = perioda / 2; t < static_cast<double>(n); t += perioda) {
      const auto i = static_cast<std::size_t>(std::lround(t));
      if (i >= n) break;
      vzbujanje[i] = 1.0;
      oznake->push_back(i);
    }
  }
  // Voicing through the glottal low-pass and the formants.
  std::vector<double> glas(n, 0.0);
  if (g.zveneci) {
    double nizko = 0.0;
    std::vector<Resonator> formanti;
    for (int k = 0; k < 3; ++k)
      if (g.formanti[k] > 0 && g.formanti[k] < nyquist)
        formanti.emplace_back(g.formanti[k], 60.0 + 30.0 * k, R);
    for (std::size_t i = 0; i < n; ++i) {
      nizko = vzbujanje[i] + 0.95 * nizko;
      double y = nizko;
      for (Resonator& f : formanti) y = f(y);
      glas[i] = y;
    }
    // Lip radiation: the first difference.
    for (std::size_t i = n; i-- > 1;) glas[i] -= glas[i - 1];
  }
  // Noise through one resonator at its centre (below the Nyquist limit).
  std::vector<double> sum(n, 0.0);
  if (g.sum > 0) {
    Sum vir(g.fonem);
    Resonator f(std::min(g.sum, nyquist), g.sum / 4, R);
    for (std::size_t i = 0; i < n; ++i) sum[i] = f(vir());
  }
  auto Vrh = [](const std::vector<double>& v) {
    double m = 0;
    for (double a : v) m = std::max(m, std::fabs(a));
    return m > 0 ? m : 1.0;
  };
  const double vrhGlasu = Vrh(glas), vrhSuma = Vrh(sum);
  const std::size_t pok = n / 2;  // where a stop's burst starts
  for (std::size_t i = 0; i < n; ++i) {
    const double v = glas[i] / vrhGlasu, s = sum[i] / vrhSuma;
    double y = 0.0;
    switch (g.vrsta) {
      case Vrsta::Samoglasnik:
        y = v;
        break;
      case Vrsta::Zvocnik:
        // A trill's beats; the others steady.
        y = g.fonem == FON_r ? v * (0.6 + 0.4 * std::cos(2 * kPi * 25.0 * i / R)) : v;
        if (g.fonem == FON_v) y += 0.08 * s;
        break;
      case Vrsta::Pripornik:
        y = s;
        break;
      case Vrsta::ZveneciPripornik:
        y = 0.45 * v + 0.55 * s;
        break;
      case Vrsta::Zapornik:
      case Vrsta::Zlitnik: {
        // Closure (a voice bar for voiced stops), then the burst: a decaying
        // noise for stops, the fricative's noise after it for affricates.
        if (i < pok) {
          y = g.zveneci ? 0.25 * v : 0.0;
        } else {
          const double t = static_cast<double>(i - pok) / R;
          const double pokanje = std::exp(-t / 0.006);
          y = g.vrsta == Vrsta::Zapornik ? s * (pokanje + 0.15) + (g.zveneci ? 0.25 * v : 0.0)
                                           : s * std::max(pokanje, 0.6);
        }
        break;
      }
      case Vrsta::Premor:
        break;
    }
    (*x)[i] = y;
  }
  // Short fades at both ends soften the joins between phonemes.
  const std::size_t prehod = std::min<std::size_t>(n / 4, static_cast<std::size_t>(R * 0.003));
  for (std::size_t i = 0; i < prehod; ++i) {
    const double a = static_cast<double>(i) / static_cast<double>(prehod);
    (*x)[i] *= a;
    (*x)[n - 1 - i] *= a;
  }
  const double vrh = Vrh(*x);
  for (double& a : *x) a = a / vrh * g.vrh;
}

void Polovica(const std::vector<double>& x, const std::vector<std::uint64_t>& oznake,
              std::size_t od, std::size_t n, std::uint8_t fonem, float perioda,
              T_LYRPISANAPOLOVICA* h) {
  h->Fonem = fonem;
  h->Perioda = oznake.empty() ? 0.0f : perioda;
  h->Vzorci.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    h->Vzorci[i] = static_cast<std::int16_t>(std::clamp(std::lround(x[od + i]), -32768L, 32767L));
  h->Tocke.clear();
  for (std::uint64_t o : oznake)
    if (o >= od && o < od + n) h->Tocke.push_back(o - od);
  if (h->Tocke.empty()) h->Perioda = 0.0f;
}

void NastaviF(BYTE* m, std::size_t o, float v) { std::memcpy(m + o, &v, 4); }
void NastaviI(BYTE* m, std::size_t o, std::int32_t v) { std::memcpy(m + o, &v, 4); }

}  // namespace

void SinteticniFonem(std::uint8_t fonem, std::uint32_t frekvenca, T_LYRPISANAPOLOVICA* zacetek,
                     T_LYRPISANAPOLOVICA* konec) {
  *zacetek = T_LYRPISANAPOLOVICA{};
  *konec = T_LYRPISANAPOLOVICA{};
  zacetek->Fonem = konec->Fonem = fonem;
  const T_GLAS* g = Glas(fonem);
  if (!g || g->vrsta == Vrsta::Premor || frekvenca == 0) return;
  const auto polovica = static_cast<std::size_t>(std::lround(g->polovica * frekvenca / 1000.0));
  std::vector<double> x;
  std::vector<std::uint64_t> oznake;
  Signal(*g, frekvenca, polovica, &x, &oznake);
  const auto perioda = static_cast<float>(frekvenca / LYR_SINTETICNI_TON);
  Polovica(x, oznake, 0, polovica, fonem, perioda, zacetek);
  Polovica(x, oznake, polovica, polovica, fonem, perioda, konec);
}

std::vector<T_LYRPISANDIFON> SinteticniNabor(std::uint32_t frekvenca) {
  std::vector<T_LYRPISANAPOLOVICA> zacetki, konci;
  std::vector<std::uint8_t> fonemi;
  for (const T_GLAS& g : kGlasovi) {
    fonemi.push_back(static_cast<std::uint8_t>(g.fonem));
    zacetki.emplace_back();
    konci.emplace_back();
    SinteticniFonem(fonemi.back(), frekvenca, &zacetki.back(), &konci.back());
  }
  std::vector<T_LYRPISANDIFON> difoni;
  difoni.reserve(fonemi.size() * fonemi.size());
  for (std::size_t a = 0; a < fonemi.size(); ++a)
    for (std::size_t b = 0; b < fonemi.size(); ++b) difoni.push_back({konci[a], zacetki[b]});
  return difoni;
}

void SinteticniModel(BYTE (&model)[LYR_VELIKOST_MODELA]) {
  namespace mp = model_prozodije;
  std::memset(model, 0, sizeof model);
  NastaviF(model, mp::kHitrost, 1.0f);
  for (std::size_t h = 1; h < LYR_STEVILO_FONEMOV; ++h) {
    const char* razredi = RazrediFonema(static_cast<T_LYRFONEM>(h));
    const bool samoglasnik = razredi && razredi[0] == 'V';
    const std::uint32_t minimum = samoglasnik ? 40 : 30;
    std::memcpy(model + mp::Zapis(h), &minimum, 4);
    // Vowels: d0..d3 after the stress rules' order; other phonemes: d0
    // alone, d1 before a consonant.
    const float trajanja[2][4] = {{70, 55, 65, 60}, {110, 95, 120, 85}};
    const float visine[2][4] = {{0, 0, 0, 0}, {135, 130, 128, 118}};
    for (int k = 0; k < 4; ++k) {
      NastaviF(model, mp::Zapis(h) + mp::kZapisTrajanja + 4 * k, trajanja[samoglasnik][k]);
      NastaviF(model, mp::Zapis(h) + mp::kZapisVisine + 4 * k, visine[samoglasnik][k]);
    }
  }
  NastaviF(model, mp::kReferencnoTrajanje, 300.0f);
  NastaviF(model, mp::kEksponent, 0.3f);
  NastaviF(model, mp::kUtez, 0.5f);
  model[mp::kNacinTrajanj] = 1;
  for (std::size_t i = 0; i < 11; ++i) NastaviI(model, mp::kNaglasi + 4 * i, i % 2 ? 4 : 12);
  model[mp::kNacinNaglasa] = 1;
  for (std::size_t o : {mp::kFaktorNezvocnikov, mp::kFaktorSamoglasnikov, mp::kPremoriHitreje,
                        mp::kPremoriPocasneje, mp::kMinimumSamoglasnikov, mp::kMinimumNezvocnikov})
    NastaviF(model, o, 1.0f);
  NastaviF(model, mp::kKoncnoDaljsanje, 1.25f);
  for (std::size_t c = 0; c < mp::kStevRazredovLocil; ++c) NastaviF(model, mp::kPremori + 4 * c, 250.0f);
  const float meje[4] = {25, 35, 20, 30};
  for (int k = 0; k < 4; ++k) NastaviF(model, mp::kMejeTona + 4 * k, meje[k]);
  // Position pitches (x added to the word, y and z its first and last
  // consonant): a sentence begins a little higher and ends lower.
  const float polozaji[3][3] = {{8, 125, 120}, {0, 122, 116}, {-10, 116, 100}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) NastaviF(model, mp::kPolozajniToni + 12 * i + 4 * k, polozaji[i][k]);
  NastaviI(model, mp::kKoncniNaglas, -8);
  model[mp::kIntonacija] = 2;  // no contour step
}

void SinteticniGlas(RLyrPisecGlasa& pisec, const std::vector<std::uint32_t>& frekvence) {
  BYTE model[LYR_VELIKOST_MODELA];
  SinteticniModel(model);
  pisec.DodajModel(model);
  std::vector<std::uint32_t> f = frekvence;
  if (f.empty()) f.push_back(LYR_PRIVZETA_FREKVENCA);
  for (std::uint32_t r : f) {
    pisec.DodajFormat(r);
    pisec.DodajNabor(SinteticniNabor(r));
  }
}
