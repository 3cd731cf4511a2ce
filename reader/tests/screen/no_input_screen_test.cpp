// The reader started as a user starts it (its own program, a document on
// the command line, the test tone engine on the paced null device), then
// left alone: one F5, and no input after it. What its loop must do by
// itself is read back from the X server: the head painted after a blink and
// after each viseme, and Speak enabled again and the mouth closed right
// after the reading ends. Pictures: build/screens/reader-no-input-*.png.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/utf8.h"
#include "reader/tests/scratch_environment.h"

#include <gtest/gtest.h>
#include <wx/image.h>

// Xlib last: its macros (True, None, Status) would clash with the others.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using Ura = std::chrono::steady_clock;

// The colour the splitter gives the head's background.
constexpr std::uint32_t kSivaGlave = 0xBFBFBF;

struct Pravokotnik {
  int x = 0, y = 0, w = 0, h = 0;
};

// A picture of the screen, 0xRRGGBB a pixel.
struct Slika {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;
  bool operator==(const Slika&) const = default;
};

class Zaslon {
 public:
  Zaslon() : m_pZaslon(XOpenDisplay(nullptr)) {}
  ~Zaslon() {
    if (m_pZaslon) XCloseDisplay(m_pZaslon);
  }
  bool Odprt() const { return m_pZaslon != nullptr; }

  // The largest shown top-level window of that name, on the screen.
  std::optional<Pravokotnik> Okno(const std::string& naslov) {
    Window koren = DefaultRootWindow(m_pZaslon), stars = 0, *otroci = nullptr;
    unsigned n = 0;
    std::optional<Pravokotnik> najdeno;
    if (!XQueryTree(m_pZaslon, koren, &koren, &stars, &otroci, &n)) return najdeno;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(m_pZaslon, otroci[i], &a) || a.map_state != IsViewable) continue;
      char* ime = nullptr;
      if (!XFetchName(m_pZaslon, otroci[i], &ime) || !ime) continue;
      const std::string s(ime);
      XFree(ime);
      if (s == naslov && (!najdeno || a.width * a.height > najdeno->w * najdeno->h)) {
        najdeno = Pravokotnik{a.x, a.y, a.width, a.height};
        m_nOkno = otroci[i];
      }
    }
    if (otroci) XFree(otroci);
    return najdeno;
  }

  // A shown top-level window above the last window found overlaps it (the
  // start card, on top until it closes).
  bool Pokrito(const Pravokotnik& r) {
    Window koren = DefaultRootWindow(m_pZaslon), stars = 0, *otroci = nullptr;
    unsigned n = 0;
    if (!XQueryTree(m_pZaslon, koren, &koren, &stars, &otroci, &n)) return true;
    bool nad = false, pokrito = false;
    // Bottom to top.
    for (unsigned i = 0; i < n && !pokrito; ++i) {
      if (otroci[i] == m_nOkno) {
        nad = true;
        continue;
      }
      XWindowAttributes a;
      if (!nad || !XGetWindowAttributes(m_pZaslon, otroci[i], &a) || a.map_state != IsViewable) continue;
      pokrito = a.x < r.x + r.w && r.x < a.x + a.width && a.y < r.y + r.h && r.y < a.y + a.height;
    }
    if (otroci) XFree(otroci);
    return pokrito;
  }

  // The largest shown window inside the last window found, on the screen:
  // the GL canvas over the head is the frame's one native child window.
  std::optional<Pravokotnik> Platno() {
    std::optional<Pravokotnik> najvecje;
    if (m_nOkno) Preisci(m_nOkno, &najvecje);
    return najvecje;
  }

  Slika Posnemi(const Pravokotnik& r) {
    Slika s;
    XImage* x = XGetImage(m_pZaslon, DefaultRootWindow(m_pZaslon), r.x, r.y, static_cast<unsigned>(r.w),
                          static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
    if (!x) return s;
    s.w = r.w;
    s.h = r.h;
    s.px.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    for (int y = 0; y < r.h; ++y)
      for (int i = 0; i < r.w; ++i)
        s.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(r.w) + static_cast<std::size_t>(i)] =
            static_cast<std::uint32_t>(XGetPixel(x, i, y) & 0xFFFFFF);
    XDestroyImage(x);
    return s;
  }

 private:
  void Preisci(Window okno, std::optional<Pravokotnik>* najvecje) {
    Window koren = 0, stars = 0, *otroci = nullptr;
    unsigned n = 0;
    if (!XQueryTree(m_pZaslon, okno, &koren, &stars, &otroci, &n)) return;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(m_pZaslon, otroci[i], &a) || a.map_state != IsViewable) continue;
      int x = 0, y = 0;
      Window otrok = 0;
      XTranslateCoordinates(m_pZaslon, otroci[i], DefaultRootWindow(m_pZaslon), 0, 0, &x, &y, &otrok);
      if (!*najvecje || a.width * a.height > (*najvecje)->w * (*najvecje)->h) *najvecje = Pravokotnik{x, y, a.width, a.height};
      Preisci(otroci[i], najvecje);
    }
    if (otroci) XFree(otroci);
  }

  Display* m_pZaslon;
  Window m_nOkno = 0;
};

void Shrani(const Slika& s, const std::string& ime) {
  if (s.w == 0) return;
  wxImage slika(s.w, s.h);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const std::uint32_t p = s.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.w) + static_cast<std::size_t>(x)];
      slika.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
  fs::create_directories(LYR_SCREENS_DIR);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  slika.SaveFile(wxString::FromUTF8(std::string(LYR_SCREENS_DIR "/reader-no-input-") + ime + ".png"), wxBITMAP_TYPE_PNG);
}

void Spi(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class BrezVnosa : public bralko_test::OkoljeBralka {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Zaslon.Odprt());
    // The program inherits the scratch environment.
    Pripravi("bralko-no-input");
    if (HasFatalFailure()) return;
    RegistrirajTestniStroj(LYR_TEST_ENGINE_PATH);
    // The program's report of its sleeps (reader/view_state_report.h),
    // beside the scratch folder.
    m_strPorocilo = m_Koren.string() + "-pogled.txt";
    setenv("LYR_BRALKO_STANJE_POGLEDA", m_strPorocilo.c_str(), 1);
  }
  void TearDown() override {
    if (m_nProgram > 0) {
      kill(m_nProgram, SIGTERM);
      int stanje = 0;
      for (int i = 0; i < 100 && waitpid(m_nProgram, &stanje, WNOHANG) == 0; ++i) Spi(50);
      if (waitpid(m_nProgram, &stanje, WNOHANG) == 0) {
        kill(m_nProgram, SIGKILL);
        waitpid(m_nProgram, &stanje, 0);
      }
    }
    // The program's standard error joins the run's, which the screen
    // runner reads for the toolkit's complaints.
    std::fputs(Napake().c_str(), stderr);
    unsetenv("LYR_BRALKO_STANJE_POGLEDA");
    for (const char* konec : {"", ".spanje", ".odstavki"}) std::remove((m_strPorocilo + konec).c_str());
    OkoljeBralka::TearDown();
  }

  // The lines of the program's sleeps so far: what it was left with each
  // time its loop went to sleep ("bere=1 govor=0": a reading runs and
  // Speak is disabled).
  std::vector<std::string> Spanja() const {
    std::vector<std::string> vrstice;
    std::ifstream f(m_strPorocilo + ".spanje");
    for (std::string v; std::getline(f, v);) vrstice.push_back(v);
    return vrstice;
  }

  // The program on a document, as a user starts it.
  void Zazeni(const std::string& besedilo) {
    m_nProgram = ZazeniNaDokumentu(LYR_BRALKO_PATH, besedilo);
    ASSERT_GT(m_nProgram, 0);
  }

  Zaslon m_Zaslon;
  pid_t m_nProgram = 0;
  std::string m_strPorocilo;
};

TEST_F(BrezVnosa, TheHeadMovesAndSpeakComesBackWithoutInput) {
  std::string besedilo = "Dober dan.";
  for (int i = 0; i < 4; ++i) besedilo += " Danes je lep sončen dan, zato gremo popoldne na izlet v hribe.";
  Zazeni(besedilo);
  // The frame with the head's canvas painted (its corner the head's
  // background), and the start card closed after its three seconds; a
  // loaded machine takes its time to get there.
  std::optional<Pravokotnik> okvir, platno;
  bool glavina = false, pokrito = true;
  for (auto konec = Ura::now() + std::chrono::seconds(90); Ura::now() < konec; Spi(100)) {
    okvir = m_Zaslon.Okno("Bralko");
    platno = okvir ? m_Zaslon.Platno() : std::nullopt;
    if (!platno || platno->w <= 100 || platno->h <= 100) continue;
    const Slika kot = m_Zaslon.Posnemi({platno->x, platno->y, 4, 4});
    glavina = !kot.px.empty() && kot.px[0] == kSivaGlave;
    pokrito = m_Zaslon.Pokrito(*okvir);
    if (glavina && !pokrito) break;
  }
  ASSERT_TRUE(okvir) << "the reader's frame never showed";
  ASSERT_TRUE(platno && platno->w > 100 && platno->h > 100) << "no 3D canvas in the frame";
  ASSERT_TRUE(glavina) << "the canvas is not the head's";
  ASSERT_FALSE(pokrito) << "the start card stayed over the frame";
  const Slika celota = m_Zaslon.Posnemi(*okvir);
  Shrani(celota, "start");
  const Pravokotnik glava = *platno;
  const Pravokotnik siva{glava.x - okvir->x, glava.y - okvir->y, glava.w, glava.h};
  // The tool bars above the head, the status bar below it.
  const Pravokotnik orodja{okvir->x, okvir->y, okvir->w, siva.y - 4};
  const Pravokotnik stanje{okvir->x, glava.y + glava.h + 4, okvir->w, okvir->y + okvir->h - (glava.y + glava.h + 4)};
  ASSERT_GT(orodja.h, 10);
  ASSERT_GT(stanje.h, 10);

  // At rest: the blink timer alone changes the head (eyes closed for
  // 200 ms within every five seconds).
  std::map<std::vector<std::uint32_t>, int> videne;
  Slika pocitek, mezik;
  for (auto konec = Ura::now() + std::chrono::seconds(12); Ura::now() < konec && videne.size() < 2; Spi(40)) {
    const Slika s = m_Zaslon.Posnemi(glava);
    if (videne.empty()) pocitek = s;
    else if (!videne.count(s.px)) mezik = s;
    ++videne[s.px];
  }
  Shrani(pocitek, "rest");
  Shrani(mezik, "blink");
  EXPECT_GE(videne.size(), 2u) << "the head was never painted after a blink";
  // The head at rest: eyes open, mouth closed (the picture seen longest).
  for (int i = 0; i < 10; ++i) {
    const Slika s = m_Zaslon.Posnemi(glava);
    ++videne[s.px];
    Spi(30);
  }
  std::vector<std::uint32_t> mirna;
  int najvec = 0;
  for (const auto& [px, n] : videne)
    if (n > najvec) {
      najvec = n;
      mirna = px;
    }
  // The whole text selected first (a click gives the view the keys), as
  // the end of a reading leaves it: the edit buttons (Cut, Copy) then look
  // the same before and after, and the tool bars differ only by the
  // speaking commands.
  const int x = okvir->x + siva.x / 2, y = glava.y + glava.h / 2;
  ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y)).c_str()), 0);
  Spi(300);
  ASSERT_EQ(std::system("xdotool click 1"), 0);
  Spi(300);
  const Slika brezIzbire = m_Zaslon.Posnemi(orodja);
  ASSERT_EQ(std::system("xdotool key ctrl+a"), 0);
  // The tool bars once the selection has enabled Cut and Copy, drawn to
  // the end (the same picture twice, 200 ms apart): the picture the end of
  // the reading must give again.
  Slika orodjaPrej = brezIzbire;
  bool izbrano = false;
  for (auto konec = Ura::now() + std::chrono::seconds(30); Ura::now() < konec; Spi(200)) {
    const Slika s = m_Zaslon.Posnemi(orodja);
    if (izbrano && s == orodjaPrej) break;
    izbrano = izbrano || !(s == brezIzbire);
    orodjaPrej = s;
  }
  ASSERT_TRUE(izbrano) << "the selection never enabled Cut and Copy";
  const Slika stanjePrej = m_Zaslon.Posnemi(stanje);

  // F5 over the text, the last input of the run.
  ASSERT_EQ(std::system("xdotool key F5"), 0);
  const Ura::time_point zacetek = Ura::now();

  std::map<std::vector<std::uint32_t>, int> usta;
  std::optional<Ura::time_point> bere, konecBranja, omogoceno, zaprta;
  bool sivGumb = false;
  int posnetkov = 0;
  Ura::time_point naslednjiPosnetek = zacetek;
  while (Ura::now() - zacetek < std::chrono::seconds(120)) {
    const Slika g = m_Zaslon.Posnemi(glava), o = m_Zaslon.Posnemi(orodja), st = m_Zaslon.Posnemi(stanje);
    const Ura::time_point zdaj = Ura::now();
    if (!bere && !(st == stanjePrej)) bere = zdaj;
    if (bere && !konecBranja) {
      ++usta[g.px];
      if (!(o == orodjaPrej)) sivGumb = true;
      // The screenshots 200 ms apart of the reading.
      if (zdaj >= naslednjiPosnetek && posnetkov < 8) {
        Shrani(g, "speaking-" + std::to_string(posnetkov++));
        naslednjiPosnetek = zdaj + std::chrono::milliseconds(200);
      }
      if (st == stanjePrej) konecBranja = zdaj;
    }
    if (konecBranja && !omogoceno && o == orodjaPrej) omogoceno = zdaj;
    if (konecBranja && !zaprta && g.px == mirna) zaprta = zdaj;
    if (konecBranja && zdaj - *konecBranja > std::chrono::seconds(30)) break;
    if (omogoceno && zaprta) {
      Shrani(m_Zaslon.Posnemi(*okvir), "end");
      break;
    }
    Spi(10);
  }
  ASSERT_TRUE(bere) << "the status bar never showed the reading";
  ASSERT_TRUE(konecBranja) << "the status bar never showed the reading's end";
  EXPECT_TRUE(sivGumb) << "the tool bars never changed while reading (Speak stayed enabled)";
  // A new mouth for every word: many pictures, not the first one held.
  EXPECT_GE(usta.size(), 5u) << "the head was painted " << usta.size() << " ways while reading";
  // The program's first sleep after the reading: with no input after the
  // reading's end, what it sleeps with stays on the screen until a timer
  // wakes it (the head's next blink), so Speak must be enabled by then.
  std::vector<std::string> spanja;
  const auto poBranju = [&] {
    spanja = Spanja();
    const auto bere = std::find(spanja.begin(), spanja.end(), "bere=1 govor=0");
    return bere == spanja.end() ? spanja.end()
                                : std::find_if(bere, spanja.end(), [](const std::string& v) { return v.rfind("bere=0", 0) == 0; });
  };
  bool zaspal = false;
  for (auto konec = Ura::now() + std::chrono::seconds(60); !zaspal && Ura::now() < konec; Spi(50))
    zaspal = poBranju() != spanja.end();
  std::string sledi;
  for (const std::string& v : spanja) sledi += " [" + v + "]";
  ASSERT_TRUE(zaspal) << "the program never slept with a reading running and then with none; its sleeps:" << sledi;
  const std::string prvo = *poBranju();
  // The tool bars as they stayed, beside those they were to come back to.
  if (prvo != "bere=0 govor=1" || !omogoceno) {
    Shrani(orodjaPrej, "tools-before");
    Shrani(m_Zaslon.Posnemi(orodja), "tools-after");
  }
  EXPECT_EQ(prvo, "bere=0 govor=1") << "the program slept after the reading with Speak disabled; its sleeps:" << sledi;
  ASSERT_TRUE(omogoceno) << "Speak was not enabled again after the reading";
  ASSERT_TRUE(zaprta) << "the mouth did not close after the reading";
  // The start asked the screen nothing before the frame was shown.
  EXPECT_EQ(Napake().find("ClientToScreen"), std::string::npos) << Napake();
}

}  // namespace
