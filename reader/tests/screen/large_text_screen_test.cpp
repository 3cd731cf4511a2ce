// The reader's own program on a large generated text, started as a user
// starts it with the file on its command line: the text opens whole and
// right (the view's text, copied, is the file's), and SIGTERM while a text
// loads ends the program at once with status 0, writing nothing; so does
// the frame's close under a window manager while a text opened from the
// open dialog loads.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "reader/tests/screen/reader_program.h"

// The screen capture's failures fail the test.
void Napaka(const std::string& besedilo) { ADD_FAILURE() << besedilo; }

namespace {

namespace fs = std::filesystem;
using namespace bralko_program;

// Lines of a novel's length with Slovene letters and a number each, up to
// about that many bytes.
std::string Roman(std::size_t bajtov) {
  static const char* const besede[] = {"danes", "je", "lep", "sončen", "dan", "zato", "gremo", "čez", "hrib", "žaba"};
  std::string besedilo;
  for (unsigned vrstica = 0, seme = 7; besedilo.size() < bajtov; ++vrstica) {
    for (int i = 0; i < 11; ++i) {
      seme = seme * 1103515245u + 12345u;
      besedilo.append(besede[(seme >> 16) % std::size(besede)]).append(" ");
    }
    besedilo.append(std::to_string(vrstica)).append(".\n");
  }
  return besedilo;
}

// Every file under the folder with its size and time of change.
std::map<std::string, std::pair<std::uintmax_t, long long>> Stanje(const fs::path& mapa) {
  std::map<std::string, std::pair<std::uintmax_t, long long>> stanje;
  if (!fs::exists(mapa)) return stanje;
  for (const auto& d : fs::recursive_directory_iterator(mapa)) {
    if (!d.is_regular_file()) continue;
    struct stat s {};
    stat(d.path().c_str(), &s);
    stanje[d.path().string()] = {d.file_size(), s.st_mtim.tv_sec * 1000000000LL + s.st_mtim.tv_nsec};
  }
  return stanje;
}

// The bytes a process has read so far (its "rchar").
std::size_t Prebrano(pid_t proces) {
  std::ifstream io("/proc/" + std::to_string(proces) + "/io");
  std::string ime;
  for (std::size_t vrednost = 0; io >> ime >> vrednost;)
    if (ime == "rchar:") return vrednost;
  return 0;
}

class VelikoBesedilo : public ProgramBralka {
 protected:
  void SetUp() override { Odpri("large"); }
};

TEST_F(VelikoBesedilo, ALargeTextOpensWholeAndRight) {
  // A novel's size: a load that takes time in the square of the text does
  // not show the frame within the wait.
  const std::string besedilo = Roman(1 << 20);
  Zazeni(besedilo);
  ASSERT_FALSE(HasFatalFailure());
  // A copy of the whole text takes a moment: the clipboard is read until
  // it holds as much as the file.
  std::string kopija = Besedilo();
  for (auto konec = Ura::now() + std::chrono::seconds(30); kopija.size() < besedilo.size() && Ura::now() < konec;
       Spi(500))
    kopija = Besedilo();
  EXPECT_EQ(kopija.size(), besedilo.size());
  EXPECT_TRUE(kopija == besedilo) << "the view's text differs from the file";
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == 0) << *stanje;
}

// The dark pixels of a part of the screen: the letters drawn there.
std::size_t Temnih(const std::vector<unsigned long>& slika) {
  return static_cast<std::size_t>(std::count_if(slika.begin(), slika.end(), [](unsigned long px) {
    return ((px >> 16) & 0xFF) < 0x80 && ((px >> 8) & 0xFF) < 0x80 && (px & 0xFF) < 0x80;
  }));
}

// A long text is laid out at once only where it is seen: it shows, and the
// keys move through it while the rest is laid out at idle time (Page Down
// shows another part, Ctrl+End and Shift+Up select the text's end, Ctrl+Home
// and Shift+Down its start), and a copy of it is whole.
TEST_F(VelikoBesedilo, ALongTextShowsAtOnceAndTheKeysReachItsEnd) {
  const std::string besedilo = Roman(2 << 20);
  Zazeni(besedilo);
  ASSERT_FALSE(HasFatalFailure());
  const Pravokotnik pas{m_Okvir->x + 4, m_Okvir->y + 70, m_Okvir->w - 40, 120};
  const std::vector<unsigned long> zacetek = Posnemi(pas);
  EXPECT_GT(Temnih(zacetek), 200u) << "no text in the view";
  ASSERT_EQ(Ukaz("xdotool key Next Next Next"), 0);
  Spi(500);
  const std::vector<unsigned long> naprej = Posnemi(pas);
  EXPECT_GT(Temnih(naprej), 200u) << "no text in the view after Page Down";
  EXPECT_TRUE(naprej != zacetek) << "Page Down left the view where it was";

  // A line of the file may wrap in the view: Shift+Up selects the last
  // line on the screen, the end of the file's last line.
  const auto jeKonec = [&](const std::string& izbrano) {
    return izbrano.size() > 5 && besedilo.compare(besedilo.size() - izbrano.size(), izbrano.size(), izbrano) == 0;
  };
  ASSERT_EQ(Ukaz("xdotool key ctrl+End shift+Up ctrl+c"), 0);
  Spi(500);
  std::string izbrano = Odlozisce();
  for (auto konec = Ura::now() + std::chrono::seconds(30); !jeKonec(izbrano) && Ura::now() < konec; Spi(500))
    izbrano = Odlozisce();
  EXPECT_TRUE(jeKonec(izbrano)) << izbrano;
  EXPECT_GT(Temnih(Posnemi(pas)), 200u) << "no text in the view at the end";
  ASSERT_EQ(Ukaz("xdotool key ctrl+Home shift+Down ctrl+c"), 0);
  Spi(500);
  izbrano = Odlozisce();
  EXPECT_TRUE(izbrano.size() > 5 && besedilo.compare(0, izbrano.size(), izbrano) == 0) << izbrano;

  std::string kopija = Besedilo();
  for (auto konec = Ura::now() + std::chrono::seconds(30); kopija.size() < besedilo.size() && Ura::now() < konec;
       Spi(500))
    kopija = Besedilo();
  EXPECT_TRUE(kopija == besedilo) << "the view's text differs from the file";
}

TEST_F(VelikoBesedilo, SigtermWhileATextLoadsEndsTheProgramAtOnce) {
  const std::string besedilo = Roman(5 << 20);
  m_nProgram = ZazeniNaDokumentu(LYR_BRALKO_PATH, besedilo, "roman.txt");
  ASSERT_GT(m_nProgram, 0);
  // The load has begun once the program has read as many bytes as the
  // file holds; converting and laying out 5 MB keeps it busy for seconds
  // after that, also when it takes time in proportion to the text.
  bool bere = false;
  for (auto konec = Ura::now() + std::chrono::seconds(60); !bere && Tece() && Ura::now() < konec; Spi(20))
    bere = Prebrano(m_nProgram) >= besedilo.size();
  ASSERT_TRUE(bere) << "the program never read the file";
  for (const Pravokotnik& o : Okna(m_pZaslon, "Bralko"))
    ASSERT_FALSE(o.w >= 300 && o.h >= 200) << "the text had loaded already: no load to break into";
  const auto prej = Stanje(m_Koren);
  const auto zacetek = Ura::now();
  kill(m_nProgram, SIGTERM);
  int stanje = 0;
  bool koncan = false;
  for (int i = 0; i < 100 && !koncan; ++i, Spi(50)) koncan = waitpid(m_nProgram, &stanje, WNOHANG) == m_nProgram;
  ASSERT_TRUE(koncan) << "SIGTERM during the load was not answered within five seconds";
  m_nProgram = 0;
  EXPECT_TRUE(WIFEXITED(stanje) && WEXITSTATUS(stanje) == 0) << stanje;
  EXPECT_LT(std::chrono::duration<double>(Ura::now() - zacetek).count(), 5.0);
  // Nothing written: no setting, and the text as it was.
  EXPECT_EQ(Stanje(m_Koren), prej);
}

// The frame's close as a window manager sends it: by its Alt+F4, or the
// message its close button sends.
enum class Zapiranje { AltF4, Sporocilo };

class VelikoBesediloZUpraviteljem : public VelikoBesedilo, public ::testing::WithParamInterface<Zapiranje> {
 protected:
  void SetUp() override {
    VelikoBesedilo::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    m_Upravitelj.Zazeni(m_pZaslon);
  }
  void TearDown() override {
    VelikoBesedilo::TearDown();
    m_Upravitelj.Ustavi();
  }

  // WM_DELETE_WINDOW in WM_PROTOCOLS to the frame's own window.
  void PosljiZapiranje() {
    Window okvir = 0;
    for (const auto& [okno, mesto] : OknaX(m_pZaslon, "Bralko"))
      if (mesto.w >= 300 && mesto.h >= 200) okvir = okno;
    ASSERT_NE(okvir, 0u) << "no frame to close";
    XEvent dogodek{};
    dogodek.xclient.type = ClientMessage;
    dogodek.xclient.window = okvir;
    dogodek.xclient.message_type = XInternAtom(m_pZaslon, "WM_PROTOCOLS", False);
    dogodek.xclient.format = 32;
    dogodek.xclient.data.l[0] = static_cast<long>(XInternAtom(m_pZaslon, "WM_DELETE_WINDOW", False));
    dogodek.xclient.data.l[1] = CurrentTime;
    ASSERT_NE(XSendEvent(m_pZaslon, okvir, False, NoEventMask, &dogodek), 0);
    XFlush(m_pZaslon);
  }

  Upravitelj m_Upravitelj;
};

TEST_P(VelikoBesediloZUpraviteljem, ClosingTheFrameWhileATextLoadsEndsTheProgramAtOnce) {
  const std::string besedilo = Roman(5 << 20);
  const fs::path roman = m_Koren / "roman.txt";
  std::ofstream(roman, std::ios::binary) << besedilo;
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  // The tool bar's Open (its second button): the dialog takes the keyboard
  // as it opens, wherever the keyboard was.
  // A loaded machine can lose a click that comes as the frame settles:
  // the button is clicked again while no dialog came.
  bool dialog = false;
  for (int poskus = 0; poskus < 3 && !dialog; ++poskus) {
    // Where the frame is now: the window manager may have moved it since
    // it was first seen.
    Pravokotnik okvir = *m_Okvir;
    for (const auto& [okno, mesto] : OknaX(m_pZaslon, "Bralko"))
      if (mesto.w == m_Okvir->w && mesto.h == m_Okvir->h) okvir = mesto;
    ASSERT_EQ(Ukaz("xdotool mousemove " + std::to_string(okvir.x + 44) + " " + std::to_string(okvir.y + 13) +
                   " click 1"),
              0);
    dialog = NovoOkno([](const Pravokotnik& o) { return o.w > 400 && o.h > 300; }, 8).has_value();
  }
  if (!dialog) PosnemiObmocje(wxRect(0, 0, 1280, 1024), std::string(LYR_SCREENS_DIR) + "/reader-large-no-open-dialog.png");
  ASSERT_TRUE(dialog) << "no open dialog (the screen: reader-large-no-open-dialog.png)";
  Spi(1000);
  ASSERT_EQ(Ukaz("xdotool key ctrl+l type --delay 20 '" + roman.string() + "'"), 0);
  Spi(500);
  const std::size_t prej = Prebrano(m_nProgram);
  ASSERT_EQ(Ukaz("xdotool key Return"), 0);
  // The load has begun once the program has read the file; laying 5 MB
  // out keeps it busy for seconds after that.
  bool bere = false;
  for (auto konec = Ura::now() + std::chrono::seconds(60); !bere && Tece() && Ura::now() < konec; Spi(20))
    bere = Prebrano(m_nProgram) >= prej + besedilo.size();
  ASSERT_TRUE(bere) << "the program never read the file";
  // The window manager gives the frame its focus back once the dialog has
  // gone: Alt+F4 closes the window that has it.
  if (GetParam() == Zapiranje::AltF4) {
    ASSERT_TRUE(CakajTipkovnicoOkvirja())
        << "the frame did not get the keyboard back after the open dialog: it is with " << KjeJeTipkovnica();
  }
  const auto stanjePrej = Stanje(m_Koren);
  const auto zacetek = Ura::now();
  if (GetParam() == Zapiranje::AltF4) ASSERT_EQ(Ukaz("xdotool key alt+F4"), 0);
  else PosljiZapiranje();
  ASSERT_FALSE(HasFatalFailure());
  int stanje = 0;
  bool koncan = false;
  for (int i = 0; i < 100 && !koncan; ++i, Spi(50)) koncan = waitpid(m_nProgram, &stanje, WNOHANG) == m_nProgram;
  ASSERT_TRUE(koncan) << "the frame's close during the load was not answered within five seconds";
  m_nProgram = 0;
  EXPECT_TRUE(WIFEXITED(stanje) && WEXITSTATUS(stanje) == 0) << stanje;
  EXPECT_LT(std::chrono::duration<double>(Ura::now() - zacetek).count(), 5.0);
  // Nothing written: no setting, and the text as it was.
  EXPECT_EQ(Stanje(m_Koren), stanjePrej);
}

INSTANTIATE_TEST_SUITE_P(Nacini, VelikoBesediloZUpraviteljem, ::testing::Values(Zapiranje::AltF4, Zapiranje::Sporocilo),
                         [](const ::testing::TestParamInfo<Zapiranje>& i) {
                           return i.param == Zapiranje::AltF4 ? "AltF4" : "CloseMessage";
                         });

}  // namespace
