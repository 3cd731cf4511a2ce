// The reader as its program runs it: the application object with the
// reader's own frame and view, beside the built bundles, with a registry
// of its own and the voice on the null device paced in real time. The
// voice is the test tone engine's; with LYR_READER_REAL_ENGINE=1 it is
// "Kelvo Lyrovec" of the engine built beside the test, installed with the
// built lexicon and voices (skipped when they are missing).
#pragma once

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/utf8.h"
#include "platform/window/application.h"
#include "platform/window/text.h"
#include "reader/bralko_app.h"
#include "reader/bralko_frame.h"
#include "reader/bralko_view.h"
#include "reader/obraz_x_wnd.h"
#include "reader/tests/scratch_environment.h"
#include "reader/tests/window_test_helpers.h"
#include "uiext/izdelek_app.h"
#include "uiext/okna/program.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/uiaction.h>

namespace program_test {

namespace fs = std::filesystem;

using bralko_test::kTestniGlas;
using bralko_test::Skatle;

using bralko_test::Cakaj;
using bralko_test::Tece;

// Where a command's button of the second tool bar lies on the screen.
inline wxPoint SredinaGumba(CBralkoFrame& okvir, UINT ukaz) {
  CAlphaToolBar& vrstica = okvir.ReBar().OrodjaB();
  for (int i = 0; i < vrstica.GetCount(); ++i) {
    if (vrstica.GetItemID(i) != ukaz) continue;
    const wxRect r = vrstica.GetItemRect(i);
    return vrstica.Okno()->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
  }
  return wxDefaultPosition;
}

// A press of the mouse there, as a user's.
inline void Klikni(const wxPoint& tocka) {
  wxUIActionSimulator simulator;
  simulator.MouseMove(tocka);
  Tece(60);
  simulator.MouseClick();
  Tece(60);
}

// Exit code and standard output of a command.
inline int Pozeni(const std::string& ukaz, std::string* izhod = nullptr) {
  FILE* cev = popen(ukaz.c_str(), "r");
  if (!cev) return -1;
  char medpomnilnik[4096];
  std::size_t n;
  while ((n = fread(medpomnilnik, 1, sizeof medpomnilnik, cev)) > 0)
    if (izhod) izhod->append(medpomnilnik, n);
  const int stanje = pclose(cev);
  return WIFEXITED(stanje) ? WEXITSTATUS(stanje) : -1;
}

inline bool PraviStroj() {
  const char* v = std::getenv("LYR_READER_REAL_ENGINE");
  return v && std::string(v) == "1";
}

// The application beside the reader's bundles, its windows attached and
// its boxes recorded; started with the arguments, the start card closed.
struct Program {
  explicit Program(std::vector<std::u16string> argumenti)
      : app(RUNTIME_CLASS(CBralkoFrame), RUNTIME_CLASS(CBralkoView)) {
    app.NastaviPotModula(plat::Utf16FromUtf8(LYR_READER_BUNDLES "/bralko"));
    app.m_aArgumenti = std::move(argumenti);
    okna = std::make_unique<PriklopOken>(app);
    app.m_pOknoSporocila = &skatle;
  }
  ~Program() { Koncaj(); }
  bool Zacni() {
    if (!app.InitInstance()) return false;
    if (app.m_pVizitka && app.m_pVizitka->ObstajaOkno()) app.m_pVizitka->UniciOkno();
    return Okvir() != nullptr;
  }
  int Koncaj() {
    if (koncan) return 0;
    koncan = true;
    if (CFrameWnd* o = Okvir()) o->DestroyWindow();
    Tece(20);
    return app.ExitInstance();
  }
  CBralkoFrame* Okvir() const {
    return app.m_pMainWnd ? dynamic_cast<CBralkoFrame*>(CWnd::FromHandle(app.m_pMainWnd->Rocaj())) : nullptr;
  }
  CBralkoView* Pogled() const { return Okvir() ? dynamic_cast<CBralkoView*>(Okvir()->Pogled()) : nullptr; }
  CObrazXWnd* Glava() const { return Okvir() ? dynamic_cast<CObrazXWnd*>(Okvir()->Obraz()) : nullptr; }
  wxRichTextCtrl* Kontrola() const { return Pogled() ? Pogled()->Kontrola() : nullptr; }
  std::u16string Besedilo() const { return Pogled() ? Pogled()->GetText() : u"?"; }

  CBralkoApp app;
  Skatle skatle;
  std::unique_ptr<PriklopOken> okna;
  bool koncan = false;
};

class ProgramTest : public bralko_test::OkoljeBralka {
 protected:
  void SetUp() override {
    Pripravi("bralko-program");
    if (HasFatalFailure()) return;
    if (PraviStroj()) NamestiStroj();
    else RegistrirajTestniStroj(LYR_TEST_ENGINE_PATH);
  }

  std::u16string Datoteka(const std::string& ime, const std::string& vsebina) const {
    const fs::path pot = m_Koren / ime;
    std::ofstream(pot, std::ios::binary) << vsebina;
    return plat::Utf16FromUtf8(pot.string());
  }

 private:
  // The installed layout: the library with its lexicon and voices, then
  // registered as an installation registers it.
  void NamestiStroj() {
    const char* l = std::getenv("LYR_LEXICON_DIR");
    const char* g = std::getenv("LYR_VOICES_DIR");
    const fs::path leksikon = fs::path(l && *l ? l : LYR_LEXICON_DIR) / "LYSLSL.ZLZ";
    const fs::path glasovi = g && *g ? g : LYR_VOICES_DIR;
    if (!fs::exists(leksikon)) GTEST_SKIP() << "no lexicon " << leksikon;
    if (!fs::exists(glasovi / "Kelvo.lyr")) GTEST_SKIP() << "no voices in " << glasovi;
    const fs::path mapa = m_Koren / "tonjak";
    fs::create_directories(mapa);
    fs::copy_file(LYR_TONJAK_PATH, mapa / "libTonjak64.so");
    if (fs::exists(LYR_TONJAK_NAST_PATH)) fs::copy_file(LYR_TONJAK_NAST_PATH, mapa / "libTonjakNast64.so");
    for (const char* svezenj : {"TonjakSL.zjv", "TonjakEN.zjv"}) {
      const fs::path izvor = fs::path(LYR_TONJAK_PATH).parent_path() / svezenj;
      if (fs::exists(izvor)) fs::copy_file(izvor, mapa / svezenj);
    }
    fs::create_symlink(fs::absolute(leksikon), mapa / "LYSLSL.ZLZ");
    for (const char* v : {"Boran.lyr", "Kelvo.lyr"}) fs::create_symlink(fs::absolute(glasovi / v), mapa / v);
    ASSERT_EQ(Pozeni(std::string(LYR_REGSVR32) + " -s " + (mapa / "libTonjak64.so").string()), 0);
  }
};

}  // namespace program_test
