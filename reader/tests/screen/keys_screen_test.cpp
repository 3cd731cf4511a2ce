// The reader's own program by keyboard alone, started as a user starts it
// and driven by keys from the X server with no window manager (the keys go
// to the window under the pointer, or to the one that took them): typing
// right after the start; Alt+D opening the File menu after the toolkit's
// file dialog took Ctrl's release; Find, Find Next and Replace on a rich
// text by Ctrl+F, F3 and Ctrl+H; the exit question's Yes and No by their
// letters; the About card closed by Escape and by Enter; the keyboard back
// with the text after a box, the settings sheet, Find and Replace closed by
// Escape and the WAV file's box (at the start and from the sheet's OK),
// also under a window manager.
#include <X11/keysym.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/utf8.h"
#include "reader/tests/screen/reader_program.h"

// The screen capture's failures fail the test.
void Napaka(const std::string& besedilo) { ADD_FAILURE() << besedilo; }

namespace {

using namespace bralko_program;

constexpr int kDialog = 300;  // wider and taller than any popup or the head

// xdotool types a letter the keymap lacks by binding it to a spare key for
// one press and unbinding it at once; a program that reads the press after
// the unbinding loses the letter. Bound for good first, it is typed as any
// other key.
void VeziCrko(Display* zaslon, KeySym mala, KeySym velika) {
  int prva = 0, zadnja = 0, naKodo = 0;
  XDisplayKeycodes(zaslon, &prva, &zadnja);
  KeySym* tabela = XGetKeyboardMapping(zaslon, static_cast<KeyCode>(prva), zadnja - prva + 1, &naKodo);
  if (!tabela) return;
  int prosta = 0;
  for (int koda = zadnja; koda >= prva; --koda) {
    bool prazna = true;
    for (int i = 0; i < naKodo; ++i) {
      const KeySym s = tabela[(koda - prva) * naKodo + i];
      if (s == mala) {
        XFree(tabela);
        return;
      }
      prazna = prazna && s == NoSymbol;
    }
    if (prazna && !prosta) prosta = koda;
  }
  XFree(tabela);
  if (!prosta) return;
  KeySym crki[2] = {mala, velika};
  XChangeKeyboardMapping(zaslon, prosta, 2, crki, 1);
  XSync(zaslon, False);
}

class Tipke : public ProgramBralka {
 protected:
  void SetUp() override { Odpri("keys"); }

  // The File menu's popup, below the frame's top left corner.
  std::optional<Pravokotnik> MeniDatoteka(int sekund) {
    return NovoOkno(
        [this](const Pravokotnik& o) {
          return o.x >= m_Okvir->x && o.x < m_Okvir->x + 20 && o.y > m_Okvir->y && o.y < m_Okvir->y + 60 &&
                 o.w > 100 && o.h > 100;
        },
        sekund);
  }
  // A new window of at least that size (a dialog, the card).
  std::optional<Pravokotnik> Okno(int sirina, int visina, int sekund = 20) {
    return NovoOkno([&](const Pravokotnik& o) { return o.w >= sirina && o.h >= visina; }, sekund);
  }
  // Waits until no such window is left; true when none is.
  bool Izginilo(int sirina, int visina) {
    for (int i = 0; i < 50; ++i, Spi(100))
      if (!Okno(sirina, visina, 0)) return true;
    return false;
  }
  void Tipka(const std::string& tipke) {
    ASSERT_EQ(Ukaz("xdotool key " + tipke), 0);
    Spi(400);
  }

  // A box and the settings sheet take the keyboard when they open and
  // give it back to the text when they close, wherever the pointer is
  // (here on no window at all): Return reaches the box, Tab moves the
  // sheet's focus (its picture changes), Escape closes it, and what is
  // typed after each lands in the text.
  void SkatlaInListDobitaTipkovnico() {
    Zazeni("Dober dan.");
    ASSERT_FALSE(HasFatalFailure());
    Tipka("ctrl+End");
    ASSERT_EQ(Ukaz("xdotool mousemove 1275 1019"), 0);
    Spi(300);
    // Help's box (no help file), closed by Return.
    Tipka("F1");
    ASSERT_TRUE(Skatla()) << "no box for the help";
    Spi(500);
    Tipka("Return");
    for (int i = 0; i < 50 && Skatla(0); ++i) Spi(100);
    EXPECT_FALSE(Skatla(0)) << "Return did not reach the box";
    ASSERT_EQ(Ukaz("xdotool type A"), 0);
    // A window manager gives the frame its focus back a moment after the
    // box is gone; the menu's keys wait for it.
    EXPECT_TRUE(CakajTipkovnicoOkvirja()) << "the frame did not get the keyboard back after the box: it is with " << KjeJeTipkovnica();
    // The settings sheet (Options, Settings).
    Tipka("alt+m");
    Tipka("n");
    const std::optional<Pravokotnik> list = Okno(kDialog, kDialog);
    ASSERT_TRUE(list) << "no settings sheet";
    const std::vector<unsigned long> prej = Ustaljeno(*list);
    Tipka("Tab");
    EXPECT_TRUE(Cakaj([&] { return Posnemi(*list) != prej; }, 30)) << "Tab did not reach the sheet";
    Tipka("Escape");
    EXPECT_TRUE(Izginilo(kDialog, kDialog)) << "Escape did not reach the sheet";
    ASSERT_EQ(Ukaz("xdotool type B"), 0);
    Spi(300);
    NaOkvir();
    EXPECT_EQ(Besedilo(), "Dober dan.AB");
  }

  // A WAV file that can no longer be made when the settings sheet's OK
  // applies the output (its folder gone since the start): the box over the
  // sheet takes Return, and after the box and the sheet the text has the
  // keyboard.
  void PoSkatliWavIzListaTipkovnicaBesedilu() {
    const std::filesystem::path mapa = m_Koren / "izhod";
    std::filesystem::create_directories(mapa);
    plat::Profile profil(kRegistrskiKljuc, u"Bralko");
    profil.WriteProfileInt(u"", u"IzhodVDatoteko", 1);
    profil.WriteProfileString(u"", u"IzhodnaDatoteka", plat::Utf16FromUtf8((mapa / "a.wav").string()).c_str());
    RegistrirajTestniStroj(LYR_TEST_ENGINE_PATH);
    Zazeni("Dober dan.");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(CakajTipkovnicoOkvirja()) << "the frame never had the keyboard: it is with " << KjeJeTipkovnica();
    Tipka("ctrl+End");
    std::filesystem::remove_all(mapa);
    Tipka("alt+m");
    Tipka("n");
    const std::optional<Pravokotnik> list = Okno(kDialog, kDialog);
    ASSERT_TRUE(list) << "no settings sheet";
    Ustaljeno(*list);
    // The output page (the second tab), which the sheet's OK applies once
    // it has been shown; then OK, the first of the three buttons at the
    // sheet's bottom right, and the pointer off every window.
    ASSERT_EQ(Ukaz("xdotool mousemove " + std::to_string(list->x + 90) + " " + std::to_string(list->y + 42) + " click 1"),
              0);
    Spi(1000);
    ASSERT_EQ(Ukaz("xdotool mousemove " + std::to_string(list->x + list->w - 237) + " " +
                   std::to_string(list->y + list->h - 26) + " click 1 mousemove 1275 1019"),
              0);
    ASSERT_TRUE(Skatla()) << "no box for the WAV file";
    Spi(500);
    Tipka("Return");
    for (int i = 0; i < 50 && Skatla(0); ++i) Spi(100);
    EXPECT_FALSE(Skatla(0)) << "Return did not reach the box";
    EXPECT_TRUE(Izginilo(kDialog, kDialog)) << "the sheet stayed";
    EXPECT_TRUE(CakajTipkovnicoOkvirja()) << "the frame did not get the keyboard back after the box and the sheet: it is with "
        << KjeJeTipkovnica();
    ASSERT_EQ(Ukaz("xdotool type abc"), 0);
    Spi(300);
    NaOkvir();
    EXPECT_EQ(Besedilo(), "Dober dan.abc");
  }

  // Find and Replace are no boxes: the text keeps its place under them.
  // Closed by Escape they give the keyboard back to the text as a box
  // does, wherever the pointer is (here on no window at all): what is
  // typed next replaces the match found, then lands after it.
  void PoIskanjuTipkovnicaBesedilu() {
    Zazeni("ena dva ena");
    ASSERT_FALSE(HasFatalFailure());
    Tipka("ctrl+Home");
    ASSERT_EQ(Ukaz("xdotool mousemove 1275 1019"), 0);
    Spi(300);
    Tipka("ctrl+f");
    const std::optional<Pravokotnik> najdi = Okno(200, 80);
    ASSERT_TRUE(najdi) << "Ctrl+F opened no find dialog";
    ASSERT_TRUE(Cakaj([&] { return ImaTipkovnico(*najdi); }, 30)) << "the find dialog never had the keyboard";
    ASSERT_EQ(Ukaz("xdotool type --delay 20 dva"), 0);
    Tipka("Return");
    Tipka("Escape");
    ASSERT_TRUE(Izginilo(200, 80)) << "the find dialog stayed";
    EXPECT_TRUE(CakajTipkovnicoOkvirja()) << "the frame did not get the keyboard back after Find: it is with "
                                          << KjeJeTipkovnica();
    ASSERT_EQ(Ukaz("xdotool type X"), 0);
    Spi(300);
    Tipka("ctrl+h");
    const std::optional<Pravokotnik> zamenjaj = Okno(200, 80);
    ASSERT_TRUE(zamenjaj) << "Ctrl+H opened no replace dialog";
    ASSERT_TRUE(Cakaj([&] { return ImaTipkovnico(*zamenjaj); }, 30)) << "the replace dialog never had the keyboard";
    ASSERT_EQ(Ukaz("xdotool type --delay 20 ena"), 0);
    Tipka("Escape");
    ASSERT_TRUE(Izginilo(200, 80)) << "the replace dialog stayed";
    EXPECT_TRUE(CakajTipkovnicoOkvirja()) << "the frame did not get the keyboard back after Replace: it is with "
                                          << KjeJeTipkovnica();
    ASSERT_EQ(Ukaz("xdotool type Y"), 0);
    Spi(300);
    NaOkvir();
    EXPECT_EQ(Besedilo(), "ena XY ena");
  }

  // A WAV file that cannot be made: its box at the start takes Return, and
  // the text has the keyboard after it.
  void PoSkatliWavTipkovnicaBesedilu() {
    plat::Profile profil(kRegistrskiKljuc, u"Bralko");
    profil.WriteProfileInt(u"", u"IzhodVDatoteko", 1);
    profil.WriteProfileString(u"", u"IzhodnaDatoteka", plat::Utf16FromUtf8((m_Koren / "ni" / "a.wav").string()).c_str());
    m_nProgram = ZazeniNaDokumentu(LYR_BRALKO_PATH, "Dober dan.");
    ASSERT_GT(m_nProgram, 0);
    ASSERT_EQ(Ukaz("xdotool mousemove 1275 1019"), 0);
    bool skatla = false;
    for (auto konec = Ura::now() + std::chrono::seconds(60); !skatla && Ura::now() < konec; Spi(100))
      skatla = !Okna(m_pZaslon, "Bralko").empty();
    ASSERT_TRUE(skatla) << "no box for the WAV file";
    Spi(1000);
    Tipka("Return");
    for (auto konec = Ura::now() + std::chrono::seconds(60); !m_Okvir && Ura::now() < konec; Spi(100)) {
      for (const Pravokotnik& o : Okna(m_pZaslon, "Bralko"))
        if (o.w >= 300 && o.h >= 200) m_Okvir = o;
    }
    ASSERT_TRUE(m_Okvir) << "Return did not reach the box, or the frame never showed";
    // The start card goes after three seconds: once it has gone.
    ASSERT_TRUE(Cakaj([&] { return !Karta(); })) << "the start card stayed";
    ASSERT_EQ(Ukaz("xdotool key ctrl+End type abc"), 0);
    Spi(300);
    NaOkvir();
    EXPECT_EQ(Besedilo(), "Dober dan.abc");
  }
};

// The same under a window manager, started on the test's display first.
class TipkeZUpraviteljem : public Tipke {
 protected:
  void SetUp() override {
    Tipke::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    m_Upravitelj.Zazeni(m_pZaslon);
  }
  void TearDown() override {
    Tipke::TearDown();
    m_Upravitelj.Ustavi();
  }
  Upravitelj m_Upravitelj;
};

TEST_F(Tipke, TypingRightAfterTheStartLandsInTheText) {
  // No click: the pointer alone on the frame.
  Zazeni("Dober dan.", false);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Ukaz("xdotool type --delay 20 'abc'"), 0);
  Spi(300);
  EXPECT_NE(Besedilo().find("abc"), std::string::npos);
}

// The file dialog takes Ctrl's release and Escape; Alt+D then is the
// File menu's letter, not the picker's "đ".
TEST_F(Tipke, AfterTheOpenDialogAltDOpensTheFileMenuAndTypesNothing) {
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  Tipka("ctrl+o");
  ASSERT_TRUE(Okno(kDialog, kDialog)) << "no file dialog";
  Tipka("Escape");
  ASSERT_TRUE(Izginilo(kDialog, kDialog)) << "the file dialog stayed";
  Tipka("alt+d");
  EXPECT_TRUE(MeniDatoteka(5)) << "Alt+D opened no menu";
  // The popup, then the bar's menu mode.
  Tipka("Escape");
  Tipka("Escape");
  for (int i = 0; i < 50 && MeniDatoteka(0); ++i) Spi(100);
  ASSERT_FALSE(MeniDatoteka(0)) << "the menu stayed";
  // The menu's loop took Alt's release; Alt alone still enters the bar.
  Tipka("alt");
  Tipka("Down");
  EXPECT_TRUE(MeniDatoteka(5)) << "Alt alone and Down opened no menu";
  Tipka("Escape Escape");
  EXPECT_EQ(Besedilo(), "Dober dan.");
}

// Escape closes the popup and leaves the hidden bar in menu mode; a
// command's key ends that mode, so the letters typed next are text again,
// not the menus' letters.
TEST_F(Tipke, AfterAMenuAndEscapeACommandsKeyGivesTheTextItsLetters) {
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  Tipka("alt+d");
  ASSERT_TRUE(MeniDatoteka(5)) << "Alt+D opened no menu";
  Tipka("Escape");
  for (int i = 0; i < 50 && MeniDatoteka(0); ++i) Spi(100);
  ASSERT_FALSE(MeniDatoteka(0)) << "the menu stayed";
  Tipka("ctrl+End");
  ASSERT_EQ(Ukaz("xdotool type --delay 20 ' Nato brez menija'"), 0);
  Spi(400);
  EXPECT_FALSE(Okno(100, 50, 0)) << "a letter opened a menu";
  EXPECT_NE(Besedilo().find("Nato brez menija"), std::string::npos);
}

TEST_F(Tipke, FindFindNextAndReplaceOnARichTextByTheirKeys) {
  VeziCrko(m_pZaslon, XK_scaron, XK_Scaron);
  Zazeni(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs24 ena {\b dva} ena {\i tri}\par})", true, "beri.rtf");
  ASSERT_FALSE(HasFatalFailure());
  // The search goes down from the caret.
  Tipka("ctrl+Home ctrl+f");
  const std::optional<Pravokotnik> najdi = Okno(200, 80);
  ASSERT_TRUE(najdi) << "Ctrl+F opened no find dialog";
  // Mapped, then given the keyboard.
  ASSERT_TRUE(Cakaj([&] { return ImaTipkovnico(*najdi); }, 30)) << "the find dialog never had the keyboard";
  ASSERT_EQ(Ukaz("xdotool type --delay 20 ena"), 0);
  Tipka("Return");
  Tipka("Escape");
  ASSERT_TRUE(Izginilo(200, 80)) << "the find dialog stayed";
  // Each match selected: typing replaces it.
  ASSERT_EQ(Ukaz("xdotool type X"), 0);
  Tipka("F3");
  ASSERT_EQ(Ukaz("xdotool type Y"), 0);
  Tipka("ctrl+h");
  const std::optional<Pravokotnik> zamenjaj = Okno(200, 80);
  ASSERT_TRUE(zamenjaj) << "Ctrl+H opened no replace dialog";
  ASSERT_TRUE(Cakaj([&] { return ImaTipkovnico(*zamenjaj); }, 30)) << "the replace dialog never had the keyboard";
  ASSERT_EQ(Ukaz("xdotool type --delay 20 tri"), 0);
  Tipka("Tab");
  ASSERT_EQ(Ukaz("xdotool type --delay 20 'štiri'"), 0);
  // Replace All by its letter, the dialog's own: "Zamenjaj &vse" in the
  // Slovene interface.
  Tipka("alt+v");
  Tipka("Escape");
  ASSERT_TRUE(Izginilo(200, 80)) << "the replace dialog stayed";
  EXPECT_EQ(Besedilo(), "X dva Y štiri");
}

TEST_F(Tipke, TheExitQuestionAnswersItsLetters) {
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  // File, Exit ("Iz&hod"), then No by its letter, alone and with Alt.
  for (const char* ne : {"n", "alt+n"}) {
    SCOPED_TRACE(ne);
    Tipka("alt+d");
    Tipka("h");
    ASSERT_TRUE(Skatla()) << "no exit question";
    Tipka(ne);
    EXPECT_TRUE(Izginilo(150, 60)) << "the question stayed";
    EXPECT_TRUE(Tece());
  }
  Tipka("alt+d");
  Tipka("h");
  ASSERT_TRUE(Skatla()) << "no exit question";
  ASSERT_EQ(Ukaz("xdotool key d"), 0);
  int stanje = -1;
  for (int i = 0; i < 200 && waitpid(m_nProgram, &stanje, WNOHANG) != m_nProgram; ++i) Spi(50);
  ASSERT_TRUE(WIFEXITED(stanje)) << "Yes by its letter did not end the program";
  EXPECT_EQ(WEXITSTATUS(stanje), 0);
  m_nProgram = 0;
}

TEST_F(Tipke, TheAboutCardClosesByEscapeAndByEnter) {
  Zazeni("Dober dan.");
  ASSERT_FALSE(HasFatalFailure());
  for (const char* tipka : {"Escape", "Return"}) {
    SCOPED_TRACE(tipka);
    // The system menu's last item, About.
    Tipka("alt+space");
    Tipka("Up Return");
    ASSERT_TRUE(Okno(400, 250)) << "no About card";
    Tipka(tipka);
    EXPECT_TRUE(Izginilo(400, 250)) << "the card stayed";
  }
  // The key that closed the card went no further.
  EXPECT_EQ(Besedilo(), "Dober dan.");
}

// The menu's Copy and Cut and the keys Ctrl+C and Ctrl+X put the very
// selection on the clipboard, as rich text and as text; Ctrl+V pastes the
// rich text, bold as it was.
TEST_F(Tipke, CopyAndCutByMenuAndByKeyOfferTheSelectionAsRichTextAndText) {
  Zazeni(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs24 {\b Tipka} ena\par})", true, "beri.rtf");
  ASSERT_FALSE(HasFatalFailure());
  Tipka("ctrl+Home shift+Right shift+Right shift+Right");
  // Edit ("&Urejanje"), Copy ("&Kopiraj").
  Tipka("alt+u");
  Tipka("k");
  const std::string rtf = Odlozisce("text/rtf");
  EXPECT_NE(rtf.find("Tip}"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("Tipk"), std::string::npos) << rtf;
  EXPECT_EQ(Odlozisce(), "Tip");
  // The keys: the same two forms.
  ASSERT_EQ(Ukaz("printf x | xclip -selection clipboard"), 0);
  Tipka("ctrl+c");
  EXPECT_EQ(Odlozisce("text/rtf"), rtf);
  EXPECT_EQ(Odlozisce(), "Tip");
  ASSERT_EQ(Ukaz("printf x | xclip -selection clipboard"), 0);
  Tipka("ctrl+x");
  EXPECT_EQ(Odlozisce("text/rtf"), rtf);
  EXPECT_EQ(Odlozisce(), "Tip");
  // The menu's Cut ("&Izreži") of "ka": the same form.
  Tipka("shift+Right shift+Right");
  Tipka("alt+u");
  Tipka("i");
  EXPECT_EQ(Odlozisce(), "ka");
  EXPECT_NE(Odlozisce("text/rtf").find("ka}"), std::string::npos);
  // Ctrl+V pastes the rich text: "ka" bold again, at the end.
  Tipka("ctrl+End ctrl+v ctrl+s");
  Spi(500);
  std::string shranjeno;
  for (int i = 0; i < 50 && shranjeno.find("ena") == std::string::npos; ++i, Spi(100)) {
    std::ifstream f(m_Koren / "beri.rtf", std::ios::binary);
    shranjeno.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  const std::size_t ena = shranjeno.find(" ena");
  ASSERT_NE(ena, std::string::npos) << shranjeno;
  EXPECT_NE(shranjeno.find("\\b ka}", ena), std::string::npos) << shranjeno;
}


TEST_F(Tipke, BoxesAndTheSheetTakeTheKeyboardAndGiveItBackToTheText) { SkatlaInListDobitaTipkovnico(); }
TEST_F(TipkeZUpraviteljem, BoxesAndTheSheetTakeTheKeyboardAndGiveItBackToTheText) { SkatlaInListDobitaTipkovnico(); }
TEST_F(Tipke, AfterFindAndReplaceClosedByEscapeTheTextHasTheKeyboard) { PoIskanjuTipkovnicaBesedilu(); }
TEST_F(TipkeZUpraviteljem, AfterFindAndReplaceClosedByEscapeTheTextHasTheKeyboard) { PoIskanjuTipkovnicaBesedilu(); }
TEST_F(Tipke, AfterTheWavBoxAtTheStartTheTextHasTheKeyboard) { PoSkatliWavTipkovnicaBesedilu(); }
TEST_F(TipkeZUpraviteljem, AfterTheWavBoxAtTheStartTheTextHasTheKeyboard) { PoSkatliWavTipkovnicaBesedilu(); }
TEST_F(Tipke, AfterTheWavBoxFromTheSettingsTheTextHasTheKeyboard) { PoSkatliWavIzListaTipkovnicaBesedilu(); }
TEST_F(TipkeZUpraviteljem, AfterTheWavBoxFromTheSettingsTheTextHasTheKeyboard) {
  PoSkatliWavIzListaTipkovnicaBesedilu();
}

}  // namespace
