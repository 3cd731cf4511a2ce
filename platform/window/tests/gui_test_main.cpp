// The main of the test programs that need a display: the tests run inside
// the window layer's program, so that its loop and its application are
// there as in a program with windows.
#include "platform/window/tests/gui_test_main.h"

#include "platform/window/application.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/log.h>

namespace gui_testi {
std::function<bool(MSG&)> g_predObdelava;
std::function<bool(long)> g_prosti;
}  // namespace gui_testi

namespace {

// The toolkit's log in a test program: an error or a warning fails the
// test it comes in, and everything goes to standard error, never to a
// window. The toolkit's own log window waits for a click (at the
// program's end at the latest), so a logged error hung the run.
class DnevnikTesta : public wxLog {
 protected:
  void DoLogRecord(wxLogLevel raven, const wxString& sporocilo, const wxLogRecordInfo& podatki) override {
    const std::string besedilo = sporocilo.utf8_string();
    std::fprintf(stderr, "%s\n", besedilo.c_str());
    if (raven <= wxLOG_Warning)
      ADD_FAILURE_AT(podatki.filename ? podatki.filename : "(toolkit)", podatki.line)
          << "the toolkit logged: " << besedilo;
  }
};

class Testi : public plat::okna::Gostitelj {
 public:
  Testi(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
  bool Zacni() override { return true; }
  int Izvedi() override {
    ::testing::InitGoogleTest(&m_argc, m_argv);
    delete wxLog::SetActiveTarget(new DnevnikTesta);
    // An active loop, so that waiting for the toolkit works between tests.
    wxGUIEventLoop zanka;
    wxEventLoopActivator aktivna(&zanka);
    return RUN_ALL_TESTS();
  }
  int Koncaj() override { return 1; }
  bool PredObdelava(MSG& s) override { return gui_testi::g_predObdelava && gui_testi::g_predObdelava(s); }
  bool Prosti(long stevec) override { return gui_testi::g_prosti && gui_testi::g_prosti(stevec); }

 private:
  int m_argc;
  char** m_argv;
};

}  // namespace

int main(int argc, char** argv) {
  Testi testi(argc, argv);
  return plat::okna::ZazeniProgram(argc, argv, testi);
}
