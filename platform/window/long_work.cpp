// SIGTERM and the frame's close during work that keeps the loop waiting.
#include "platform/window/long_work.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <wx/window.h>

#include <X11/Xlib.h>

namespace plat::okna {

namespace {

// Only what is safe in a signal handler: the process ends here.
void KoncajTakoj(int) { _exit(0); }

DolgoDelo* g_pTrenutno = nullptr;  // the innermost

Display* ZaslonX() {
  GdkDisplay* zaslon = gdk_display_get_default();
  return zaslon && GDK_IS_X11_DISPLAY(zaslon) ? GDK_DISPLAY_XDISPLAY(zaslon) : nullptr;
}

struct Zapiranje {
  Window okno;
  Atom protokoli;
  Atom brisi;
};

// The window manager's close of that window: WM_DELETE_WINDOW in
// WM_PROTOCOLS.
Bool JeZapiranje(Display*, XEvent* dogodek, XPointer podatki) {
  const auto* z = reinterpret_cast<const Zapiranje*>(podatki);
  const XClientMessageEvent& s = dogodek->xclient;
  return dogodek->type == ClientMessage && s.window == z->okno && s.message_type == z->protokoli && s.format == 32 &&
                 static_cast<Atom>(s.data.l[0]) == z->brisi
             ? True
             : False;
}

}  // namespace

DolgoDelo::DolgoDelo(wxWindow* okvir) {
  struct sigaction akcija {};
  akcija.sa_handler = &KoncajTakoj;
  sigemptyset(&akcija.sa_mask);
  m_bNastavljen = sigaction(SIGTERM, &akcija, &m_prej) == 0;
  if (auto* gradnik = okvir ? static_cast<GtkWidget*>(okvir->GetHandle()) : nullptr) {
    GdkWindow* gokno = gtk_widget_get_window(gradnik);
    if (gokno && GDK_IS_X11_WINDOW(gokno)) {
      GdkDisplay* zaslon = gdk_window_get_display(gokno);
      m_nOkno = GDK_WINDOW_XID(gokno);
      m_nProtokoli = gdk_x11_get_xatom_by_name_for_display(zaslon, "WM_PROTOCOLS");
      m_nBrisi = gdk_x11_get_xatom_by_name_for_display(zaslon, "WM_DELETE_WINDOW");
    }
  }
  m_pZunanje = g_pTrenutno;
  g_pTrenutno = this;
}

DolgoDelo::~DolgoDelo() {
  g_pTrenutno = m_pZunanje;
  if (m_bNastavljen) sigaction(SIGTERM, &m_prej, nullptr);
}

void DolgoDelo::Poglej() {
  DolgoDelo* delo = g_pTrenutno;
  if (!delo || !delo->m_nOkno) return;
  const auto zdaj = std::chrono::steady_clock::now();
  if (zdaj - delo->m_zadnjic < std::chrono::milliseconds(20)) return;
  delo->m_zadnjic = zdaj;
  Display* zaslon = ZaslonX();
  if (!zaslon) return;
  Zapiranje z{delo->m_nOkno, delo->m_nProtokoli, delo->m_nBrisi};
  // Reads what the server has sent and takes only the close out of the
  // queue; the program ends on it, as on SIGTERM.
  XEvent dogodek;
  if (XCheckIfEvent(zaslon, &dogodek, &JeZapiranje, reinterpret_cast<XPointer>(&z))) _exit(0);
}

}  // namespace plat::okna
