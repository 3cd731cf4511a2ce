// TD-PSOLA: the window table, the periodic operation's marks and sources,
// the duration and pitch limits, the cross-fade, silence and its pieces,
// saturation, and units that cannot be periodic.
#include "synthesis/waveform/tdpsola.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/fault_injection.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

using T_ENOTA = RLyrStTDPSOLAOsn::T_ENOTA;

struct Stopnja {
  explicit Stopnja(std::uint64_t frekvenca = 16000) {
    obv.Frekvenca = frekvenca;
    EXPECT_EQ(st.Odpri(), REZ_V_REDU);
    EXPECT_EQ(st.NastaviVhod(&poved, &obv), REZ_V_REDU);
  }
  RLyrObvestilnik obv;
  RLyrPoved poved;
  RLyrStTDPSOLA st;
};

// `n` samples of value `v` with marks at `oznake`.
void Enota(T_ENOTA& e, std::uint64_t n, float perioda, const std::vector<std::uint64_t>& oznake,
           std::int16_t v = 100) {
  e.Perioda = perioda;
  e.Vzorci.Rezerviraj(n, true);
  e.Vzorci.NastaviStevilo(n);
  for (std::uint64_t i = 0; i < n; ++i) e.Vzorci[i] = v;
  e.Tocke.NastaviStevilo(0);
  for (std::uint64_t t : oznake) e.Tocke.Dodaj(t);
}

std::vector<std::uint64_t> Oznake(const T_ENOTA& e) {
  return std::vector<std::uint64_t>(e.Tocke.Podatki(), e.Tocke.Podatki() + e.Tocke.Stevilo());
}

std::vector<std::uint64_t> Vrsta(std::uint64_t od, std::uint64_t korak, std::uint64_t n) {
  std::vector<std::uint64_t> v;
  for (std::uint64_t i = 0; i < n; ++i) v.push_back(od + i * korak);
  return v;
}

TEST(Okno, HannTable) {
  std::int64_t o[LYR_TOCK_OKNA];
  UstvariHannovoOkno(o);
  EXPECT_EQ(o[0], 0);
  EXPECT_EQ(o[511], 0);
  EXPECT_EQ(o[1], 1);
  EXPECT_EQ(o[64], 615);
  EXPECT_EQ(o[128], 2067);
  for (int k = 254; k <= 257; ++k) EXPECT_EQ(o[k], 4096) << k;
  for (int j = 0; j < 256; ++j) {
    EXPECT_EQ(o[j], o[511 - j]) << j;
    EXPECT_GE(o[j] + o[256 + j], 4096) << j;
    EXPECT_LE(o[j] + o[256 + j], 4109) << j;
    if (j) {
      EXPECT_GE(o[j], o[j - 1]) << j;
    }
  }
  Stopnja s;
  EXPECT_EQ(s.st.Okno()[128], 2067);
}

TEST(Periodicno, MarksAndTheirSources) {
  // Each source mark's sample says which mark it is, so each output mark
  // shows its source. The first row is the worked example: 1000 samples of
  // period 100 at 16 kHz, 62.5 ms at 200 Hz: T = 80, V = 1000, A = 800,
  // C = 10, twelve marks 100 .. 980, 1080 samples, inner sources
  // (i x 7) / 10 + 1. The second: four marks, five inner ones, (i x 2) / 5 + 1.
  struct Primer {
    std::uint64_t vzorcev, oznak;
    float trajanje, visina;
    std::uint64_t perioda, dolzina;
    std::vector<int> viri;
  };
  const Primer primeri[] = {
      {1000, 9, 62.5f, 200.0f, 80, 1080, {0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 8}},
      {500, 4, 43.75f, 160.0f, 100, 800, {0, 1, 1, 1, 2, 2, 3}},
  };
  Stopnja s;
  for (const Primer& p : primeri) {
    T_ENOTA izvor, izhod;
    Enota(izvor, p.vzorcev, 100.0f, Vrsta(100, 100, p.oznak));
    for (std::uint64_t i = 0; i < p.oznak; ++i)
      izvor.Vzorci[100 + 100 * i] = static_cast<std::int16_t>(1000 + i);
    ASSERT_EQ(s.st.SintetizirajPeriodicno(izvor, p.trajanje, p.visina, izhod), REZ_V_REDU);
    EXPECT_FLOAT_EQ(izhod.Perioda, static_cast<float>(p.perioda));
    EXPECT_EQ(Oznake(izhod), Vrsta(100, p.perioda, p.viri.size())) << p.vzorcev;
    ASSERT_EQ(izhod.Vzorci.Stevilo(), p.dolzina);
    for (std::size_t k = 0; k < p.viri.size(); ++k)
      EXPECT_EQ(izhod.Vzorci[100 + p.perioda * k], 1000 + p.viri[k]) << p.vzorcev << " " << k;
    // Head and tail as recorded.
    EXPECT_EQ(izhod.Vzorci[0], 100);
    EXPECT_EQ(izhod.Vzorci[p.dolzina - 1], 100);
  }
}

TEST(Periodicno, LimitsOfDurationAndPitch) {
  Stopnja s;
  T_ENOTA izvor, izhod;
  Enota(izvor, 1000, 100.0f, Vrsta(100, 100, 9));
  struct Primer {
    float trajanje, visina;
    std::uint64_t perioda, dolzina;
  };
  const Primer primeri[] = {
      {1000.0f, 160.0f, 100, 3100},  // more than three times: 3000 wanted
      {62.5f, 0.0f, 180, 1100},      // no pitch: 1.8 times the period
      {62.5f, 1000.0f, 20, 1020},    // high pitch: 0.2 times the period
      {1.0f, 160.0f, 100, 300},      // shorter than head and tail: C = 0
      {0.0f, 160.0f, 100, 300},
  };
  for (const Primer& p : primeri) {
    ASSERT_EQ(s.st.SintetizirajPeriodicno(izvor, p.trajanje, p.visina, izhod), REZ_V_REDU);
    EXPECT_EQ(izhod.Perioda, static_cast<float>(p.perioda)) << p.trajanje << " " << p.visina;
    EXPECT_EQ(izhod.Vzorci.Stevilo(), p.dolzina) << p.trajanje << " " << p.visina;
    const auto o = Oznake(izhod);
    ASSERT_GE(o.size(), 2u);
    EXPECT_EQ(o.front(), 100u);
    EXPECT_EQ(o.back() + 100, izhod.Vzorci.Stevilo());
  }
}

TEST(Neperiodicno, CrossFade) {
  Stopnja s;
  T_ENOTA izvor, izhod;
  Enota(izvor, 1000, 0.0f, {}, 1000);
  // Duration 0 halves the unit; a long one stops at 1.05.
  ASSERT_EQ(s.st.SintetizirajNeperiodicno(izvor, 0.0f, izhod), REZ_V_REDU);
  EXPECT_EQ(izhod.Vzorci.Stevilo(), 500u);
  EXPECT_EQ(izhod.Perioda, 0.0f);
  EXPECT_EQ(izhod.Tocke.Stevilo(), 0u);
  ASSERT_EQ(s.st.SintetizirajNeperiodicno(izvor, 1000.0f, izhod), REZ_V_REDU);
  EXPECT_EQ(izhod.Vzorci.Stevilo(), 1050u);
  // At its own length the unit comes back nearly unchanged.
  ASSERT_EQ(s.st.SintetizirajNeperiodicno(izvor, 62.5f, izhod), REZ_V_REDU);
  ASSERT_EQ(izhod.Vzorci.Stevilo(), 1000u);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_GE(izhod.Vzorci[i], 998) << i;
    EXPECT_LE(izhod.Vzorci[i], 1004) << i;
  }
}

TEST(Tisina, LengthsAndPieces) {
  Stopnja s;
  T_ENOTA e;
  std::uint64_t ostane = 99;
  ASSERT_EQ(s.st.Tisina(12.34f, e, &ostane), REZ_V_REDU);
  EXPECT_EQ(e.Vzorci.Stevilo(), 197u);  // truncated, not rounded
  EXPECT_EQ(e.Fonem, FON_PREMOR);
  EXPECT_EQ(ostane, 0u);
  for (float d : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                  -std::numeric_limits<float>::infinity()}) {
    ASSERT_EQ(s.st.Tisina(d, e, &ostane), REZ_V_REDU);
    EXPECT_EQ(e.Vzorci.Stevilo(), 0u) << d;
    EXPECT_EQ(ostane, 0u) << d;
  }
  ASSERT_EQ(s.st.Tisina(3500.0f, e, &ostane), REZ_V_REDU);
  EXPECT_EQ(e.Vzorci.Stevilo(), 16000u);
  EXPECT_EQ(ostane, 40000u);
  // A duration from outside cannot ask for more than ten minutes.
  ASSERT_EQ(s.st.Tisina(1e30f, e, &ostane), REZ_V_REDU);
  EXPECT_EQ(e.Vzorci.Stevilo(), 16000u);
  EXPECT_EQ(e.Vzorci.Stevilo() + ostane, 600u * 16000u);
}

// The units of a sentence of phonemes each followed by a unit, after the
// stage.
struct Stavek {
  void Fonem(T_LYRFONEM f, float trajanje, float visina, T_ENOTA& enota) {
    const std::uint64_t od = konec++;
    poved.Elementi.DodajElement(new RLyrElFonem(f, visina, trajanje, od, od + 1));
    auto* z = new RLyrElZvokFonema(enota.Perioda, od, od + 1);
    z->Vzorci.Zamenjaj(enota.Vzorci);
    z->Tocke.Zamenjaj(enota.Tocke);
    poved.Elementi.DodajElement(z);
  }
  T_REZULTAT Pozeni(std::uint64_t frekvenca = 16000) {
    obv.Frekvenca = frekvenca;
    EXPECT_EQ(st.Odpri(), REZ_V_REDU);
    EXPECT_EQ(st.NastaviVhod(&poved, &obv), REZ_V_REDU);
    return st.Obdelaj();
  }
  std::vector<const RLyrElZvokFonema*> Enote() const {
    std::vector<const RLyrElZvokFonema*> v;
    for (auto* n = poved.Elementi.Prvi(); n; n = n->Naslednji)
      if (auto* z = dynamic_cast<const RLyrElZvokFonema*>(n->Vrednost)) v.push_back(z);
    return v;
  }
  RLyrObvestilnik obv;
  RLyrPoved poved;
  RLyrStTDPSOLA st;
  std::uint64_t konec = 0;
};

TEST(Enote, EachUnitTakesItsPhonemesTargets) {
  Stavek s;
  T_ENOTA a, b, c, d;
  Enota(a, 1000, 100.0f, Vrsta(100, 100, 9));
  Enota(b, 1000, 0.0f, {});
  Enota(c, 0, 0.0f, {});
  Enota(d, 1000, 100.0f, Vrsta(100, 100, 9));
  s.Fonem(1, 62.5f, 200.0f, a);   // periodic: 1080
  s.Fonem(45, 0.0f, 0.0f, b);     // cross-faded to half
  s.Fonem(59, 2500.0f, 0.0f, c);  // silence in three pieces
  s.Fonem(1, 62.5f, 200.0f, d);
  ASSERT_EQ(s.Pozeni(), REZ_V_REDU);
  const auto e = s.Enote();
  ASSERT_EQ(e.size(), 6u);
  const std::uint64_t dolzine[] = {1080, 500, 16000, 16000, 8000, 1080};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(e[i]->Vzorci.Stevilo(), dolzine[i]) << i;
  EXPECT_EQ(e[0]->Perioda, 80.0f);
  EXPECT_EQ(e[0]->Tocke.Stevilo(), 12u);
  // The pieces of the silence keep its range and stand in order.
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(e[i]->Zacetek, 2u);
    EXPECT_EQ(e[i]->Tocke.Stevilo(), 0u);
  }
  EXPECT_EQ(s.poved.Elementi.Zadnji()->Vrednost, e[5]);
}

TEST(Enote, UnitsThatCannotBePeriodicAreCrossFaded) {
  // One mark; marks but a period below 2.5; a period longer than the unit;
  // a period that is no number; marks out of order; a mark past the end.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Primer {
    float perioda;
    std::vector<std::uint64_t> oznake;
  };
  const Primer primeri[] = {{100.0f, {500}},         {2.4f, Vrsta(10, 2, 400)},
                            {5000.0f, {100, 900}},   {nan, {100, 900}},
                            {100.0f, {500, 400, 600}}, {100.0f, {100, 1000}}};
  for (const Primer& p : primeri) {
    Stavek s;
    T_ENOTA a;
    Enota(a, 1000, p.perioda, p.oznake);
    s.Fonem(1, 0.0f, 200.0f, a);
    ASSERT_EQ(s.Pozeni(), REZ_V_REDU);
    const auto e = s.Enote();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->Vzorci.Stevilo(), 500u) << p.perioda;
    EXPECT_EQ(e[0]->Tocke.Stevilo(), 0u);
    EXPECT_EQ(e[0]->Perioda, 0.0f);
  }
}

TEST(Enote, TargetsThatAreNoNumbers) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float t : {nan, inf, -inf, -10.0f, 1e30f}) {
    Stavek s;
    T_ENOTA a, b;
    Enota(a, 1000, 100.0f, Vrsta(100, 100, 9));
    Enota(b, 1000, 0.0f, {});
    s.Fonem(1, t, t, a);
    s.Fonem(45, t, t, b);
    ASSERT_EQ(s.Pozeni(), REZ_V_REDU) << t;
    const auto e = s.Enote();
    ASSERT_EQ(e.size(), 2u);
    // A duration or pitch that is no positive number counts as 0 (the
    // shortest unit at 1.8 times the period); huge ones meet the limits.
    EXPECT_EQ(e[0]->Vzorci.Stevilo(), t == 1e30f ? 3020u : 380u) << t;
    EXPECT_EQ(e[1]->Vzorci.Stevilo(), t == 1e30f ? 1050u : 500u) << t;
  }
}

TEST(Enote, LoudOverlapSaturates) {
  // At its own length the cross-fade adds slightly more than the sample
  // itself; at full scale that must stop at the limits, not wrap round.
  for (std::int16_t v : {std::int16_t{32767}, std::int16_t{-32768}}) {
    Stavek s;
    T_ENOTA a, b;
    Enota(a, 1000, 0.0f, {}, v);
    Enota(b, 1000, 100.0f, Vrsta(100, 25, 33), v);  // marks closer than the period: overlaps
    s.Fonem(1, 62.5f, 0.0f, a);
    s.Fonem(1, 62.5f, 160.0f, b);
    ASSERT_EQ(s.Pozeni(), REZ_V_REDU);
    for (const RLyrElZvokFonema* e : s.Enote()) {
      int najvecji = 0;
      for (std::uint64_t i = 0; i < e->Vzorci.Stevilo(); ++i) {
        ASSERT_EQ(e->Vzorci[i] > 0, v > 0) << i;  // no wrap to the other sign
        najvecji = std::max(najvecji, std::abs(int{e->Vzorci[i]}));
      }
      EXPECT_EQ(najvecji, v > 0 ? 32767 : 32768);
    }
  }
}

TEST(Enote, AUnitKeepsItsOwnWhenMemoryRunsOut) {
  // Each allocation of the synthesis fails in turn (periodic, cross-faded,
  // silence pieces): the unit is left whole, or the walk goes through.
  int neuspelih = 0;
  for (int preskok = 0; preskok < 8; ++preskok) {
    Stavek s;
    T_ENOTA a, b, c;
    Enota(a, 1000, 100.0f, Vrsta(100, 100, 9));
    Enota(b, 1000, 0.0f, {});
    Enota(c, 0, 0.0f, {});
    s.Fonem(1, 62.5f, 200.0f, a);
    s.Fonem(45, 0.0f, 0.0f, b);
    s.Fonem(59, 1500.0f, 0.0f, c);
    s.obv.Frekvenca = 16000;
    ASSERT_EQ(s.st.Odpri(), REZ_V_REDU);
    ASSERT_EQ(s.st.NastaviVhod(&s.poved, &s.obv), REZ_V_REDU);
    plat::test::FailNextAllocation(preskok);
    const T_REZULTAT r = s.st.Obdelaj();
    plat::test::ClearFaults();
    if (r == REZ_V_REDU) continue;
    ASSERT_EQ(r, LYR_NAPAKA_POMNILNIK) << preskok;
    ++neuspelih;
    const auto e = s.Enote();
    ASSERT_GE(e.size(), 3u);
    // Units not reached, or the one that failed, hold what they held.
    const RLyrElZvokFonema* neobdelana = s.st.Trenutni
        ? dynamic_cast<const RLyrElZvokFonema*>(s.st.Trenutni->Vrednost) : nullptr;
    if (neobdelana == e[0]) {
      EXPECT_EQ(neobdelana->Vzorci.Stevilo(), 1000u);
      EXPECT_EQ(neobdelana->Tocke.Stevilo(), 9u);
    } else if (neobdelana == e[1]) {
      EXPECT_EQ(neobdelana->Vzorci.Stevilo(), 1000u);
    }
    for (const RLyrElZvokFonema* z : e) EXPECT_LE(z->Vzorci.Stevilo(), 16000u);
  }
  EXPECT_GE(neuspelih, 3);
}

// The overlap-add against its definition: sample j of a run of n takes
// window point j * 256 / n of the rising or falling half, the product is
// divided by 4096 towards zero and the sum saturates. Lengths around the
// half window and beyond, repeated and alternating (the weights of a
// length are kept for the next run of the same length).
class Utezeno : public RLyrStTDPSOLA {
 public:
  using RLyrStTDPSOLAOsn::DodajUtezeno;
};

TEST(Utezi, OverlapAddFollowsTheWindowAtEveryLength) {
  Utezeno st;
  ASSERT_EQ(st.Odpri(), REZ_V_REDU);
  std::uint32_t seme = 12345;
  auto Nakljucno = [&seme]() {
    seme = seme * 1103515245u + 12345u;
    return static_cast<std::int16_t>(seme >> 16);
  };
  for (std::uint64_t n : {1, 2, 3, 7, 100, 100, 37, 100, 255, 256, 256, 257, 300, 511, 512, 513,
                          1000, 4097, 3, 256}) {
    for (bool narascajoce : {true, false}) {
      std::vector<std::int16_t> vhod(n), izhod(n);
      for (std::uint64_t j = 0; j < n; ++j) {
        vhod[j] = j % 5 == 0 ? INT16_MAX : (j % 7 == 0 ? INT16_MIN : Nakljucno());
        izhod[j] = Nakljucno();
      }
      std::vector<std::int16_t> pricakovano(n);
      const std::int64_t* polovica = st.Okno() + (narascajoce ? 0 : LYR_TOCK_OKNA / 2);
      for (std::uint64_t j = 0; j < n; ++j) {
        const std::int64_t utez = polovica[(j * (LYR_TOCK_OKNA / 2)) / n];
        pricakovano[j] = Nasici(izhod[j] + (std::int64_t{vhod[j]} * utez) / LYR_MERILO_OKNA);
      }
      st.DodajUtezeno(vhod.data(), izhod.data(), n, narascajoce);
      ASSERT_EQ(izhod, pricakovano) << n << (narascajoce ? " rising" : " falling");
    }
  }
}

TEST(Nasici, Limits) {
  EXPECT_EQ(Nasici(40000), 32767);
  EXPECT_EQ(Nasici(-40000), -32768);
  EXPECT_EQ(Nasici(-5), -5);
}

}  // namespace
