// The talking head's renders a second, in the reader's own application on
// its own loop, with no input at all: at rest (the blink timer alone) and
// while a text is read (a viseme for every word of the test tone engine,
// on the paced null device). Each idle pass that finds the head marked
// should render it once; printed beside the renders are those passes.
//   head_render_bench [SECONDS]   (each phase; default 5)
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "bench/reader_scratch.h"
#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/messages.h"
#include "platform/utf8.h"
#include "reader/bralko_app.h"
#include "reader/bralko_frame.h"
#include "reader/bralko_view.h"
#include "reader/obraz_x_wnd.h"
#include "uiext/izdelek_app.h"

namespace {

namespace fs = std::filesystem;

// Posted to the loop's thread: take the figures of phase wParam.
constexpr UINT kMeri = 0x8000 + 0x1D5;

struct Figure {
  long izrisi = 0, osvezitve = 0;
  std::chrono::steady_clock::time_point cas;
};

class Merilo : public CBralkoApp {
 public:
  explicit Merilo(int sekund) : CBralkoApp(RUNTIME_CLASS(CBralkoFrame), RUNTIME_CLASS(CBralkoView)), m_nSekund(sekund) {}

  BOOL InitInstance() override {
    if (!CBralkoApp::InitInstance()) return FALSE;
    const DWORD nit = plat::GetCurrentThreadId();
    const HWND okvir = m_pMainWnd ? m_pMainWnd->Rocaj() : nullptr;
    const int s = m_nSekund;
    // The script runs beside the loop and only posts: the loop itself
    // must do the rest without any input.
    m_nit = std::thread([nit, okvir, s] {
      auto spi = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
      spi(4000);  // the start card
      plat::PostThreadMessageW(nit, kMeri, 0, 0);
      spi(1000 * s);
      plat::PostThreadMessageW(nit, kMeri, 1, 0);
      plat::PostMessageW(okvir, WM_COMMAND, ID_BERI, 0);
      spi(500);
      plat::PostThreadMessageW(nit, kMeri, 2, 0);
      spi(1000 * s);
      plat::PostThreadMessageW(nit, kMeri, 3, 0);
    });
    return TRUE;
  }

  BOOL PreTranslateMessage(MSG* s) override {
    if (s->message != kMeri || s->hwnd) return CBralkoApp::PreTranslateMessage(s);
    CObrazXWnd* glava = Glava();
    Figure& f = m_aFigure[s->wParam & 3];
    f.izrisi = glava ? glava->m_nPrikazov : 0;
    f.osvezitve = m_nOsvezitev;
    f.cas = std::chrono::steady_clock::now();
    if (s->wParam == 3) plat::PostQuitMessage(0);
    return TRUE;
  }

  BOOL OnIdle(LONG stevec) override {
    if (CObrazXWnd* glava = Glava(); glava && glava->m_bPrerisi) ++m_nOsvezitev;
    return CBralkoApp::OnIdle(stevec);
  }

  int ExitInstance() override {
    if (m_nit.joinable()) m_nit.join();
    return CBralkoApp::ExitInstance();
  }

  void Izpisi() const {
    auto faza = [this](const char* ime, const Figure& od, const Figure& do_) {
      const double s = std::chrono::duration<double>(do_.cas - od.cas).count();
      const long izrisi = do_.izrisi - od.izrisi, osvezitve = do_.osvezitve - od.osvezitve;
      std::printf("%-9s %6.2f s  renders %5ld (%6.1f/s)  idle passes that refreshed %5ld (%6.1f/s)  renders a pass %.2f\n",
                  ime, s, izrisi, s > 0 ? izrisi / s : 0.0, osvezitve, s > 0 ? osvezitve / s : 0.0,
                  osvezitve ? static_cast<double>(izrisi) / static_cast<double>(osvezitve) : 0.0);
    };
    faza("at rest", m_aFigure[0], m_aFigure[1]);
    faza("speaking", m_aFigure[2], m_aFigure[3]);
  }

 private:
  CObrazXWnd* Glava() const {
    auto* okvir = m_pMainWnd ? dynamic_cast<CBralkoFrame*>(CWnd::FromHandle(m_pMainWnd->Rocaj())) : nullptr;
    return okvir ? dynamic_cast<CObrazXWnd*>(okvir->Obraz()) : nullptr;
  }

  int m_nSekund;
  std::thread m_nit;
  Figure m_aFigure[4];
  long m_nOsvezitev = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // One argument at most: the seconds of each phase.
  const int sekund = argc > 1 ? std::atoi(argv[1]) : 5;
  if (argc > 2 || sekund < 1) {
    const bool pomoc = argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
    std::fprintf(pomoc ? stdout : stderr, "usage: head_render_bench [SECONDS]\n");
    return pomoc ? 0 : 2;
  }
  const fs::path koren = bench::PripraviOkoljeBralka("head-render-bench");
  if (koren.empty()) return 1;
  // Ten words a second: enough text for the whole phase.
  std::string besedilo;
  for (int i = 0; i < sekund * 2 + 2; ++i) besedilo += "Danes je lep sončen dan, zato gremo na izlet. ";
  const fs::path dokument = koren / "beri.txt";
  std::ofstream(dokument, std::ios::binary) << besedilo;

  Merilo app(sekund);
  app.NastaviPotModula(plat::Utf16FromUtf8(LYR_READER_FOLDER "/bralko"));
  std::string program = argv[0], pot = dokument.string();
  char* argumenti[] = {program.data(), pot.data(), nullptr};
  const int koda = ZazeniBralka(app, 2, argumenti);
  app.Izpisi();
  fs::remove_all(koren);
  return koda;
}
