// The reader's own program around its message boxes, started as a user
// starts it and driven by keys from the X server, with no window manager:
// help (F1) from an open menu and from the text's context menu, then OK,
// leaves the program running with the typed text; SIGTERM with a box open
// (the help box, the box that no voice is installed, the box that no sound
// device can be opened) ends it as it ends without a box; and the toolkit
// prints nothing on standard error on the way.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "reader/tests/scratch_environment.h"
#include "uiext/gallery/screen_capture.h"

#include <gtest/gtest.h>

// Xlib last: its macros (True, None, Status) would clash with the others.
#include <X11/Xlib.h>

// The screen capture's failures fail the test.
void Napaka(const std::string& besedilo) { ADD_FAILURE() << besedilo; }

namespace {

namespace fs = std::filesystem;
using Ura = std::chrono::steady_clock;

struct Pravokotnik {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Pravokotnik&) const = default;
};

void Spi(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The shown top-level windows of that name, on the screen.
std::vector<Pravokotnik> Okna(Display* zaslon, const std::string& naslov) {
  std::vector<Pravokotnik> okna;
  Window koren = DefaultRootWindow(zaslon), stars = 0, *otroci = nullptr;
  unsigned n = 0;
  if (!XQueryTree(zaslon, koren, &koren, &stars, &otroci, &n)) return okna;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(zaslon, otroci[i], &a) || a.map_state != IsViewable) continue;
    char* ime = nullptr;
    if (!XFetchName(zaslon, otroci[i], &ime) || !ime) continue;
    if (naslov == ime) okna.push_back({a.x, a.y, a.width, a.height});
    XFree(ime);
  }
  if (otroci) XFree(otroci);
  return okna;
}

// What the toolkit must never print: GLib's and GTK's criticals and
// warnings and wx's assertions; the environment's own (dconf without a
// session bus) aside.
bool KriticnoIzToolkita(const std::string& napake, std::string* vrstica) {
  static const std::regex kriticno(
      R"((Gtk|Gdk|GdkPixbuf|GLib|GLib-GObject|GLib-GIO|Pango|Atk|Gio)-(CRITICAL|WARNING)|wx assertion failed)");
  std::istringstream vrstice(napake);
  for (std::string v; std::getline(vrstice, v);) {
    if (std::regex_search(v, kriticno)) {
      *vrstica = v;
      return true;
    }
  }
  return false;
}

int Ukaz(const std::string& ukaz) { return std::system(ukaz.c_str()); }

class Skatle : public bralko_test::OkoljeBralka {
 protected:
  void SetUp() override {
    m_pZaslon = XOpenDisplay(nullptr);
    ASSERT_NE(m_pZaslon, nullptr);
    Pripravi("bralko-boxes");
  }
  void TearDown() override {
    if (m_nProgram > 0) {
      kill(m_nProgram, SIGKILL);
      waitpid(m_nProgram, nullptr, 0);
    }
    // The program's standard error, for the run's log and its checks.
    const std::string napake = Napake();
    std::fputs(napake.c_str(), stderr);
    std::string vrstica;
    EXPECT_FALSE(KriticnoIzToolkita(napake, &vrstica)) << vrstica;
    if (m_pZaslon) XCloseDisplay(m_pZaslon);
    OkoljeBralka::TearDown();
  }

  // The program on a document, as a user starts it; the frame shown and the
  // text clicked, so that the keys go to it (no window manager: the keys go
  // to the window under the pointer).
  void Zazeni(const std::string& besedilo) {
    m_nProgram = ZazeniNaDokumentu(LYR_BRALKO_PATH, besedilo);
    ASSERT_GT(m_nProgram, 0);
    for (auto konec = Ura::now() + std::chrono::seconds(60); !m_Okvir && Ura::now() < konec; Spi(100)) {
      for (const Pravokotnik& o : Okna(m_pZaslon, "Bralko"))
        if (o.w >= 300 && o.h >= 200) m_Okvir = o;
    }
    ASSERT_TRUE(m_Okvir) << "the reader's frame never showed";
    // The start card goes after three seconds.
    Spi(3500);
    ASSERT_EQ(Ukaz("xdotool mousemove " + std::to_string(m_Okvir->x + 60) + " " +
                   std::to_string(m_Okvir->y + m_Okvir->h / 2) + " click 1"),
              0);
    Spi(300);
    NaOkvir();
  }

  // The pointer on the frame's bottom right corner, where no popup opens:
  // the keys go to the frame's focus.
  void NaOkvir() {
    ASSERT_EQ(Ukaz("xdotool mousemove " + std::to_string(m_Okvir->x + m_Okvir->w - 20) + " " +
                   std::to_string(m_Okvir->y + m_Okvir->h - 8)),
              0);
    Spi(300);
  }

  // The box over the frame, once it shows; none within the time (the
  // screen is then kept for a person to look at).
  std::optional<Pravokotnik> Skatla(int sekund = 20) {
    for (auto konec = Ura::now() + std::chrono::seconds(sekund); Ura::now() < konec; Spi(100)) {
      for (const Pravokotnik& o : Okna(m_pZaslon, "Bralko"))
        if (!(o == *m_Okvir)) return o;
    }
    if (sekund > 0) {
      const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
      PosnemiObmocje(wxRect(0, 0, 1280, 1024),
                     std::string(LYR_SCREENS_DIR "/reader-boxes-none-") + (test ? test->name() : "") + ".png");
    }
    return std::nullopt;
  }

  bool Tece() { return waitpid(m_nProgram, nullptr, WNOHANG) == 0; }

  // SIGTERM, then the program's end within ten seconds: its wait status.
  std::optional<int> Koncaj() {
    kill(m_nProgram, SIGTERM);
    int stanje = 0;
    for (int i = 0; i < 200; ++i, Spi(50)) {
      if (waitpid(m_nProgram, &stanje, WNOHANG) == m_nProgram) {
        m_nProgram = 0;
        return stanje;
      }
    }
    return std::nullopt;
  }

  // The view's whole text, copied to the clipboard and read by xclip.
  std::string Besedilo() {
    Ukaz("xdotool key ctrl+a ctrl+c");
    Spi(500);
    std::string besedilo;
    if (FILE* f = popen("xclip -o -selection clipboard", "r")) {
      std::array<char, 4096> kos;
      for (std::size_t n; (n = fread(kos.data(), 1, kos.size(), f)) > 0;) besedilo.append(kos.data(), n);
      pclose(f);
    }
    return besedilo;
  }

  Display* m_pZaslon = nullptr;
  pid_t m_nProgram = 0;
  std::optional<Pravokotnik> m_Okvir;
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
