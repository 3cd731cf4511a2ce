// The synthetic voice, and what generator and waveform make of it: the
// measured pitch and length of units against their targets.
#include "synthesis/voice/synthetic_voice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <filesystem>
#include <string>

#include "platform/utf8.h"
#include "synthesis/generator/generator.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/voice/voice_check.h"
#include "synthesis/waveform/tdpsola.h"

namespace {

TEST(SinteticniGlas, EveryBasePairAndACleanCheck) {
  const auto nabor = SinteticniNabor(16000);
  ASSERT_EQ(nabor.size(), 841u);
  for (const T_LYRPISANDIFON& d : nabor) {
    ASSERT_EQ(NadomestniFonem(d.Prva.Fonem), d.Prva.Fonem);
    for (const T_LYRPISANAPOLOVICA* h : {&d.Prva, &d.Druga}) {
      const char* r = RazrediFonema(h->Fonem);
      if (h->Fonem == FON_PREMOR) {
        EXPECT_TRUE(h->Vzorci.empty());
        continue;
      }
      ASSERT_FALSE(h->Vzorci.empty()) << int{h->Fonem};
      // Voiced sounds carry marks one period apart; voiceless ones none.
      const bool zveneci = r[0] == 'V' || r[2] == 'z';
      EXPECT_EQ(!h->Tocke.empty(), zveneci) << int{h->Fonem};
      for (std::size_t i = 1; i < h->Tocke.size(); ++i) {
        const std::uint64_t razmik = h->Tocke[i] - h->Tocke[i - 1];
        EXPECT_TRUE(razmik == 133 || razmik == 134) << int{h->Fonem};
      }
    }
  }
  RLyrPisecGlasa p, q;
  SinteticniGlas(p, {16000, 22050});
  SinteticniGlas(q, {16000, 22050});
  EXPECT_EQ(p.Podatki(), q.Podatki());  // deterministic
  const T_LYRPOROCILOGLASU porocilo = PreveriGlas(p.Podatki());
  EXPECT_EQ(porocilo.Napak, 0) << porocilo.Besedilo;
}

// The pitch of a signal by normalised autocorrelation over the lags of 60
// to 400 Hz: the shortest lag whose peak comes near the highest (a
// multiple of the period correlates as well).
double Ton(const T_LYRVZOREC16M* x, std::size_t n, double frekvenca) {
  const auto od = static_cast<std::size_t>(frekvenca / 400), do_ = static_cast<std::size_t>(frekvenca / 60);
  std::vector<double> r(do_ + 2, 0.0);
  double najvec = 0;
  for (std::size_t z = od; z <= do_ + 1 && z < n / 2; ++z) {
    double s = 0, e1 = 0, e2 = 0;
    for (std::size_t i = 0; i + z < n; ++i) {
      const double a = x[i], b = x[i + z];
      s += a * b;
      e1 += a * a;
      e2 += b * b;
    }
    r[z] = s / std::sqrt(e1 * e2 + 1e-9);
    najvec = std::max(najvec, r[z]);
  }
  for (std::size_t z = od + 1; z <= do_; ++z)
    if (r[z] >= 0.9 * najvec && r[z] >= r[z - 1] && r[z] >= r[z + 1]) return frekvenca / static_cast<double>(z);
  return 0.0;
}

class Veriga : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_Mapa = std::filesystem::temp_directory_path() / ("lyr_synthvoice_" + std::to_string(::getpid()));
    std::filesystem::create_directories(s_Mapa);
    RLyrPisecGlasa p;
    SinteticniGlas(p, {16000, 22050});
    ASSERT_EQ(p.Zapisi(plat::Utf16FromUtf8((s_Mapa / "Lyrovec.lyr").string()).c_str()), REZ_V_REDU);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_Mapa); }

  // Phoneme `f` between pauses, through generator and waveform: its unit.
  void Sintetiziraj(T_LYRFONEM f, float trajanje, float visina, std::uint64_t frekvenca) {
    RLyrStGenerator gen;
    gen.Pot.Nastavi(plat::Utf16FromUtf8((s_Mapa / "Lyrovec.lyr").string()).c_str());
    ASSERT_EQ(gen.Odpri(), REZ_V_REDU);
    RLyrStTDPSOLA psola;
    ASSERT_EQ(psola.Odpri(), REZ_V_REDU);
    m_Poved.Elementi.Pocisti();
    m_Poved.Elementi.DodajElement(new RLyrElFonem(FON_PREMOR, 0, 50, 0, 1));
    m_Poved.Elementi.DodajElement(new RLyrElFonem(f, visina, trajanje, 1, 2));
    m_Poved.Elementi.DodajElement(new RLyrElFonem(FON_PREMOR, 0, 50, 2, 3));
    RLyrObvestilnik obv;
    obv.Frekvenca = frekvenca;
    ASSERT_EQ(gen.NastaviVhod(&m_Poved, &obv), REZ_V_REDU);
    ASSERT_EQ(gen.Obdelaj(), REZ_V_REDU);
    ASSERT_EQ(psola.NastaviVhod(&m_Poved, &obv), REZ_V_REDU);
    ASSERT_EQ(psola.Obdelaj(), REZ_V_REDU);
    std::vector<const RLyrElZvokFonema*> enote;
    for (auto* n = m_Poved.Elementi.Prvi(); n; n = n->Naslednji)
      if (auto* z = dynamic_cast<const RLyrElZvokFonema*>(n->Vrednost)) enote.push_back(z);
    ASSERT_EQ(enote.size(), 3u);
    // The pauses are silence of their duration.
    EXPECT_EQ(enote[0]->Vzorci.Stevilo(), frekvenca * 50 / 1000);
    EXPECT_EQ(enote[2]->Vzorci.Stevilo(), frekvenca * 50 / 1000);
    m_Enota = enote[1];
  }

  static std::filesystem::path s_Mapa;
  RLyrPoved m_Poved;
  const RLyrElZvokFonema* m_Enota = nullptr;
};
std::filesystem::path Veriga::s_Mapa;

TEST_F(Veriga, VoicedUnitsMeetPitchAndLength) {
  struct Primer {
    T_LYRFONEM fonem;
    float trajanje, visina;
    std::uint64_t frekvenca;
  };
  const Primer primeri[] = {{FON_a, 200, 150, 16000}, {FON_a, 90, 95, 16000}, {FON_i, 150, 180, 22050},
                            {FON_u, 60, 120, 22050},  {FON_m, 80, 140, 16000}};
  for (const Primer& p : primeri) {
    SCOPED_TRACE(::testing::Message() << p.fonem << " " << p.trajanje << " ms " << p.visina << " Hz "
                                      << p.frekvenca);
    ASSERT_NO_FATAL_FAILURE(Sintetiziraj(p.fonem, p.trajanje, p.visina, p.frekvenca));
    const double R = static_cast<double>(p.frekvenca);
    const double perioda = R / p.visina;
    EXPECT_NEAR(m_Enota->Perioda, perioda, 0.5);
    // Length: the wanted one within a period and a half (whole periods).
    const double zelena = R * p.trajanje / 1000.0;
    EXPECT_NEAR(static_cast<double>(m_Enota->Vzorci.Stevilo()), zelena, 1.5 * perioda + 1);
    // Pitch of the middle half, measured.
    const std::size_t n = m_Enota->Vzorci.Stevilo();
    const double izmerjen = Ton(m_Enota->Vzorci.Podatki() + n / 4, n / 2, R);
    EXPECT_NEAR(izmerjen, p.visina, 0.03 * p.visina);
  }
}

TEST_F(Veriga, VoicelessUnitsFollowTheirDurationWithinTheFade) {
  // The unit of s is 110 ms long; the cross-fade keeps 0.5 to 1.05 of it.
  for (auto [trajanje, pricakovano] : {std::pair{100.0f, 1600u}, {20.0f, 880u}, {300.0f, 1848u}}) {
    ASSERT_NO_FATAL_FAILURE(Sintetiziraj(FON_s, trajanje, 130, 16000));
    EXPECT_EQ(m_Enota->Vzorci.Stevilo(), pricakovano) << trajanje;
    EXPECT_EQ(m_Enota->Tocke.Stevilo(), 0u);
  }
}

}  // namespace
