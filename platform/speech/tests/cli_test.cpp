// lyrovec-say from the command line, with the test engine.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/speech/tests/speech_fixture.h"

namespace {

class SayTest : public SpeechTest {
 protected:
  // Exit code, with standard output and error together in `output`.
  int Run(const std::string& arguments, std::string* output = nullptr) {
    return Shell(std::string(LYR_SAY) + " " + arguments, output);
  }
  int Shell(const std::string& command, std::string* output = nullptr) {
    FILE* p = popen(("exec 2>&1; " + command).c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) text += buffer;
    int status = pclose(p);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A text of `words` words: long enough to be stopped in the middle.
  std::string LongText(int words) {
    std::string text;
    for (int i = 0; i < words; ++i) text += "beseda ";
    std::ofstream(Path("long.txt")) << text;
    return Path("long.txt");
  }
  // Registers a copy of the test engine at `copy`, so that the voice's
  // library is a file the test can take away or damage.
  static void RegisterEngineCopy(const std::string& copy) {
    std::filesystem::copy_file(LYR_TEST_ENGINE_PATH, copy);
    plat::ServerLibrary* library = nullptr;
    ASSERT_EQ(plat::LoadServerLibrary(copy.c_str(), &library), S_OK);
    auto reg = reinterpret_cast<PfnDllRegisterServer>(plat::ServerLibraryExport(library, "DllRegisterServer"));
    ASSERT_NE(reg, nullptr);
    ASSERT_EQ(reg(), S_OK);
    plat::FreeServerLibrary(library);
  }
  // Sets a string value of the test voice's token.
  static void SetTestVoiceValue(const char16_t* name, const char16_t* value) {
    HKEY k;
    ASSERT_EQ(plat::RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest", 0,
                                  KEY_ALL_ACCESS, &k), 0);
    plat::RegSetString(k, name, value);
    plat::RegCloseKey(k);
  }
  // Waits until `file` holds more than `bytes` bytes: true; false when the
  // child ended first (reaped, its status in *status). No time limit: the
  // state comes or the child ends, at any machine's speed.
  static bool WaitForSize(pid_t child, const std::string& file, std::uintmax_t bytes, int* status) {
    for (;;) {
      std::error_code error;
      const auto size = std::filesystem::file_size(file, error);
      if (!error && size > bytes) return true;
      if (waitpid(child, status, WNOHANG) == child) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The test voice writes `bytes` bytes of audio, then holds while the
  // file `hold` exists (an abort ends the hold): the run is caught in the
  // middle, with samples in its WAV file.
  void HoldTestVoice(ULONGLONG bytes, const std::string& hold) {
    std::ofstream{hold};
    const std::string after = std::to_string(bytes);
    SetTestVoiceValue(u"HoldAfter", std::u16string(after.begin(), after.end()).c_str());
    SetTestVoiceValue(u"HoldWhile", std::u16string(hold.begin(), hold.end()).c_str());
  }
  static std::string Contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The header's sizes say what the file holds.
  static void ExpectWhole(const std::string& file) {
    WavFile w = ReadWav(file);
    ASSERT_TRUE(w.ok) << file;
    EXPECT_EQ(w.riffSize, w.fileSize - 8) << file;
    EXPECT_EQ(w.dataSize, w.data.size()) << file;
    EXPECT_EQ(w.after.size(), w.data.size() % 2) << file;  // the pad byte of an odd chunk
    EXPECT_EQ(w.fileSize, 44 + w.data.size() + w.after.size()) << file;
  }
};

TEST_F(SayTest, WritesAWavFileWithTheVoiceFoundByName) {
  RegisterTestEngine();
  std::string out;
  ASSERT_EQ(Run("--list-voices", &out), 0);
  EXPECT_NE(out.find("Preizkusni glas\tHKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest"),
            std::string::npos);
  ASSERT_EQ(Run("-v 'Test Voice' -w " + Path("a.wav") + " --format 22 --events 'Dober dan. Kako ste?'", &out), 0) << out;
  EXPECT_NE(out.find("word offset=0 pos=0 len=5 \"Dober\""), std::string::npos) << out;
  EXPECT_NE(out.find("word offset=5732 pos=6 len=4 \"dan.\""), std::string::npos) << out;
  WavFile wav = ReadWav(Path("a.wav"));
  ASSERT_TRUE(wav.ok);
  EXPECT_EQ(wav.rate, 22050u);
  ASSERT_EQ(Run("-w " + Path("b.wav") + " -r 10 -a 50 --xml '<emph>ena</emph>' ", &out), 0) << out;
  EXPECT_TRUE(ReadWav(Path("b.wav")).ok);
  // Text from a file, and to the (null) device.
  { std::ofstream(Path("t.txt")) << "Ena dva tri."; }
  ASSERT_EQ(Run("-f " + Path("t.txt"), &out), 0) << out;
}

// Word and sentence positions of markup index the text as given: an
// entity counts as the characters it is written with.
TEST_F(SayTest, EventPositionsInMarkupCountEntitiesAsWritten) {
  RegisterTestEngine();
  struct Case {
    std::string text;
    std::vector<std::string> words;  // pos and len of each word event
    std::string sentence;            // of the first sentence
  } cases[] = {
      // Tom 7, &amp; 11, Jerry 17, sta 23, prijatelja. 27
      {"<speak>Tom &amp; Jerry sta prijatelja.</speak>",
       {"pos=7 len=3", "pos=11 len=5", "pos=17 len=5", "pos=23 len=3", "pos=27 len=11"}, "pos=7 len=31"},
      // Pre&#353;eren 6, in 20, &#x10D;asopis 23; x 44 (after a tag), &#269;e&#46; 52
      {"<emph>Pre&#353;eren in &#x10D;asopis</emph> x <emph>&#269;e&#46;</emph>",
       {"pos=6 len=13", "pos=20 len=2", "pos=23 len=13", "pos=44 len=1", "pos=52 len=12"}, "pos=6 len=58"},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_EQ(Run("-w " + Path("e.wav") + " --xml --events '" + c.text + "'", &out), 0) << out;
    std::vector<std::string> words;
    std::string sentence;
    for (std::size_t p = 0; p < out.size();) {
      const std::size_t end = std::min(out.find('\n', p), out.size());
      const std::string line = out.substr(p, end - p);
      p = end + 1;
      const std::size_t at = line.find(" pos=");
      if (at == std::string::npos) continue;
      const std::size_t stop = line.find(' ', line.find(" len=", at) + 1);
      const std::string place = line.substr(at + 1, stop == std::string::npos ? std::string::npos : stop - at - 1);
      if (line.rfind("word ", 0) == 0) words.push_back(place);
      if (line.rfind("sentence ", 0) == 0 && sentence.empty()) sentence = place;
    }
    EXPECT_EQ(words, c.words) << out;
    EXPECT_EQ(sentence, c.sentence) << out;
  }
}

// A WAV name with a backslash names that file: the file in the folder the
// name would give if "\" separated keeps its bytes.
TEST_F(SayTest, AWavNameWithABackslashIsThatFilesName) {
  RegisterTestEngine();
  std::filesystem::create_directory(Path("dir"));
  { std::ofstream(Path("dir/x.wav"), std::ios::binary) << "planted"; }
  std::string out;
  ASSERT_EQ(Run("-w '" + Path("dir\\x.wav") + "' 'Dober dan.'", &out), 0) << out;
  EXPECT_TRUE(ReadWav(Path("dir\\x.wav")).ok);
  std::ifstream planted(Path("dir/x.wav"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(planted), {}), "planted");
}

TEST_F(SayTest, ErrorsAreClear) {
  RegisterTestEngine();
  std::string out;
  EXPECT_EQ(Run("-v Nobody -w " + Path("x.wav") + " a", &out), 2);
  EXPECT_NE(out.find("no voice \"Nobody\""), std::string::npos);
  EXPECT_EQ(Run("-r 11 a", &out), 1);
  EXPECT_EQ(Run("--bogus", &out), 1);
}

// Every failure says in words what failed, with the file it concerns; the
// code comes after the words.
TEST_F(SayTest, EveryErrorMessageSaysWhatFailedInWords) {
  RegisterTestEngine();
  std::filesystem::create_directory(Path("folder"));
  const struct {
    std::string arguments;
    int exit;
    std::string says;
  } cases[] = {
      {"-v Nobody a", 2, "no voice \"Nobody\": not found (0x8004503A)"},
      {"-w " + Path("missing/x.wav") + " a", 3, "cannot write " + Path("missing/x.wav") + ": no such folder (0x80070003)"},
      {"-w " + Path("folder") + " a", 3, "cannot write " + Path("folder") + ": it is a folder"},
      {"--device Nobody a", 3, "no audio output \"Nobody\": not found"},
      {"-f " + Path("folder"), 1, "cannot read " + Path("folder") + ": it is a folder"},
      {"-f " + Path("none.txt"), 1, "cannot read " + Path("none.txt") + ": No such file or directory"},
      {"-f /proc/self/mem", 1, "cannot read /proc/self/mem: "},
      {"< /dev/null <&-", 1, "cannot read the standard input: it is closed"},
      {"-w " + Path("loop") + " a", 3,
       "cannot write " + Path("loop") + ": the name leads through a loop of symbolic links (0x80070781)"},
      {"-w " + Path("loop/x.wav") + " a", 3, "the name leads through a loop of symbolic links"},
      {"-v 'HKLM\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\TokenEnums\\Lyrovec\\Null' a", 2,
       "that token is not a voice"},
      {"--device 'HKLM\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest' a", 3,
       "that token is not an audio output"},
      {"-v Nobody a", 2, "the registry is " + Path("machine.reg") + " and " + Path("user.reg") + " (missing)"},
  };
  std::filesystem::create_symlink("loop", Path("loop"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string out;
    EXPECT_EQ(Run(c.arguments, &out), c.exit) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_EQ(out.find(": error ("), std::string::npos) << out;
  }
  // A WAV file that cannot be had is not written over.
  std::ofstream(Path("keep.wav")) << "keep";
  EXPECT_EQ(Run("-w " + Path("keep.wav") + " -f " + Path("folder")), 1);
  EXPECT_EQ(Contents(Path("keep.wav")), "keep");

  // Settings from the environment: the variable, the registry's files.
  std::filesystem::create_directory(Path("none"));
  const std::string say = std::string(LYR_SAY);
  const struct {
    std::string command;
    int exit;
    std::string says;
  } settings[] = {
      {"LYR_AUDIO_OUTPUT=bogus " + say + " a", 3, "LYR_AUDIO_OUTPUT=bogus names no audio output"},
      {"LYR_REGISTRY_DIR=" + Path("none") + " " + say + " a", 2,
       "not found (0x8004503A); the registry is " + Path("none/machine.reg") + " (missing) and " +
           Path("none/user.reg") + " (missing)"},
      {"env -u HOME -u XDG_DATA_HOME -u LYR_REGISTRY_DIR " + say + " -v Nobody a", 2,
       "no voice \"Nobody\": not found (0x8004503A); the registry is /tmp/lyrovec-registry-"},
  };
  for (const auto& c : settings) {
    SCOPED_TRACE(c.command);
    std::string out;
    EXPECT_EQ(Shell(c.command, &out), c.exit) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
  {
    // A damaged registry.
    std::ofstream(Path("machine.reg"), std::ios::trunc) << "not a registry\n";
    std::string out;
    EXPECT_EQ(Run("-v Nobody a", &out), 2);
    EXPECT_NE(out.find("no voice \"Nobody\": the registry is damaged (0x800703F7); the registry is " +
                       Path("machine.reg")),
              std::string::npos) << out;
  }
}

// An engine library that cannot be loaded is named, not the voice.
TEST_F(SayTest, AnEngineLibraryThatCannotLoadIsNamed) {
  const std::string copy = Path("engine.so");
  ASSERT_NO_FATAL_FAILURE(RegisterEngineCopy(copy));
  std::filesystem::remove(copy);
  std::ofstream(copy) << "not a library";
  std::string out;
  EXPECT_EQ(Run("-w " + Path("e.wav") + " a", &out), 2) << out;
  EXPECT_NE(out.find("the default voice cannot be loaded: its engine library " + copy + " cannot be loaded"),
            std::string::npos) << out;
  std::filesystem::remove(copy);
  EXPECT_EQ(Run("-w " + Path("e.wav") + " a", &out), 2) << out;
  EXPECT_NE(out.find("its engine library " + copy + " does not exist"), std::string::npos) << out;
}

// Options that would be ignored, or would quietly mean the default, are
// usage errors; markup that does not parse is read as plain text with a
// warning.
TEST_F(SayTest, OptionsThatWouldBeIgnoredAreUsageErrors) {
  RegisterTestEngine();
  const std::string wav = " -w " + Path("u.wav");
  for (const std::string& arguments :
       {std::string("-v '' a"), std::string("-w '' a"), std::string("--device '' a"),
        "--device Null" + wav + " a", std::string("--format 18 a"), "--format 40" + wav + " a",
        "--format 57" + wav + " a", "--format 65" + wav + " a", "--format 3" + wav + " a"}) {
    SCOPED_TRACE(arguments);
    std::string out;
    EXPECT_EQ(Run(arguments, &out), 1) << out;
    EXPECT_NE(out.find("usage: lyrovec-say"), std::string::npos) << out;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("u.wav")));
  std::string out;
  ASSERT_EQ(Run("--format 56" + wav + " a", &out), 0) << out;
  for (const std::string& text : {std::string("--xml '<emph>a'"), std::string("'<volume level=\"x\">a</volume>'")}) {
    EXPECT_EQ(Run(text + wav, &out), 0) << out;
    EXPECT_NE(out.find("warning: the markup is not valid"), std::string::npos) << out;
    EXPECT_NE(out.find("read as plain text"), std::string::npos) << out;
  }
  EXPECT_EQ(Run("--xml '<emph>a</emph>'" + wav, &out), 0) << out;
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;
}

// --device takes what --list-devices shows, and the short root name.
TEST_F(SayTest, DeviceTakesTheNamesTheListShows) {
  RegisterTestEngine();
  std::string list;
  ASSERT_EQ(Run("--list-devices", &list), 0);
  std::vector<std::string> names;
  for (std::size_t p = 0; p < list.size();) {
    const std::size_t end = std::min(list.find('\n', p), list.size());
    const std::string line = list.substr(p, end - p);
    if (line.find('\t') != std::string::npos) {
      names.push_back(line.substr(0, line.find('\t')));
      names.push_back(line.substr(line.find('\t') + 1));
    }
    p = end + 1;
  }
  ASSERT_FALSE(names.empty()) << list;
  names.push_back("HKLM\\SOFTWARE\\Microsoft\\Speech\\AudioOutput\\TokenEnums\\Lyrovec\\Null");
  names.push_back("null audio output");
  for (const std::string& name : names) {
    if (name.find("ALSA") != std::string::npos || name.find("Alsa") != std::string::npos) continue;
    SCOPED_TRACE(name);
    std::string out;
    EXPECT_EQ(Run("--device '" + name + "' 'Dober dan.'", &out), 0) << out;
  }
  // The voices the same way: by the description the list shows.
  std::string out;
  EXPECT_EQ(Run("-v 'Preizkusni glas' -w " + Path("v.wav") + " a", &out), 0) << out;
}

// A voice that cannot load (here its engine refuses the token) leaves the
// WAV file it was to replace as it was.
TEST_F(SayTest, AVoiceThatCannotLoadLeavesTheWavFile) {
  RegisterTestEngine();
  HKEY k;
  ASSERT_EQ(plat::RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest", 0,
                                KEY_ALL_ACCESS, &k), 0);
  plat::RegSetString(k, u"FailStart", u"1");
  plat::RegCloseKey(k);
  std::ofstream(Path("keep.wav"), std::ios::binary) << "RIFF kept";
  std::string out;
  EXPECT_EQ(Run("-v 'Test Voice' -w " + Path("keep.wav") + " 'Dober dan.'", &out), 2) << out;
  EXPECT_NE(out.find("the voice \"Test Voice\" cannot be loaded: the voice's prosody model cannot be loaded (0x80045F04)"),
            std::string::npos) << out;
  EXPECT_EQ(Contents(Path("keep.wav")), "RIFF kept");
  // With a data file that is no file, the file is named and what it is.
  SetTestVoiceValue(u"LYR", u"/dev/urandom");
  EXPECT_EQ(Run("-v 'Test Voice' -w " + Path("keep.wav") + " 'Dober dan.'", &out), 2) << out;
  EXPECT_NE(out.find("its data file /dev/urandom is not a regular file"), std::string::npos) << out;
}

// A request that fails before its first sample leaves an existing WAV file
// as it was, and makes no new one; the message names the voice's data file.
TEST_F(SayTest, AFailureBeforeTheFirstSampleLeavesTheWavFile) {
  RegisterTestEngine();
  SetTestVoiceValue(u"FailSpeak", u"1");
  SetTestVoiceValue(u"LYR", u"/voices/Test.lyr");
  std::ofstream(Path("keep.wav"), std::ios::binary) << "RIFF kept";
  std::string out;
  EXPECT_EQ(Run("-w " + Path("keep.wav") + " 'Dober dan.'", &out), 4) << out;
  EXPECT_NE(out.find("speaking failed: the voice's diphone generator failed (0x80045F11); the voice's data "
                     "file /voices/Test.lyr may lack what the text needs or be damaged"),
            std::string::npos) << out;
  EXPECT_EQ(Contents(Path("keep.wav")), "RIFF kept");
  EXPECT_EQ(Run("-w " + Path("new.wav") + " 'Dober dan.'", &out), 4) << out;
  EXPECT_FALSE(std::filesystem::exists(Path("new.wav")));
  // A request that goes well replaces the file; one without a sample
  // leaves an empty WAV file, as asked.
  HKEY k;
  ASSERT_EQ(plat::RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrTest", 0,
                                KEY_ALL_ACCESS, &k), 0);
  plat::RegDeleteValueW(k, u"FailSpeak");
  plat::RegCloseKey(k);
  EXPECT_EQ(Run("-w " + Path("keep.wav") + " --format 4 'Dober dan.'", &out), 0) << out;
  ExpectWhole(Path("keep.wav"));
  EXPECT_EQ(ReadWav(Path("keep.wav")).data.size(), 2u * 1040);
  EXPECT_EQ(Run("-w " + Path("keep.wav") + " ' '", &out), 0) << out;
  ExpectWhole(Path("keep.wav"));
  EXPECT_TRUE(ReadWav(Path("keep.wav")).data.empty());
}

// A write stopped by a file-size limit (with SIGXFSZ ignored, and with its
// default action) leaves a WAV file whose header matches its length, and
// the limit is named.
TEST_F(SayTest, AWriteStoppedByAFileSizeLimitLeavesAWholeWavFile) {
  RegisterTestEngine();
  const std::string text = LongText(2000);
  for (const std::string& trap : {std::string("trap '' XFSZ; "), std::string()}) {
    SCOPED_TRACE(trap);
    const std::string wav = Path("limit.wav");
    std::string out;
    EXPECT_EQ(Shell("ulimit -f 100; " + trap + "exec " + LYR_SAY + " --format 4 -w " + wav + " -f " + text, &out), 4);
    EXPECT_NE(out.find("cannot write " + wav + ": the file-size limit (ulimit -f) was reached (0x800700DF)"),
              std::string::npos) << out;
    ExpectWhole(wav);
    EXPECT_GT(ReadWav(wav).data.size(), 10000u);
  }
}

// An output that cannot be sought gets the header a stream has and the
// samples in order; /dev/null simply takes them.
TEST_F(SayTest, AnOutputThatCannotBeSoughtIsWrittenAsAStream) {
  RegisterTestEngine();
  std::string out;
  EXPECT_EQ(Run("-w /dev/null 'Dober dan.'", &out), 0) << out;
  const std::string fifo = Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] { got = Contents(fifo); });
  EXPECT_EQ(Run("--format 4 -w " + fifo + " 'Dober dan.'", &out), 0) << out;
  reader.join();
  ASSERT_GT(got.size(), 44u);
  EXPECT_EQ(got.substr(0, 4), "RIFF");
  EXPECT_EQ(got.substr(4, 4), std::string(4, '\xFF'));
  EXPECT_EQ(got.substr(36, 8), "data" + std::string(4, '\xFF'));
  EXPECT_EQ(got.size() - 44, 8000u * 2 * 130 / 1000);  // two words of tone and silence
}

// A closed pipe on the events' output ends the run as the shell expects
// (SIGPIPE), with the WAV file whole.
TEST_F(SayTest, AClosedEventPipeLeavesAWholeWavFile) {
  RegisterTestEngine();
  const std::string text = LongText(100000);
  const std::string wav = Path("pipe.wav");
  std::string out;
  ASSERT_EQ(Shell(std::string("bash -c '") + LYR_SAY + " --format 4 --events -w " + wav + " -f " + text +
                      " | head -1; echo status ${PIPESTATUS[0]}'",
                  &out),
            0);
  EXPECT_NE(out.find("status 141"), std::string::npos) << out;
  ExpectWhole(wav);
}

// Input that is no text, or has no end, is refused without being read on:
// at its first NUL byte, past 16 MiB.
TEST_F(SayTest, RefusesTextWithANulByteOrWithoutAnEnd) {
  RegisterTestEngine();
  std::string out;
  { std::ofstream(Path("nul.txt"), std::ios::binary) << std::string("Dober\0dan.", 10); }
  EXPECT_EQ(Run("-w " + Path("n.wav") + " -f " + Path("nul.txt"), &out), 1);
  EXPECT_NE(out.find("NUL byte (at byte 5)"), std::string::npos) << out;
  EXPECT_EQ(Run("-w " + Path("n.wav") + " < " + Path("nul.txt"), &out), 1);
  EXPECT_NE(out.find("NUL byte"), std::string::npos) << out;
  // (Bounded in time, so that a reading that never ends fails the test.)
  const std::string say = "timeout 120 " + std::string(LYR_SAY);
  EXPECT_EQ(Shell(say + " -w " + Path("n.wav") + " -f /dev/zero", &out), 1);
  EXPECT_NE(out.find("NUL byte (at byte 0)"), std::string::npos) << out;
  EXPECT_EQ(Shell("yes 'Dober dan.' | " + say + " -w " + Path("n.wav"), &out), 1);
  EXPECT_NE(out.find("the standard input holds more than 16 MiB of text"), std::string::npos) << out;
  std::filesystem::resize_file(Path("nul.txt"), (std::uintmax_t{16} << 20) + 1);
  EXPECT_EQ(Run("-w " + Path("n.wav") + " -f " + Path("nul.txt"), &out), 1);
  EXPECT_NE(out.find(Path("nul.txt") + " holds more than 16 MiB of text"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(Path("n.wav")));
}

// What lyrovec-say prints must reach its standard output: a failed write
// or close is an error with its reason, and the events stop the run.
TEST_F(SayTest, AFailedWriteOfWhatIsPrintedIsAnError) {
  RegisterTestEngine();
  for (const std::string& arguments : {std::string("--help"), std::string("--list-voices"), std::string("--list-devices")}) {
    SCOPED_TRACE(arguments);
    std::string out;
    EXPECT_EQ(Run(arguments + " > /dev/full", &out), 3) << out;
    EXPECT_NE(out.find("cannot write the standard output: No space left on device"), std::string::npos) << out;
  }
  std::string out;
  const std::string wav = Path("full.wav");
  EXPECT_EQ(Run("--events --format 4 -w " + wav + " -f " + LongText(2000) + " > /dev/full", &out), 4) << out;
  EXPECT_NE(out.find("cannot write the events to the standard output: No space left on device"), std::string::npos)
      << out;
  // The first event can fail before any audio reached the file: a failed
  // run that wrote nothing leaves no file it made.
  if (std::filesystem::exists(wav)) ExpectWhole(wav);
  EXPECT_LT(ReadWav(wav).data.size(), 2000u * 1040);
  std::filesystem::remove(wav);
  // A closed pipe while SIGPIPE is ignored: the write's own error.
  ASSERT_EQ(Shell(std::string("bash -c \"trap '' PIPE; ") + LYR_SAY + " --format 4 --events -w " + wav + " -f " +
                      LongText(100000) + " | head -1; echo status \\${PIPESTATUS[0]}\"",
                  &out),
            0);
  EXPECT_NE(out.find("status 4"), std::string::npos) << out;
  EXPECT_NE(out.find("cannot write the events to the standard output: Broken pipe"), std::string::npos) << out;
  if (std::filesystem::exists(wav)) ExpectWhole(wav);
}

// The text the events quote cannot act on the terminal: its control
// characters are escaped, and so are the quote and the backslash.
TEST_F(SayTest, EventsEscapeTheTextsControlCharacters) {
  RegisterTestEngine();
  std::ofstream(Path("esc.txt"), std::ios::binary)
      << "a\x1b]0;title\x07" "b \"q\" \\ \xc2\x85 <bookmark mark=\"m&#x1b;[2J\"/> konec";
  std::string out;
  ASSERT_EQ(Run("--events --xml -w " + Path("e.wav") + " -f " + Path("esc.txt"), &out), 0) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
  EXPECT_EQ(out.find('\x07'), std::string::npos) << out;
  EXPECT_EQ(out.find("\xc2\x85"), std::string::npos) << out;
  for (const char* quoted : {"\"a\\x1b]0;title\\x07b\"", "\"\\\"q\\\"\"", "\"\\\\\"", "\"\\u0085\"",
                             "\"m\\x1b[2J\""})
    EXPECT_NE(out.find(quoted), std::string::npos) << quoted << "\n" << out;
  ASSERT_EQ(Run("--help", &out), 0);
  EXPECT_NE(out.find("control characters are escaped (\\x1b"), std::string::npos) << out;
}

// A bidirectional control in the text would reorder what the terminal
// shows after it: the events quote it escaped, as a C1 control.
TEST_F(SayTest, EventsEscapeTheBidirectionalControls) {
  RegisterTestEngine();
  // U+202E, U+202A, U+2066, U+2069, U+200F inside words.
  std::ofstream(Path("bidi.txt"), std::ios::binary)
      << "a\xe2\x80\xae" "b c\xe2\x80\xaa" "d e\xe2\x81\xa6" "f\xe2\x81\xa9 g\xe2\x80\x8f" "h";
  std::string out;
  ASSERT_EQ(Run("--events -w " + Path("b.wav") + " -f " + Path("bidi.txt"), &out), 0) << out;
  for (const char* raw : {"\xe2\x80\xae", "\xe2\x80\xaa", "\xe2\x81\xa6", "\xe2\x81\xa9", "\xe2\x80\x8f"})
    EXPECT_EQ(out.find(raw), std::string::npos) << out;
  for (const char* quoted : {"\"a\\u202eb\"", "\"c\\u202ad\"", "\"e\\u2066f\\u2069\"", "\"g\\u200fh\""})
    EXPECT_NE(out.find(quoted), std::string::npos) << quoted << "\n" << out;
}

// A text with a byte-order mark is read as the mark says, from a file and
// from standard input: the words and their positions are those of the text
// without the mark. One that ends inside a character, or holds a NUL
// character, is refused naming its encoding.
TEST_F(SayTest, ATextIsReadAsItsByteOrderMarkSays) {
  RegisterTestEngine();
  const std::u32string text = U"Dober dan, \u017eaba \U0001F600.";
  auto encode = [&](int width, bool little) {
    std::string bytes;
    auto put = [&](char32_t v) {
      for (int k = 0; k < width; ++k) {
        const int shift = 8 * (little ? k : width - 1 - k);
        bytes += static_cast<char>((v >> shift) & 0xFF);
      }
    };
    put(0xFEFF);
    for (char32_t c : text) {
      if (width == 2 && c > 0xFFFF) {
        put(0xD800 + ((c - 0x10000) >> 10));
        put(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        put(c);
      }
    }
    return bytes;
  };
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-8", "\xef\xbb\xbf" "Dober dan, \xc5\xbe" "aba \xf0\x9f\x98\x80."},
      {"UTF-16LE", encode(2, true)},
      {"UTF-16BE", encode(2, false)},
      {"UTF-32LE", encode(4, true)},
      {"UTF-32BE", encode(4, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(Path("bom.txt"), std::ios::binary) << c.bytes;
    for (const std::string& from : {" -f " + Path("bom.txt"), " < " + Path("bom.txt")}) {
      std::string out;
      ASSERT_EQ(Run("--events -w " + Path("m.wav") + from, &out), 0) << from << "\n" << out;
      EXPECT_NE(out.find("word offset=0 pos=0 len=5 \"Dober\""), std::string::npos) << from << "\n" << out;
      EXPECT_NE(out.find("pos=11 len=4 \"\xc5\xbe" "aba\""), std::string::npos) << from << "\n" << out;
      EXPECT_NE(out.find("pos=16 len=3 \"\xf0\x9f\x98\x80.\""), std::string::npos) << from << "\n" << out;
    }
  }
  const struct {
    const char* name;
    std::string bytes;
    const char* told;
  } refused[] = {
      {"odd UTF-16", std::string("\xff\xfe" "a\0b", 5), "the text is UTF-16LE (by its byte-order mark) but ends inside a character"},
      {"cut UTF-32", std::string("\0\0\xfe\xff\0\0\0a\0\0", 10), "the text is UTF-32BE (by its byte-order mark) but ends inside a character"},
      {"NUL in UTF-16", std::string("\xfe\xff\0a\0\0\0b", 8), "the UTF-16BE text holds a NUL character (at byte 4)"},
      {"UTF-16 without a mark", std::string("a\0b\0", 4), "NUL byte (at byte 1); it is not text (UTF-16 and UTF-32 are read by their byte-order mark)"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    std::ofstream(Path("bad.txt"), std::ios::binary) << r.bytes;
    std::string out;
    EXPECT_EQ(Run("-w " + Path("n.wav") + " -f " + Path("bad.txt"), &out), 1) << out;
    EXPECT_NE(out.find(r.told), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(Path("n.wav")));
  }
}

// An engine whose lexicon cannot be opened names the file, in its library's
// folder, and what is wrong with it.
TEST_F(SayTest, AnEngineLexiconThatCannotBeOpenedIsNamed) {
  const std::filesystem::path folder = Path("engine");
  std::filesystem::create_directories(folder);
  const std::string copy = (folder / "engine.so").string();
  ASSERT_NO_FATAL_FAILURE(RegisterEngineCopy(copy));
  SetTestVoiceValue(u"FailStart", u"lexicon");
  const std::string lexicon = (folder / "LYSLSL.ZLZ").string();
  const struct {
    const char* name;
    std::function<void()> make;
    const char* told;
  } cases[] = {
      {"missing", [] {}, "does not exist"},
      {"a folder", [&] { std::filesystem::create_directory(lexicon); }, "is a folder"},
      {"a pipe", [&] { ASSERT_EQ(mkfifo(lexicon.c_str(), 0600), 0); }, "is not a regular file"},
      {"empty", [&] { std::ofstream{lexicon}; }, "is empty"},
      {"not a lexicon", [&] { std::ofstream(lexicon) << "text"; }, "cannot be used (it is cut, damaged or not a compiled lexicon"},
      // A lexicon's header alone: every section it names lies past its end.
      {"cut short",
       [&] {
         std::string header(128, '\0');
         header += std::string("\xCD\x98\x4A\x3F\x10\0\0\0", 8) + std::string(12, '\0');
         for (int i = 0; i < 10; ++i) header += std::string("\xBC\0\0\0", 4);
         std::ofstream(lexicon, std::ios::binary) << header;
       },
       "is cut short or damaged: its tag block (at byte 188) begins where the file ends, after 188 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(lexicon);
    c.make();
    std::string out;
    EXPECT_EQ(Run("-w " + Path("l.wav") + " a", &out), 2) << out;
    EXPECT_NE(out.find("the default voice cannot be loaded: the engine's lexicon " + lexicon + " " + c.told),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" (0x80045F01)\n"), std::string::npos) << out;
  }
}

// With the standard output and error closed, the WAV file never takes
// their numbers: the events and messages would be written into it.
TEST_F(SayTest, TheWavFileNeverTakesAClosedStandardStream) {
  RegisterTestEngine();
  const std::string fifo = Path("fifo.wav");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, 1);
  posix_spawn_file_actions_addclose(&actions, 2);
  // More than the pipe holds: the program waits for the reader, open.
  const std::string text = LongText(100);
  std::vector<const char*> argv = {LYR_SAY, "--events", "--format", "4", "-w", fifo.c_str(), "-f", text.c_str(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, LYR_SAY, &actions, nullptr, const_cast<char**>(argv.data()), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // The numbers the program's files have, once the WAV file is open.
  // (It cannot end before the pipe is read: no time limit is needed.)
  const std::string fds = "/proc/" + std::to_string(child) + "/fd/";
  int wavAt = -1;
  int status = 0;
  std::string one, two;
  while (wavAt < 0) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
      const auto target = std::filesystem::read_symlink(entry.path(), error);
      if (!error && target == fifo) wavAt = std::stoi(entry.path().filename());
    }
    if (wavAt >= 0) break;
    ASSERT_NE(waitpid(child, &status, WNOHANG), child) << "ended before opening the WAV file: " << status;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::error_code error;
  one = std::filesystem::read_symlink(fds + "1", error).string();
  two = std::filesystem::read_symlink(fds + "2", error).string();
  fcntl(reader, F_SETFL, 0);
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
  close(reader);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_GT(wavAt, 2);
  EXPECT_EQ(one, "/dev/null");
  EXPECT_EQ(two, "/dev/null");
  EXPECT_EQ(got.size(), 44u + 100 * 1040);  // the words, nothing else
}

// A signal ignored when the program started (nohup, a shell's trap '')
// stays ignored: the run goes on to its end. The signals come while the
// voice is held in the middle of the text, so they find it running.
TEST_F(SayTest, ASignalIgnoredAtTheStartStaysIgnored) {
  RegisterTestEngine();
  const std::string hold = Path("hold");
  HoldTestVoice(1000000, hold);
  const std::string text = LongText(5000);
  const std::string wav = Path("ignored.wav");
  const std::string command = "trap '' HUP INT TERM; exec " + std::string(LYR_SAY) + " --format 4 -w " + wav +
                              " -f " + text;
  std::vector<const char*> argv = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv.data()), environ), 0);
  int status = 0;
  ASSERT_TRUE(WaitForSize(child, wav, 100000, &status)) << "ended before its samples: " << status;
  // An ignored signal is dropped as it is sent: none is left to come late.
  for (int signal : {SIGHUP, SIGINT, SIGTERM}) ASSERT_EQ(kill(child, signal), 0);
  const std::uintmax_t sizeAtTheSignals = std::filesystem::file_size(wav);
  std::filesystem::remove(hold);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectWhole(wav);
  EXPECT_EQ(ReadWav(wav).data.size(), 5000u * 1040);
  EXPECT_LT(sizeAtTheSignals, 5000u * 1040);  // the signals came while it ran
}

// A stop signal in the middle of a long text leaves a WAV file whose
// header holds the sizes of what was written. The voice is held once its
// samples reach the file, so the signal comes in the middle however fast
// or slow the machine is.
TEST_F(SayTest, AStopSignalClosesTheWavFile) {
  RegisterTestEngine();
  const std::string hold = Path("hold");
  const std::string file = LongText(5000);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    HoldTestVoice(1000000, hold);
    std::string wav = Path("s" + std::to_string(signal) + ".wav");
    std::vector<const char*> argv = {LYR_SAY, "--format", "4", "-w", wav.c_str(), "-f", file.c_str(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, LYR_SAY, nullptr, nullptr, const_cast<char**>(argv.data()), environ), 0);
    // Signal once the samples have reached the file.
    int status = 0;
    ASSERT_TRUE(WaitForSize(child, wav, 100000, &status)) << "ended before its samples: " << status;
    ASSERT_EQ(kill(child, signal), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    WavFile w = ReadWav(wav);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.riffSize, w.fileSize - 8);
    EXPECT_EQ(w.dataSize, w.data.size());
    EXPECT_GT(w.data.size(), 100000u - 44);
    EXPECT_LT(w.data.size(), 5000u * 1040);  // stopped before the end
  }
}

}  // namespace
