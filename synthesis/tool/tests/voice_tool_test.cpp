// lyrovec-voice and lyrovec-synth wav from the command line: the synthetic
// voice written, checked and printed, and a phoneme string spoken with it.
#include <sys/stat.h>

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

// Only a regular file is read as voice data, as the engine reads one: a
// pipe, a device, a folder or an unreadable file is refused at once, with
// the file named and the reason, by every command that reads a voice or a
// text (bounded in time: a read that waits or never ends fails the test).
TEST_F(OrodjaTest, WhatIsNotARegularFileIsRefusedWithTheReason) {
  std::string izpis;
  ASSERT_EQ(Pozeni(kGlas + " write-synthetic " + Navedi(Pot("s.lyr")), &izpis), 0) << izpis;
  ASSERT_EQ(mkfifo(Pot("fifo.lyr").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/urandom", Pot("urandom.lyr"));
  std::filesystem::create_directory(Pot("folder.lyr"));
  const struct {
    std::string ime;
    const char* pove;
  } primeri[] = {
      {Pot("fifo.lyr"), "is not a regular file"},
      {Pot("urandom.lyr"), "is not a regular file"},
      {Pot("folder.lyr"), "is a folder"},
      {Pot("missing.lyr"), "does not exist"},
  };
  const std::string omejeno = "timeout 60 ";
  for (const auto& p : primeri) {
    SCOPED_TRACE(p.ime);
    for (const char* ukaz : {" check ", " dump-model "}) {
      EXPECT_EQ(Pozeni(omejeno + kGlas + ukaz + Navedi(p.ime), &izpis), 2) << ukaz << izpis;
      EXPECT_NE(izpis.find("lyrovec-voice: " + p.ime + " " + p.pove), std::string::npos) << ukaz << izpis;
    }
    EXPECT_EQ(Pozeni(omejeno + kSynth + " wav -v " + Navedi(p.ime) + " -o " + Navedi(Pot("w.wav")) + " -p a", &izpis),
              1)
        << izpis;
    EXPECT_NE(izpis.find(p.ime + ", which " + p.pove), std::string::npos) << izpis;
    // A text to speak from such a file.
    EXPECT_EQ(Pozeni(omejeno + kSynth + " wav -v " + Navedi(Pot("s.lyr")) + " -o " + Navedi(Pot("w.wav")) + " -f " +
                         Navedi(p.ime),
                     &izpis),
              1)
        << izpis;
    EXPECT_NE(izpis.find("lyrovec-synth: " + p.ime + " " + p.pove), std::string::npos) << izpis;
    EXPECT_FALSE(std::filesystem::exists(Pot("w.wav")));
    // Every other command that reads a file: a text, a word list, a gold
    // file, the figures to check against, a voice.
    const std::string f = Navedi(p.ime);
    const std::string prazna = Navedi(Pot("empty-lexicon"));
    std::filesystem::create_directories(Pot("empty-lexicon"));
    for (const std::string& ukaz :
         {" analyse -l " + prazna + " -f " + f, " g2p-text -l " + prazna + " -f " + f, " g2p-check -l " + prazna + " " + f,
          " g2p-check -v " + f, " prosody -v " + Navedi(Pot("s.lyr")) + " -l " + prazna + " -f " + f,
          " normalise -l " + prazna + " -f " + f, " stress-score -l " + prazna + " " + f,
          " stress-score -l " + prazna + " --check " + f + " " + Navedi(Pot("s.lyr"))}) {
      std::string napake;
      EXPECT_EQ(PozeniLoceno(omejeno + kSynth + ukaz, &izpis, &napake), 1) << ukaz << napake;
      EXPECT_NE(napake.find("lyrovec-synth: " + p.ime + " " + p.pove), std::string::npos) << ukaz << napake;
    }
    std::string napake;
    EXPECT_EQ(PozeniLoceno(omejeno + kSynth + " prosody -v " + f + " beseda", &izpis, &napake), 1) << napake;
    EXPECT_NE(napake.find("no prosody model in " + p.ime + ", which " + p.pove), std::string::npos) << napake;
  }
  if (::geteuid() != 0) {
    std::filesystem::copy_file(Pot("s.lyr"), Pot("closed.lyr"));
    std::filesystem::permissions(Pot("closed.lyr"), std::filesystem::perms::none);
    EXPECT_EQ(Pozeni(omejeno + kGlas + " check " + Navedi(Pot("closed.lyr")), &izpis), 2) << izpis;
    EXPECT_NE(izpis.find(Pot("closed.lyr") + " cannot be read: Permission denied"), std::string::npos) << izpis;
  }
  // What check prints must reach the standard output.
  EXPECT_EQ(Pozeni("{ " + omejeno + kGlas + " check " + Navedi(Pot("s.lyr")) + " >/dev/full; }", &izpis), 2) << izpis;
  EXPECT_NE(izpis.find("cannot write the standard output: No space left on device"), std::string::npos) << izpis;
}

// A voice or a lexicon that cannot serve is named, with why, on the
// standard error, by every command that needs it; the exit code is 1.
TEST_F(OrodjaTest, AVoiceOrLexiconThatCannotServeIsNamedWithTheReason) {
  std::string izpis, napake;
  ASSERT_EQ(Pozeni(kGlas + " write-synthetic " + Navedi(Pot("s.lyr")), &izpis), 0) << izpis;
  std::ofstream(Pot("garbage.lyr")) << "not a voice";
  const std::string glas = Navedi(Pot("s.lyr"));
  for (const std::string& ukaz : {std::string(" prosody -v "), " wav -o " + Navedi(Pot("w.wav")) + " -v "}) {
    SCOPED_TRACE(ukaz);
    EXPECT_EQ(PozeniLoceno(kSynth + ukaz + Navedi(Pot("garbage.lyr")) + " beseda", &izpis, &napake), 1) << napake;
    EXPECT_NE(napake.find("no prosody model in " + Pot("garbage.lyr") +
                          ", which holds no usable prosody model (it is cut, damaged or not a voice data file)"),
              std::string::npos)
        << napake;
    EXPECT_EQ(izpis, "");
  }

  // Lexicon folders: empty, with a lexicon that is no lexicon, with a pipe
  // in its place (bounded in time).
  for (const char* m : {"none", "garbage", "fifo"}) std::filesystem::create_directories(Pot(m));
  std::ofstream(Pot("garbage") + "/LYSLSL.ZLZ") << "not a lexicon";
  ASSERT_EQ(mkfifo((Pot("fifo") + "/LYSLSL.ZLZ").c_str(), 0600), 0);
  const struct {
    const char* mapa;
    const char* pove;
  } mape[] = {
      {"none", "does not exist"},
      {"garbage", "cannot be used (it is cut, damaged or not a compiled lexicon of this engine)"},
      {"fifo", "is not a regular file"},
  };
  for (const auto& m : mape) {
    const std::string mapa = Navedi(Pot(m.mapa));
    for (const std::string& ukaz :
         {" analyse -l " + mapa + " beseda", " g2p-text -l " + mapa + " beseda", " normalise -l " + mapa + " beseda",
          " prosody -v " + glas + " -l " + mapa + " beseda", " wav -v " + glas + " -l " + mapa + " -o " +
          Navedi(Pot("w.wav")) + " beseda"}) {
      SCOPED_TRACE(ukaz);
      EXPECT_EQ(PozeniLoceno("timeout 60 " + kSynth + ukaz, &izpis, &napake), 1) << napake;
      EXPECT_NE(napake.find("lyrovec-synth: no analyser over " + Pot(m.mapa) + "/LYSLSL.ZLZ, which " + m.pove),
                std::string::npos)
          << napake;
      EXPECT_EQ(izpis, "");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(Pot("w.wav")));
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
