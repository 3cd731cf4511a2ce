// The reader's own program started as a user starts it, in the scratch
// environment, and driven from outside with keys and clicks from the X
// server (xdotool), with no window manager: its windows found by title,
// its text read back through the clipboard (xclip), its end by SIGTERM,
// and its standard error checked for the toolkit's complaints when the
// case ends; a window manager (openbox) where a case asks for one. The
// program defines Napaka (uiext/gallery/screen_capture.h).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "reader/tests/scratch_environment.h"
#include "uiext/gallery/screen_capture.h"

#include <gtest/gtest.h>

// Xlib last: its macros (True, None, Status) would clash with the others.
#include <X11/Xlib.h>

namespace bralko_program {

using Ura = std::chrono::steady_clock;

struct Pravokotnik {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Pravokotnik&) const = default;
};

inline void Spi(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A window's name; empty when it has none.
inline std::string ImeOkna(Display* zaslon, Window okno) {
  char* ime = nullptr;
  if (!XFetchName(zaslon, okno, &ime) || !ime) return {};
  std::string izid = ime;
  XFree(ime);
  return izid;
}

// Under a window manager a program's window lies in a frame of the
// manager's: the first window with a name within two levels below it.
inline Window OknoVOkvirju(Display* zaslon, Window okvir, int globina = 2) {
  if (!ImeOkna(zaslon, okvir).empty() || globina == 0) return okvir;
  Window koren = 0, stars = 0, *otroci = nullptr;
  unsigned n = 0;
  Window najdeno = 0;
  if (XQueryTree(zaslon, okvir, &koren, &stars, &otroci, &n)) {
    for (unsigned i = 0; i < n && !najdeno; ++i) {
      const Window w = OknoVOkvirju(zaslon, otroci[i], globina - 1);
      if (!ImeOkna(zaslon, w).empty()) najdeno = w;
    }
  }
  if (otroci) XFree(otroci);
  return najdeno ? najdeno : okvir;
}

// The shown top-level windows on the screen, of that name or (none) all:
// the program's own and the toolkit's (a file or find dialog, a popup, a
// card), each with its X window (the program's own, not a manager's frame
// around it) and the place it has on the screen, with or without a window
// manager.
inline std::vector<std::pair<Window, Pravokotnik>> OknaX(Display* zaslon, const std::optional<std::string>& naslov) {
  std::vector<std::pair<Window, Pravokotnik>> okna;
  Window koren = DefaultRootWindow(zaslon), stars = 0, *otroci = nullptr;
  unsigned n = 0;
  if (!XQueryTree(zaslon, koren, &koren, &stars, &otroci, &n)) return okna;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(zaslon, otroci[i], &a) || a.map_state != IsViewable) continue;
    const Window okno = OknoVOkvirju(zaslon, otroci[i]);
    if (okno != otroci[i] && (!XGetWindowAttributes(zaslon, okno, &a) || a.map_state != IsViewable)) continue;
    // The toolkit's 1 x 1 helpers are no windows a user sees.
    if (a.width <= 1 && a.height <= 1) continue;
    if (naslov && *naslov != ImeOkna(zaslon, okno)) continue;
    int x = a.x, y = a.y;
    Window otrok = 0;
    if (okno != otroci[i]) XTranslateCoordinates(zaslon, okno, koren, 0, 0, &x, &y, &otrok);
    okna.push_back({okno, {x, y, a.width, a.height}});
  }
  if (otroci) XFree(otroci);
  return okna;
}

inline std::vector<Pravokotnik> Okna(Display* zaslon, const std::optional<std::string>& naslov) {
  std::vector<Pravokotnik> okna;
  for (const auto& [okno, mesto] : OknaX(zaslon, naslov)) okna.push_back(mesto);
  return okna;
}

// A window manager on the test's display: openbox (Debian's `openbox`, in
// scripts/install-deps.sh), ended by Ustavi.
class Upravitelj {
 public:
  ~Upravitelj() { Ustavi(); }

  // Started, and managing once it has named itself on the root window.
  void Zazeni(Display* zaslon) {
    m_pZaslon = zaslon;
    ASSERT_EQ(std::system("command -v openbox > /dev/null"), 0) << "openbox is not installed (scripts/install-deps.sh)";
    char program[] = "openbox", seja[] = "--sm-disable";
    char* argumenti[] = {program, seja, nullptr};
    // Its notes (no menu file) are no output of the program's.
    posix_spawn_file_actions_t akcije;
    posix_spawn_file_actions_init(&akcije);
    posix_spawn_file_actions_addopen(&akcije, 2, "/dev/null", O_WRONLY, 0);
    const int izid = posix_spawnp(&m_nProces, "openbox", &akcije, nullptr, argumenti, environ);
    posix_spawn_file_actions_destroy(&akcije);
    ASSERT_EQ(izid, 0);
    const Atom preveri = XInternAtom(zaslon, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; i < 100 && !Upravlja(preveri); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(Upravlja(preveri)) << "openbox did not start";
  }

  void Ustavi() {
    if (m_nProces <= 0) return;
    kill(m_nProces, SIGTERM);
    waitpid(m_nProces, nullptr, 0);
    m_nProces = 0;
  }

 private:
  bool Upravlja(Atom preveri) {
    Atom vrsta = 0;
    int oblika = 0;
    unsigned long n = 0, ostane = 0;
    unsigned char* podatki = nullptr;
    const bool ima = XGetWindowProperty(m_pZaslon, DefaultRootWindow(m_pZaslon), preveri, 0, 1, False,
                                        AnyPropertyType, &vrsta, &oblika, &n, &ostane, &podatki) == 0 &&
                     n == 1;
    if (podatki) XFree(podatki);
    return ima;
  }

  Display* m_pZaslon = nullptr;
  pid_t m_nProces = 0;
};

// What the toolkit must never print: GLib's and GTK's criticals and
// warnings and wx's assertions; the environment's own (dconf without a
// session bus) aside.
inline bool KriticnoIzToolkita(const std::string& napake, std::string* vrstica) {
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

inline int Ukaz(const std::string& ukaz) { return std::system(ukaz.c_str()); }

// Polls until the condition holds, at most that many seconds: whether it
// came to hold.
template <class Pogoj>
bool Cakaj(Pogoj pogoj, int sekund = 60) {
  for (auto konec = Ura::now() + std::chrono::seconds(sekund);; Spi(50)) {
    if (pogoj()) return true;
    if (Ura::now() >= konec) return false;
  }
}

// Whether two pictures of the same part of the screen (that wide, row by
// row) agree but for a caret: what differs lies in one column at most 3
// pixels wide and 40 high, where a blinking caret would be.
inline bool EnakoRazenKazalca(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, int sirina) {
  if (a.size() != b.size() || sirina <= 0) return false;
  int levo = sirina, desno = -1, vrh = -1, dno = -1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const int x = static_cast<int>(i % static_cast<std::size_t>(sirina)), y = static_cast<int>(i / static_cast<std::size_t>(sirina));
    levo = std::min(levo, x);
    desno = std::max(desno, x);
    if (vrh < 0) vrh = y;
    dno = y;
  }
  return desno < 0 || (desno - levo < 3 && dno - vrh < 40);
}

// Whether a picture of a part of the text view shows letters: dark pixels
// on the view's white. A window that is mapped but not yet painted is
// black, all "dark" and no white: on a loaded machine the frame shows
// before its first paint, and a picture of letters taken then is black.
inline bool ImaCrke(const std::vector<unsigned long>& slika, std::size_t najmanj = 100) {
  std::size_t temnih = 0, belih = 0;
  for (unsigned long px : slika) {
    if (((px >> 16) & 0xFF) < 0x80 && ((px >> 8) & 0xFF) < 0x80 && (px & 0xFF) < 0x80) ++temnih;
    else if ((px & 0xFFFFFF) == 0xFFFFFF) ++belih;
  }
  return temnih > najmanj && belih > najmanj;
}

// What the reader's text view reports of itself when the environment asks
// (LYR_BRALKO_STANJE_POGLEDA, reader/view_state_report.h), as of its last
// idle pass: every press counted there has been handled.
struct StanjePogleda {
  std::size_t postavljenih = 0;  // paragraphs laid out
  bool caka = false;             // some still wait for their layout
  std::size_t tipk = 0;          // key presses the view has had
  std::size_t poTipkah = 0;      // paragraphs laid out from a press to the next idle time
};

inline std::optional<StanjePogleda> PreberiStanjePogleda(const std::string& datoteka) {
  std::ifstream f(datoteka);
  std::string vrstica;
  if (!std::getline(f, vrstica)) return std::nullopt;
  StanjePogleda s;
  int najdenih = 0;
  std::istringstream polja(vrstica);
  for (std::string polje; polja >> polje;) {
    const std::size_t enako = polje.find('=');
    if (enako == std::string::npos) continue;
    const std::string ime = polje.substr(0, enako);
    const std::size_t vrednost = std::strtoull(polje.c_str() + enako + 1, nullptr, 10);
    if (ime == "postavljenih") s.postavljenih = vrednost;
    else if (ime == "caka") s.caka = vrednost != 0;
    else if (ime == "tipk") s.tipk = vrednost;
    else if (ime == "po_tipkah") s.poTipkah = vrednost;
    else continue;
    ++najdenih;
  }
  if (najdenih != 4) return std::nullopt;
  return s;
}

class ProgramBralka : public bralko_test::OkoljeBralka {
 protected:
  // The display and the scratch folder /tmp/bralko-<ime>-XXXXXX; pictures
  // taken when an awaited box never shows are named after `ime`.
  void Odpri(const std::string& ime) {
    m_pZaslon = XOpenDisplay(nullptr);
    ASSERT_NE(m_pZaslon, nullptr);
    m_strIme = ime;
    Pripravi("bralko-" + ime);
    setenv("LYR_BRALKO_STANJE_POGLEDA", DatotekaStanja().c_str(), 1);
  }
  void TearDown() override {
    // A program still running is ended as the session's end ends it, and
    // its exit status is part of the case.
    if (m_nProgram > 0) {
      const std::optional<int> stanje = Koncaj();
      EXPECT_TRUE(stanje && WIFEXITED(*stanje) && WEXITSTATUS(*stanje) == 0)
          << "SIGTERM did not end the program cleanly: " << (stanje ? *stanje : -1);
    }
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
    unsetenv("LYR_BRALKO_STANJE_POGLEDA");
    if (!m_Koren.empty()) {
      std::remove(DatotekaStanja().c_str());
      for (const char* konec : {".odstavki", ".spanje"}) std::remove((DatotekaStanja() + konec).c_str());
    }
    OkoljeBralka::TearDown();
  }

  // The program on a document (`besedilo` in a file of that name), as a
  // user starts it; the frame shown and, with `klikni`, the text clicked
  // (no window manager: the keys go to the window under the pointer).
  void Zazeni(const std::string& besedilo, bool klikni = true, const std::string& ime = "beri.txt") {
    m_nProgram = ZazeniNaDokumentu(LYR_BRALKO_PATH, besedilo, ime);
    ASSERT_GT(m_nProgram, 0);
    for (auto konec = Ura::now() + std::chrono::seconds(60); !m_Okvir && Ura::now() < konec; Spi(100)) {
      for (const Pravokotnik& o : Okna(m_pZaslon, "Bralko"))
        if (o.w >= 300 && o.h >= 200) m_Okvir = o;
    }
    ASSERT_TRUE(m_Okvir) << "the reader's frame never showed";
    // The start card goes after three seconds: once it has gone.
    ASSERT_TRUE(Cakaj([&] { return !Karta(); })) << "the start card stayed";
    // Where the frame is now: a window manager may have moved it since it
    // was first seen, and the click would miss it.
    for (const auto& [okno, mesto] : OknaX(m_pZaslon, "Bralko"))
      if (mesto.w == m_Okvir->w && mesto.h == m_Okvir->h) m_Okvir = mesto;
    if (klikni) {
      ASSERT_EQ(Ukaz("xdotool mousemove " + std::to_string(m_Okvir->x + 60) + " " +
                     std::to_string(m_Okvir->y + m_Okvir->h / 2) + " click 1"),
                0);
      Spi(300);
    }
    NaOkvir();
    m_aZacetna = Okna(m_pZaslon, std::nullopt);
  }

  // The pointer on the frame's bottom right corner, where no popup opens:
  // the keys go to the frame's focus.
  void NaOkvir() {
    ASSERT_EQ(Ukaz("xdotool mousemove " + std::to_string(m_Okvir->x + m_Okvir->w - 20) + " " +
                   std::to_string(m_Okvir->y + m_Okvir->h - 8)),
              0);
    Spi(300);
  }

  // A window that was not there once the program had started (a menu, a
  // dialog, a card) and that the condition accepts, once it shows; none
  // within the time.
  template <class Pogoj>
  std::optional<Pravokotnik> NovoOkno(Pogoj pogoj, int sekund = 20) {
    for (auto konec = Ura::now() + std::chrono::seconds(sekund);; Spi(100)) {
      for (const Pravokotnik& o : Okna(m_pZaslon, std::nullopt))
        if (std::find(m_aZacetna.begin(), m_aZacetna.end(), o) == m_aZacetna.end() && pogoj(o)) return o;
      if (Ura::now() >= konec) return std::nullopt;
    }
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
      PosnemiObmocje(wxRect(0, 0, 1280, 1024), std::string(LYR_SCREENS_DIR "/reader-") + m_strIme + "-none-" +
                                                   (test ? test->name() : "") + ".png");
    }
    return std::nullopt;
  }

  bool Tece() { return waitpid(m_nProgram, nullptr, WNOHANG) == 0; }

  // Whether the keyboard is the frame's: the X server's focus is its
  // window or one inside it (the toolkit's focus window).
  bool OkvirImaTipkovnico() {
    Window okvir = 0;
    for (const auto& [okno, mesto] : OknaX(m_pZaslon, "Bralko"))
      if (m_Okvir && mesto.w == m_Okvir->w && mesto.h == m_Okvir->h) okvir = okno;
    return ImaTipkovnico(okvir);
  }
  // Whether the keyboard is a shown window's of that size (a dialog's,
  // once it has been given it; a window manager may have moved it since
  // it was first seen).
  bool ImaTipkovnico(const Pravokotnik& kje) {
    for (const auto& [okno, mesto] : OknaX(m_pZaslon, std::nullopt))
      if (mesto.w == kje.w && mesto.h == kje.h && ImaTipkovnico(okno)) return true;
    return false;
  }
  bool ImaTipkovnico(Window okvir) {
    Window fokus = 0;
    int nacin = 0;
    XGetInputFocus(m_pZaslon, &fokus, &nacin);
    while (okvir && fokus != None && fokus != PointerRoot) {
      if (fokus == okvir) return true;
      Window koren = 0, stars = 0, *otroci = nullptr;
      unsigned n = 0;
      if (!XQueryTree(m_pZaslon, fokus, &koren, &stars, &otroci, &n)) return false;
      if (otroci) XFree(otroci);
      if (stars == koren) return false;
      fokus = stars;
    }
    return false;
  }
  // The start card: a window without a name, as large as its picture.
  bool Karta() {
    for (const auto& [okno, mesto] : OknaX(m_pZaslon, std::nullopt))
      if (mesto.w >= 200 && mesto.h >= 100 && ImeOkna(m_pZaslon, okno).empty()) return true;
    return false;
  }

  // Where the X server's focus is, for a failure's message: the window
  // and the first name above it.
  std::string KjeJeTipkovnica() {
    Window fokus = 0;
    int nacin = 0;
    XGetInputFocus(m_pZaslon, &fokus, &nacin);
    if (fokus == None) return "none";
    if (fokus == PointerRoot) return "the window under the pointer";
    std::ostringstream opis;
    opis << "window 0x" << std::hex << fokus;
    for (Window w = fokus; w;) {
      if (const std::string ime = ImeOkna(m_pZaslon, w); !ime.empty()) {
        opis << " in \"" << ime << "\" 0x" << w;
        break;
      }
      Window koren = 0, stars = 0, *otroci = nullptr;
      unsigned n = 0;
      if (!XQueryTree(m_pZaslon, w, &koren, &stars, &otroci, &n)) break;
      if (otroci) XFree(otroci);
      w = stars == koren ? 0 : stars;
    }
    return opis.str();
  }
  // Waits up to five seconds for the frame to have the keyboard; true once
  // it has.
  bool CakajTipkovnicoOkvirja() {
    for (int i = 0; i < 50; ++i, Spi(100))
      if (OkvirImaTipkovnico()) return true;
    return false;
  }

  // A part of the screen, 0xRRGGBB a pixel, row by row, read from the X
  // server.
  std::vector<unsigned long> Posnemi(const Pravokotnik& r) {
    std::vector<unsigned long> px;
    XImage* slika = XGetImage(m_pZaslon, DefaultRootWindow(m_pZaslon), r.x, r.y, static_cast<unsigned>(r.w),
                              static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
    if (!slika) return px;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) px.push_back(slika->f.get_pixel(slika, x, y) & 0xFFFFFF);
    slika->f.destroy_image(slika);
    return px;
  }

  // A part of the screen once two pictures taken a fifth of a second apart
  // agree: what the program drew after the input it had.
  std::vector<unsigned long> Ustaljeno(const Pravokotnik& r) {
    std::vector<unsigned long> prej = Posnemi(r), zdaj;
    Cakaj([&] {
      Spi(200);
      zdaj = Posnemi(r);
      return std::exchange(prej, zdaj) == zdaj;
    });
    return zdaj;
  }

  // Everything sent to the program so far handled: a press of Shift,
  // which changes nothing, sent after it, and the view's report of that
  // press (the X server keeps the order of input).
  void CakajObdelave() {
    const std::optional<StanjePogleda> prej = CakajStanje([](const StanjePogleda&) { return true; }, "anything");
    if (!prej || Ukaz("xdotool key shift") != 0) return;
    CakajStanje([&](const StanjePogleda& s) { return s.tipk > prej->tipk; }, "the press of Shift");
  }

  // SIGTERM, then the program's end within a minute (a sanitizer build on
  // a loaded machine takes its time over a long text): its wait status.
  std::optional<int> Koncaj() {
    kill(m_nProgram, SIGTERM);
    // One that a case stopped goes on to take it.
    kill(m_nProgram, SIGCONT);
    int stanje = 0;
    for (int i = 0; i < 1200; ++i, Spi(50)) {
      if (waitpid(m_nProgram, &stanje, WNOHANG) == m_nProgram) {
        m_nProgram = 0;
        return stanje;
      }
    }
    return std::nullopt;
  }

  // The view's whole text, copied to the clipboard and read by xclip.
  std::string Besedilo() { return Kopiraj("key ctrl+a ctrl+c"); }

  // The clipboard's content once xdotool's commands (which copy) have put
  // the program's there: the clipboard is first taken by a word of the
  // test's own, and read until that has gone; empty, and a failure, when
  // the program never takes it.
  std::string Kopiraj(const std::string& ukazi, int sekund = 60) {
    static const std::string kZasedeno = "[the clipboard as the test left it]";
    // xclip keeps the word in the background until another program takes
    // the clipboard; it holds it once it answers with it.
    Ukaz("printf '%s' '" + kZasedeno + "' | xclip -selection clipboard > /dev/null 2>&1");
    if (!Cakaj([&] { return Odlozisce() == kZasedeno; }, 10)) ADD_FAILURE() << "xclip did not take the clipboard";
    if (Ukaz("xdotool " + ukazi) != 0) ADD_FAILURE() << "xdotool " << ukazi;
    std::string besedilo;
    if (!Cakaj([&] { return (besedilo = Odlozisce()) != kZasedeno; }, sekund)) {
      ADD_FAILURE() << "the program did not copy after xdotool " << ukazi;
      return {};
    }
    return besedilo;
  }

  // The view's report of itself (LYR_BRALKO_STANJE_POGLEDA), which Zazeni
  // asks the program for.
  // It lies beside the scratch folder: what the program writes there is
  // the program's own doing.
  std::string DatotekaStanja() const { return m_Koren.string() + "-pogled.txt"; }
  std::optional<StanjePogleda> Porocilo() const { return PreberiStanjePogleda(DatotekaStanja()); }
  // The paragraphs the program's loads have built so far, as the view
  // counts them when each is begun (reader/view_state_report.h); none
  // before the view has made its count. Read also after the program's end.
  std::optional<std::uint64_t> Zgrajenih() const {
    std::ifstream f(DatotekaStanja() + ".odstavki", std::ios::binary);
    std::uint64_t n = 0;
    if (!f.read(reinterpret_cast<char*>(&n), sizeof n)) return std::nullopt;
    return n;
  }
  // Its report once the condition holds of it; none (and a failure) when
  // it never does within the time.
  template <class Pogoj>
  std::optional<StanjePogleda> CakajStanje(Pogoj pogoj, const char* kaj, int sekund = 120) {
    std::optional<StanjePogleda> s;
    if (Cakaj([&] { return (s = Porocilo()) && pogoj(*s); }, sekund)) return s;
    std::ifstream f(DatotekaStanja());
    std::string zadnje;
    std::getline(f, zadnje);
    ADD_FAILURE() << "the view never reported " << kaj << " (its last report: \"" << zadnje << "\")";
    return std::nullopt;
  }

  // What the clipboard holds in that target (xclip's default: text).
  static std::string Odlozisce(const std::string& cilj = "") {
    std::string besedilo;
    const std::string ukaz = "xclip -o -selection clipboard" + (cilj.empty() ? "" : " -t " + cilj) + " 2>/dev/null";
    if (FILE* f = popen(ukaz.c_str(), "r")) {
      std::array<char, 4096> kos;
      for (std::size_t n; (n = fread(kos.data(), 1, kos.size(), f)) > 0;) besedilo.append(kos.data(), n);
      pclose(f);
    }
    return besedilo;
  }

  Display* m_pZaslon = nullptr;
  pid_t m_nProgram = 0;
  std::optional<Pravokotnik> m_Okvir;
  std::vector<Pravokotnik> m_aZacetna;  // the windows once the program had started
  std::string m_strIme;
};

}  // namespace bralko_program
