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

#include "platform/utf8.h"
#include "reader/tests/screen/reader_program.h"

// The screen capture's failures fail the test.
void Napaka(const std::string& besedilo) { ADD_FAILURE() << besedilo; }

namespace {

namespace fs = std::filesystem;
using namespace bralko_program;

class Skatle : public ProgramBralka {
 protected:
  void SetUp() override { Odpri("boxes"); }

  // The box's text as the box copies it (Ctrl+C), the pointer on it.
  std::string BesediloSkatle(const Pravokotnik& skatla) {
    return Kopiraj("mousemove " + std::to_string(skatla.x + skatla.w / 2) + " " +
                   std::to_string(skatla.y + skatla.h / 2) + " sleep 0.3 key ctrl+c");
  }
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

// A file that cannot be saved, a recent file that is gone and a WAV file
// that cannot be made: each box names the file and says why, in words.
TEST_F(Skatle, AFailedSaveNamesTheFileAndWhy) {
  fs::create_directories(m_Koren / "mapa");
  Zazeni("Dober dan.", true, "mapa/beri.txt");
  ASSERT_FALSE(HasFatalFailure());
  fs::remove_all(m_Koren / "mapa");
  ASSERT_EQ(Ukaz("xdotool key ctrl+End type --delay 20 ' Lep pozdrav.'"), 0);
  ASSERT_EQ(Ukaz("xdotool key ctrl+s"), 0);
  const std::optional<Pravokotnik> skatla = Skatla();
  ASSERT_TRUE(skatla) << "no box for the failed save";
  const std::string besedilo = BesediloSkatle(*skatla);
  EXPECT_NE(besedilo.find((m_Koren / "mapa" / "beri.txt").string() + " ni mogo"), std::string::npos) << besedilo;
  EXPECT_NE(besedilo.find("Mapa, v kateri naj bi bila, ne obstaja."), std::string::npos) << besedilo;
  ASSERT_EQ(Ukaz("xdotool key Return"), 0);
  for (int i = 0; i < 50 && Skatla(0); ++i) Spi(100);
  EXPECT_NE(Besedilo().find("Lep pozdrav."), std::string::npos);
}

TEST_F(Skatle, ARecentFileThatIsGoneIsSaidToBeMissing) {
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  // A new text, then the file that was open, no longer there, from the
  // recent files: File ("&Datoteka"), its first entry ("&1").
  ASSERT_EQ(Ukaz("xdotool key ctrl+n"), 0);
  fs::remove(m_Koren / "beri.txt");
  ASSERT_EQ(Ukaz("xdotool key alt+d"), 0);
  Spi(500);
  ASSERT_EQ(Ukaz("xdotool key 1"), 0);
  const std::optional<Pravokotnik> skatla = Skatla();
  ASSERT_TRUE(skatla) << "no box for the missing file";
  const std::string besedilo = BesediloSkatle(*skatla);
  EXPECT_NE(besedilo.find((m_Koren / "beri.txt").string()), std::string::npos) << besedilo;
  EXPECT_NE(besedilo.find("Datoteka ne obstaja"), std::string::npos) << besedilo;
  ASSERT_EQ(Ukaz("xdotool key Return"), 0);
}

TEST_F(Skatle, AWavFileThatCannotBeMadeIsNamedWithTheReason) {
  RegistrirajTestniStroj(LYR_TEST_ENGINE_PATH);
  const fs::path wav = m_Koren / "ni" / "izhod.wav";
  plat::Profile profil(kRegistrskiKljuc, u"Bralko");
  profil.WriteProfileInt(u"", u"IzhodVDatoteko", 1);
  profil.WriteProfileString(u"", u"IzhodnaDatoteka", plat::Utf16FromUtf8(wav.string()).c_str());
  // The output is set up while the frame is made: the box comes first.
  m_nProgram = ZazeniNaDokumentu(LYR_BRALKO_PATH, "Dober dan.");
  ASSERT_GT(m_nProgram, 0);
  std::optional<Pravokotnik> skatla;
  for (auto konec = Ura::now() + std::chrono::seconds(60); !skatla && Ura::now() < konec; Spi(100)) {
    const std::vector<Pravokotnik> okna = Okna(m_pZaslon, "Bralko");
    if (!okna.empty()) skatla = okna.front();
  }
  ASSERT_TRUE(skatla) << "no box for the WAV file";
  Spi(500);
  const std::string besedilo = BesediloSkatle(*skatla);
  EXPECT_NE(besedilo.find(wav.string()), std::string::npos) << besedilo;
  EXPECT_NE(besedilo.find("Mapa, v kateri naj bi bila, ne obstaja."), std::string::npos) << besedilo;
  EXPECT_EQ(besedilo.find("0x8007"), std::string::npos) << besedilo;
  ASSERT_EQ(Ukaz("xdotool key Return"), 0);
}

}  // namespace
