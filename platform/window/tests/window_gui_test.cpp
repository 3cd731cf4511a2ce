// The window layer on a display (run under Xvfb): messages posted from
// another thread reach a window's handler on the UI thread through the
// toolkit's loop; a dialog made from a template exchanges its data and
// answers Enter and Esc with the template's own ids; a window whose
// creation is refused, and one wx destroys, leave no dangling object.
#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/module.h"
#include "platform/resource_formats.h"
#include "platform/window/application.h"
#include "platform/window/control_colour.h"
#include "platform/window/dialog.h"
#include "platform/window/fonts.h"
#include "platform/window/id_map.h"
#include "platform/window/window.h"
#include "platform/window/tests/gui_test_main.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/eventfilter.h>
#include <wx/stattext.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

constexpr UINT kObvestilo = 0x410;

// The toolkit's log in a test program: an error or a warning fails the
// test it comes in and opens no window (the toolkit's log window waited
// for a click at the latest at the program's end, so the run hung).
TEST(DnevnikTestov, ALoggedErrorOrWarningFailsTheTestAndOpensNoWindow) {
  const std::size_t okna = wxTopLevelWindows.size();
  EXPECT_NONFATAL_FAILURE(wxLogError("no handler for the picture"), "no handler for the picture");
  EXPECT_NONFATAL_FAILURE(wxLogWarning("a warning of the toolkit"), "a warning of the toolkit");
  wxLog::FlushActive();
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(wxTopLevelWindows.size(), okna);
}

TEST(OknoSporocila, AThousandPostsFromAWorkerReachTheHandlerOnTheUiThread) {
  CWnd okno;
  ASSERT_TRUE(okno.Pripni(new wxFrame(nullptr, wxID_ANY, "posts")));
  const std::thread::id ui = std::this_thread::get_id();
  int prejetih = 0, naDrugi = 0;
  WPARAM zadnji = 0;
  bool poVrsti = true;
  okno.NaSporocilo(kObvestilo, [&](WPARAM w, LPARAM) -> LRESULT {
    if (std::this_thread::get_id() != ui) ++naDrugi;
    if (w != zadnji + 1) poVrsti = false;
    zadnji = w;
    if (++prejetih == 1000) plat::PostQuitMessage(0);
    return 0;
  });
  // A guard: a lost message would otherwise leave the loop running.
  wxTimer varuh;
  varuh.Bind(wxEVT_TIMER, [](wxTimerEvent&) { plat::PostQuitMessage(99); });
  varuh.StartOnce(20000);
  const HWND rocaj = okno.GetSafeHwnd();
  std::thread delavec([rocaj] {
    for (WPARAM i = 1; i <= 1000; ++i) plat::PostMessageW(rocaj, kObvestilo, i, 0);
  });
  const int koda = plat::okna::Zanka();
  delavec.join();
  EXPECT_EQ(koda, 0);
  EXPECT_EQ(prejetih, 1000);
  EXPECT_EQ(naDrugi, 0);
  EXPECT_TRUE(poVrsti);
}

// A quit already waiting when the loop starts (a worker faster than the
// UI thread) ends it at once with its code, the loop never running.
TEST(OknoSporocila, AQuitPostedBeforeTheLoopEndsItAtOnce) {
  plat::PostQuitMessage(7);
  EXPECT_EQ(plat::okna::Zanka(), 7);
}

// A message taken while the idle work waits in a loop of its own (the
// clipboard's question waits so, inside the bars' update) starts idle time
// over: the next pass counts from 0 again and sees what the message
// changed, with no input after it.
TEST(OknoSporocila, AMessageTakenInsideTheIdleWorkStartsIdleTimeOver) {
  CWnd okno;
  ASSERT_TRUE(okno.Pripni(new wxFrame(nullptr, wxID_ANY, "idle")));
  const HWND rocaj = okno.GetSafeHwnd();
  WPARAM zadnji = 0;
  okno.NaSporocilo(kObvestilo, [&](WPARAM w, LPARAM) -> LRESULT {
    zadnji = w;
    return 0;
  });
  std::vector<std::pair<long, WPARAM>> prehodi;  // each pass's count and the last message it saw
  gui_testi::g_prosti = [&](long stevec) {
    prehodi.emplace_back(stevec, zadnji);
    if (stevec != 0) return false;
    if (zadnji == 2) {
      plat::PostQuitMessage(0);
    } else if (zadnji == 1) {
      // The last message comes while this pass waits.
      plat::PostMessageW(rocaj, kObvestilo, 2, 0);
      for (int i = 0; i < 2000 && zadnji != 2; ++i) {
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_CLIPBOARD);
        wxMilliSleep(1);
      }
    }
    return false;
  };
  wxTimer varuh;
  varuh.Bind(wxEVT_TIMER, [](wxTimerEvent&) { plat::PostQuitMessage(99); });
  varuh.StartOnce(20000);
  plat::PostMessageW(rocaj, kObvestilo, 1, 0);
  const int koda = plat::okna::Zanka();
  gui_testi::g_prosti = nullptr;
  EXPECT_EQ(koda, 0) << "no idle pass after the message taken inside one";
  EXPECT_EQ(zadnji, 2u);
  ASSERT_FALSE(prehodi.empty());
  EXPECT_EQ(prehodi.back(), std::make_pair(0L, WPARAM{2}));
  okno.DestroyWindow();
}

// An exception from an event handler ends that event only: it is
// reported, and the window and the program go on.
TEST(OknoSporocila, AnExceptionFromAnEventHandlerIsReportedAndLeftThere) {
  CWnd okno;
  ASSERT_TRUE(okno.Pripni(new wxFrame(nullptr, wxID_ANY, "exception")));
  int klicev = 0;
  okno.Okno()->Bind(wxEVT_COMMAND_MENU_SELECTED, [&](wxCommandEvent&) {
    ++klicev;
    (void)std::string().at(3);  // throws std::out_of_range
  });
  testing::internal::CaptureStderr();
  for (int i = 0; i < 2; ++i) {
    wxCommandEvent dogodek(wxEVT_COMMAND_MENU_SELECTED, 1);
    okno.Okno()->GetEventHandler()->ProcessEvent(dogodek);
  }
  const std::string porocilo = testing::internal::GetCapturedStderr();
  EXPECT_EQ(klicev, 2);
  EXPECT_NE(porocilo.find("an event handler failed"), std::string::npos) << porocilo;
  EXPECT_FALSE(okno.Okno()->IsBeingDeleted());
  okno.DestroyWindow();
}

// Every entry from the toolkit into the program catches too: the key and
// mouse filter (the application object's pre-translation throwing) and the
// controls' draw hook (the parent's colour answer throwing).
TEST(OknoSporocila, AnExceptionFromTheKeyFilterOrTheDrawHookIsReportedAndLeftThere) {
  CWnd okno;
  auto* okvir = new wxFrame(nullptr, wxID_ANY, "filter", wxPoint(0, 0), wxSize(300, 200));
  auto* oznaka = new wxStaticText(okvir, wxID_ANY, "barva", wxPoint(10, 10), wxSize(100, 20));
  ASSERT_TRUE(okno.Pripni(okvir));
  okvir->Show();
  for (int i = 0; i < 20; ++i) wxYield();
  gui_testi::g_predObdelava = [](MSG&) -> bool { throw std::runtime_error("pre-translation"); };
  okno.NaSporocilo(WM_CTLCOLOR, [](WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("colour"); });
  plat::okna::VprasajZaOzadje(*oznaka, CTLCOLOR_STATIC);
  testing::internal::CaptureStderr();
  wxKeyEvent tipka(wxEVT_KEY_DOWN);
  tipka.m_keyCode = 'A';
  tipka.SetEventObject(okvir);
  int odziv = -2;
  EXPECT_NO_THROW(odziv = wxTheApp->FilterEvent(tipka));
  // The draw signal as the toolkit emits it before the control draws.
  cairo_surface_t* povrsina = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 20);
  cairo_t* cairo = cairo_create(povrsina);
  gboolean narisano = FALSE;
  g_signal_emit_by_name(oznaka->GetHandle(), "draw", cairo, &narisano);
  cairo_destroy(cairo);
  cairo_surface_destroy(povrsina);
  const std::string porocilo = testing::internal::GetCapturedStderr();
  gui_testi::g_predObdelava = nullptr;
  EXPECT_EQ(odziv, wxEventFilter::Event_Processed);
  EXPECT_NE(porocilo.find("failed and was left: pre-translation"), std::string::npos) << porocilo;
  EXPECT_NE(porocilo.find("failed and was left: colour"), std::string::npos) << porocilo;
  okno.DestroyWindow();
}

// Without stopping (the shipped build), a toolkit assertion is told once
// for each place and the program goes on.
TEST(OknoSporocila, WithoutStoppingEachAssertionsPlaceIsToldOnce) {
  plat::okna::NamestiObravnavoTrditev(false);
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) wxFAIL_MSG("the first place");
  wxFAIL_MSG("the second place");
  const std::string porocilo = testing::internal::GetCapturedStderr();
  plat::okna::NamestiObravnavoTrditev();
  auto kolikokrat = [&](const std::string& kaj) {
    std::size_t n = 0;
    for (std::size_t i = porocilo.find(kaj); i != std::string::npos; i = porocilo.find(kaj, i + 1)) ++n;
    return n;
  };
  EXPECT_EQ(kolikokrat("the first place"), 1u) << porocilo;
  EXPECT_EQ(kolikokrat("the second place"), 1u) << porocilo;
  EXPECT_EQ(kolikokrat("wx assertion failed"), 2u) << porocilo;
}

// What the program's start installed (this test program starts as every
// program with windows does): a shipped build (NDEBUG) logs a toolkit
// assertion and goes on, a test build stops on it. A shipped build that
// stopped would end a user's session, text and all, over a toolkit's
// complaint.
TEST(OknoSporocila, AnAssertionStopsOnlyATestBuild) {
#ifdef NDEBUG
  testing::internal::CaptureStderr();
  wxFAIL_MSG("the shipped build's place");
  const std::string porocilo = testing::internal::GetCapturedStderr();
  EXPECT_NE(porocilo.find("wx assertion failed (the program goes on)"), std::string::npos) << porocilo;
  EXPECT_NE(porocilo.find("the shipped build's place"), std::string::npos) << porocilo;
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(wxFAIL_MSG("the test build's place"), "wx assertion failed: .*the test build's place");
#endif
}

class Zavrnjeno : public CWnd {
 public:
  int OnCreate() override { return -1; }
};

TEST(OknoSporocila, RefusedCreationAndADestroyedWindowLeaveNothingBehind) {
  Zavrnjeno zavrnjeno;
  EXPECT_FALSE(zavrnjeno.Pripni(new wxFrame(nullptr, wxID_ANY, "refused")));
  EXPECT_EQ(zavrnjeno.Okno(), nullptr);
  EXPECT_EQ(zavrnjeno.GetSafeHwnd(), nullptr);

  CWnd okno;
  auto* okvir = new wxFrame(nullptr, wxID_ANY, "destroyed");
  ASSERT_TRUE(okno.Pripni(okvir));
  const HWND rocaj = okno.GetSafeHwnd();
  EXPECT_EQ(CWnd::FromHandle(rocaj), &okno);
  delete okvir;  // as a parent closing would
  EXPECT_EQ(okno.Okno(), nullptr);
  EXPECT_EQ(CWnd::FromHandle(rocaj), nullptr);
  EXPECT_FALSE(plat::IsWindow(rocaj));
  EXPECT_FALSE(okno.PostMessage(kObvestilo));
}

// A template with an edit, a check box and the two buttons, in a resource
// module of the test's own.
class Predloga : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::DialogTemplate d;
    d.cx = 160;
    d.cy = 60;
    d.caption = u"Nastavitve";
    d.controls = {{plat::ControlKind::Edit, 100, 7, 7, 100, 12, 0, u""},
                  {plat::ControlKind::CheckBox, 101, 7, 22, 100, 10, 0, u"&Glasno"},
                  {plat::ControlKind::DefaultButton, IDOK, 7, 40, 50, 14, 0, u"V redu"},
                  {plat::ControlKind::Button, IDCANCEL, 64, 40, 50, 14, 0, u"Prekli\u010di"}};
    m_modul.AddResource(5, 0x100, 0x0424, plat::EncodeDialog(d));
    plat::okna::NastaviVirPredlog([this] { return plat::okna::VirPredlog{&m_modul, 0x0424}; });
  }
  void TearDown() override { plat::okna::NastaviVirPredlog(nullptr); }
  plat::MemoryModule m_modul;
};

class Nastavitve : public CDialog {
 public:
  using CDialog::CDialog;
  std::function<void(CDialog&)> korak;
  std::u16string ime = u"Boran";
  int glasno = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, 100, ime);
    DDX_Check(dx, 101, glasno);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The step runs inside the modal loop, as a user's input would.
    if (korak) Okno()->CallAfter([this] { korak(*this); });
    return TRUE;
  }
};

wxKeyEvent Tipka(int koda) {
  wxKeyEvent e(wxEVT_CHAR_HOOK);
  e.m_keyCode = koda;
  return e;
}

TEST_F(Predloga, EnterTakesTheDataAndEndsWithTheTemplatesOk) {
  Nastavitve dialog(0x100);
  dialog.korak = [](CDialog& d) {
    EXPECT_EQ(static_cast<wxTextCtrl*>(d.GetDlgItem(100))->GetValue(), "Boran");
    static_cast<wxTextCtrl*>(d.GetDlgItem(100))->ChangeValue(wxString::FromUTF8("Kelvo \xC4\x8D"));
    static_cast<wxCheckBox*>(d.GetDlgItem(101))->SetValue(true);
    wxKeyEvent enter = Tipka(WXK_RETURN);
    d.GetDlgItem(101)->GetEventHandler()->ProcessEvent(enter);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.ime, u"Kelvo \u010d");
  EXPECT_EQ(dialog.glasno, 1);
  EXPECT_EQ(dialog.Okno(), nullptr);
}

TEST_F(Predloga, EscAndTheCloseBoxEndWithTheTemplatesCancelAndKeepTheData) {
  for (int nacin = 0; nacin < 2; ++nacin) {
    Nastavitve dialog(0x100);
    dialog.korak = [nacin](CDialog& d) {
      static_cast<wxTextCtrl*>(d.GetDlgItem(100))->ChangeValue("x");
      if (nacin == 0) {
        wxKeyEvent esc = Tipka(WXK_ESCAPE);
        d.GetDlgItem(100)->GetEventHandler()->ProcessEvent(esc);
      } else {
        d.Okno()->Close();
      }
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << nacin;
    EXPECT_EQ(dialog.ime, u"Boran") << nacin;
  }
}

TEST_F(Predloga, AMissingTemplateFails) {
  Nastavitve dialog(0x101);
  EXPECT_EQ(dialog.DoModal(), -1);
  m_modul.AddResource(5, 0x102, 0x0424, {1, 2, 3});
  Nastavitve pokvarjen(0x102);
  EXPECT_EQ(pokvarjen.DoModal(), -1);
}

// Keys reach the application object first, as message records with
// Windows' codes and the window's handle; the sides of Ctrl come from the
// keysyms; a key the object takes never reaches the window.
TEST(OknoSporocila, KeysReachTheApplicationFirstWithSidedModifiers) {
  CWnd okno;
  auto* okvir = new wxFrame(nullptr, wxID_ANY, "keys", wxPoint(0, 0), wxSize(300, 200));
  auto* vnos = new wxTextCtrl(okvir, wxID_ANY);
  ASSERT_TRUE(okno.Pripni(okvir));
  okvir->Show();
  vnos->SetFocus();
  std::vector<MSG> videna;
  bool levaDol = false;
  gui_testi::g_predObdelava = [&](MSG& s) {
    videna.push_back(s);
    if (s.message == 0x0100 && s.wParam == 'B')
      levaDol = (plat::okna::StanjeTipke(VK_LCONTROL) & 0x8000) && !(plat::okna::StanjeTipke(VK_RCONTROL) & 0x8000);
    return s.wParam == 'X';  // taken: never typed
  };
  wxUIActionSimulator simulator;
  // Without a window manager the keyboard goes where the pointer is.
  simulator.MouseMove(okvir->GetScreenPosition() + wxPoint(20, 20));
  for (int i = 0; i < 20; ++i) wxYield();
  simulator.Char('B', wxMOD_CONTROL);
  simulator.Char('X');
  simulator.Char('a');
  for (int i = 0; i < 50 && vnos->GetValue().empty(); ++i) {
    wxMilliSleep(10);
    wxYield();
  }
  gui_testi::g_predObdelava = nullptr;
  EXPECT_EQ(vnos->GetValue(), "a");
  EXPECT_TRUE(levaDol);
  bool ctrl = false, b = false;
  for (const MSG& s : videna) {
    EXPECT_EQ(s.hwnd, okno.GetSafeHwnd());
    if (s.message == 0x0100 && s.wParam == VK_CONTROL) ctrl = true;
    if (s.message == 0x0100 && s.wParam == 'B') b = true;
  }
  EXPECT_TRUE(ctrl);
  EXPECT_TRUE(b);
  EXPECT_EQ(plat::okna::StanjeTipke(VK_CONTROL), 0);  // released again
}

TEST(Pisave, WindowsFacesBecomeThePackagedOnes) {
  const std::pair<const char16_t*, const char*> primeri[] = {
      {u"Arial", "Liberation Sans"}, {u"arial", "Liberation Sans"},
      {u"Lucida Sans Unicode", "DejaVu Sans"}, {u"Comic Sans MS", "Comic Neue"}};
  for (const auto& [windows, linux] : primeri) {
    const wxFont pisava = plat::okna::Pisava(windows, 10);
    EXPECT_EQ(pisava.GetFaceName(), linux) << linux;
    EXPECT_EQ(pisava.GetPointSize(), 10) << linux;
  }
  // A dialog face is the toolkit's own; an unknown face stays as named.
  EXPECT_EQ(plat::okna::Pisava(u"MS Shell Dlg", 0).GetFaceName(),
            wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName());
  EXPECT_EQ(plat::okna::NadomestniObraz(u"DejaVu Serif"), u"DejaVu Serif");
  // The theme's colours, as COLORREF (red in the low byte).
  const wxColour okno = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  EXPECT_EQ(plat::okna::GetSysColor(COLOR_WINDOW), static_cast<COLORREF>(okno.Red() | okno.Green() << 8 | okno.Blue() << 16));
  EXPECT_EQ(plat::okna::GetSysColor(12345), 0u);
}

}  // namespace
