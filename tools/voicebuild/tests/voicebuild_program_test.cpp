// The voicebuild program's number arguments: a value that is not a plain
// decimal number in range is named, the usage follows, and the exit code
// is 1, before any file is read. A voice written anew replaces the old one
// only when whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "synthesis/model/phonemes.h"
#include "tools/voicebuild/group_writer.h"

namespace {

namespace fs = std::filesystem;

// Named: GCC 12 sees a false overflow in a string joined onto a temporary
// made from a long literal when it optimises.
const std::string kVoicebuild = LYR_VOICEBUILD;

// The program's exit status and what it printed. (Bounded in time, so that
// a read that waits or never ends fails the test.)
// With `errors_only`, what it printed on the standard error alone.
int RunVoicebuild(const std::string& arguments, std::string* output, bool errors_only = false) {
  const fs::path log = fs::temp_directory_path() / ("voicebuild_program_test_" + std::to_string(getpid()));
  const std::string command = "timeout 120 " + kVoicebuild + " " + arguments +
                              (errors_only ? " >/dev/null 2>" + log.string() : " >" + log.string() + " 2>&1");
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  *output = text.str();
  fs::remove(log);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VoicebuildProgram, BadNumberIsAUsageErrorWithExitCodeOne) {
  struct Case {
    const char* arguments;
    const char* named;
  };
  const Case cases[] = {
      {"build --group g --map m --out o --rates x", "bad rate \"x\""},
      {"build --group g --map m --out o --rates 16000,,22050", "bad rate \"\""},
      {"build --group g --map m --out o --rates -1", "bad rate \"-1\""},
      {"build --group g --map m --out o --rates 99999999999999999999", "bad rate \"99999999999999999999\""},
      {"build --group g --map m --out o --rates 0", "bad rate \"0\""},
      {"inspect no-group a-b out.wav 16k", "bad rate \"16k\""},
      {"concat no-voice x out.wav 1 2", "bad rate \"x\""},
      {"concat no-voice 16000 out.wav 1 a 2", "bad phoneme code \"a\""},
      {"concat no-voice 16000 out.wav 1 256", "bad phoneme code \"256\""},
      {"joins no-voice 16000 x", "bad rate \"x\""},
      {"measure no-voice no-lexicon word --sentence one out.wav", "bad sentence \"one\""},
      {"measure no-voice no-lexicon word --rate fast", "bad rate factor \"fast\""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(RunVoicebuild(c.arguments, &out), 1) << c.arguments << "\n" << out;
    EXPECT_NE(out.find(c.named), std::string::npos) << c.arguments << "\n" << out;
    EXPECT_NE(out.find("usage: voicebuild"), std::string::npos) << c.arguments << "\n" << out;
    EXPECT_EQ(out.find("terminate"), std::string::npos) << c.arguments << "\n" << out;
  }
}

TEST(VoicebuildProgram, GoodRatesReachTheFiles) {
  std::string out;
  EXPECT_EQ(RunVoicebuild("build --group /nonexistent/g --map /nonexistent/m --out o --rates 16000,22050", &out), 1);
  EXPECT_NE(out.find("/nonexistent/m does not exist"), std::string::npos) << out;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A small voice's map and group file in `dir` (map.txt, group), and the
// arguments that build it into voice.lyr.
std::string SmallVoiceSource(const fs::path& dir) {
  // Vowels on "a", consonants on "m", the pause on "#".
  std::string map = "near a m\nnear m a\n";
  for (unsigned c = 1; c < 60; ++c) {
    const char k = RazrediFonema(static_cast<T_LYRFONEM>(c))[0];
    map += std::to_string(c) + " " + ZapisFonema(static_cast<T_LYRFONEM>(c)) + " " +
           (k == 'V' ? "a" : k == 'C' ? "m" : "#") + "\n";
  }
  std::ofstream(dir / "map.txt") << map;
  const std::vector<std::uint8_t> group = voicebuild::MakeGroupImage({
      voicebuild::PulseDiphone("a-m", 16000, 100, 12, 6),
      voicebuild::PulseDiphone("m-a", 16000, 100, 12, 6),
      voicebuild::PulseDiphone("#-a", 16000, 100, 12, 6),
      voicebuild::PulseDiphone("a-#", 16000, 100, 12, 6),
      voicebuild::PulseDiphone("#-#", 16000, 100, 12, 6, 100),
      voicebuild::PulseDiphone("m-#", 16000, 100, 12, 6),
  });
  std::ofstream(dir / "group", std::ios::binary)
      .write(reinterpret_cast<const char*>(group.data()), static_cast<std::streamsize>(group.size()));
  return "build --group " + (dir / "group").string() + " --map " + (dir / "map.txt").string() + " --out " +
         (dir / "voice.lyr").string() + " --rates 16000";
}

// The engine may open a voice while it is being built again: it must find
// the old file or the new one, whole. A write that breaks off (here at the
// file size limit) leaves the old voice as it was and no copy beside it.
TEST(VoicebuildProgram, AWriteThatBreaksOffKeepsTheOldVoice) {
  const fs::path dir = fs::temp_directory_path() / ("voicebuild_program_keep_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string build = SmallVoiceSource(dir);
  // The copy a killed build left beside the voice (its process is gone)
  // goes at the next build; a living one's stays.
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const fs::path left = dir / (".voice.lyr.new-" + std::to_string(gone));
  fs::create_directories(left);
  std::ofstream(left / "voice.lyr") << "half a voice";
  std::string out;
  ASSERT_EQ(RunVoicebuild(build, &out), 0) << out;
  EXPECT_FALSE(fs::exists(left));
  const std::string old = ReadAll(dir / "voice.lyr");
  ASSERT_GT(old.size(), 16u * 1024);
  // The voice built again, its write cut off at 8 KiB.
  const std::string command = "sh -c \"trap '' XFSZ; ulimit -f 8; exec " + kVoicebuild + " " + build +
                              "\" >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_EQ(ReadAll(dir / "voice.lyr"), old);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& f : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 3u);  // the map, the group, the voice
  fs::remove_all(dir);
}

// Only a regular file is read: a pipe, a device or a folder given as a
// voice, a group file or a text is refused at once with the file named and
// the reason (bounded in time: a read that waits or never ends fails).
TEST(VoicebuildProgram, WhatIsNotARegularFileIsRefusedWithTheReason) {
  const fs::path dir = fs::temp_directory_path() / ("voicebuild_program_files_" + std::to_string(getpid()));
  fs::create_directories(dir);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/urandom", dir / "urandom");
  fs::create_directory(dir / "folder");
  const struct {
    fs::path file;
    const char* told;
  } cases[] = {
      {dir / "fifo", "is not a regular file"},
      {dir / "urandom", "is not a regular file"},
      {dir / "folder", "is a folder"},
  };
  for (const auto& c : cases) {
    const std::string f = c.file.string();
    for (const std::string& arguments :
         {"joins " + f, "concat " + f + " 16000 " + (dir / "c.wav").string() + " 1 2", "inspect " + f + " a-b",
          "build --group " + f + " --map " + f + " --out " + (dir / "v.lyr").string(),
          "build --group " + f + " --map " + LYR_VOICE_MAP + " --out " + (dir / "v.lyr").string(),
          "track " + f + " beseda", "measure " + (dir / "none.lyr").string() + " " + dir.string() + " -f " + f}) {
      SCOPED_TRACE(arguments);
      std::string out;
      EXPECT_EQ(RunVoicebuild(arguments, &out), 1) << out;
      EXPECT_NE(out.find(f + " " + c.told), std::string::npos) << out;
      EXPECT_EQ(out.find("terminate"), std::string::npos) << out;
    }
  }
  EXPECT_FALSE(fs::exists(dir / "v.lyr"));
  fs::remove_all(dir);
}

// measure names the file that failed, with why, on the standard error:
// the voice's file, or the lexicon file of the folder it was given.
TEST(VoicebuildProgram, MeasureNamesTheFileThatFailedAndWhy) {
  const fs::path dir = fs::temp_directory_path() / ("voicebuild_program_measure_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string out;
  ASSERT_EQ(RunVoicebuild(SmallVoiceSource(dir), &out), 0) << out;
  std::ofstream(dir / "garbage.lyr") << "not a voice";
  for (const char* folder : {"none", "garbage", "fifo"}) fs::create_directories(dir / folder);
  std::ofstream(dir / "garbage" / "LYSLSL.ZLZ") << "not a lexicon";
  ASSERT_EQ(mkfifo((dir / "fifo" / "LYSLSL.ZLZ").c_str(), 0600), 0);
  const std::string voice = (dir / "voice.lyr").string();
  const struct {
    std::string arguments, told;
  } cases[] = {
      {"measure " + (dir / "garbage.lyr").string() + " " + (dir / "none").string() + " beseda",
       "voicebuild: no prosody model in " + (dir / "garbage.lyr").string() +
           ", which holds no usable prosody model (it is cut, damaged or not a voice data file)"},
      {"measure " + voice + " " + (dir / "none").string() + " beseda",
       "voicebuild: no analyser over " + (dir / "none" / "LYSLSL.ZLZ").string() + ", which does not exist"},
      {"measure " + voice + " " + (dir / "garbage").string() + " beseda",
       "voicebuild: no analyser over " + (dir / "garbage" / "LYSLSL.ZLZ").string() +
           ", which cannot be used (it is cut, damaged or not a compiled lexicon of this engine)"},
      {"measure " + voice + " " + (dir / "fifo").string() + " beseda",
       "voicebuild: no analyser over " + (dir / "fifo" / "LYSLSL.ZLZ").string() + ", which is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(RunVoicebuild(c.arguments, &out, true), 1) << out;
    EXPECT_NE(out.find(c.told), std::string::npos) << out;
  }
  fs::remove_all(dir);
}

}  // namespace
