// lyrovec-say from the command line, with the test engine.
#include <cstdio>
#include <string>

#include "platform/speech/tests/speech_fixture.h"

namespace {

class SayTest : public SpeechTest {
 protected:
  int Run(const std::string& arguments, std::string* output = nullptr) {
    std::string command = std::string(LYR_SAY) + " " + arguments + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) text += buffer;
    int status = pclose(p);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

TEST_F(SayTest, ErrorsAreClear) {
  RegisterTestEngine();
  std::string out;
  EXPECT_EQ(Run("-v Nobody -w " + Path("x.wav") + " a", &out), 2);
  EXPECT_NE(out.find("no voice \"Nobody\""), std::string::npos);
  EXPECT_EQ(Run("-r 11 a", &out), 1);
  EXPECT_EQ(Run("--format 65 -w " + Path("g.wav") + " a", &out), 3);
  EXPECT_NE(out.find("unsupported format"), std::string::npos) << out;
  EXPECT_EQ(Run("--bogus", &out), 1);
}

}  // namespace
