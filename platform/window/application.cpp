// The wx application around the program's application object.
#include "platform/window/application.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glib-unix.h>
#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/window.h>

#include <wx/toplevel.h>

#include "platform/window/document.h"
#include "platform/window/key_state.h"
#include "platform/window/menu_keys.h"
#include "platform/window/text.h"
#include "platform/window/window.h"

namespace plat::okna {

namespace {

StanjeTipk& Tipke() {
  static StanjeTipk tipke;
  return tipke;
}

class AplikacijaWx;
AplikacijaWx* g_pAplikacija = nullptr;
PrestreznikMenija* g_pPrestreznik = nullptr;

bool MenijTece() { return g_pPrestreznik && !g_pPrestreznik->Koncan(); }

// The box that tells the user of a failure; one at a time.
bool g_bSporociloNapake = false;
// Text of that box in the program's resources: %1 the failure.
constexpr UINT IDS_NAPAKA_OBRAVNAVE = 28431;
constexpr UINT kIkonaNapake = 0x10;  // the error icon of a message box

// Tells the user that a piece of work failed and was left: later, from
// the loop (the failure may have come in the middle of a paint), in the
// program's message box; without a program standard error alone has it.
void SporociNapako(std::string opis) {
  if (g_bSporociloNapake || !wxTheApp || !TrenutniProgramDokumentov()) return;
  g_bSporociloNapake = true;
  wxTheApp->CallAfter([opis = std::move(opis)] {
    std::u16string besedilo;
    try {
      const std::u16string razlog = IzWx(wxString::FromUTF8(opis));
      besedilo = NizZVstavko(IDS_NAPAKA_OBRAVNAVE, razlog);
      if (besedilo.empty()) besedilo = u"An operation failed and was left; the program goes on.\n\n" + razlog;
      if (ProgramDokumentov* program = TrenutniProgramDokumentov()) program->Sporocilo(besedilo, kIkonaNapake);
    } catch (...) {
      std::fprintf(stderr, "the failure could not be shown in a box\n");
    }
    g_bSporociloNapake = false;
  });
}

}  // namespace

void PorociIzjemo(const char* kje) {
  std::string opis;
  try {
    throw;
  } catch (const std::exception& izjema) {
    opis = izjema.what();
    std::fprintf(stderr, "%s failed and was left: %s\n", kje, izjema.what());
  } catch (...) {
    std::fprintf(stderr, "%s failed and was left\n", kje);
  }
  SporociNapako(opis.empty() ? std::string(kje) : std::string(kje) + ": " + opis);
}

namespace {

// The session ends (the toolkit says so, or SIGTERM came): every top-level
// window of the program hears WM_ENDSESSION, as the platform tells them
// before it ends the process, and the program's loop ends.
void KonecSeje() {
  std::vector<HWND> okna;
  for (wxWindow* okno : wxTopLevelWindows) {
    if (CWnd* nase = CWnd::IzOkna(okno)) okna.push_back(nase->GetSafeHwnd());
  }
  for (HWND rocaj : okna) {
    // A window the previous one took along is gone by now.
    if (CWnd* nase = CWnd::FromHandle(rocaj)) nase->SendMessage(WM_ENDSESSION, TRUE, 0);
  }
  plat::PostQuitMessage(0);
}

// The modal dialogs shown now (message boxes, sheets, the toolkit's file
// dialogs), the innermost last.
std::vector<wxDialog*>& Modalni() {
  static std::vector<wxDialog*> modalni;
  return modalni;
}

// Ends the running menu loop; the loop's window may be gone already.
void ZapriMeni() {
  if (!MenijTece()) return;
  PrestreznikMenija* meni = g_pPrestreznik;
  meni->Prekini();
  // The loop ends once the ones above it have: until then the queue's
  // messages are theirs.
  if (g_pPrestreznik == meni) g_pPrestreznik = nullptr;
}

// Every modal dialog as it opens and closes. A menu is gone before a box
// opens, as the platform closes it before the command that opens the box
// runs: the box then has the keys and the mouse, and the menu's loop ends
// when the box's has.
//
// A modal dialog takes the keyboard once it is shown and gives it back to
// the window that had it when it closes, as the platform's dialogs do.
// With no window manager nothing else gives a window the keyboard: a
// sheet got only the keys its modal grab sent it (Escape), never Tab,
// until the pointer lay over it; and a dialog that had taken it left the
// keyboard to nobody when it closed. A window manager may give the
// keyboard back to a window of its own choosing (once, its own), so the
// window is asked for again either way.
class ModalniDialogi : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    try {
      ZapriMeni();
    } catch (...) {
      PorociIzjemo("a menu's end");
    }
    Modalni().push_back(dialog);
    // The dialog may have given one of its own controls the focus already
    // (a box its default button): then its owner, which keeps its own.
    wxWindow* fokus = wxWindow::FindFocus();
    if (!fokus || wxGetTopLevelParent(fokus) == dialog)
      fokus = dialog->GetParent() ? wxGetTopLevelParent(dialog->GetParent()) : nullptr;
    PrejsnjiFokus().emplace_back(dialog, fokus);
    // Shown by the time the modal loop runs this.
    dialog->CallAfter([okno = wxWeakRef<wxDialog>(dialog)] {
      if (okno && okno->IsShown()) okno->Raise();
    });
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    auto& modalni = Modalni();
    if (auto it = std::find(modalni.rbegin(), modalni.rend(), dialog); it != modalni.rend())
      modalni.erase(std::next(it).base());
    auto& fokusi = PrejsnjiFokus();
    auto it = std::find_if(fokusi.rbegin(), fokusi.rend(), [dialog](const auto& f) { return f.first == dialog; });
    if (it == fokusi.rend()) return;
    wxWeakRef<wxWindow> prej = it->second;
    fokusi.erase(std::next(it).base());
    // Once the dialog is gone (it is hidden now, destroyed after).
    if (prej) wxTheApp->CallAfter([prej] { VrniFokus(prej); });
  }

 private:
  // The window that had the keyboard when each dialog opened.
  static std::vector<std::pair<wxDialog*, wxWeakRef<wxWindow>>>& PrejsnjiFokus() {
    static std::vector<std::pair<wxDialog*, wxWeakRef<wxWindow>>> fokusi;
    return fokusi;
  }

 public:
  static void VrniFokus(wxWindow* okno) {
    auto* vrh = okno && !okno->IsBeingDeleted() ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(okno)) : nullptr;
    if (!vrh || !vrh->IsShown()) return;
    // The window comes back with the keyboard where it had it.
    vrh->Raise();
    if (okno != vrh && okno->IsShown()) okno->SetFocus();
    // A window manager may answer the dialog's end by giving the keyboard
    // to a window of its own and let the request above go by (openbox,
    // when the two cross on a busy machine): asked again while none of
    // the program's windows has it, a few times.
    g_timeout_add(kPonovnaProsnja, &ProsiZnova, new Prosnja{okno, kProsenj});
  }

 private:
  static constexpr guint kPonovnaProsnja = 150;  // ms
  static constexpr int kProsenj = 10;
  struct Prosnja {
    wxWeakRef<wxWindow> okno;
    int ostane;
  };
  static gboolean ProsiZnova(gpointer podatki) {
    auto* p = static_cast<Prosnja*>(podatki);
    wxWindow* okno = p->okno;
    auto* vrh = okno && !okno->IsBeingDeleted() ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(okno)) : nullptr;
    bool imaTipkovnico = false;
    for (wxWindow* w : wxTopLevelWindows) {
      auto* t = dynamic_cast<wxTopLevelWindow*>(w);
      imaTipkovnico = imaTipkovnico || (t && t->IsActive());
    }
    // Not when a window of the program has the keyboard, a dialog has
    // opened since or the window is gone.
    if (imaTipkovnico || !Modalni().empty() || !vrh || !vrh->IsShown() || --p->ostane < 0) {
      delete p;
      return G_SOURCE_REMOVE;
    }
    // The toolkit's request carries the time of the user's last key or
    // click, which the window manager takes for older than its own focus
    // change and answers by marking the window, not focusing it: asked
    // with the server's time now.
    GtkWidget* gtk = vrh->GetHandle();
    GdkWindow* gdk = gtk ? gtk_widget_get_window(gtk) : nullptr;
    if (gdk && GDK_IS_X11_WINDOW(gdk))
      gtk_window_present_with_time(GTK_WINDOW(gtk), gdk_x11_get_server_time(gdk));
    else
      vrh->Raise();
    if (okno != vrh && okno->IsShown()) okno->SetFocus();
    return G_SOURCE_CONTINUE;
  }
};

// A modeless window of the program (the find and replace dialog) gives
// the keyboard back as a modal dialog does when it goes while it has it:
// with no window manager the X server's focus fell back to the root window
// and the text got no key until a click. The window that had the keyboard
// when it was shown gets it, else its owner.
class NemodalnaOkna {
 public:
  // From the application's filter: every window's show and hide.
  static void Pokazano(wxShowEvent& dogodek) {
    auto* okno = dynamic_cast<wxTopLevelWindow*>(dogodek.GetEventObject());
    // A main window has no owner to give it to; a modal dialog's own
    // show and hide lie inside its loop, which the hook above sees.
    if (!okno || !okno->GetParent() ||
        std::find(Modalni().begin(), Modalni().end(), okno) != Modalni().end())
      return;
    auto& prejsnji = Prejsnji();
    wxWeakRef<wxWindow> prej;
    for (const auto& [o, f] : prejsnji)
      if (o == okno) prej = f;
    std::erase_if(prejsnji, [okno](const auto& p) { return !p.first || p.first == okno; });
    if (dogodek.IsShown()) {
      wxWindow* fokus = wxWindow::FindFocus();
      if (!fokus || wxGetTopLevelParent(fokus) == okno) fokus = wxGetTopLevelParent(okno->GetParent());
      prejsnji.emplace_back(okno, fokus);
      return;
    }
    // Hidden while it has the keyboard (its loss comes from the X server
    // after this): the keyboard goes where it came from. Not when another
    // window or program has it.
    if (!okno->IsActive()) return;
    if (!prej) prej = wxGetTopLevelParent(okno->GetParent());
    wxTheApp->CallAfter([prej] {
      if (prej && Modalni().empty()) ModalniDialogi::VrniFokus(prej);
    });
  }

 private:
  static std::vector<std::pair<wxWeakRef<wxTopLevelWindow>, wxWeakRef<wxWindow>>>& Prejsnji() {
    static std::vector<std::pair<wxWeakRef<wxTopLevelWindow>, wxWeakRef<wxWindow>>> prejsnji;
    return prejsnji;
  }
};

// A question the toolkit asks on its own (the save dialog's "replace the
// file?") runs a loop of its own above the dialog that asked it, and no
// dialog of ours knows it: answered as its close box answers it, so the
// dialog below goes on as after a No. True when there was one.
bool OdgovoriVprasanjuToolkita() {
  std::set<GtkWidget*> nasa;
  for (wxWindow* okno : wxTopLevelWindows) nasa.insert(okno->GetHandle());
  GList* vsa = gtk_window_list_toplevels();
  GtkWidget* vprasanje = nullptr;
  for (GList* i = vsa; i && !vprasanje; i = i->next) {
    auto* okno = static_cast<GtkWidget*>(i->data);
    if (GTK_IS_DIALOG(okno) && gtk_widget_get_visible(okno) && gtk_window_get_modal(GTK_WINDOW(okno)) &&
        !nasa.count(okno))
      vprasanje = okno;
  }
  g_list_free(vsa);
  if (!vprasanje) return false;
  gtk_dialog_response(GTK_DIALOG(vprasanje), GTK_RESPONSE_DELETE_EVENT);
  return true;
}

// Ends the innermost modal loop (a menu, the toolkit's own question, then
// the last dialog, closed as its close box closes it); true when none is
// left. Each loop ends inside the one below it, so one a turn.
bool KoncajNotranjoZanko() {
  if (MenijTece()) {
    ZapriMeni();
    return false;
  }
  if (Modalni().empty()) return true;
  if (OdgovoriVprasanjuToolkita()) return false;
  wxDialog* dialog = Modalni().back();
  if (dialog->IsModal()) dialog->Close();
  return false;
}

// The session's end waits until every modal loop has ended: a box, a sheet
// or a menu ends as its Cancel ends it, the code that opened it goes on,
// and the end comes from the main loop as it comes without them. Ended
// inside a box's loop, the windows would go while their handlers still
// run below it. So it waits for a loop the toolkit runs on its own, too:
// GTK waits for the clipboard's answer in one (Paste's update at idle
// time asks it), and the view whose update asked was gone when the answer
// came (a heap fault at the end).
bool VGlavniZanki() { return g_main_depth() <= 1; }

guint g_nKonecSeje = 0;
gboolean NaKonecSeje(gpointer) {
  try {
    if (!KoncajNotranjoZanko() || !VGlavniZanki()) return G_SOURCE_CONTINUE;
    g_nKonecSeje = 0;
    KonecSeje();
  } catch (...) {
    g_nKonecSeje = 0;
    PorociIzjemo("the session's end");
    plat::PostQuitMessage(0);
  }
  return G_SOURCE_REMOVE;
}

void ZacniKonecSeje() {
  if (g_nKonecSeje) return;
  if (!MenijTece() && Modalni().empty() && VGlavniZanki()) {
    KonecSeje();
    return;
  }
  KoncajNotranjoZanko();
  g_nKonecSeje = g_timeout_add(10, &NaKonecSeje, nullptr);
}

// SIGTERM through GLib's own pipe: the handler only wakes the loop, which
// runs this (a signal handler must not post: posting takes a lock). Once:
// the source goes and the signal's default comes back, so a second
// SIGTERM ends a program whose end waits.
guint g_nSigterm = 0;
gboolean NaSigterm(gpointer) {
  g_nSigterm = 0;
  try {
    ZacniKonecSeje();
  } catch (...) {
    PorociIzjemo("the session's end");
    plat::PostQuitMessage(0);
  }
  return G_SOURCE_REMOVE;
}

HWND g_hSkritiFokus = nullptr;
std::function<void()> g_fnSkritiIzgubljen;

// The hidden focus taken away by the user: the window hears it lost.
void IzgubiSkritiFokus() {
  if (!g_hSkritiFokus) return;
  g_hSkritiFokus = nullptr;
  std::function<void()> izgubljen = std::move(g_fnSkritiIzgubljen);
  g_fnSkritiIzgubljen = {};
  if (izgubljen) izgubljen();
}

bool JeMis(wxEventType v) {
  return v == wxEVT_MOTION || v == wxEVT_LEFT_DOWN || v == wxEVT_LEFT_UP || v == wxEVT_LEFT_DCLICK ||
         v == wxEVT_RIGHT_DOWN || v == wxEVT_RIGHT_UP || v == wxEVT_RIGHT_DCLICK || v == wxEVT_MIDDLE_DOWN;
}

// Reads the core's queue when its descriptor says messages wait. The
// watch is allowed to run again while one of its messages is being
// handled: a handler that runs a loop of its own (a popup menu, a modal
// box) must still see the queue, and GLib would otherwise hold the watch
// back until the handler returns.
gboolean NaSporocila(gint, GIOCondition, gpointer) {
  // No exception may cross GLib's C frames: the message that threw is
  // reported and the rest stay queued for the next turn.
  try {
    ObdelajCakajoca();
  } catch (...) {
    PorociIzjemo("a message of the window layer");
  }
  return G_SOURCE_CONTINUE;
}

class AplikacijaWx : public wxApp {
 public:
  explicit AplikacijaWx(Gostitelj& gostitelj) : m_gostitelj(gostitelj) {
    Bind(wxEVT_IDLE, &AplikacijaWx::NaProsto, this);
    Bind(wxEVT_END_SESSION, [](wxCloseEvent& e) {
      e.Skip();
      ZacniKonecSeje();
    });
    Bind(wxEVT_ACTIVATE_APP, [](wxActivateEvent& e) {
      // A key released while another program had the focus never comes.
      if (!e.GetActive()) {
        Tipke().Pocisti();
        IzgubiSkritiFokus();
      }
      e.Skip();
    });
  }

  bool OnInit() override { return true; }

  // Every toolkit event handler runs through here: an exception from one
  // ends that event only; the program, its windows and documents stay.
  void CallEventHandler(wxEvtHandler* prejemnik, wxEventFunctor& rocaj, wxEvent& dogodek) const override {
    try {
      wxApp::CallEventHandler(prejemnik, rocaj, dogodek);
    } catch (...) {
      PorociIzjemo("an event handler");
    }
  }

  // Sees every event before its window; the program's key and mouse
  // handling runs here, outside any handler's catch.
  int FilterEvent(wxEvent& dogodek) override {
    try {
      return Filtriraj(dogodek);
    } catch (...) {
      PorociIzjemo("the handling of a key or the mouse");
      return Event_Processed;
    }
  }

 private:
  int Filtriraj(wxEvent& dogodek) {
    const wxEventType vrsta = dogodek.GetEventType();
    if (vrsta == wxEVT_KEY_DOWN || vrsta == wxEVT_KEY_UP) {
      ZnovaProsto();
      return PoTipki(static_cast<wxKeyEvent&>(dogodek), vrsta == wxEVT_KEY_DOWN) ? Event_Processed
                                                                                : Event_Skip;
    }
    if (JeMis(vrsta) && MenijTece()) {
      ZnovaProsto();
      MisMeniju(static_cast<wxMouseEvent&>(dogodek));
      return Event_Processed;
    }
    if (vrsta == wxEVT_SHOW) NemodalnaOkna::Pokazano(static_cast<wxShowEvent&>(dogodek));
    // A command from the keys (an accelerator) while a menu is open: the
    // menu is gone before the command runs, as the platform closes it.
    if (vrsta == wxEVT_MENU && MenijTece()) ZapriMeni();
    const bool pritisk = vrsta == wxEVT_LEFT_DOWN || vrsta == wxEVT_RIGHT_DOWN || vrsta == wxEVT_MIDDLE_DOWN;
    if (pritisk) {
      m_menijske.Klik();
      // A press moves the focus as the user sees it: the hidden one ends.
      IzgubiSkritiFokus();
    }
    // As the framework's loop: every input but a paint starts idle time
    // over, mouse moves and the wheel included (the head turned by a drag
    // is redrawn from idle time).
    if (pritisk || vrsta == wxEVT_LEFT_UP || vrsta == wxEVT_RIGHT_UP || vrsta == wxEVT_MIDDLE_UP ||
        vrsta == wxEVT_MOTION || vrsta == wxEVT_MOUSEWHEEL || vrsta == wxEVT_COMMAND_BUTTON_CLICKED ||
        vrsta == wxEVT_MENU)
      ZnovaProsto();
    // Presses and moves of the mouse are shown to the object too (the
    // start card closes at a press anywhere); one it takes goes no further.
    if (pritisk || vrsta == wxEVT_MOTION)
      return PoMiski(static_cast<wxMouseEvent&>(dogodek)) ? Event_Processed : Event_Skip;
    return Event_Skip;
  }

 public:
  bool Obdelaj() {
    MSG s{};
    // An ended menu loop leaves the rest to the loop that runs next.
    while (!(g_pPrestreznik && g_pPrestreznik->Koncan()) && plat::PeekMessageW(&s, nullptr, 0, 0, PM_REMOVE)) {
      if (MenijTece() && s.message != WM_QUIT && g_pPrestreznik->Sporocilo(s)) continue;
      if (s.message == WM_QUIT) {
        if (MenijTece()) g_pPrestreznik->Prekini();
        m_nKoda = static_cast<int>(s.wParam);
        m_bKonec = true;
        // The main loop ends when it runs (wx checks); a quit taken before
        // it runs (Tek's first look) keeps it from starting. A modal loop
        // is left to end by itself, the code kept for the main loop's end.
        ExitMainLoop();
        return false;
      }
      ZnovaProsto();
      if (!m_gostitelj.PredObdelava(s)) plat::DispatchMessageW(&s);
      // The toolkit starts its idle pass only after events of its own: a
      // message from the queue (a timer, a voice's notification) would
      // otherwise leave the idle work undone until the next input.
      wxWakeUpIdle();
    }
    return true;
  }

  int Tek() {
    m_nKoda = 0;
    m_bKonec = false;
    // Watched in every loop, the modal dialogs' and menus' included.
    const int opisnik = plat::GetMessageQueueDescriptor();
    GSource* izvor = opisnik >= 0 ? g_unix_fd_source_new(opisnik, G_IO_IN) : nullptr;
    if (!izvor) {
      std::fprintf(stderr, "the window loop cannot watch the message queue\n");
      return 1;
    }
    g_source_set_callback(izvor, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&NaSporocila)), nullptr,
                          nullptr);
    g_source_set_can_recurse(izvor, TRUE);
    g_source_attach(izvor, nullptr);
    // Messages posted before the loop started.
    if (Obdelaj()) OnRun();
    g_source_destroy(izvor);
    g_source_unref(izvor);
    return m_nKoda;
  }

  Gostitelj& m_gostitelj;

 private:
  bool PoTipki(wxKeyEvent& dogodek, bool dol) {
    const unsigned keysym = dogodek.GetRawKeyCode();
    Tipke().Uskladi(keysym, dogodek.ControlDown(), dogodek.ShiftDown(), dogodek.AltDown());
    if (const int sided = StranskaTipka(keysym);
        sided != VK_LMENU && sided != VK_RMENU && !(Tipke().GetKeyState(VK_MENU) & 0x8000))
      m_menijske.AltSpuscen();
    Tipke().Dogodek(keysym, dol);
    const bool alt = (Tipke().GetKeyState(0x12) & 0x8000) != 0;
    const bool f10 = dogodek.GetKeyCode() == WXK_F10;
    MSG s{};
    // The message's window: the one with the hidden focus, else the
    // nearest window of the program at or above the one the key is for.
    CWnd* skriti = g_hSkritiFokus ? CWnd::FromHandle(g_hSkritiFokus) : nullptr;
    if (skriti && !skriti->Okno()) skriti = nullptr;
    if (!skriti && g_hSkritiFokus) NastaviSkritiFokus(nullptr);
    if (skriti) s.hwnd = skriti->GetSafeHwnd();
    for (wxWindow* okno = dynamic_cast<wxWindow*>(dogodek.GetEventObject()); okno && !s.hwnd;
         okno = okno->GetParent()) {
      if (CWnd* nase = CWnd::IzOkna(okno)) s.hwnd = nase->GetSafeHwnd();
    }
    s.message = (alt || f10) ? (dol ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (dol ? WM_KEYDOWN : WM_KEYUP);
    const int sided = StranskaTipka(keysym);
    s.wParam = static_cast<WPARAM>(sided ? (sided <= 0xA1 ? 0x10 : sided <= 0xA3 ? 0x11 : 0x12)
                                         : VirtualnaTipka(dogodek.GetKeyCode()));
    s.lParam = 1 | (static_cast<LPARAM>(dogodek.GetRawKeyFlags() & 0xFF) << 16) |
               (dol ? 0 : (LPARAM{3} << 30)) | (alt ? LPARAM{1} << 29 : 0);
    s.time = static_cast<DWORD>(dogodek.GetTimestamp());
    s.pt = {dogodek.GetX(), dogodek.GetY()};
    const wxChar znak = dogodek.GetUnicodeKey();
    const char16_t z = znak == WXK_NONE || znak > 0xFFFF ? 0 : static_cast<char16_t>(znak);
    // A menu loop running takes every key; the menu keys still see it as
    // a key taken (Alt's release ends its press, or the first Alt alone
    // after a menu opened by Alt and a letter would ask for nothing).
    if (MenijTece()) {
      m_menijske.Tipka(s, z, true, false);
      g_pPrestreznik->Tipka(s, z);
      return true;
    }
    // A key taken before the menu keys is never one of them, but they still
    // see it (as with Ctrl held, which no menu key has): an Alt release
    // the picker took would otherwise leave Alt held for them, and the
    // next Alt alone would open no menu.
    auto vzeta = [&] {
      m_menijske.Tipka(s, z, true, false);
      return true;
    };
    if (m_gostitelj.PredObdelava(s)) return vzeta();
    // Then the windows from the one the key is for up to its top.
    CWnd* nase = s.hwnd ? CWnd::FromHandle(s.hwnd) : nullptr;
    for (wxWindow* okno = nase ? nase->Okno() : nullptr; okno; okno = okno->GetParent()) {
      if (CWnd* w = CWnd::IzOkna(okno); w && w->PreTranslateMessage(&s)) return vzeta();
      if (okno->IsTopLevel()) break;
    }
    // The menu keys nobody took: the platform's default handling asks the
    // top-level window for its keyboard menu.
    const bool ctrl = (Tipke().GetKeyState(0x11) & 0x8000) != 0;
    const bool shift = (Tipke().GetKeyState(0x10) & 0x8000) != 0;
    const int meni = m_menijske.Tipka(s, z, ctrl, shift);
    // A key for the window with the hidden focus never reaches the
    // toolkit's focus.
    if (meni < 0 || !nase || !nase->Okno()) return skriti != nullptr;
    // A key in a top-level window of the toolkit's own (the find dialog)
    // is that window's: Alt with a letter presses its button, as a dialog
    // takes its mnemonics before the owner's menu would.
    auto* izvor = dynamic_cast<wxWindow*>(dogodek.GetEventObject());
    if (!skriti && izvor && !CWnd::IzOkna(wxGetTopLevelParent(izvor))) return false;
    CWnd* vrh = CWnd::IzOkna(wxGetTopLevelParent(nase->Okno()));
    if (!vrh) return skriti != nullptr;
    vrh->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, meni);
    // Alt's own release goes on; a letter or Space typed nothing.
    return meni != 0 || skriti != nullptr;
  }

  // A mouse event as the program's message: hwnd the nearest program
  // window at or above the one under the mouse, lParam the point in its
  // client coordinates, pt the screen point, wParam the buttons and keys
  // down. False when the event has no window.
  static bool SporociloMiske(wxMouseEvent& dogodek, MSG* s) {
    auto* izvor = dynamic_cast<wxWindow*>(dogodek.GetEventObject());
    if (!izvor) return false;
    *s = MSG{};
    wxWindow* nase = nullptr;
    for (wxWindow* okno = izvor; okno && !nase; okno = okno->GetParent()) {
      if (CWnd* w = CWnd::IzOkna(okno)) {
        s->hwnd = w->GetSafeHwnd();
        nase = okno;
      }
    }
    const wxPoint zaslon = izvor->ClientToScreen(dogodek.GetPosition());
    const wxPoint tocka = nase ? nase->ScreenToClient(zaslon) : dogodek.GetPosition();
    const wxEventType v = dogodek.GetEventType();
    s->message = v == wxEVT_LEFT_DOWN || v == wxEVT_LEFT_DCLICK     ? WM_LBUTTONDOWN
                 : v == wxEVT_LEFT_UP                               ? WM_LBUTTONUP
                 : v == wxEVT_RIGHT_DOWN || v == wxEVT_RIGHT_DCLICK ? WM_RBUTTONDOWN
                 : v == wxEVT_RIGHT_UP                              ? WM_RBUTTONUP
                 : v == wxEVT_MIDDLE_DOWN                           ? WM_MBUTTONDOWN
                                                                    : WM_MOUSEMOVE;
    s->wParam = (dogodek.LeftIsDown() ? 0x1u : 0u) | (dogodek.RightIsDown() ? 0x2u : 0u) |
                (dogodek.ShiftDown() ? 0x4u : 0u) | (dogodek.ControlDown() ? 0x8u : 0u) |
                (dogodek.MiddleIsDown() ? 0x10u : 0u);
    s->lParam = Tocka(tocka);
    s->time = static_cast<DWORD>(dogodek.GetTimestamp());
    s->pt = {zaslon.x, zaslon.y};
    return true;
  }

  static LPARAM Tocka(const wxPoint& t) {
    return static_cast<LPARAM>(static_cast<std::uint16_t>(t.x) |
                               static_cast<std::uint32_t>(static_cast<std::uint16_t>(t.y)) << 16);
  }

  // A menu loop reads its mouse messages in screen coordinates.
  void MisMeniju(wxMouseEvent& dogodek) {
    MSG s;
    if (!SporociloMiske(dogodek, &s)) return;
    s.lParam = Tocka(wxPoint(s.pt.x, s.pt.y));
    // Any press counts as the left one there: outside the popups it ends the loop.
    if (s.message == WM_MBUTTONDOWN) s.message = WM_LBUTTONDOWN;
    g_pPrestreznik->Mis(s);
  }

  bool PoMiski(wxMouseEvent& dogodek) {
    MSG s;
    return SporociloMiske(dogodek, &s) && m_gostitelj.PredObdelava(s);
  }

  void NaProsto(wxIdleEvent& dogodek) {
    dogodek.Skip();
    if (!m_bProsto) return;
    const unsigned long zacetki = m_nZacetkov;
    const bool se = m_gostitelj.Prosti(m_nStevec++);
    // Input or a message taken while the idle work ran (in a loop of its
    // own: the clipboard's question waits so while the bars are updated)
    // started idle time over, and this pass saw the state from before it.
    if (se || m_nZacetkov != zacetki) dogodek.RequestMore();
    else m_bProsto = false;
  }

  void ZnovaProsto() {
    m_bProsto = true;
    m_nStevec = 0;
    ++m_nZacetkov;
  }

  MenijskeTipke m_menijske;
  bool m_bProsto = true;
  long m_nStevec = 0;
  unsigned long m_nZacetkov = 0;  // times idle time started over
  int m_nKoda = 0;
  bool m_bKonec = false;
};

void IzpisiTrditev(const char* kaj, const wxString& datoteka, int vrstica, const wxString& funkcija,
                   const wxString& pogoj, const wxString& sporocilo) {
  std::fprintf(stderr, "wx assertion failed%s: %s:%d %s: %s %s\n", kaj, datoteka.utf8_str().data(), vrstica,
               funkcija.utf8_str().data(), pogoj.utf8_str().data(), sporocilo.utf8_str().data());
}

void TrditevUstavi(const wxString& datoteka, int vrstica, const wxString& funkcija, const wxString& pogoj,
                   const wxString& sporocilo) {
  IzpisiTrditev("", datoteka, vrstica, funkcija, pogoj, sporocilo);
  std::abort();
}

// Once for each place: an assertion in a paint or a timer would otherwise
// fill the log.
void TrditevZabelezi(const wxString& datoteka, int vrstica, const wxString& funkcija, const wxString& pogoj,
                     const wxString& sporocilo) {
  static std::mutex zaklep;
  static std::set<std::pair<std::string, int>> videne;
  {
    std::lock_guard<std::mutex> z(zaklep);
    if (!videne.emplace(datoteka.utf8_string(), vrstica).second) return;
  }
  IzpisiTrditev(" (the program goes on)", datoteka, vrstica, funkcija, pogoj, sporocilo);
}

ModalniDialogi g_modalni;

}  // namespace

void VrniTipkovnico(wxWindow* okno) {
  // A dialog open now keeps the keyboard (and stays above its owner).
  if (Modalni().empty()) ModalniDialogi::VrniFokus(okno);
}

void NamestiObravnavoTrditev(bool ustavi) { wxSetAssertHandler(ustavi ? &TrditevUstavi : &TrditevZabelezi); }

PrestreznikMenija* NastaviPrestreznik(PrestreznikMenija* prestreznik) {
  PrestreznikMenija* prej = g_pPrestreznik;
  g_pPrestreznik = prestreznik;
  return prej;
}

void NastaviSkritiFokus(HWND okno, std::function<void()> izgubljen) {
  g_hSkritiFokus = okno;
  g_fnSkritiIzgubljen = okno ? std::move(izgubljen) : std::function<void()>{};
}

HWND SkritiFokus() { return g_hSkritiFokus; }

bool ObdelajCakajoca() { return g_pAplikacija ? g_pAplikacija->Obdelaj() : true; }

int Zanka() { return g_pAplikacija ? g_pAplikacija->Tek() : 1; }

std::int16_t StanjeTipke(int tipka) { return Tipke().GetKeyState(tipka); }

int ZazeniProgram(int argc, char** argv, Gostitelj& gostitelj) {
  NamestiObravnavoTrditev(kTrditevUstavi);
  auto* aplikacija = new AplikacijaWx(gostitelj);
  wxApp::SetInstance(aplikacija);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot open the display\n");
    // A failed start has deleted the application object already (and
    // cleared the instance); deleting it again would free it twice.
    if (wxApp::GetInstance() == aplikacija) {
      wxApp::SetInstance(nullptr);
      delete aplikacija;
    }
    return 1;
  }
  g_pAplikacija = aplikacija;
  g_nSigterm = g_unix_signal_add(SIGTERM, &NaSigterm, nullptr);
  g_modalni.Register();
  aplikacija->CallOnInit();
  const int koda = gostitelj.Zacni() ? gostitelj.Izvedi() : gostitelj.Koncaj();
  // Windows the program left behind go before wx does.
  for (wxWindow* okno : wxTopLevelWindows) okno->Destroy();
  aplikacija->ProcessPendingEvents();
  if (g_nSigterm) g_source_remove(g_nSigterm);
  g_nSigterm = 0;
  if (g_nKonecSeje) g_source_remove(g_nKonecSeje);
  g_nKonecSeje = 0;
  g_modalni.Unregister();
  g_pAplikacija = nullptr;
  aplikacija->OnExit();
  wxEntryCleanup();
  return koda;
}

int VirtualnaTipka(int k) {
  if ((k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z')) return k;
  if (k >= 'a' && k <= 'z') return k - 32;
  if (k >= WXK_F1 && k <= WXK_F24) return 0x70 + (k - WXK_F1);
  if (k >= WXK_NUMPAD0 && k <= WXK_NUMPAD9) return 0x60 + (k - WXK_NUMPAD0);
  switch (k) {
    case WXK_BACK: return 0x08;
    case WXK_TAB: return 0x09;
    case WXK_RETURN: case WXK_NUMPAD_ENTER: return 0x0D;
    case WXK_SHIFT: return 0x10;
    case WXK_CONTROL: return 0x11;
    case WXK_ALT: return 0x12;
    case WXK_PAUSE: return 0x13;
    case WXK_CAPITAL: return 0x14;
    case WXK_ESCAPE: return 0x1B;
    case WXK_SPACE: return 0x20;
    case WXK_PAGEUP: return 0x21;
    case WXK_PAGEDOWN: return 0x22;
    case WXK_END: return 0x23;
    case WXK_HOME: return 0x24;
    case WXK_LEFT: return 0x25;
    case WXK_UP: return 0x26;
    case WXK_RIGHT: return 0x27;
    case WXK_DOWN: return 0x28;
    case WXK_INSERT: return 0x2D;
    case WXK_DELETE: return 0x2E;
    case WXK_MENU: return 0x5D;
    case WXK_MULTIPLY: case WXK_NUMPAD_MULTIPLY: return 0x6A;
    case WXK_ADD: case WXK_NUMPAD_ADD: return 0x6B;
    case WXK_SUBTRACT: case WXK_NUMPAD_SUBTRACT: return 0x6D;
    case WXK_DECIMAL: case WXK_NUMPAD_DECIMAL: return 0x6E;
    case WXK_DIVIDE: case WXK_NUMPAD_DIVIDE: return 0x6F;
    default: return 0;
  }
}

}  // namespace plat::okna
