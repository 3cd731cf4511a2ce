// The recorded databases themselves (Debian's festvox-czech-ph and
// festvox-czech-machac) and the voices built from them. Skipped when the
// packages or the voices are not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "synthesis/voice/voice_check.h"
#include "tools/voicebuild/group_file.h"
#include "tools/voicebuild/reconstruct.h"
#include "tools/voicebuild/voice_build.h"

namespace voicebuild {
namespace {

struct Database {
  const char* path;
  const char* package;
  const char* voice;
};
const Database kDatabases[] = {
    {"/usr/share/festival/voices/czech/czech_ph/group/ph.group", "festvox-czech-ph", "Boran.lyr"},
    {"/usr/share/festival/voices/czech/czech_machac/group/machac.group", "festvox-czech-machac", "Kelvo.lyr"},
};

class RecordedDatabase : public ::testing::TestWithParam<Database> {};

// A few diphones whose first sound is a vowel: the vowel's pitch marks lie
// one period apart on the rebuilt waveform, which is neither silent nor
// clipped, and the boundary mark lies inside it.
TEST_P(RecordedDatabase, RebuiltVowelsHaveTheirMarksOnePeriodApart) {
  const Database& db = GetParam();
  if (!std::filesystem::exists(db.path)) GTEST_SKIP() << db.package << " is not installed (scripts/install-deps.sh)";
  const GroupFile g(ReadFileImage(db.path));
  EXPECT_GT(g.Entries().size(), 1000u);
  for (const char* name : {"a-m", "o-l", "e-n", "i-v", "u-j", "a:-t", "o:-s"}) {
    SCOPED_TRACE(name);
    const long i = g.Find(name);
    ASSERT_GE(i, 0);
    const Waveform w = Reconstruct(g.Read(static_cast<std::size_t>(i)));
    ASSERT_LT(w.mid_mark, w.marks.size());
    const double cut = w.marks[w.mid_mark];
    EXPECT_GT(cut, 0.02 * w.rate);
    EXPECT_LT(cut, double(w.samples.size()));
    // The vowel: the marks before the boundary.
    std::vector<double> spacing;
    std::size_t first = 0;
    while (first < w.mid_mark && w.marks[first] < 1) ++first;
    for (std::size_t k = first + 1; k <= w.mid_mark; ++k) spacing.push_back(w.marks[k] - w.marks[k - 1]);
    ASSERT_GE(spacing.size(), 3u);
    std::sort(spacing.begin(), spacing.end());
    const double period = spacing[spacing.size() / 2];
    EXPECT_GT(w.rate / period, 60.0);
    EXPECT_LT(w.rate / period, 250.0);
    for (double s : spacing) EXPECT_NEAR(s, period, 0.25 * period);
    const std::size_t b = static_cast<std::size_t>(w.marks[first]), e = static_cast<std::size_t>(cut);
    const double found = AutocorrelationPeriod(w.samples.data() + b, e - b, w.rate / 400, w.rate / 50);
    EXPECT_NEAR(found, period, 0.1 * period);
    double energy = 0, peak = 0;
    for (std::size_t k = b; k < e; ++k) {
      energy += double(w.samples[k]) * w.samples[k];
      peak = std::max(peak, double(std::fabs(w.samples[k])));
    }
    const double rms = std::sqrt(energy / double(e - b));
    EXPECT_GT(rms, 300.0) << "silent";
    EXPECT_LT(peak, 32767.0) << "clipped";
    EXPECT_GT(peak / rms, 1.5);
  }
}

// How alike the periods around two neighbouring marks are (normalised
// correlation of a period centred on each), over a stretch of marks.
double MedianLikeness(const Waveform& w, std::size_t first, std::size_t last) {
  std::vector<double> r;
  for (std::size_t k = first + 1; k <= last; ++k) {
    const long half = std::lround((w.marks[k] - w.marks[k - 1]) / 2);
    const long a = std::lround(w.marks[k - 1]) - half, b = std::lround(w.marks[k]) - half;
    if (a < 0 || b + 2 * half > static_cast<long>(w.samples.size())) continue;
    double e = 0, e0 = 0, e1 = 0;
    for (long i = 0; i < 2 * half; ++i) {
      e += double(w.samples[a + i]) * w.samples[b + i];
      e0 += double(w.samples[a + i]) * w.samples[a + i];
      e1 += double(w.samples[b + i]) * w.samples[b + i];
    }
    r.push_back(e / std::sqrt(e0 * e1));
  }
  std::sort(r.begin(), r.end());
  return r.empty() ? 0 : r[r.size() / 2];
}

// The databases' marks wander around their pulses (Kelvo's alternately);
// once aligned, neighbouring periods of a vowel match closely.
TEST_P(RecordedDatabase, AlignedVowelMarksSitAtOnePhaseOfTheirPeriods) {
  const Database& db = GetParam();
  if (!std::filesystem::exists(db.path)) GTEST_SKIP() << db.package << " is not installed (scripts/install-deps.sh)";
  const GroupFile g(ReadFileImage(db.path));
  for (const char* name : {"l-e:", "e:-t", "v-a:", "a:-k", "s-e:", "e:-p"}) {
    SCOPED_TRACE(name);
    const long i = g.Find(name);
    ASSERT_GE(i, 0);
    Waveform w = Reconstruct(g.Read(static_cast<std::size_t>(i)));
    const bool vowel_first = std::string("aeiou").find(name[0]) != std::string::npos;
    const std::size_t first = vowel_first ? 1 : w.mid_mark + 1;
    const std::size_t last = vowel_first ? w.mid_mark - 1 : w.marks.size() - 1;
    ASSERT_LT(first + 2, last);
    const double before = MedianLikeness(w, first, last);
    AlignMarks(w, first, last);
    const double after = MedianLikeness(w, first, last);
    EXPECT_GE(after, before - 0.01);
    EXPECT_GT(after, 0.95);
    for (std::size_t k = 1; k < w.marks.size(); ++k) EXPECT_GT(w.marks[k], w.marks[k - 1]);
  }
}

// The voice built from the database by scripts/build-voices.sh.
TEST_P(RecordedDatabase, ItsBuiltVoicePassesTheCheck) {
  const Database& db = GetParam();
  const std::filesystem::path file = std::filesystem::path(LYR_VOICES_DIR) / db.voice;
  if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is not built (scripts/build-voices.sh)";
  std::ifstream in(file, std::ios::binary);
  const std::vector<BYTE> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const T_LYRPOROCILOGLASU report = PreveriGlas(image);
  EXPECT_EQ(report.Napak, 0) << report.Besedilo.substr(report.Besedilo.size() > 2000 ? report.Besedilo.size() - 2000 : 0);
  EXPECT_NE(report.Besedilo.find("set 1: 16000 Hz"), std::string::npos);
  EXPECT_NE(report.Besedilo.find("set 2: 22050 Hz"), std::string::npos);
  EXPECT_EQ(report.Besedilo.find("missing"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Czech, RecordedDatabase, ::testing::ValuesIn(kDatabases),
                         [](const auto& info) { return std::string(info.param.voice).substr(0, 5); });

}  // namespace
}  // namespace voicebuild
