// The reader's own program on a large generated text, started as a user
// starts it with the file on its command line: the text opens whole and
// right (the view's text, copied, is the file's), and SIGTERM while a text
// loads ends the program at once with status 0, writing nothing; so does
// the frame's close under a window manager while a text opened from the
// open dialog loads. A drag of the scroll bar to the bottom shows the last
// line, with and without a window manager.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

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

  // The program stopped (SIGSTOP) once it has read the file, `bajtov` more
  // than `prej`, while its load still builds the text's `odstavkov`
  // paragraphs: what it had built then. Nothing happens in it until
  // NadaljujInPocakaj: whatever is sent meanwhile comes during the load.
  std::optional<std::uint64_t> UstaviMedNalaganjem(std::size_t prej, std::size_t bajtov, std::size_t odstavkov) {
    bool bere = false;
    for (auto konec = Ura::now() + std::chrono::seconds(120); !bere && Tece() && Ura::now() < konec; Spi(20))
      bere = Prebrano(m_nProgram) >= prej + bajtov;
    if (!bere) {
      ADD_FAILURE() << "the program never read the file";
      return std::nullopt;
    }
    kill(m_nProgram, SIGSTOP);
    // Stopped once the kernel says so: its count no longer moves.
    int stanje = 0;
    if (waitpid(m_nProgram, &stanje, WUNTRACED) != m_nProgram || !WIFSTOPPED(stanje)) {
      ADD_FAILURE() << "the program did not stop: " << stanje;
      return std::nullopt;
    }
    const std::optional<std::uint64_t> zgrajenih = Zgrajenih();
    if (!zgrajenih) ADD_FAILURE() << "the view made no count of the paragraphs built";
    else if (*zgrajenih >= odstavkov)
      ADD_FAILURE() << "the text had loaded already (" << *zgrajenih << " paragraphs built): no load to break into";
    return zgrajenih;
  }

  // The program let go on, and its end awaited (a sanitizer build on a
  // loaded machine takes its time over a long load): its wait status; the
  // paragraphs its loads had built when it ended, in `zgrajenih`.
  std::optional<int> NadaljujInPocakaj(std::uint64_t* zgrajenih) {
    kill(m_nProgram, SIGCONT);
    int stanje = 0;
    bool koncan = false;
    for (auto konec = Ura::now() + std::chrono::seconds(180); !koncan && Ura::now() < konec; Spi(50))
      koncan = waitpid(m_nProgram, &stanje, WNOHANG) == m_nProgram && !WIFSTOPPED(stanje) && !WIFCONTINUED(stanje);
    if (!koncan) return std::nullopt;
    m_nProgram = 0;
    *zgrajenih = Zgrajenih().value_or(0);
    return stanje;
  }

  // Once the view reports the whole text laid out (no paragraph waits).
  void DoPostavitve() { CakajStanje([](const StanjePogleda& s) { return !s.caka; }, "the whole text laid out"); }

  // The scroll bar's thumb dragged to the bottom of its track; the lowest
  // line of text in the view then clicked and selected to its end, and
  // copied: the text's end when the drag shows the text's last line.
  std::string PovleciNaDno(const char* slika) {
    // The view's right edge: the last white pixel of a row low in the
    // frame (the talking head's panel lies right of it); the scroll bar
    // lies past it.
    const std::vector<unsigned long> vrsta = Posnemi({m_Okvir->x, m_Okvir->y + m_Okvir->h - 35, m_Okvir->w, 1});
    int desno = static_cast<int>(vrsta.size()) - 1;
    while (desno > 0 && (vrsta[desno] & 0xFFFFFF) != 0xFFFFFF) --desno;
    const int x = m_Okvir->x + desno + 7;
    const int vrh = m_Okvir->y + 62, dno = m_Okvir->y + m_Okvir->h - 30;
    const std::vector<unsigned long> stolpec = Posnemi({x, vrh, 1, dno - vrh});
    int palec = 0;
    while (palec < static_cast<int>(stolpec.size()) && ((stolpec[palec] >> 8) & 0xFF) > 0xB0) ++palec;
    if (palec == static_cast<int>(stolpec.size())) {
      ADD_FAILURE() << "no scroll bar's thumb";
      return {};
    }
    const std::string y = std::to_string(vrh + palec + 5), xs = std::to_string(x);
    const Pravokotnik pogled{m_Okvir->x + 2, vrh, desno - 4, dno - vrh};
    const std::vector<unsigned long> pred = Ustaljeno(pogled);
    // The pauses pace the gesture as a hand does; the toolkit takes a
    // press and a move at once for no drag.
    Ukaz("xdotool mousemove " + xs + " " + y + " sleep 0.2 mousedown 1 sleep 0.2 mousemove " + xs + " " +
         std::to_string(vrh + palec + 60) + " sleep 0.2 mousemove " + xs + " " + std::to_string(m_Okvir->y + m_Okvir->h + 40) +
         " sleep 0.5 mouseup 1");
    // The release handled, and what the view shows then drawn: another
    // part of the text than before the drag, settled.
    CakajObdelave();
    Cakaj([&] { return !EnakoRazenKazalca(Posnemi(pogled), pred, pogled.w); }, 30);
    const std::vector<unsigned long> p = Ustaljeno(pogled);
    PosnemiObmocje(wxRect(m_Okvir->x, m_Okvir->y, m_Okvir->w, m_Okvir->h), std::string(LYR_SCREENS_DIR) + "/" + slika);
    const auto temen = [](unsigned long px) { return ((px >> 8) & 0xFF) < 0x80; };
    for (int v = pogled.h - 1; v >= 0; --v)
      for (int s = 0; s < pogled.w; ++s)
        if (temen(p[static_cast<std::size_t>(v * pogled.w + s)])) {
          // The line's middle, at its first letter's left edge.
          const std::string izbrano = Kopiraj("mousemove " + std::to_string(pogled.x + s) + " " +
                                              std::to_string(pogled.y + v - 6) + " click 1 key shift+End ctrl+c");
          NaOkvir();
          return izbrano;
        }
    ADD_FAILURE() << "no text in the view after the drag (the screen: " << slika << ")";
    return {};
  }

  // A drag of the scroll bar's thumb to the bottom right after an open of
  // a long text, and again once the text is laid out, shows the text's
  // last line; keys after the drag move and repaint the view.
  void PovleciDoKonca() {
    // Scroll bars that always show, as a user's drag finds them.
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
    const std::string besedilo = Roman(3 << 20);
    Zazeni(besedilo);
    unsetenv("GTK_OVERLAY_SCROLLING");
    ASSERT_FALSE(HasFatalFailure());
    const std::string zadnja = besedilo.substr(besedilo.rfind('\n', besedilo.size() - 2) + 1,
                                               besedilo.size() - 2 - besedilo.rfind('\n', besedilo.size() - 2));
    const auto konec = [&](const std::string& izbrano) {
      return izbrano.size() > 3 && zadnja.size() >= izbrano.size() &&
             zadnja.compare(zadnja.size() - izbrano.size(), izbrano.size(), izbrano) == 0;
    };
    const Pravokotnik pas{m_Okvir->x + 4, m_Okvir->y + 70, 200, 120};
    // Read once the text is drawn there: the frame may show before it.
    ASSERT_TRUE(Cakaj([&] { return ImaCrke(Posnemi(pas), 200); }, 30)) << "no text in the view";
    const std::vector<unsigned long> zacetek = Ustaljeno(pas);
    std::string izbrano = PovleciNaDno("reader-drag-open.png");
    EXPECT_TRUE(konec(izbrano)) << "the drag right after the open did not show the last line (reader-drag-open.png): "
                                << izbrano;
    // The keys move the view and it is drawn anew.
    ASSERT_EQ(Ukaz("xdotool key ctrl+Home"), 0);
    std::vector<unsigned long> nazaj;
    // The caret blinks at the start now.
    EXPECT_TRUE(Cakaj([&] { return EnakoRazenKazalca(nazaj = Posnemi(pas), zacetek, pas.w); }, 30))
        << "Ctrl+Home after the drag did not show the start";
    EXPECT_TRUE(ImaCrke(nazaj, 200));
    izbrano = Kopiraj("key shift+Down ctrl+c");
    EXPECT_TRUE(izbrano.size() > 5 && besedilo.compare(0, izbrano.size(), izbrano) == 0) << izbrano;
    ASSERT_EQ(Ukaz("xdotool key Left"), 0);
    // Once the whole text is laid out, the same.
    DoPostavitve();
    izbrano = PovleciNaDno("reader-drag-laid-out.png");
    EXPECT_TRUE(konec(izbrano)) << "the drag after the layout did not show the last line (reader-drag-laid-out.png): "
                                << izbrano;
  }
};

TEST_F(VelikoBesedilo, ALargeTextOpensWholeAndRight) {
  // A novel's size: a load that takes time in the square of the text does
  // not show the frame within the wait.
  const std::string besedilo = Roman(1 << 20);
  Zazeni(besedilo);
  ASSERT_FALSE(HasFatalFailure());
  const std::string kopija = Besedilo();
  EXPECT_EQ(kopija.size(), besedilo.size());
  EXPECT_TRUE(kopija == besedilo) << "the view's text differs from the file";
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == 0) << *stanje;
}

// A long text is laid out at once only where it is seen: it shows, and the
// keys move through it while the rest is laid out at idle time (Page Down
// shows another part, Ctrl+End and Shift+Up select the text's end and
// leave the rest to the idle layout, Ctrl+Home and Shift+Down its start);
// letters typed, deleted and undone at its start and end are there in a
// copy of the whole text.
TEST_F(VelikoBesedilo, ALongTextShowsAtOnceAndTheKeysReachItsEnd) {
  const std::string besedilo = Roman(2 << 20);
  Zazeni(besedilo);
  ASSERT_FALSE(HasFatalFailure());
  const Pravokotnik pas{m_Okvir->x + 4, m_Okvir->y + 70, m_Okvir->w - 40, 120};
  std::vector<unsigned long> zacetek;
  EXPECT_TRUE(Cakaj([&] { return ImaCrke(zacetek = Posnemi(pas), 200); }, 30)) << "no text in the view";
  ASSERT_EQ(Ukaz("xdotool key Next Next Next"), 0);
  std::vector<unsigned long> naprej;
  EXPECT_TRUE(Cakaj(
      [&] { return !EnakoRazenKazalca(naprej = Posnemi(pas), zacetek, pas.w) && ImaCrke(naprej, 200); }, 30))
      << "Page Down left the view where it was, or showed no text";

  // A line of the file may wrap in the view: Shift+Up selects the last
  // line on the screen, the end of the file's last line.
  const auto jeKonec = [&](const std::string& izbrano) {
    return izbrano.size() > 5 && besedilo.compare(besedilo.size() - izbrano.size(), izbrano.size(), izbrano) == 0;
  };
  // Ctrl+End shows the end and leaves the rest to the idle layout: the
  // keys lay out a few screens, not the paragraphs down to the end. What
  // keys lay out is the view's own count, booked up to the next idle time
  // (the idle slices apart); the presses so far are in it once the view
  // reports them all.
  const std::size_t odstavkov = static_cast<std::size_t>(std::count(besedilo.begin(), besedilo.end(), '\n'));
  const std::optional<StanjePogleda> pred =
      CakajStanje([](const StanjePogleda& s) { return s.tipk >= 3; }, "the three Page Down presses");
  ASSERT_TRUE(pred);
  std::string izbrano = Kopiraj("key ctrl+End shift+Up ctrl+c");
  EXPECT_TRUE(jeKonec(izbrano)) << izbrano;
  // Ctrl, End, Shift, Up and Ctrl: the frame takes Ctrl+C as its
  // accelerator, and the view never has the C.
  const std::optional<StanjePogleda> po = CakajStanje(
      [&](const StanjePogleda& s) { return s.tipk >= pred->tipk + 5; }, "the presses of Ctrl+End, Shift+Up and Ctrl+C");
  ASSERT_TRUE(po);
  if (pred->caka) {
    EXPECT_LT(po->poTipkah - pred->poTipkah, odstavkov / 10)
        << "Ctrl+End laid out the text down to its end before it showed the end (" << odstavkov << " paragraphs)";
  }
  std::cerr << "Paragraphs laid out by Ctrl+End, Shift+Up and Ctrl+C: " << po->poTipkah - pred->poTipkah << " of "
            << odstavkov << (pred->caka ? "" : " (the text was laid out before)") << "\n";
  EXPECT_TRUE(Cakaj([&] { return ImaCrke(Posnemi(pas), 200); }, 30)) << "no text in the view at the end";
  izbrano = Kopiraj("key ctrl+Home shift+Down ctrl+c");
  EXPECT_TRUE(izbrano.size() > 5 && besedilo.compare(0, izbrano.size(), izbrano) == 0) << izbrano;

  // Typing, Backspace, Delete and undo at the start and at the end of the
  // last line, by the keyboard.
  ASSERT_EQ(Ukaz("xdotool key Left ctrl+End Up End type --delay 50 ab"), 0);
  ASSERT_EQ(Ukaz("xdotool key BackSpace ctrl+Home"), 0);
  ASSERT_EQ(Ukaz("xdotool type --delay 50 Xy"), 0);
  ASSERT_EQ(Ukaz("xdotool key Delete Delete ctrl+z"), 0);
  std::string pricakovano = besedilo;
  pricakovano.insert(pricakovano.size() - 1, "a");
  pricakovano.erase(0, 1);
  pricakovano.insert(0, "Xy");
  const std::string kopija = Besedilo();
  EXPECT_TRUE(kopija == pricakovano) << "the view's text after the keys is not the file with them: "
                                     << kopija.substr(0, 40) << " ... " << kopija.substr(kopija.size() - std::min<std::size_t>(kopija.size(), 40));
}

TEST_F(VelikoBesedilo, ADragOfTheScrollBarToTheBottomShowsTheLastLine) { PovleciDoKonca(); }

TEST_F(VelikoBesedilo, SigtermWhileATextLoadsEndsTheProgramAtOnce) {
  const std::string besedilo = Roman(5 << 20);
  const std::size_t odstavkov = static_cast<std::size_t>(std::count(besedilo.begin(), besedilo.end(), '\n'));
  m_nProgram = ZazeniNaDokumentu(LYR_BRALKO_PATH, besedilo, "roman.txt");
  ASSERT_GT(m_nProgram, 0);
  // The load has begun once the program has read as many bytes as the
  // file holds; SIGTERM comes while it is stopped in the load.
  const std::optional<std::uint64_t> prej = UstaviMedNalaganjem(0, besedilo.size(), odstavkov);
  ASSERT_FALSE(HasFailure());
  const auto stanjePrej = Stanje(m_Koren);
  kill(m_nProgram, SIGTERM);
  std::uint64_t zgrajenih = 0;
  const std::optional<int> stanje = NadaljujInPocakaj(&zgrajenih);
  ASSERT_TRUE(stanje) << "SIGTERM during the load never ended the program";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == 0) << *stanje;
  // Ended in the load, not after it: the signal's way through the loop
  // would wait for the whole text.
  EXPECT_LT(zgrajenih, odstavkov) << "SIGTERM was answered only after the load had built the whole text (" << zgrajenih
                                  << " paragraphs; " << *prej << " when it came)";
  std::cerr << "Paragraphs built when SIGTERM came: " << *prej << ", when the program ended: " << zgrajenih << " of "
            << odstavkov << "\n";
  // Nothing written: no setting, and the text as it was.
  EXPECT_EQ(Stanje(m_Koren), stanjePrej);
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
  const std::size_t odstavkov = static_cast<std::size_t>(std::count(besedilo.begin(), besedilo.end(), '\n'));
  const std::optional<std::uint64_t> zgrajenihPrej = Zgrajenih();
  ASSERT_TRUE(zgrajenihPrej) << "the view made no count of the paragraphs built";
  ASSERT_EQ(Ukaz("xdotool key Return"), 0);
  // The load has begun once the program has read the file.
  // The window manager gives the frame its focus back once the dialog has
  // gone: Alt+F4 closes the window that has it.
  if (GetParam() == Zapiranje::AltF4) {
    bool bere = false;
    for (auto konec = Ura::now() + std::chrono::seconds(120); !bere && Tece() && Ura::now() < konec; Spi(20))
      bere = Prebrano(m_nProgram) >= prej + besedilo.size();
    ASSERT_TRUE(bere) << "the program never read the file";
    ASSERT_TRUE(CakajTipkovnicoOkvirja())
        << "the frame did not get the keyboard back after the open dialog: it is with " << KjeJeTipkovnica();
  }
  // The close comes while the program is stopped in the load.
  const std::optional<std::uint64_t> ob = UstaviMedNalaganjem(prej, besedilo.size(), *zgrajenihPrej + odstavkov);
  ASSERT_FALSE(HasFailure());
  const auto stanjePrej = Stanje(m_Koren);
  if (GetParam() == Zapiranje::AltF4) {
    ASSERT_EQ(Ukaz("xdotool key alt+F4"), 0);
    // The window manager's message on its way; should it come later, it
    // still comes during the load.
    Spi(500);
  } else {
    PosljiZapiranje();
  }
  ASSERT_FALSE(HasFatalFailure());
  std::uint64_t zgrajenih = 0;
  const std::optional<int> stanje = NadaljujInPocakaj(&zgrajenih);
  ASSERT_TRUE(stanje) << "the frame's close during the load never ended the program";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == 0) << *stanje;
  // Ended in the load, not after it: the loop would take the close once
  // the whole text was built and laid out.
  EXPECT_LT(zgrajenih - *zgrajenihPrej, odstavkov)
      << "the frame's close was answered only after the load had built the whole text (" << zgrajenih - *zgrajenihPrej
      << " paragraphs; " << *ob - *zgrajenihPrej << " when it came)";
  std::cerr << "Paragraphs built when the close came: " << *ob - *zgrajenihPrej
            << ", when the program ended: " << zgrajenih - *zgrajenihPrej << " of " << odstavkov << "\n";
  // Nothing written: no setting, and the text as it was.
  EXPECT_EQ(Stanje(m_Koren), stanjePrej);
}

TEST_F(VelikoBesediloZUpraviteljem, ADragOfTheScrollBarToTheBottomShowsTheLastLine) { PovleciDoKonca(); }

INSTANTIATE_TEST_SUITE_P(Nacini, VelikoBesediloZUpraviteljem, ::testing::Values(Zapiranje::AltF4, Zapiranje::Sporocilo),
                         [](const ::testing::TestParamInfo<Zapiranje>& i) {
                           return i.param == Zapiranje::AltF4 ? "AltF4" : "CloseMessage";
                         });

}  // namespace
