// The reader's own program around its message boxes, started as a user
// starts it and driven by keys from the X server, with no window manager:
// help (F1) from an open menu and from the text's context menu, then OK,
// leaves the program running with the typed text; SIGTERM with a box open
// (the help box, the box that no voice is installed, the box that no sound
// device can be opened) ends it as it ends without a box; and the toolkit
// prints nothing on standard error on the way.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "reader/tests/screen/reader_program.h"

namespace {

namespace fs = std::filesystem;
using namespace bralko_program;

class Skatle : public ProgramBralka {
 protected:
  void SetUp() override { Odpri("bralko-boxes"); }
};

// The status a program ends with after SIGTERM with nothing open.
constexpr int kCistKonec = 0;

TEST_F(Skatle, HelpFromAnOpenMenuThenOkKeepsTheProgramAndItsText) {
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Ukaz("xdotool key ctrl+End type --delay 20 ' Lep pozdrav.'"), 0);
  Spi(300);
  // The File menu by its mnemonic, then the text's context menu.
  for (const char* meni : {"alt+f", "shift+F10"}) {
    SCOPED_TRACE(meni);
    ASSERT_EQ(Ukaz(std::string("xdotool key ") + meni), 0);
    Spi(800);
    ASSERT_EQ(Ukaz("xdotool key F1"), 0);
    // No help file beside the program: the box says so.
    const std::optional<Pravokotnik> skatla = Skatla();
    ASSERT_TRUE(skatla) << "no box for the help";
    ASSERT_EQ(Ukaz("xdotool mousemove " + std::to_string(skatla->x + skatla->w / 2) + " " +
                   std::to_string(skatla->y + skatla->h / 2) + " key Return"),
              0);
    for (int i = 0; i < 50 && Skatla(0); ++i) Spi(100);
    EXPECT_FALSE(Skatla(0)) << "the box stayed";
    Spi(500);
    ASSERT_TRUE(Tece()) << "the program ended";
    NaOkvir();
    EXPECT_NE(Besedilo().find("Dober dan. Lep pozdrav."), std::string::npos);
  }
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == kCistKonec) << *stanje;
}

TEST_F(Skatle, SigtermEndsTheProgramWithoutABoxAsWithOne) {
  // Without a box: the clean end every other case must give.
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje);
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == kCistKonec) << *stanje;
}

TEST_F(Skatle, SigtermWithTheHelpBoxOpenEndsTheProgramCleanly) {
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Ukaz("xdotool key F1"), 0);
  ASSERT_TRUE(Skatla()) << "no box for the help";
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program with the box open";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == kCistKonec) << *stanje;
}

TEST_F(Skatle, SigtermWithTheNoVoiceBoxOpenEndsTheProgramCleanly) {
  // No voice registered in the scratch registry: Speak says so.
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Ukaz("xdotool key F5"), 0);
  ASSERT_TRUE(Skatla()) << "no box for the missing voice";
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program with the box open";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == kCistKonec) << *stanje;
}

TEST_F(Skatle, SigtermWithTheNoDeviceBoxOpenEndsTheProgramCleanly) {
  // The sound card, with none in the machine: Speak cannot open it.
  if (fs::exists("/proc/asound/cards")) {
    std::ifstream karte("/proc/asound/cards");
    std::string prva;
    std::getline(karte, prva);
    if (prva.find("no soundcards") == std::string::npos) GTEST_SKIP() << "this machine has a sound card";
  }
  RegistrirajTestniStroj(LYR_TEST_ENGINE_PATH);
  unsetenv("LYR_AUDIO_OUTPUT");
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Ukaz("xdotool key F5"), 0);
  ASSERT_TRUE(Skatla()) << "no box for the missing sound device";
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program with the box open";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == kCistKonec) << *stanje;
}

}  // namespace
