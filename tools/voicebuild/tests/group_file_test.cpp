// The group-file reader, the rebuild of a diphone and the rate change, on
// small files written by the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/voicebuild/group_file.h"
#include "tools/voicebuild/group_writer.h"
#include "tools/voicebuild/reconstruct.h"
#include "tools/voicebuild/voice_build.h"

namespace voicebuild {
namespace {

std::vector<std::uint8_t> TwoDiphones() {
  return MakeGroupImage({PulseDiphone("a-m", 16000, 100, 6, 3), PulseDiphone("#-ch*", 16000, 80, 4, 1, 3000)});
}

TEST(GroupFile, ReadsTheIndexAndEachDiphone) {
  const GroupFile g(TwoDiphones());
  ASSERT_EQ(g.Entries().size(), 2u);
  EXPECT_EQ(g.IndexName(), "test");
  const GroupEntry& e = g.Entries()[1];
  EXPECT_EQ(e.first, "#");
  EXPECT_EQ(e.second, "ch*");
  EXPECT_EQ(e.mid_frame, 1u);
  EXPECT_EQ(g.Find("#-ch*"), 1);
  EXPECT_EQ(g.Find("m-a"), -1);

  const GroupDiphone d = g.Read(0);
  EXPECT_EQ(d.rate, 16000u);
  EXPECT_EQ(d.order, 2u);
  ASSERT_EQ(d.times.size(), 6u);
  EXPECT_FLOAT_EQ(d.times[2], 250.0f / 16000);
  EXPECT_FLOAT_EQ(d.coefficients[2 * 2], 0.9f);
  ASSERT_EQ(d.residual.size(), 650u);
  EXPECT_NEAR(d.residual[50], 8000, 8000 / 16.0);  // mu-law keeps about 4 bits of mantissa
  EXPECT_EQ(d.residual[51], 0);
}

TEST(GroupFile, MuLawBothWays) {
  EXPECT_EQ(MuLawToLinear(0xFF), 0);
  EXPECT_EQ(MuLawToLinear(0x7F), 0);
  EXPECT_EQ(MuLawToLinear(0x80), 32124);
  EXPECT_EQ(MuLawToLinear(0x00), -32124);
  for (int v : {-30000, -1000, -37, 0, 5, 200, 4095, 12345, 32000}) {
    const int back = MuLawToLinear(LinearToMuLaw(static_cast<std::int16_t>(v)));
    EXPECT_LE(std::abs(back - v), std::max(8, std::abs(v) / 16)) << v;
  }
}

TEST(Reconstruct, RingsAtEachPulseWithMarksOnThePulses) {
  const GroupFile g(TwoDiphones());
  const Waveform w = Reconstruct(g.Read(0));
  ASSERT_EQ(w.marks.size(), 6u);
  EXPECT_EQ(w.mid_mark, 3u);
  for (std::size_t k = 0; k < w.marks.size(); ++k) {
    const std::size_t at = static_cast<std::size_t>(std::lround(w.marks[k]));
    EXPECT_EQ(at, 50 + 100 * k);
    EXPECT_NEAR(w.samples[at], 8000, 500);
    EXPECT_NEAR(w.samples[at + 1], 0.9 * w.samples[at], 1);  // y[n] = e[n] + 0.9 y[n-1]
  }
  EXPECT_NEAR(AutocorrelationPeriod(w.samples.data(), w.samples.size(), 40, 300), 100, 1);
}

TEST(Reconstruct, ARunawayFilterIsRefused) {
  SourceDiphone d = PulseDiphone("a-a", 16000, 100, 4, 1);
  for (std::size_t f = 0; f < 4; ++f) d.coefficients[2 * f] = 1.5f;
  const GroupFile g(MakeGroupImage({d}));
  EXPECT_THROW(Reconstruct(g.Read(0)), GroupError);
}

TEST(Reconstruct, ResamplingScalesMarksAndPeriod) {
  const GroupFile g(TwoDiphones());
  const Waveform w = Resample(Reconstruct(g.Read(0)), 22050);
  EXPECT_EQ(w.rate, 22050u);
  EXPECT_NEAR(double(w.samples.size()), 650 * 22050.0 / 16000, 1);
  EXPECT_NEAR(w.marks[1], 150 * 22050.0 / 16000, 1e-3);
  EXPECT_NEAR(AutocorrelationPeriod(w.samples.data(), w.samples.size(), 50, 400), 100 * 22050.0 / 16000, 1.5);
  // Each pulse stays where its mark says.
  const std::size_t at = static_cast<std::size_t>(std::lround(w.marks[2]));
  float peak = 0;
  std::size_t where = 0;
  for (std::size_t i = at - 20; i < at + 20; ++i)
    if (w.samples[i] > peak) peak = w.samples[i], where = i;
  EXPECT_LE(std::abs(long(where) - long(at)), 1);
}

// A voice whose marks wander around its pulses: each period rings at
// 2.5 kHz from its pulse, and the marks lie off the pulses by a few samples.
Waveform WanderingMarks(const std::vector<double>& offsets, bool noise) {
  Waveform w;
  w.rate = 16000;
  w.samples.assign(100 * (offsets.size() + 1), 0.0f);
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < w.samples.size(); ++i) {
    if (noise) {
      seed = seed * 1664525u + 1013904223u;
      w.samples[i] = static_cast<float>(int(seed >> 16) - 32768) / 4;
    } else {
      const double t = double(i % 100);
      w.samples[i] = static_cast<float>(8000 * std::exp(-t / 25) * std::cos(2 * M_PI * 2500 * t / 16000));
    }
  }
  for (std::size_t k = 0; k < offsets.size(); ++k) w.marks.push_back(100.0 * double(k + 1) + offsets[k]);
  return w;
}

TEST(Reconstruct, AlignsWanderingMarksToOnePhaseOfTheirPeriods) {
  struct Case {
    const char* what;
    std::vector<double> offsets;
    bool noise;
    std::size_t first, last;
    std::vector<double> expected;  // offsets after alignment
  };
  const std::vector<Case> cases = {
      {"alternating", {0, 4, -3, 4, -3, 4, 0}, false, 0, 6, {0, 0, 0, 0, 0, 0, 0}},
      {"one stray mark", {0, 0, 0, -6, 0, 0}, false, 0, 5, {0, 0, 0, 0, 0, 0}},
      {"only the range, to the mark before it", {0, 4, -3, 4, -3, 4}, false, 3, 4, {0, 4, -3, -3, -3, 4}},
      {"more than a tenth of a period, less than a sixth", {0, 0, -13, 0, 0}, false, 0, 4, {0, 0, 0, 0, 0}},
      {"much further than a sixth of a period stays", {0, 0, 40, 0, 0}, false, 0, 4, {0, 0, 40, 0, 0}},
      {"noise does not repeat", {0, 4, -3, 4, -3}, true, 0, 4, {0, 4, -3, 4, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Waveform w = WanderingMarks(c.offsets, c.noise);
    AlignMarks(w, c.first, c.last);
    ASSERT_EQ(w.marks.size(), c.expected.size());
    for (std::size_t k = 0; k < w.marks.size(); ++k) EXPECT_NEAR(w.marks[k], 100.0 * double(k + 1) + c.expected[k], 0.5) << k;
  }
}

TEST(Reconstruct, WritesAListenableWav) {
  const std::string path = ::testing::TempDir() + "voicebuild_test.wav";
  ASSERT_TRUE(WriteWav(path.c_str(), 22050, {0, 1000, -1000}));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 44u + 6u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  std::uint32_t rate = 0, data = 0;
  std::memcpy(&rate, bytes.data() + 24, 4);
  std::memcpy(&data, bytes.data() + 40, 4);
  EXPECT_EQ(rate, 22050u);
  EXPECT_EQ(data, 6u);
  std::remove(path.c_str());
  EXPECT_FALSE(WriteWav("/nonexistent-folder/x.wav", 16000, {}));
}

// Replaces the first occurrence of `from` in the image.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> v, const std::string& from, const std::string& to) {
  const std::string s(v.begin(), v.end());
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  v.erase(v.begin() + long(at), v.begin() + long(at + from.size()));
  v.insert(v.begin() + long(at), to.begin(), to.end());
  return v;
}

TEST(GroupFile, DamagedIndexesAreRefused) {
  const auto good = TwoDiphones();
  const std::pair<std::string, std::string> cases[] = {
      {"EST_File index", "EST_File indey"},
      {"NumEntries 2", "NumEntries 99999999"},
      {"NumEntries 2", "NumEntries -2"},
      {"DataFormat grouped", "DataFormat single"},
      {"a-m 0", "am 0"},
      {"a-m 0", "a-m-x 0"},
      {"a-m 0 ", "a-m 0 1 2 3 "},
      {"sig_file_format snd", "sig_file_format riff"},
  };
  for (const auto& [from, to] : cases) EXPECT_THROW(GroupFile{Patched(good, from, to)}, GroupError) << to;
}

TEST(GroupFile, DamagedDiphonesAreRefusedByName) {
  std::vector<SourceDiphone> d{PulseDiphone("a-m", 16000, 100, 6, 3)};
  auto read = [](const std::vector<std::uint8_t>& image) { GroupFile(image).Read(0); };
  {
    auto bad = d;
    bad[0].mid_frame = 6;  // past the last frame
    EXPECT_THROW(read(MakeGroupImage(bad)), GroupError);
  }
  {
    auto bad = d;
    bad[0].times[3] = bad[0].times[1];
    bad[0].times[4] = 0.001f;  // times going back
    EXPECT_THROW(read(MakeGroupImage(bad)), GroupError);
  }
  {
    auto bad = d;
    bad[0].coefficients[5] = std::nanf("");
    EXPECT_THROW(read(MakeGroupImage(bad)), GroupError);
  }
  const auto image = MakeGroupImage(d);
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"NumFrames 6", "NumFrames 600000"},
           {"NumChannels 3", "NumChannels 9999"},
           {"ByteOrder 01", "ByteOrder 02"},
           {"DataType binary", "DataType ascii\n"},
           {"a-m 0 ", "a-m 999999 "},
       })
    EXPECT_THROW(read(Patched(image, from, to)), GroupError) << to;
  // The audio block: unknown encoding, stereo, a length past the end.
  const std::string s(image.begin(), image.end());
  const std::size_t snd = s.find(".snd");
  for (const auto& [at, value] : std::vector<std::pair<std::size_t, std::uint8_t>>{
           {snd + 15, 7}, {snd + 23, 2}, {snd + 9, 0x7F}, {snd + 1, 'x'}, {snd + 5, 0xFF}}) {
    auto bad = image;
    bad[at] = value;
    EXPECT_THROW(read(bad), GroupError) << at - snd;
  }
}

TEST(GroupFile, EveryCutOfAFileEndsInAnErrorOrAWholeDiphone) {
  const auto image = TwoDiphones();
  for (std::size_t n = 0; n < image.size(); n += 7) {
    std::vector<std::uint8_t> cut(image.begin(), image.begin() + long(n));
    try {
      const GroupFile g(cut);
      for (std::size_t i = 0; i < g.Entries().size(); ++i) {
        try {
          const GroupDiphone d = g.Read(i);
          EXPECT_FALSE(d.residual.empty());
          EXPECT_EQ(d.coefficients.size(), d.times.size() * d.order);
        } catch (const GroupError&) {
        }
      }
    } catch (const GroupError&) {
    }
  }
}

}  // namespace
}  // namespace voicebuild
