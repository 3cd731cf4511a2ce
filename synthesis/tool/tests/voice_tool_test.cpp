// lyrovec-voice and lyrovec-synth wav from the command line: the synthetic
// voice written, checked and printed, and a phoneme string spoken with it.
#include <cmath>

#include "synthesis/tool/tests/tools_fixture.h"

namespace {

using lyrtest::OrodjaTest;

const std::string kGlas = LYR_VOICE_TOOL;
const std::string kSynth = LYR_SYNTH_TOOL;

TEST_F(OrodjaTest, SyntheticVoiceIsWrittenCheckedAndPrinted) {
  std::string izpis;
  ASSERT_EQ(Pozeni(kGlas + " write-synthetic " + Navedi(Pot("s.lyr")) + " 16000 22050", &izpis), 0) << izpis;
  ASSERT_EQ(Pozeni(kGlas + " check " + Navedi(Pot("s.lyr")), &izpis), 0) << izpis;
  // Both sets, every pair covered, no errors.
  EXPECT_NE(izpis.find("16000"), std::string::npos) << izpis;
  EXPECT_NE(izpis.find("22050"), std::string::npos) << izpis;
  EXPECT_NE(izpis.find("0 errors"), std::string::npos) << izpis;
  ASSERT_EQ(Pozeni(kGlas + " dump-model " + Navedi(Pot("s.lyr")), &izpis), 0) << izpis;
  EXPECT_NE(izpis.find("rate scale"), std::string::npos) << izpis;
  EXPECT_NE(izpis.find("pauses by punctuation class"), std::string::npos) << izpis;

  // The same file cut short is an error of the check, and a file without
  // a model block has nothing to print.
  std::filesystem::copy_file(Pot("s.lyr"), Pot("cut.lyr"));
  std::filesystem::resize_file(Pot("cut.lyr"), std::filesystem::file_size(Pot("s.lyr")) - 1000);
  EXPECT_EQ(Pozeni(kGlas + " check " + Navedi(Pot("cut.lyr")), &izpis), 1) << izpis;
  { std::ofstream(Pot("empty.lyr")); }
  EXPECT_EQ(Pozeni(kGlas + " dump-model " + Navedi(Pot("empty.lyr")), &izpis), 1) << izpis;
  EXPECT_NE(izpis.find("no PRO chunk"), std::string::npos) << izpis;
  EXPECT_EQ(Pozeni(kGlas + " check " + Navedi(Pot("missing.lyr")), &izpis), 2) << izpis;
}

TEST_F(OrodjaTest, APhonemeStringBecomesAWavFile) {
  std::string izpis;
  ASSERT_EQ(Pozeni(kGlas + " write-synthetic " + Navedi(Pot("s.lyr")), &izpis), 0) << izpis;
  ASSERT_EQ(Pozeni(kSynth + " wav -v " + Navedi(Pot("s.lyr")) + " -o " + Navedi(Pot("p.wav")) +
                       " -p " + Navedi("d \"o | b E r _ d \"a n"),
                   &izpis),
            0)
      << izpis;
  const auto wav = BeriWav(Pot("p.wav"));
  ASSERT_TRUE(wav.v_redu);
  EXPECT_EQ(wav.frekvenca, 16000u);
  EXPECT_NE(izpis.find(std::to_string(wav.vzorci.size()) + " samples at 16000 Hz"), std::string::npos) << izpis;
  // Two short words: between a quarter and two seconds, with sound in it.
  EXPECT_GT(wav.vzorci.size(), 4000u);
  EXPECT_LT(wav.vzorci.size(), 32000u);
  double energija = 0;
  for (std::int16_t v : wav.vzorci) energija += static_cast<double>(v) * v;
  EXPECT_GT(std::sqrt(energija / static_cast<double>(wav.vzorci.size())), 300.0);

  // Twice as fast: about half as long.
  ASSERT_EQ(Pozeni(kSynth + " wav -r 2 -v " + Navedi(Pot("s.lyr")) + " -o " + Navedi(Pot("r.wav")) +
                       " -p " + Navedi("d \"o | b E r _ d \"a n"),
                   &izpis),
            0)
      << izpis;
  const auto hitro = BeriWav(Pot("r.wav"));
  ASSERT_TRUE(hitro.v_redu);
  EXPECT_LT(hitro.vzorci.size(), wav.vzorci.size() * 7 / 10);
  EXPECT_GT(hitro.vzorci.size(), wav.vzorci.size() * 3 / 10);

  // No voice, no output.
  EXPECT_NE(Pozeni(kSynth + " wav -v " + Navedi(Pot("none.lyr")) + " -o " + Navedi(Pot("n.wav")) + " -p a", &izpis),
            0);
  EXPECT_FALSE(std::filesystem::exists(Pot("n.wav")));
  EXPECT_EQ(Pozeni(kSynth + " wav -v " + Navedi(Pot("s.lyr")), &izpis), 2);
}

}  // namespace
