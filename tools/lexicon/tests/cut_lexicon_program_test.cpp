// A lexicon cut short, through the programs that read one: each refuses it
// and names the file, where the whole file serves. The lexicon is the
// library's three-word fixture, cut where a large one is cut in practice:
// inside its tag block, at half its size, a little and one byte short of
// its end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "language/lexicon/lexicon_writer.h"
#include "language/lexicon/tests/lexicon_fixture.h"

namespace {

namespace fs = std::filesystem;

int RunProgram(const std::string& command, std::string* out) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  out->clear();
  char b[512];
  while (std::fgets(b, sizeof b, p)) *out += b;
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CutLexicon : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lyr_cut_lexicon_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "lexicon");
    LnPisecZbirke writer;
    ASSERT_EQ(writer.Sestavi(TriBesede(), &whole_), 0) << writer.Napaka();
    std::ofstream(dir_ / "words.txt") << "pet peti pet\n";
    std::string out;
    ASSERT_EQ(RunProgram(std::string(LYR_VOICE_TOOL) + " write-synthetic " + Voice(), &out), 0) << out;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Lexicon() const { return (dir_ / "lexicon").string(); }
  std::string File() const { return (dir_ / "lexicon" / "LYSLSL.ZLZ").string(); }
  std::string Voice() const { return (dir_ / "s.lyr").string(); }
  void Write(std::size_t size) {
    std::ofstream(File(), std::ios::binary).write(reinterpret_cast<const char*>(whole_.data()),
                                                  static_cast<std::streamsize>(size));
  }

  fs::path dir_;
  std::vector<BYTE> whole_;
};

TEST_F(CutLexicon, EveryProgramRefusesItAndNamesTheFile) {
  const std::string coverage = std::string(LYR_LEXCOVERAGE) + " --lexicon " + Lexicon() + " " + (dir_ / "words.txt").string();
  const std::string analyse = std::string(LYR_SYNTH_TOOL) + " analyse -l " + Lexicon() + " pet";
  const std::string measure = std::string(LYR_VOICEBUILD) + " measure " + Voice() + " " + Lexicon() + " pet";
  std::string out;
  Write(whole_.size());
  ASSERT_EQ(RunProgram(coverage, &out), 0) << out;
  ASSERT_EQ(RunProgram(analyse, &out), 0) << out;
  ASSERT_EQ(RunProgram(measure, &out), 0) << out;

  for (std::size_t size : {std::size_t{200}, whole_.size() / 2, whole_.size() - 40, whole_.size() - 1}) {
    SCOPED_TRACE(size);
    Write(size);
    EXPECT_EQ(RunProgram(coverage, &out), 1) << out;
    EXPECT_NE(out.find(File() + ", which is cut short or damaged: its "), std::string::npos) << out;
    EXPECT_NE(RunProgram(analyse, &out), 0) << out;
    EXPECT_NE(out.find(File()), std::string::npos) << out;
    EXPECT_NE(RunProgram(measure, &out), 0) << out;
    EXPECT_NE(out.find(Lexicon()), std::string::npos) << out;
  }
}

}  // namespace
