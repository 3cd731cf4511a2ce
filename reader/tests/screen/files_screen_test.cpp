// The reader's own program reading and writing files, started as a user
// starts it and driven by keys from the X server, with no window manager:
// Ctrl+N during a reading leaves an editable text and no reading; a
// reading of a text three times the window's height scrolls the view to
// the spoken word and prints nothing on standard error; a new text saved
// as "x.txt" is plain text; SIGTERM under the save dialog's overwrite
// question ends the program; after a reading a movement key keeps the
// text, and typing extends it; a selection changed out of view prints
// nothing. Pictures: build/screens/reader-files-*.png.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <utility>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "reader/tests/screen/reader_program.h"

// The screen capture's failures fail the test.
void Napaka(const std::string& besedilo) { ADD_FAILURE() << besedilo; }

namespace {

namespace fs = std::filesystem;
using namespace bralko_program;

// The status a program ends with after SIGTERM with nothing open.
constexpr int kCistKonec = 0;

std::string Vsebina(const fs::path& pot) {
  std::ifstream f(pot, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class Datoteke : public ProgramBralka {
 protected:
  void SetUp() override { Odpri("files"); }

  // The frame's picture, for a person to look at.
  void ShraniOkvir(const std::string& ime) {
    PosnemiObmocje(wxRect(m_Okvir->x, m_Okvir->y, m_Okvir->w, m_Okvir->h),
                   std::string(LYR_SCREENS_DIR "/reader-files-").append(ime).append(".png"));
  }

  // The text's first lines: the top of the view, below the bars.
  Pravokotnik VrhBesedila() const { return {m_Okvir->x + 4, m_Okvir->y + 70, 150, 40}; }
  // The tool bars' row: Speak greys while a reading runs.
  Pravokotnik OrodneVrstice() const { return {m_Okvir->x, m_Okvir->y, m_Okvir->w, 26}; }

  // F5, then the tool bars' change: the reading has started.
  void Beri() {
    const std::vector<unsigned long> prej = Posnemi(OrodneVrstice());
    ASSERT_EQ(Ukaz("xdotool key F5"), 0);
    bool bere = false;
    for (auto konec = Ura::now() + std::chrono::seconds(20); !bere && Ura::now() < konec; Spi(50))
      bere = Posnemi(OrodneVrstice()) != prej;
    ASSERT_TRUE(bere) << "F5 started no reading";
  }

  // A new text ("Nov tekst") saved by Ctrl+S under a full name typed over
  // the whole name the dialog suggests, then Return.
  void ShraniNovo(const fs::path& pot) {
    ASSERT_EQ(Ukaz("xdotool key ctrl+n"), 0);
    Spi(500);
    ASSERT_EQ(Ukaz("xdotool type --delay 20 'Nov tekst'"), 0);
    ASSERT_EQ(Ukaz("xdotool key ctrl+s"), 0);
    ASSERT_TRUE(NovoOkno([](const Pravokotnik& o) { return o.w > 400 && o.h > 300; })) << "no save dialog";
    Spi(1000);
    ASSERT_EQ(Ukaz("xdotool key ctrl+a type --delay 20 '" + pot.string() + "'"), 0);
    Spi(300);
    ASSERT_EQ(Ukaz("xdotool key Return"), 0);
  }
};

std::string Vrstice(int koliko) {
  std::string besedilo;
  for (int i = 1; i <= koliko; ++i) besedilo.append("Vrstica ").append(std::to_string(i)).append(" gre naprej.\n");
  return besedilo;
}

TEST_F(Datoteke, CtrlNDuringAReadingLeavesAnEditableTextAndNoReading) {
  RegistrirajTestniStroj(LYR_TEST_ENGINE_PATH);
  Zazeni(Vrstice(40));
  ASSERT_FALSE(HasFatalFailure());
  Beri();
  ASSERT_FALSE(HasFatalFailure());
  Spi(1000);
  ASSERT_EQ(Ukaz("xdotool key ctrl+n"), 0);
  Spi(500);
  // The new text is all selected: typing replaces it, and no word of the
  // old reading is selected in it later, so typing goes on at the end.
  ASSERT_EQ(Ukaz("xdotool type --delay 20 abc"), 0);
  Spi(2000);
  ASSERT_EQ(Ukaz("xdotool type --delay 20 def"), 0);
  Spi(300);
  EXPECT_EQ(Besedilo(), "abcdef");
  ShraniOkvir("new-while-reading");
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == kCistKonec) << *stanje;
}

TEST_F(Datoteke, AReadingOfALongTextScrollsTheViewAndPrintsNothing) {
  RegistrirajTestniStroj(LYR_TEST_ENGINE_PATH);
  Zazeni(Vrstice(100));
  ASSERT_FALSE(HasFatalFailure());
  // The first lines as they are, and all selected as the reading's end
  // leaves them: a view that did not scroll shows one of the two.
  // Read once the text is drawn there: the frame may show before it.
  ASSERT_TRUE(Cakaj([&] { return ImaCrke(Posnemi(VrhBesedila())); }, 30)) << "no text at the view's top";
  const std::vector<unsigned long> zacetek = Ustaljeno(VrhBesedila());
  ShraniOkvir("start-of-long-text");
  ASSERT_EQ(Ukaz("xdotool key ctrl+a"), 0);
  std::vector<unsigned long> izbrano;
  ASSERT_TRUE(Cakaj([&] { return (izbrano = Posnemi(VrhBesedila())) != zacetek; }, 30)) << "Ctrl+A selected nothing";
  izbrano = Ustaljeno(VrhBesedila());
  // The click that placed the caret, again: nothing selected.
  ASSERT_EQ(Ukaz("xdotool mousemove " + std::to_string(m_Okvir->x + 60) + " " +
                 std::to_string(m_Okvir->y + m_Okvir->h / 2) + " click 1"),
            0);
  NaOkvir();
  if (!Cakaj([&] { return EnakoRazenKazalca(Posnemi(VrhBesedila()), zacetek, VrhBesedila().w); }, 30)) {
    ShraniOkvir("click-after-select-all");
    const std::vector<unsigned long> zdaj = Posnemi(VrhBesedila());
    for (std::size_t i = 0; i < zdaj.size(); ++i)
      if (zdaj[i] != zacetek[i])
        std::cerr << "differs at " << i % static_cast<std::size_t>(VrhBesedila().w) << "," << i / static_cast<std::size_t>(VrhBesedila().w)
                  << ": " << std::hex << zacetek[i] << " -> " << zdaj[i] << std::dec << "\n";
    FAIL() << "the click left the text selected (reader-files-click-after-select-all.png)";
  }
  Beri();
  ASSERT_FALSE(HasFatalFailure());
  // A word of the first lines is selected for a moment; a view that
  // scrolled shows other lines there for good: three pictures a second
  // apart that all differ from the start, whether a word or all of it is
  // selected.
  int drugacnih = 0;
  for (auto konec = Ura::now() + std::chrono::seconds(60); drugacnih < 3 && Ura::now() < konec; Spi(1000)) {
    const std::vector<unsigned long> zdaj = Posnemi(VrhBesedila());
    drugacnih = zdaj != zacetek && zdaj != izbrano ? drugacnih + 1 : 0;
  }
  ShraniOkvir("reading-scrolled");
  EXPECT_EQ(drugacnih, 3) << "the view did not follow the reading";
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program";
  EXPECT_EQ(Napake().find("Invalid rectangle"), std::string::npos) << Napake();
}

TEST_F(Datoteke, ANewTextSavedAsTxtIsPlainText) {
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  const fs::path pot = m_Koren / "x.txt";
  ShraniNovo(pot);
  ASSERT_FALSE(HasFatalFailure());
  // Once written whole.
  Cakaj([&] { return Vsebina(pot) == "Nov tekst"; }, 30);
  EXPECT_EQ(Vsebina(pot), "Nov tekst");
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == kCistKonec) << *stanje;
}

TEST_F(Datoteke, SigtermUnderTheOverwriteQuestionEndsTheProgram) {
  const fs::path pot = m_Koren / "obstaja.txt";
  std::ofstream(pot, std::ios::binary) << "Prej";
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  ShraniNovo(pot);
  ASSERT_FALSE(HasFatalFailure());
  // The toolkit's question over its dialog: a window smaller than either.
  ASSERT_TRUE(NovoOkno([](const Pravokotnik& o) { return o.w < 700 && o.h < 300 && o.h > 60; }))
      << "no overwrite question";
  Spi(500);
  const std::optional<int> stanje = Koncaj();
  ASSERT_TRUE(stanje) << "SIGTERM did not end the program under the question";
  EXPECT_TRUE(WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == kCistKonec) << *stanje;
  // Not answered Yes: the file is as it was.
  EXPECT_EQ(Vsebina(pot), "Prej");
}

// A reading ends with the whole text selected; a movement key then
// collapses the selection to the side it moves to, so what is typed next
// goes there and replaces nothing: Right, Down, End, Ctrl+End and Page Down
// to the end, Left, Up, Home, Ctrl+Home and Page Up to the start.
TEST_F(Datoteke, AfterAReadingAMovementKeyKeepsTheTextThatTypingThenExtends) {
  RegistrirajTestniStroj(LYR_TEST_ENGINE_PATH);
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  const std::pair<const char*, const char*> primeri[] = {
      {"ctrl+End", "1"}, {"Right", "2"}, {"Down", "3"}, {"End", "4"},  {"Next", "5"},
      {"Left", "a"},     {"Up", "b"},    {"Home", "c"}, {"ctrl+Home", "d"}, {"Prior", "e"},
  };
  for (const auto& [tipka, crka] : primeri) {
    SCOPED_TRACE(tipka);
    // Read, stopped at once or ended by itself: all of it selected.
    ASSERT_EQ(Ukaz("xdotool key F5"), 0);
    Spi(600);
    ASSERT_EQ(Ukaz("xdotool key F7"), 0);
    Spi(1000);
    ASSERT_EQ(Ukaz(std::string("xdotool key ") + tipka), 0);
    ASSERT_EQ(Ukaz(std::string("xdotool type ") + crka), 0);
    Spi(300);
  }
  const fs::path pot = m_Koren / "beri.txt";
  ASSERT_EQ(Ukaz("xdotool key ctrl+s"), 0);
  for (int i = 0; i < 50 && Vsebina(pot) == "Dober dan."; ++i) Spi(100);
  EXPECT_EQ(Vsebina(pot), "edcbaDober dan.12345");
}

// A selection scrolled out of view and then changed (a click elsewhere,
// keys) is refreshed inside the window only: the control asked GTK for
// a rectangle of negative height, which GTK prints as a bug.
TEST_F(Datoteke, ASelectionChangedOutOfViewPrintsNothing) {
  Zazeni(Vrstice(100));
  ASSERT_FALSE(HasFatalFailure());
  const std::string sredina = std::to_string(m_Okvir->x + 60) + " " + std::to_string(m_Okvir->y + m_Okvir->h / 2);
  for (const char* sprememba : {"click 1", "key Escape Right"}) {
    SCOPED_TRACE(sprememba);
    // The second line selected, then scrolled out of view by the wheel.
    ASSERT_EQ(Ukaz("xdotool key ctrl+Home Down shift+End"), 0);
    Spi(300);
    for (int i = 0; i < 15; ++i) ASSERT_EQ(Ukaz("xdotool mousemove " + sredina + " click 5"), 0);
    Spi(300);
    ASSERT_EQ(Ukaz(std::string("xdotool ") + sprememba), 0);
    Spi(500);
  }
  NaOkvir();
  EXPECT_EQ(Napake().find("Invalid rectangle"), std::string::npos) << Napake();
}

}  // namespace
