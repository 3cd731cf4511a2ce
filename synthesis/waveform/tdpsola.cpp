// Time-domain pitch-synchronous overlap-add: the window table, the
// periodic and non-periodic rebuilding of a unit, silence, and the walk
// over a sentence's units.
#include "synthesis/waveform/tdpsola.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

using T_ENOTA = RLyrStTDPSOLAOsn::T_ENOTA;

// x within [lo, hi]; a value that is not a number takes lo.
float Omeji(float x, float lo, float hi) { return !(x >= lo) ? lo : (x > hi ? hi : x); }

// A duration or pitch from the prosody: a finite value of at least 0, else
// 0 (which every operation treats as "none").
float Cilj(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// x + 0.5 truncated, for the non-negative, bounded sizes of a unit.
std::uint64_t Zaokrozi(float x) { return static_cast<std::uint64_t>(static_cast<double>(x) + 0.5); }

// `n` zero samples in `enota` (its marks emptied). False when memory runs
// out.
bool Tihe(T_ENOTA& enota, std::uint64_t n) {
  enota.Tocke.NastaviStevilo(0);
  enota.Vzorci.NastaviStevilo(0);
  if (JeNapaka(enota.Vzorci.Rezerviraj(n, true))) return false;
  enota.Vzorci.NastaviStevilo(n);
  std::fill_n(enota.Vzorci.Podatki(), n, T_LYRVZOREC16M{0});
  return true;
}

// Marks the periodic operation can use: at least two, strictly ascending,
// inside the samples.
bool UporabneOznake(const T_ENOTA& e) {
  const std::uint64_t n = e.Tocke.Stevilo();
  if (n < 2) return false;
  for (std::uint64_t i = 0; i < n; ++i)
    if (e.Tocke[i] >= e.Vzorci.Stevilo() || (i && e.Tocke[i] <= e.Tocke[i - 1])) return false;
  return true;
}

// A period of fewer than 2.5 samples would round to none; one longer than
// the unit (or not a number) is no period of it.
bool UporabnaPerioda(const T_ENOTA& e) {
  return std::isfinite(e.Perioda) && e.Perioda >= 2.5f &&
         e.Perioda <= static_cast<float>(e.Vzorci.Stevilo());
}

void Izprazni(T_ENOTA& e) {
  e.Tocke.Rezerviraj(0, true);
  e.Vzorci.Rezerviraj(0, true);
}

}  // namespace

void UstvariHannovoOkno(std::int64_t (&okno)[LYR_TOCK_OKNA]) {
  constexpr double kPi = 3.14159265358979323846;
  float w[LYR_TOCK_OKNA];
  for (std::size_t i = 1; i <= LYR_TOCK_OKNA / 2; ++i) {
    const float v = static_cast<float>(0.5 * (1.0 - std::cos(2.0 * kPi * static_cast<double>(i) / 513.0)));
    w[i - 1] = w[LYR_TOCK_OKNA - i] = v;
  }
  for (std::size_t k = 0; k < LYR_TOCK_OKNA; ++k)
    okno[k] = static_cast<std::int64_t>(w[k] * static_cast<float>(LYR_MERILO_OKNA) + 0.5f);
}

T_LYRVZOREC16M Nasici(std::int64_t v) {
  return static_cast<T_LYRVZOREC16M>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
}

// ---------------------------------------------------------------------------
// The stage

T_REZULTAT RLyrStTDPSOLAOsn::Odpri() {
  const T_REZULTAT r = RLyrStopnja::Odpri();
  if (JeNapaka(r)) return r;
  UstvariHannovoOkno(m_Okno);
  m_UteziZa[0] = m_UteziZa[1] = 0;
  return REZ_V_REDU;
}

T_REZULTAT RLyrStTDPSOLAOsn::ObdelajElement() {
  if (Trenutni && dynamic_cast<RLyrElZvokFonema*>(Trenutni->Vrednost)) return SintetizirajEnoto();
  return RLyrStopnja::ObdelajElement();
}

std::uint64_t RLyrStTDPSOLAOsn::Frekvenca() const {
  return Obvestilnik ? Obvestilnik->Frekvenca : LYR_PRIVZETA_FREKVENCA;
}

namespace {

// The per-sample loops below carry no coverage instrumentation in the
// fuzzers' builds: tracing each sample's comparisons took about 15 % of
// the whole speech road's time, and the loops have no branch of their own
// to find.
#if defined(__clang__)
#define LYR_BREZ_POKRITJA __attribute__((no_sanitize("coverage")))
#else
#define LYR_BREZ_POKRITJA
#endif

// Steps through the window points of a run of n samples: sample j takes
// point j * H / n of the half (H its length), found by whole and remainder
// parts instead of a division per sample.
class RKorakiOkna {
 public:
  explicit RKorakiOkna(std::uint64_t n)
      : m_N(n), m_Korak(LYR_TOCK_OKNA / 2 / n), m_OstanekKoraka(LYR_TOCK_OKNA / 2 % n) {}
  // The weights of the next m samples. A weight is at most 4096, so 16 bits
  // hold it.
  LYR_BREZ_POKRITJA void Utezi(const std::int64_t* polovica, std::uint64_t m, std::int16_t* utezi) {
    for (std::uint64_t k = 0; k < m; ++k) {
      utezi[k] = static_cast<std::int16_t>(polovica[m_Tocka]);
      m_Tocka += m_Korak;
      m_Ostanek += m_OstanekKoraka;
      if (m_Ostanek >= m_N) {
        m_Ostanek -= m_N;
        ++m_Tocka;
      }
    }
  }

 private:
  std::uint64_t m_N, m_Korak, m_OstanekKoraka;
  std::uint64_t m_Tocka = 0, m_Ostanek = 0;
};

// out[k] += in[k] x weight[k] / 4096, saturated. No state is carried from
// sample to sample, so the compiler runs several at once; a sample times a
// weight and the sum stay well inside 32 bits.
LYR_BREZ_POKRITJA void DodajZUtezmi(const T_LYRVZOREC16M* vhod, T_LYRVZOREC16M* izhod,
                                    const std::int16_t* utezi, std::uint64_t m) {
  for (std::uint64_t k = 0; k < m; ++k) {
    constexpr std::int32_t kMerilo = static_cast<std::int32_t>(LYR_MERILO_OKNA);
    const std::int32_t vsota =
        izhod[k] + (std::int32_t{vhod[k]} * std::int32_t{utezi[k]}) / kMerilo;
    izhod[k] = static_cast<T_LYRVZOREC16M>(std::clamp<std::int32_t>(vsota, INT16_MIN, INT16_MAX));
  }
}

}  // namespace

void RLyrStTDPSOLAOsn::DodajUtezeno(const T_LYRVZOREC16M* vhod, T_LYRVZOREC16M* izhod,
                                    std::uint64_t n, bool narascajoce) const {
  if (n == 0) return;
  const std::int64_t* polovica = m_Okno + (narascajoce ? 0 : LYR_TOCK_OKNA / 2);
  constexpr std::uint64_t kBlok = LYR_TOCK_OKNA / 2;
  if (n <= kBlok) {
    const int h = narascajoce ? 0 : 1;
    if (m_UteziZa[h] != n) {
      RKorakiOkna(n).Utezi(polovica, n, m_Utezi[h]);
      m_UteziZa[h] = n;
    }
    DodajZUtezmi(vhod, izhod, m_Utezi[h], n);
    return;
  }
  RKorakiOkna koraki(n);
  std::int16_t utezi[kBlok];
  for (std::uint64_t od = 0; od < n; od += kBlok) {
    const std::uint64_t m = std::min(kBlok, n - od);
    koraki.Utezi(polovica, m, utezi);
    DodajZUtezmi(vhod + od, izhod + od, utezi, m);
  }
}

T_REZULTAT RLyrStTDPSOLAOsn::Tisina(float trajanje, T_ENOTA& izhod, std::uint64_t* preostanek) {
  const float ms = std::min(Cilj(trajanje), LYR_NAJDALJSA_TISINA_MS);
  // Bounded before the conversion: a rate of absurd size cannot overflow it.
  const float vzorcev = std::min(static_cast<float>(Frekvenca()) * ms / 1000.0f, 1e12f);
  const std::uint64_t vseh = static_cast<std::uint64_t>(vzorcev);
  const std::uint64_t kos = std::max<std::uint64_t>(1, Frekvenca() * LYR_KOS_TISINE_MS / 1000);
  const std::uint64_t zdaj = std::min(vseh, kos);
  izhod.Fonem = FON_PREMOR;
  izhod.Perioda = 0.0f;
  if (preostanek) *preostanek = vseh - zdaj;
  if (!Tihe(izhod, zdaj)) return LYR_NAPAKA_POMNILNIK;
  return REZ_V_REDU;
}

T_REZULTAT RLyrStTDPSOLAOsn::SintetizirajEnoto() {
  auto* zvok = Trenutni ? dynamic_cast<RLyrElZvokFonema*>(Trenutni->Vrednost) : nullptr;
  if (!zvok) return NAP_NEVELJAVEN_PARAMETER;
  T_ENOTA izvor, izhod;
  izvor.Fonem = static_cast<std::int32_t>(Stanje.Fonem.Fonem);
  izvor.Perioda = zvok->Perioda;
  izvor.Tocke.Zamenjaj(zvok->Tocke);
  izvor.Vzorci.Zamenjaj(zvok->Vzorci);
  const float trajanje = Cilj(Stanje.Fonem.Trajanje);
  const float visina = Cilj(Stanje.Fonem.Visina);

  std::uint64_t preostanek = 0;
  T_REZULTAT r;
  if (izvor.Vzorci.Stevilo() == 0)
    r = Tisina(trajanje, izhod, &preostanek);
  else if (UporabneOznake(izvor) && UporabnaPerioda(izvor))
    r = SintetizirajPeriodicno(izvor, trajanje, visina, izhod);
  else
    r = SintetizirajNeperiodicno(izvor, trajanje, izhod);
  if (JeNapaka(r)) {
    zvok->Tocke.Zamenjaj(izvor.Tocke);
    zvok->Vzorci.Zamenjaj(izvor.Vzorci);
    return r;
  }
  zvok->Perioda = izhod.Perioda;
  zvok->Tocke.Zamenjaj(izhod.Tocke);
  zvok->Vzorci.Zamenjaj(izhod.Vzorci);
  Stanje.Posodobi(zvok);
  T_VOZEL* zadnji = Trenutni;

  // The rest of a long silence follows in units of its own, so that no
  // single block grows with a length that came from outside.
  const std::uint64_t kos = std::max<std::uint64_t>(1, Frekvenca() * LYR_KOS_TISINE_MS / 1000);
  while (preostanek) {
    const std::uint64_t n = std::min(preostanek, kos);
    auto* dodatni = new (std::nothrow) RLyrElZvokFonema(0.0f, zvok->Zacetek, zvok->Konec);
    if (!dodatni || !Tihe(izhod, n)) {
      delete dodatni;
      Trenutni = zadnji->Naslednji;
      return LYR_NAPAKA_POMNILNIK;
    }
    dodatni->Vzorci.Zamenjaj(izhod.Vzorci);
    T_VOZEL* vozel = Elementi ? Elementi->VstaviElementZa(dodatni, zadnji) : nullptr;
    if (!vozel) {
      if (!Elementi) delete dodatni;
      Trenutni = zadnji->Naslednji;
      return LYR_NAPAKA_POMNILNIK;
    }
    Stanje.Posodobi(dodatni);
    zadnji = vozel;
    preostanek -= n;
  }
  Trenutni = zadnji->Naslednji;
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------
// Periodic: the part between the first and the last mark rebuilt period by
// period at the new pitch.

T_REZULTAT RLyrStTDPSOLAPer3::SintetizirajPeriodicno(const T_ENOTA& izvor, float trajanje,
                                                    float visina, T_ENOTA& izhod) {
  // Without marks or a period to work with, only the cross-fade is safe.
  if (!UporabneOznake(izvor) || !UporabnaPerioda(izvor))
    return SintetizirajNeperiodicno(izvor, trajanje, izhod);
  const std::uint64_t R = Frekvenca();
  const std::uint64_t S = izvor.Vzorci.Stevilo();
  const std::uint64_t N = izvor.Tocke.Stevilo();
  const std::uint64_t* m = izvor.Tocke.Podatki();
  const float P = izvor.Perioda;
  trajanje = Cilj(trajanje);
  visina = Cilj(visina);

  const float rd =
      Omeji(static_cast<float>(R) * trajanje / 1000.0f / static_cast<float>(S), 0.1f, 3.0f);
  const float rp =
      visina > 0.0f ? Omeji(static_cast<float>(R) / visina / P, 0.2f, 1.8f) : 1.8f;
  const std::uint64_t T = std::max<std::uint64_t>(1, Zaokrozi(P * rp));
  const std::uint64_t V = Zaokrozi(static_cast<float>(S) * rd);
  const std::uint64_t h = m[0];
  const std::uint64_t t = S - m[N - 1];
  const std::uint64_t A = std::max(V, h + t) - h - t;
  const std::uint64_t C = Zaokrozi(static_cast<float>(A) / static_cast<float>(T));
  const std::uint64_t zadnjaOznaka = h + (C + 1) * T;
  const std::uint64_t dolzina = zadnjaOznaka + t;

  izhod.Fonem = izvor.Fonem;
  izhod.Perioda = static_cast<float>(T);
  izhod.Tocke.NastaviStevilo(0);
  izhod.Vzorci.NastaviStevilo(0);
  if (JeNapaka(izhod.Tocke.Rezerviraj(C + 2, true)) ||
      JeNapaka(izhod.Vzorci.Rezerviraj(dolzina, true))) {
    Izprazni(izhod);
    return LYR_NAPAKA_POMNILNIK;
  }
  for (std::uint64_t k = 0; k < C + 2; ++k) izhod.Tocke.Dodaj(h + k * T);
  izhod.Vzorci.NastaviStevilo(dolzina);
  const T_LYRVZOREC16M* vhod = izvor.Vzorci.Podatki();
  T_LYRVZOREC16M* izh = izhod.Vzorci.Podatki();
  std::copy_n(vhod, h, izh);
  std::fill_n(izh + h, (C + 1) * T, T_LYRVZOREC16M{0});

  const std::uint64_t W = std::min<std::uint64_t>(T, static_cast<std::uint64_t>(P));
  for (std::uint64_t k = 0; k < C + 2; ++k) {
    const std::uint64_t o = h + k * T;
    std::uint64_t s;
    if (k == 0)
      s = h;
    else if (k == C + 1)
      s = m[N - 1];
    else
      s = m[((k - 1) * (N - 2)) / C + 1];
    const std::uint64_t L = k == 0 ? 0 : std::min(W, std::min(o, s) - h);
    const std::uint64_t F = k == C + 1 ? 0 : std::min({W, zadnjaOznaka - o, m[N - 1] - s});
    DodajUtezeno(vhod + s - L, izh + o - L, L, true);
    DodajUtezeno(vhod + s, izh + o, F, false);
  }
  std::copy_n(vhod + m[N - 1], t, izh + zadnjaOznaka);
  return REZ_V_REDU;
}

// ---------------------------------------------------------------------------
// Non-periodic: the head fades out while the tail fades in.

T_REZULTAT RLyrStTDPSOLANPer1::SintetizirajNeperiodicno(const T_ENOTA& izvor, float trajanje,
                                                       T_ENOTA& izhod) {
  const std::uint64_t S = izvor.Vzorci.Stevilo();
  if (S == 0) return Tisina(trajanje, izhod);
  const float r = Omeji(static_cast<float>(Frekvenca()) * Cilj(trajanje) / 1000.0f /
                            static_cast<float>(S),
                        0.5f, 1.05f);
  const std::uint64_t L = Zaokrozi(static_cast<float>(S) * r);
  izhod.Fonem = izvor.Fonem;
  izhod.Perioda = 0.0f;
  if (!Tihe(izhod, L)) {
    Izprazni(izhod);
    return LYR_NAPAKA_POMNILNIK;
  }
  const std::uint64_t n = std::min(L, S);
  DodajUtezeno(izvor.Vzorci.Podatki(), izhod.Vzorci.Podatki(), n, false);
  DodajUtezeno(izvor.Vzorci.Podatki() + S - n, izhod.Vzorci.Podatki() + L - n, n, true);
  return REZ_V_REDU;
}
